/*
 * Splits the command line in one pass from left to right, stopping at the first error. The entry's
 * own flags take the next argument as their value, and the rest is collected in its original order
 * for the start-up settings. The help text joins a fixed block with the names StartupConfig
 * reports.
 */
#include "app/EntryFlags.h"

#include "config/StartupConfig.h"
#include "engine/base/Log.h"

#include <charconv>

namespace app {

std::optional<EntryFlags> EntryFlags::parse(const std::vector<std::string>& arguments)
{
    EntryFlags flags;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Help does not end the pass, so a malformed flag after it still makes the whole parse
        // return nothing.
        if (flag == "--help" || flag == "-h") {
            flags.help = true;
            continue;
        }
        const bool own = flag == "--screenshot" || flag == "--screenshot-at" || flag == "--input";
        if (!own) {
            // The start-up settings check the rest.
            flags.settings.push_back(flag);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            engine::logError("EntryFlags:parse %s needs a value", flag.c_str());
            return std::nullopt;
        }
        // Stepping the index here keeps the loop from reading the value as a flag. A repeated
        // --screenshot or --input keeps the last value, while --screenshot-at adds a pair each
        // time.
        const std::string& value = arguments[++i];
        if (flag == "--screenshot") {
            flags.screenshot = value;
        } else if (flag == "--input") {
            flags.input = value;
        } else {
            // The first colon splits the value, so later ones belong to the file name:
            // "120:a:b.png" gives frame 120 and "a:b.png".
            const std::size_t colon = value.find(':');
            std::uint64_t frame = 0;
            const char* end = value.data() + (colon == std::string::npos ? value.size() : colon);
            const auto [stop, error] = std::from_chars(value.data(), end, frame);
            // The number has to fill all the text before the colon: "12x:a.png" stops at the x,
            // short of end, and is refused, as are "0:a.png", ":a.png" and "12:". A frame too
            // large for 64 bits comes back through error.
            if (colon == std::string::npos || colon == 0 || error != std::errc() || stop != end || frame == 0 ||
                colon + 1 >= value.size()) {
                engine::logError("EntryFlags:parse --screenshot-at wants FRAME:FILE with FRAME from 1, not \"%s\"",
                                 value.c_str());
                return std::nullopt;
            }
            flags.screenshotsAt.emplace_back(frame, value.substr(colon + 1));
        }
    }
    return flags;
}

std::string EntryFlags::usage()
{
    std::string text =
        "usage: game [flags]\n"
        "  --headless              no window and no sound device\n"
        "  --frames N              stop after N frames\n"
        "  --fixed-dt S            every frame lasts S seconds (not paced); default: measured, paced at 60/s\n"
        "  --input FILE            play a script of timed touches, text and keys (docs/testing.md)\n"
        "  --screenshot-at N:FILE  write frame N as a PNG (repeatable; in a window or headless)\n"
        "  --screenshot FILE       write the last frame as a PNG (drawn offscreen)\n"
        "  --set NAME=VALUE        a start-up setting (VALUE read as JSON when it parses, else as text)\n"
        "  --settings FILE         start-up settings from a JSON object\n"
        "  --help                  this text\n"
        "Start-up settings:";
    std::size_t column = 0;
    for (const std::string& name : StartupConfig::names()) {
        // column counts the characters on the current line, with 1 for the space that opens it. At
        // column 80 a name of 10 characters still fits, and one of 11 starts a new line.
        if (column == 0 || column + name.size() > 90) {
            text += "\n ";
            column = 1;
        }
        text += " " + name;
        column += name.size() + 1;
    }
    return text + "\n";
}

} // namespace app
