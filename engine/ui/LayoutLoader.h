#pragma once

#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

#include <nlohmann/json_fwd.hpp>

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
    // Forgets the parsed files.
    static void clearCache();
};

} // namespace engine
