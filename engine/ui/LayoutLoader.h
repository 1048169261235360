#pragma once

#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// Builds node trees from layout files (docs/resources.md) found through the resource
// provider. A missing file gives an empty placeholder node (logged once); a file that is not
// a layout gives nullptr with an error line naming it. Files are parsed once and kept.
class LayoutLoader {
public:
    [[nodiscard]] static std::unique_ptr<Node> load(const std::string& file);
    // The layout's timeline, ready to run on the loaded root (nullptr when it has none or
    // the file cannot be read).
    [[nodiscard]] static std::unique_ptr<Timeline> loadTimeline(const std::string& file);

    [[nodiscard]] static std::unique_ptr<Node> loadFromJson(const nlohmann::json& doc, const std::string& name);

    // Finished instances kept for reuse, so a layout shown many times a second (floating
    // numbers) is not built anew each time. loadKept answers a kept instance of the file
    // (with the default camera mask, as a fresh one has), else load(file). keep takes back a
    // finished instance out of any tree (Node::detachFromParent) that differs from a fresh
    // load only in what its next user sets again: its texts and what its timeline's tracks
    // set when it plays. At most kKeptPerFile per file; more are destroyed. They belong to the
    // running scene: the first use after a scene change, or clearCache, lets them go.
    static constexpr std::size_t kKeptPerFile = 1024;
    [[nodiscard]] static std::unique_ptr<Node> loadKept(const std::string& file);
    static void keep(const std::string& file, std::unique_ptr<Node> instance);
    [[nodiscard]] static std::size_t keptCount(const std::string& file);
    // Lets the kept instances go now (the scene that showed them is leaving).
    static void releaseKept();

    // Forgets the parsed files and the kept instances.
    static void clearCache();
};

} // namespace engine
