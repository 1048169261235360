#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/render/ProgressTimer.h"

// The icon of a timed buff: the covered part of its mirrored radial timer grows as the buff
// runs out.
class DynamicBuffNode : public engine::Node {
public:
    DynamicBuffNode(const std::string& icon, const std::optional<std::string>& sheet);

    // Fill = 100 - remaining percent (above 100 the timer shows empty).
    void updateProgress(double remainingPercent);
    // Flies in from `start` to `end` (both in the parent's space), then calls done.
    void playAni(const engine::Vec2& start, const engine::Vec2& end, std::function<void()> done);

    const std::string& getIconPath() const { return _iconPath; }
    engine::ProgressTimer* getProgress() const { return _progress.get(); }

private:
    std::string _iconPath;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::ProgressTimer> _progress;
};
