/*
 * Reads a script of timed input, one step to a line, and plays it back through the touch and text
 * injectors. parse() splits each line into words, takes WHEN as a frame count or as seconds, and
 * lets readStep check the rest; one bad line refuses the whole script. advance() then takes the
 * current frame count and time, runs the due steps in file order and answers true when it reaches
 * a quit.
 */
#include "engine/input/InputScript.h"

#include "engine/base/Log.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchInjector.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// A frame this far past its time is still on time: frame times add up with rounding.
constexpr double kTimeSlack = 1e-9;
constexpr int kMaxDragSteps = 1000;
constexpr float kMaxCoordinate = 100000.0F;

// Splits at blanks and tabs, so no word is empty. In "30 text hello big world" the words are 30
// and text, and rest gets "hello big world" with its inner blanks.
std::vector<std::string> words(std::string_view line, std::string& rest)
{
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        // The text of a "text" step is the rest of the line after one blank.
        if (result.size() == 2 && result[1] == "text") {
            rest = std::string(line.substr(i));
            break;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        result.emplace_back(line.substr(start, i - start));
    }
    return result;
}

std::optional<double> number(const std::string& text)
{
    // strtod reads an empty string as 0 and stops at its end, which would pass the test below.
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The whole word must be a number in range: 12x, inf and nan are refused.
    if (*end != '\0' || errno != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> whole(const std::string& text)
{
    const auto value = number(text);
    // 3.0 passes and 3.5 does not. The upper bound keeps the cast to int in range.
    if (!value || *value != std::floor(*value) || *value < 0 || *value > 1e6) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<Vec2> point(const std::string& x, const std::string& y)
{
    const auto px = number(x);
    const auto py = number(y);
    if (!px || !py || std::fabs(*px) > kMaxCoordinate || std::fabs(*py) > kMaxCoordinate) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(*px), static_cast<float>(*py)};
}

// Fills the step from the words after WHEN; the reason when they do not fit.
std::optional<std::string> readStep(const std::vector<std::string>& w, const std::string& rest, InputScript::Step& step)
{
    // parse() has made sure of two words. For "12 drag 0 0 100 50 4" the verb is w[1], args is 5,
    // the points start at w[2] and w[4] and the step count is w[6].
    const std::string& verb = w[1];
    const std::size_t args = w.size() - 2;
    // Reads w[i + 1] unchecked, so args must be tested before each call.
    const auto pointAt = [&](std::size_t i) { return point(w[i], w[i + 1]); };
    if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
        step.kind = verb == "tap" ? InputScript::Kind::Tap
            : verb == "press"     ? InputScript::Kind::Press
            : verb == "move"      ? InputScript::Kind::Move
                                  : InputScript::Kind::Release;
        if (args != 2 && args != 3) {
            return verb + " takes X Y [FINGER]";
        }
        const auto at = pointAt(2);
        if (!at) {
            return "bad coordinates";
        }
        step.at = *at;
        if (args == 3) {
            const auto finger = whole(w[4]);
            if (!finger || *finger > 9) {
                return "a finger is 0 to 9";
            }
            step.finger = *finger;
        }
        return std::nullopt;
    }
    if (verb == "drag") {
        step.kind = InputScript::Kind::Drag;
        if (args != 4 && args != 5) {
            return "drag takes X1 Y1 X2 Y2 [STEPS]";
        }
        const auto from = pointAt(2);
        const auto to = pointAt(4);
        if (!from || !to) {
            return "bad coordinates";
        }
        step.at = *from;
        step.to = *to;
        if (args == 5) {
            const auto steps = whole(w[6]);
            if (!steps || *steps < 1 || *steps > kMaxDragSteps) {
                return "drag steps are 1 to " + std::to_string(kMaxDragSteps);
            }
            step.steps = *steps;
        }
        return std::nullopt;
    }
    if (verb == "text") {
        step.kind = InputScript::Kind::Text;
        if (rest.empty()) {
            return "text needs the text";
        }
        step.text = rest;
        return std::nullopt;
    }
    if (verb == "key") {
        step.kind = InputScript::Kind::Key;
        // args is tested first, as w[2] exists only when it is at least 1.
        if (args != 1 || (w[2] != "enter" && w[2] != "backspace")) {
            return "key takes enter or backspace";
        }
        step.text = w[2];
        return std::nullopt;
    }
    if (verb == "quit") {
        step.kind = InputScript::Kind::Quit;
        return args == 0 ? std::nullopt : std::optional<std::string>("quit takes nothing");
    }
    return "unknown step " + verb;
}

} // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view name)
{
    InputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // An empty text, or one ending in a newline, still gives a last empty line, which is skipped;
    // start then passes the size and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Lines ending in CR LF work too; otherwise the CR would stick to the last word.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::string rest;
        const std::vector<std::string> w = words(line, rest);
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        Step step;
        step.line = lineNumber;
        std::optional<std::string> why;
        if (w.size() < 2) {
            why = "a step is WHEN and what to do";
        } else if (w[0].back() == 's') {
            // A trailing s picks seconds: 1.5s is a time, 90 a frame. A bare s leaves an empty
            // number and is refused.
            const auto seconds = number(w[0].substr(0, w[0].size() - 1));
            if (!seconds || *seconds < 0) {
                why = "bad time " + w[0];
            }
            step.seconds = seconds;
        } else {
            const auto frame = number(w[0]);
            // Whole numbers up to 1e12 are exact in a double, so the cast loses nothing.
            if (!frame || *frame < 0 || *frame != std::floor(*frame) || *frame > 1e12) {
                why = "bad frame " + w[0];
            } else {
                step.frame = static_cast<std::uint64_t>(*frame);
            }
        }
        if (!why) {
            why = readStep(w, rest, step);
        }
        if (why) {
            logError("InputScript:parse %.*s line %d: %s", static_cast<int>(name.size()), name.data(), lineNumber,
                     why->c_str());
            return std::nullopt;
        }
        script._steps.push_back(std::move(step));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("InputScript:load cannot read %s", file.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

bool InputScript::advance(std::uint64_t framesDone, double elapsed)
{
    // Plays everything due in one call, so a long frame catches up. A step not yet due holds back
    // those after it, even ones with an earlier time.
    while (_next < _steps.size()) {
        const Step& step = _steps[_next];
        // parse() sets either frame or seconds, so seconds has a value when frame has none.
        const bool due = step.frame ? *step.frame <= framesDone : *step.seconds <= elapsed + kTimeSlack;
        if (!due) {
            return false;
        }
        // Moved on before the step acts, so a quit is answered once and a later call goes on after
        // it.
        ++_next;
        if (step.kind == Kind::Quit) {
            return true;
        }
        run(step);
    }
    return false;
}

void InputScript::run(const Step& step) const
{
    // Made anew for each step, so a press and its later release share only the finger number here.
    TouchInjector touch(step.finger);
    switch (step.kind) {
    case Kind::Tap: touch.tap(step.at); break;
    case Kind::Press: touch.down(step.at); break;
    case Kind::Move: touch.move(step.at); break;
    case Kind::Release: touch.up(step.at); break;
    case Kind::Drag: touch.drag(step.at, step.to, step.steps); break;
    case Kind::Text: TextInjector().type(step.text); break;
    case Kind::Key:
        // readStep lets only enter and backspace through, so the other case is backspace.
        if (step.text == "enter") {
            TextInjector().enter();
        } else {
            TextInjector().backspace();
        }
        break;
    case Kind::Quit: break;
    }
}

} // namespace engine
