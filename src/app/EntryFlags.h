#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The game entry's own flags, besides the loop's (--headless, --frames, --fixed-dt) and the
// start-up settings (--set, --settings), which pass through in `settings`.
struct EntryFlags {
    bool help = false;
    // Written after the last frame.
    std::string screenshot;
    // (frame, file): written when that frame has been drawn, in a window or headless.
    std::vector<std::pair<std::uint64_t, std::string>> screenshotsAt;
    // A script of timed input (engine::InputScript).
    std::string input;
    std::vector<std::string> settings;

    // Nothing, with one error line, for a flag without its value or a bad FRAME:FILE.
    [[nodiscard]] static std::optional<EntryFlags> parse(const std::vector<std::string>& arguments);
    // Every flag of the game and every start-up setting's name.
    static std::string usage();
};

} // namespace app
