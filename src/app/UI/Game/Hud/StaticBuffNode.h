#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

// The icon of a lasting buff with its pick count.
class StaticBuffNode : public engine::Node {
public:
    // Fly-in: up and down 20 px in 0.4 s, home at scale 1 in 0.3 s, a 0.1 s rest.
    static constexpr double kFlySeconds = 1.0;

    StaticBuffNode(const std::string& icon, const std::optional<std::string>& sheet);

    void setNum(int count);
    // Flies in from `start` (in the parent's space) to (0, 0), then calls done.
    void playAni(const engine::Vec2& start, std::function<void()> done);

    const std::string& getIconPath() const { return _iconPath; }
    engine::ImageView* getImage() const { return _img.get(); }
    engine::Text* getNumText() const { return _num.get(); }

private:
    std::string _iconPath;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::ImageView> _img;
    engine::NodeRef<engine::Text> _num;
};

// The icon and fly-in shared by both buff nodes.
namespace BuffIcon {
// The passive icon path of an icon name; with a sheet the icon is one of its frames.
std::string iconPath(const std::string& icon);
void loadIcon(engine::ImageView* image, const std::string& icon, const std::optional<std::string>& sheet);
// The fly-in's moves (scale 2 at start, a 20 px hop, home at scale 1, a rest), then `last`.
void flyIn(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end, std::function<void()> last);
} // namespace BuffIcon
