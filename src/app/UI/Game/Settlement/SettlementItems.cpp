/*
 * Builds one goods item from the shared layout: swaps in the picture, writes the count, reports
 * the background width and starts the item's timeline. The glow is a second layout hung inside the
 * item with its own looping timeline. The finished node goes back unattached, so the caller owns
 * it and has to place it and add it to a row.
 */
#include "app/UI/Game/Settlement/SettlementItems.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <string>

namespace settlement_items {

namespace {
void runOnce(engine::Node* node, const char* layout, const char* animation, bool loop)
{
    if (node == nullptr) {
        return;
    }
    std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(layout);
    if (timeline == nullptr || !timeline->hasAnimation(animation)) {
        return;
    }
    // The raw pointer is taken first because the move leaves `timeline` empty while play is still
    // to be called.
    engine::Timeline* played = timeline.get();
    node->runAction(std::move(timeline));
    played->play(animation, loop);
}
} // namespace

std::unique_ptr<engine::Node> makeItem(const ConfigMgr& config, ResType kind, std::int64_t nid, std::int64_t nnum,
                                       bool glow, float& width)
{
    std::unique_ptr<engine::Node> item = engine::LayoutLoader::load(DEFINE::res::sutdio::settlement_good_item);
    engine::NodeRef<engine::Node> itemRef(item.get());
    if (auto* picture = dynamic_cast<engine::Sprite*>(UIUTIL::find(itemRef, "/huodewupin/part1_4_2"))) {
        // A goods id without a picture keeps the layout's.
        if (const std::optional<std::string> res = ResMgr::getLocalRes(config, kind, nid)) {
            picture->setTexture(*res);
        }
    }
    if (auto* count = dynamic_cast<engine::Text*>(UIUTIL::find(itemRef, "/huodewupin/txt"))) {
        count->setString("x" + std::to_string(nnum));
    }
    const engine::Node* background = UIUTIL::find(itemRef, "/huodewupin/di_1");
    // Without a background the width is 0, and a caller that spaces by gap plus width is left with
    // the gap.
    width = background != nullptr ? background->getContentSize().width * background->getScaleX() : 0.0F;
    engine::Node* light = UIUTIL::find(itemRef, "/huodewupin/FileNode_1");
    if (glow && light != nullptr) {
        light->addChild(engine::LayoutLoader::load(DEFINE::res::sutdio::settlement_light));
        // The glow layout just added is the last child, so back() is the node this timeline
        // belongs to.
        runOnce(light->getChildren().empty() ? nullptr : light->getChildren().back(), DEFINE::res::sutdio::settlement_light,
                "play", true);
    } else if (light != nullptr) {
        light->setVisible(false);
    }
    runOnce(item.get(), DEFINE::res::sutdio::settlement_good_item, "play", false);
    UIUTIL::setGlobalZOrder(item.get(), static_cast<float>(DEFINE::renderOder::UIPOP));
    return item;
}

} // namespace settlement_items
