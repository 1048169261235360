/*
 * Shows a timed buff as an icon with a radial sweep that fills as the time runs out. The
 * constructor swaps the layout's sweep sprite for a progress timer, updateProgress drives that
 * timer, and playAni hides it while the icon flies in and shows it again on landing.
 */
#include "app/UI/Game/Hud/DynamicBuffNode.h"

#include "app/Define/DEFINE.h"
#include "app/UI/Game/Hud/StaticBuffNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Timeline.h"

DynamicBuffNode::DynamicBuffNode(const std::string& icon, const std::optional<std::string>& sheet)
    : engine::Node("DynamicBuffNode"), _iconPath(BuffIcon::iconPath(icon))
{
    namespace order = DEFINE::renderOder;
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::dynamicBuffNode);
    if (!layout) {
        layout = engine::Node::create();
    }
    // Taken before the layout is moved into addChild at the end; the move hands over ownership but
    // the node stays the same, so the reference still holds.
    _layout = layout.get();
    auto* image = dynamic_cast<engine::ImageView*>(engine::findNodeByPath(layout.get(), "/icon"));
    BuffIcon::loadIcon(image, icon, sheet);
    if (image != nullptr) {
        image->setGlobalZOrder(static_cast<float>(order::UILAYERBUFF));
    }
    // The sweep leaves its place in the layout for the root, wrapped in a mirrored timer.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(engine::findNodeByPath(layout.get(), "/pg/buf_progress"))) {
        // The sprite supplies the image here and its parent the position below, so both must be
        // read before it is removed.
        auto timer = engine::ProgressTimer::create(sprite->getResourceName());
        timer->setType(engine::ProgressTimer::Type::Radial);
        // Both points are converted to world space and subtracted, which gives the sprite's offset
        // from the layout's origin, whatever panels lie between them.
        timer->setPosition(sprite->getParent()->convertToWorldSpace(sprite->getPosition()) -
                           layout->convertToWorldSpace(engine::Vec2{}));
        timer->setScaleX(-1.0F);
        timer->setPercentage(0.0F);
        timer->setGlobalZOrder(static_cast<float>(order::UILAYERPROGRESS));
        sprite->removeFromParent();
        _progress = layout->addChild(std::move(timer));
    }
    setGlobalZOrder(static_cast<float>(order::UILAYER1));
    addChild(std::move(layout));
}

void DynamicBuffNode::updateProgress(double remainingPercent)
{
    if (engine::ProgressTimer* progress = _progress.get()) {
        // The timer counts elapsed time: 100 percent remaining shows an empty sweep, 25 remaining
        // shows 75.
        progress->setPercentage(static_cast<float>(100.0 - remainingPercent));
    }
}

void DynamicBuffNode::playAni(const engine::Vec2& start, const engine::Vec2& end, std::function<void()> done)
{
    if (engine::ProgressTimer* progress = _progress.get()) {
        progress->setVisible(false);
    }
    // The landing callback holds these references instead of this, and tests each one, because the
    // layout or the timer may be gone when the flight ends.
    engine::NodeRef<engine::Node> layout = _layout;
    engine::NodeRef<engine::ProgressTimer> timer = _progress;
    BuffIcon::flyIn(this, start, end, [layout, timer, done = std::move(done)] {
        if (engine::Node* root = layout.get()) {
            // The timed icon plays the lasting icon's landing animation.
            if (auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::staticBuffNode)) {
                static_cast<engine::Timeline*>(root->runAction(std::move(timeline)))->play("start", false);
            }
        }
        if (engine::ProgressTimer* progress = timer.get()) {
            progress->setVisible(true);
        }
        // Called last, once the sweep is visible again, and skipped when the caller passed no
        // function.
        if (done) {
            done();
        }
    });
}
