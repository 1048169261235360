#include "app/UI/Plaza/EquipEquipDetailsNode.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipProxy.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <array>
#include <vector>

KIND_DEFINE_NODE(EquipEquipDetailsNode, "Layer", IScript)

namespace {

constexpr std::int64_t kNeverExpires = -1;
constexpr float kDiamondWidth = 34.0F;
constexpr float kDiamondHeight = 30.0F;

std::int64_t intOf(const nlohmann::json& row, const char* key, std::int64_t fallback = 0)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<std::int64_t>() : fallback;
}

// How many of the war prop the bag holds, over all its batches.
std::int64_t heldCount(const PacketModel* bag, std::int64_t id)
{
    if (bag == nullptr) {
        return 0;
    }
    const PacketModel::PropData data = bag->getPropData(id);
    if (const auto* batch = std::get_if<std::shared_ptr<WarPropBatch>>(&data); batch != nullptr && *batch) {
        return (*batch)->ncounter;
    }
    if (const auto* summary = std::get_if<PropSummary>(&data)) {
        return summary->ncounter;
    }
    return 0;
}

std::string textOf(const nlohmann::json& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::unique_ptr<engine::Node> loadOrEmpty(const char* file)
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(file);
    if (layout == nullptr) {
        engine::logError("EquipEquipDetailsNode: the layout %s cannot be loaded", file);
        layout = engine::Node::create();
    }
    return layout;
}

// Runs the layout's timeline on the node; nullptr when it has none.
engine::Timeline* runTimeline(engine::Node* node, const char* file)
{
    std::unique_ptr<engine::Timeline> loaded = node != nullptr ? engine::LayoutLoader::loadTimeline(file) : nullptr;
    return loaded != nullptr ? static_cast<engine::Timeline*>(node->runAction(std::move(loaded))) : nullptr;
}

PacketModel* bagOf(const PlazaUiContext& context)
{
    PacketMgr* bag = context.plaza != nullptr ? context.plaza->getContainerMgr() : nullptr;
    return bag != nullptr ? bag->getModel() : nullptr;
}

} // namespace

std::string EquipEquipDetailsNode::formatLongTime(std::int64_t seconds)
{
    if (seconds <= 0) {
        return Language::text(Language::chinese, "out_time");
    }
    const std::array<std::int64_t, 4> values{seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60,
                                             seconds % 60};
    const std::array<const char*, 4> words{"time_d", "time_h", "time_min", "time_s"};
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] != 0) {
            text += std::to_string(values[i]) + Language::text(Language::common, words[i]);
        }
    }
    return text;
}

EquipEquipDetailsNode::EquipEquipDetailsNode(const PlazaUiContext& context, nlohmann::json row, int tab, Popups popups)
    : engine::Node("EquipEquipDetailsNode"), _context(context), _row(std::move(row)), _tab(tab),
      _popups(std::move(popups))
{
    engine::SpriteFrameCache& frames = engine::ResourceProvider::instance().spriteFrames();
    (void)frames.addSpriteFramesWithFile(DEFINE::res::equip::resplist);
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = loadOrEmpty(DEFINE::res::sutdio::plaza_equipDetailsNode);
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));

    // The item display: the weapon frame's looping node with the icon, in the unlocked look.
    if (engine::Node* display = find("/bg/itemDisplay")) {
        engine::Node* unlock = display->addChild(loadOrEmpty(DEFINE::res::sutdio::plaza_equipherounlock), 0,
                                                 std::string("unlockNode"));
        engine::Node* item = display->addChild(loadOrEmpty(DEFINE::res::sutdio::plaza_qiang_item), 1,
                                               std::string("qiangItem"));
        if (engine::Timeline* loop = runTimeline(item, DEFINE::res::sutdio::plaza_qiang_item)) {
            loop->play("play", true);
        }
        if (engine::Timeline* look = runTimeline(unlock, DEFINE::res::sutdio::plaza_equipherounlock);
            look != nullptr && look->play("animation1", false)) {
            look->gotoFrameAndPause(look->getEndFrame());
        }
    }
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/closeBtn"), [this](engine::Widget*, const EventValue&) { onClose(); },
                          {}, true, true);
    if (auto* title = find<engine::ImageView>("/bg/title")) {
        const char* name = _tab == PROP ? "titlePorp" : _tab == WEAPON ? "titleWeapon" : "titleEquip";
        title->loadTexture(DEFINE::fillFormat(DEFINE::res::equip::popLayer, name), engine::TextureResType::Frame);
    }
    if (engine::Timeline* opening = runTimeline(_layout.get(), DEFINE::res::sutdio::plaza_equipDetailsNode)) {
        opening->play("play", false);
    }
    UIUTIL::setShown(find("/bg/propPanel"), _tab == PROP);
    UIUTIL::setShown(find("/bg/equipPanel"), _tab != PROP);
    if (auto* icon = find<engine::Sprite>("/bg/itemDisplay/qiangItem/float/equipSprite"); icon != nullptr && _context.config) {
        const ResType kind = _tab == PROP ? ResType::ITEM_ICON : _tab == WEAPON ? ResType::WEAPON_BIG_ICON : ResType::EQUIP_ICON;
        if (const std::optional<std::string> path = ResMgr::getLocalRes(*_context.config, kind, intOf(_row, "id"))) {
            icon->setTexture(*path);
        }
    }
    if (_tab == PROP) {
        UIUTIL::setShown(find("/bg/nameTitle"), false);
        buildPropView();
    } else {
        engine::logError("EquipEquipDetailsNode: only the war-prop view is built, not tab %d", _tab);
    }
}

