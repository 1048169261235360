/*
 * Sets up the defeat screen within the constructor: it reads the current settlement record, loads
 * the layout with its entry animation, lays the picked goods out in a centred row and hooks up the
 * tap. A missing record leaves the row without goods, but the tap is still hooked up. From then on
 * the node waits for onTap, where `_asked` keeps a request that went out from being sent again.
 */
#include "app/UI/Game/Settlement/SettlementLoseNode.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Settlement/SettlementMgr.h"
#include "app/UI/Game/Settlement/SettlementItems.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <nlohmann/json.hpp>

#include <algorithm>

KIND_DEFINE_NODE(SettlementLoseNode, "Node", IScript, IPop)

using json = nlohmann::json;

namespace {
constexpr float kRowGap = 10.0F;

// Gives 0 when the key is absent or its value is no number, and also when `record` isn't an
// object, since find then returns end().
std::int64_t numberAt(const json& record, const char* key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<std::int64_t>() : 0;
}
} // namespace

SettlementLoseNode::SettlementLoseNode(SettlementContext context)
    : engine::Node("SettlementLoseNode"), _context(std::move(context))
{
    setContentSize(engine::Director::getInstance().getVisibleSize());
    setAnchorPoint({0.5F, 0.5F});
    SettlementMgr* settle = _context.game.getSettleMgr();
    const json data = settle != nullptr ? settle->getDataModel()->getCurData() : json();
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::settlement_Lose_node);
    std::unique_ptr<engine::Timeline> timeline =
        engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::settlement_Lose_node);
    _layout = engine::NodeRef<engine::Node>(addChild(std::move(layout)));
    if (timeline != nullptr && timeline->hasAnimation("play")) {
        engine::Timeline* played = timeline.get();
        _layout->runAction(std::move(timeline));
        played->play("play", false);
    }
    if (engine::Node* list = find("/di/wuping/ListView_2")) {
        list->removeFromParent();
    }
    engine::Node* row = find("/di/wuping");
    const auto picks = data.is_object() ? data.find("npickarr") : data.end();
    if (row != nullptr && data.is_object() && picks != data.end() && picks->is_array()) {
        // A negative declared size becomes 0 before the cast to unsigned, and the array's real
        // length caps it: 5 declared with 3 sent gives 3, -1 gives 0.
        const std::size_t n = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<std::int64_t>(0, numberAt(data, "npickarrsize"))), picks->size());
        const ConfigMgr& config = _context.game.getServices().configMgr;
        for (std::size_t i = 0; i < n; ++i) {
            const json& pick = (*picks)[i];
            float width = 0.0F;
            std::unique_ptr<engine::Node> item = settlement_items::makeItem(
                config, ResType::ITEM_ICON, numberAt(pick, "nid"), numberAt(pick, "nnum"), false, width);
            // Centred on the row's origin: 3 items of width 90 have a step of 100 and sit at -100,
            // 0 and 100; 2 items sit at -50 and 50.
            item->setPosition((static_cast<float>(i + 1) - (static_cast<float>(n) + 1.0F) / 2.0F) * (kRowGap + width),
                              0.0F);
            row->addChild(std::move(item));
        }
    }
    UIUTIL::addTouchEvent(
        find<engine::Widget>("/di/Panel_Click"), [this](engine::Widget*, const EventValue&) { onTap(); }, {}, false);
    if (_context.audio != nullptr) {
        _context.audio->playLoseSound();
    }
}

SettlementLoseNode::~SettlementLoseNode() = default;

engine::Node* SettlementLoseNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void SettlementLoseNode::setMyGlobalZOrder(int z) { UIUTIL::setGlobalZOrder(this, static_cast<float>(z)); }

void SettlementLoseNode::onTap()
{
    // One request: the lobby answers it by replacing the battle. One that never went out (no
    // connection) lets the next tap ask again.
    if (_asked) {
        return;
    }
    if (_context.reqGotoPlaza) {
        _asked = _context.reqGotoPlaza();
    } else {
        // Without a callback another tap could do no better, so the flag is set at once and the
        // error is logged a single time.
        _asked = true;
        engine::logError("SettlementLoseNode:onTap there is no way back to the lobby");
    }
}
