/*
 * Builds the icon of a lasting buff and supplies the icon loading and fly-in helpers declared with
 * it. The constructor loads the layout, sets the picture and hides the count until setNum is
 * called. playAni runs the shared fly-in, then the caller's callback, then the layout's own
 * "start" animation.
 */
#include "app/UI/Game/Hud/StaticBuffNode.h"

#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "engine/core/Actions.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

std::string BuffIcon::iconPath(const std::string& icon)
{
    return DEFINE::fillFormat(DEFINE::res::skill::passive_icon, icon);
}

void BuffIcon::loadIcon(engine::ImageView* image, const std::string& icon, const std::optional<std::string>& sheet)
{
    if (image == nullptr) {
        return;
    }
    // The sheet's frames are registered before the picture is set, because the icon path is then
    // looked up as a frame name and not as a file.
    if (sheet && !sheet->empty()) {
        (void)engine::ResourceProvider::instance().spriteFrames().addSpriteFramesWithFile(*sheet);
        image->loadTexture(iconPath(icon), engine::TextureResType::Frame);
    } else {
        image->loadTexture(iconPath(icon));
    }
    image->ignoreContentAdaptWithSize(true); // sized by its picture
}

// The node must not be null. From (100, 50) it rises to (100, 70), drops back to (100, 50), then
// moves to the end point while shrinking from 2 to 1. The steps add up to 0.2 + 0.2 + 0.3 + 0.1 =
// 0.8 s before `last` runs.
void BuffIcon::flyIn(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end, std::function<void()> last)
{
    node->setPosition(start);
    node->setScale(2.0F);
    node->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.2, engine::Vec2{0, 20}), engine::MoveBy::create(0.2, engine::Vec2{0, -20}),
        engine::Spawn::create(engine::ScaleTo::create(0.3, 1.0F), engine::MoveTo::create(0.3, end)),
        engine::DelayTime::create(0.1), engine::CallFunc::create(std::move(last))));
}

StaticBuffNode::StaticBuffNode(const std::string& icon, const std::optional<std::string>& sheet)
    : engine::Node("StaticBuffNode"), _iconPath(BuffIcon::iconPath(icon))
{
    namespace order = DEFINE::renderOder;
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::staticBuffNode);
    if (!layout) {
        layout = engine::Node::create();
    }
    _layout = layout.get();
    _img = dynamic_cast<engine::ImageView*>(engine::findNodeByPath(layout.get(), "/img"));
    BuffIcon::loadIcon(_img.get(), icon, sheet);
    if (engine::ImageView* img = _img.get()) {
        img->setGlobalZOrder(static_cast<float>(order::UILAYERBUFF));
    }
    _num = dynamic_cast<engine::Text*>(engine::findNodeByPath(layout.get(), "/num"));
    if (engine::Text* num = _num.get()) {
        num->setVisible(false);
        // One step above the icon's order, so the count is drawn over the picture.
        num->setGlobalZOrder(static_cast<float>(order::UILAYERBUFF + 1));
    }
    setGlobalZOrder(static_cast<float>(order::UILAYER1));
    addChild(std::move(layout));
}

void StaticBuffNode::setNum(int count)
{
    if (engine::Text* num = _num.get()) {
        // The first call makes the count visible, and it stays so for any value, 0 included.
        num->setVisible(true);
        num->setString(std::to_string(count));
    }
}

void StaticBuffNode::playAni(const engine::Vec2& start, std::function<void()> done)
{
    // The callback captures the layout reference and not `this`. The root is fetched only after
    // done() has run, because done() may remove the node; a null root then ends the callback
    // without the animation.
    engine::NodeRef<engine::Node> layout = _layout;
    BuffIcon::flyIn(this, start, engine::Vec2{0, 0}, [layout, done = std::move(done)] {
        if (done) {
            done();
        }
        engine::Node* root = layout.get();
        if (root == nullptr) {
            return;
        }
        if (auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::staticBuffNode)) {
            static_cast<engine::Timeline*>(root->runAction(std::move(timeline)))->play("start", false);
        }
    });
}