EquipEquipDetailsNode::~EquipEquipDetailsNode() { unregisterEvents(); }

engine::Node* EquipEquipDetailsNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void EquipEquipDetailsNode::buildPropView()
{
    const PacketModel* bag = bagOf(_context);
    const std::int64_t id = intOf(_row, "id");
    const std::int64_t time = intOf(_row, "time", kNeverExpires);
    const std::int64_t count = heldCount(bag, id);
    UIUTIL::setText(find<engine::Text>("/bg/propPanel/propName"), textOf(_row, "item"));
    UIUTIL::setText(find<engine::Text>("/bg/propPanel/propDesc"), textOf(_row, "description"));
    UIUTIL::setText(find<engine::Text>("/bg/countText"), "x" + std::to_string(count));

    const bool timed = time != kNeverExpires;
    UIUTIL::setShown(find("/bg/trialNode"), timed);
    UIUTIL::setShown(find("/bg/trialNode/trialMark"), timed);
    UIUTIL::setShown(find("/bg/trialNode/timeBg"), false);
    UIUTIL::setShown(find("/bg/propPanel/limitImg"), false);
    if (timed) {
        buildBatchList();
    }

    engine::Node* use = find("/bg/useBtn");
    engine::Node* left = find("/bg/leftBtn");
    engine::Node* right = find("/bg/rightBtn");
    UIUTIL::addTouchEvent(dynamic_cast<engine::Widget*>(use), [this](engine::Widget*, const EventValue&) { onUse(); },
                          {}, true, true);
    UIUTIL::setShown(use, true);
    UIUTIL::setShown(left, false);
    UIUTIL::setShown(right, !timed);
    if (!timed) {
        if (use != nullptr && left != nullptr) {
            use->setPosition(left->getPosition());
        }
        UIUTIL::addTouchEvent(dynamic_cast<engine::Widget*>(right), [this](engine::Widget*, const EventValue&) { onBuy(); },
                              {}, true, true);
    }

    // The strip shows the diamonds owned.
    UIUTIL::setShown(find("/bg/moneyNode/coinIcon"), false);
    UIUTIL::setShown(find("/bg/moneyNode/coinBg"), false);
    UIUTIL::setShown(find("/bg/moneyNode/coinText"), false);
    if (auto* material = find<engine::Sprite>("/bg/moneyNode/materialIcon")) {
        if (material->setSpriteFrame(DEFINE::fillFormat(DEFINE::res::equip::equipPay, "tubiao_xiaozuanshi"))) {
            const engine::Size size = material->getContentSize();
            if (size.width > 0 && size.height > 0) {
                material->setScale(kDiamondWidth / size.width, kDiamondHeight / size.height);
            }
        }
    }
    UIUTIL::setText(find<engine::Text>("/bg/moneyNode/materialText"), std::to_string(bag != nullptr ? bag->getDiamondNum() : 0));
}

