#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A script of timed input for scripted runs: touches at design coordinates, typed text and
// editing keys, each at a frame or at a time of the run. One step a line:
//
//   # a comment
//   WHEN tap X Y [FINGER]
//   WHEN press X Y [FINGER]        touch down
//   WHEN move X Y [FINGER]
//   WHEN release X Y [FINGER]      touch up
//   WHEN drag X1 Y1 X2 Y2 [STEPS]  down, STEPS moves (default 5) and up, in one frame
//   WHEN text TEXT...              the rest of the line, typed into the focused field
//   WHEN key enter|backspace
//   WHEN quit                      ends the run
//
// WHEN is a frame count ("120": after 120 frames) or a time of the run ("2.5s"). Steps run in
// the order written, each once it is due and every step before it has run.
class InputScript {
public:
    enum class Kind { Tap, Press, Move, Release, Drag, Text, Key, Quit };

    struct Step {
        int line = 0;
        std::optional<std::uint64_t> frame;
        std::optional<double> seconds;
        Kind kind = Kind::Tap;
        Vec2 at;
        Vec2 to;
        int finger = 0;
        int steps = 5;
        std::string text; // text, or the key's name
    };

    // Nothing, with one error line naming the line, for a script that is not well formed.
    [[nodiscard]] static std::optional<InputScript> parse(std::string_view text, std::string_view name = "script");
    [[nodiscard]] static std::optional<InputScript> load(const std::filesystem::path& file);

    // Runs the steps due once `framesDone` frames have run for `elapsed` seconds. Answers
    // whether a quit step ran.
    bool advance(std::uint64_t framesDone, double elapsed);

    const std::vector<Step>& steps() const { return _steps; }
    bool finished() const { return _next >= _steps.size(); }

private:
    void run(const Step& step) const;

    std::vector<Step> _steps;
    std::size_t _next = 0;
};

} // namespace engine