void EquipEquipDetailsNode::buildBatchList()
{
    const PacketModel* bag = bagOf(_context);
    auto* list = find<engine::ListView>("/bg/propPanel/limitImg/batchList");
    UIUTIL::setShown(find("/bg/propPanel/limitImg"), true);
    if (bag == nullptr || list == nullptr) {
        return;
    }
    list->setScrollBarEnabled(false);
    list->removeAllItems();
    struct Row {
        std::int64_t received;
        std::string time;
        std::int64_t count;
    };
    std::vector<Row> rows;
    const PacketModel::PropData data = bag->getPropData(intOf(_row, "id"));
    if (const auto* summary = std::get_if<PropSummary>(&data)) {
        for (const PropSummary::Batch& batch : summary->info) {
            rows.push_back({batch.ncountdate, formatLongTime(bag->getPropTryTime(batch.ncountdate, batch)), batch.ncounter});
        }
    } else if (const auto* batch = std::get_if<std::shared_ptr<WarPropBatch>>(&data); batch != nullptr && *batch) {
        // A batch that never expires of a timed prop: one row without an end.
        rows.push_back({(*batch)->ncountdate, Language::text(Language::chinese, "no_limlt"), (*batch)->ncounter});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.received < b.received; });
    const float width = list->getContentSize().width;
    for (const Row& row : rows) {
        auto item = engine::Widget::create();
        item->setContentSize({width, kBatchRowHeight});
        auto time = UIUTIL::createLabel(row.time, "font/cuyuan.ttf", 20, engine::Color4B{234, 242, 248, 255});
        time->setAnchorPoint({0.0F, 0.5F});
        time->setPosition({8.0F, kBatchRowHeight / 2});
        item->addChild(std::move(time), 0, std::string("time"));
        auto count = UIUTIL::createLabel(std::to_string(row.count) + Language::text(Language::chinese, "num"),
                                         "font/cuyuan.ttf", 20, engine::Color4B{245, 176, 65, 255});
        count->setAnchorPoint({1.0F, 0.5F});
        count->setPosition({width - 8.0F, kBatchRowHeight / 2});
        item->addChild(std::move(count), 0, std::string("count"));
        list->pushBackCustomItem(std::move(item));
    }
}

void EquipEquipDetailsNode::onUse()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    const std::int64_t id = intOf(_row, "id");
    const PacketModel* bag = bagOf(_context);
    const std::int64_t count = heldCount(bag, id);
    if (count <= 0) {
        if (_popups.equipTips) {
            _popups.equipTips(*this, nlohmann::json{{"nres", 1}}, kPropTipsKind);
        } else {
            engine::logError("EquipEquipDetailsNode: no error pop-up for the war prop %lld", static_cast<long long>(id));
        }
        return;
    }
    EquipMgr* equip = _context.plaza != nullptr ? _context.plaza->getEquipMgr() : nullptr;
    if (EquipProxy* proxy = equip != nullptr ? equip->getProxy() : nullptr) {
        proxy->userProp(id, intOf(_row, "time", kNeverExpires) > 0 ? 1 : 0);
    }
}

void EquipEquipDetailsNode::onBuy()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    if (_popups.equipPay) {
        _popups.equipPay(*this, _row);
    } else {
        engine::logError("EquipEquipDetailsNode: no purchase pop-up for the war prop %lld",
                         static_cast<long long>(intOf(_row, "id")));
    }
}

void EquipEquipDetailsNode::onEnter()
{
    engine::Node::onEnter();
    registerEvents();
    if (_context.events != nullptr) {
        (void)_context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::OPEN_WEAPON);
    }
}

void EquipEquipDetailsNode::onExit()
{
    unregisterEvents();
    if (_context.events != nullptr) {
        _context.events->fireAllEventByIDWithoutTarget(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, {EventValue(_row)});
    }
    engine::Node::onExit();
}

void EquipEquipDetailsNode::registerEvents()
{
    if (_listening || _context.events == nullptr) {
        return;
    }
    _listening = true;
    for (std::string_view id : {MyEvent::HALL_EQUIP_EVENT::CHANGE_EQUIPDATA, MyEvent::HALL_EQUIP_EVENT::SET_PROP_INFO}) {
        _context.events->registerEventByID(
            id,
            [this](const EventTarget&, const EventArgs&) {
                close();
                return EventArgs{};
            },
            this);
    }
}

void EquipEquipDetailsNode::unregisterEvents()
{
    if (!_listening || _context.events == nullptr) {
        return;
    }
    _listening = false;
    for (std::string_view id : {MyEvent::HALL_EQUIP_EVENT::CHANGE_EQUIPDATA, MyEvent::HALL_EQUIP_EVENT::SET_PROP_INFO}) {
        _context.events->unregisterEventByID(id, this);
    }
}

void EquipEquipDetailsNode::onClose()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    close();
}

void EquipEquipDetailsNode::close()
{
    stopAllActions();
    if (_layout) {
        _layout->stopAllActions();
    }
    removeFromParent();
}
