/*
 * Shows one weapon, one piece of equipment or one war prop in a pop-up, with the buttons to wear,
 * upgrade, unlock or buy it. The constructor loads the layout, remembers the button places and
 * then fills the view that fits the tab. Button presses send requests through the equipment proxy
 * and change nothing on screen themselves; the answers arrive as events, and the reply handlers
 * reread the owned record and rebuild the parts that depend on it. The table row, the owned record
 * and the list of unlock ways are shared by nearly all the steps, so a refresh has to update them
 * before it calls the build methods. Event handlers capture the node, so they are registered on
 * enter and removed on exit and again in the destructor.
 */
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
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/EquipProxy.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EquipAttrText.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipPayNode.h"
#include "app/UI/Plaza/EquipSucceNode.h"
#include "app/UI/Plaza/EquipTips.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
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

// Used as the fallback when a prop's row has no "time", so such a prop counts as untimed and gets
// the buy button.
constexpr std::int64_t kNeverExpires = -1;
// These two are compared with the row's "type". Type 2 is looked up in the bag, while other
// weapons are looked up under the current hero.
constexpr std::int64_t kSecondWeapon = 1;
constexpr std::int64_t kMainWeapon = 2;
// The unlock ways that get a priced button. Diamonds take their price from the way's value; pieces
// show the way's extra as the count and send the value with the request.
constexpr std::int64_t kWayDiamonds = 1;
constexpr std::int64_t kWayPieces = 4;
constexpr float kDiamondWidth = 34.0F;
constexpr float kDiamondHeight = 30.0F;
constexpr float kStripIconWidth = 34.0F;
constexpr float kCostIconScale = 0.3F;
// Room left between a strip text and what follows it.
constexpr float kStripGap = 4.0F;
// Does three jobs: the local z-order of the trial mark, that of the strengthen effect, and the tag
// of the countdown action. No other action run on this node may carry the same tag, or stopping
// the countdown could hit it.
constexpr int kRaised = 10;
constexpr int kPopupZ = 100;
constexpr const char* kFont = "font/cuyuan.ttf";
constexpr const char* kUnlockNode = "/bg/itemDisplay/unlockNode";
constexpr const char* kUpgradePanel = "/bg/equipPanel/upgradePanel";
constexpr const char* kUnlockPanel = "/bg/equipPanel/unlockPanel";

// Reads a number without throwing: a row that is no object, a missing key and a value that is not
// a number all give the fallback. Callers pick the fallback to mean "absent", such as -1 for a
// reply without a result.
std::int64_t intOf(const nlohmann::json& row, const char* key, std::int64_t fallback = 0)
{
    const auto it = row.is_object() ? row.find(key) : row.end();
    return it != row.end() && it->is_number() ? it->get<std::int64_t>() : fallback;
}

// How many of the war prop the bag holds, over all its batches.
std::int64_t heldCount(const PacketModel* bag, std::int64_t id)
{
    if (bag == nullptr) {
        return 0;
    }
    const PacketModel::PropData data = bag->getPropData(id);
    // The bag answers in one of two shapes, a shared batch or a summary over several batches. The
    // shared pointer may itself be empty, hence the second test.
    if (const auto* batch = std::get_if<std::shared_ptr<WarPropBatch>>(&data); batch != nullptr && *batch) {
        return (*batch)->ncounter;
    }
    if (const auto* summary = std::get_if<PropSummary>(&data)) {
        return summary->ncounter;
    }
    // Neither shape matched, so the prop counts as not held and onUse() opens the tips instead of
    // sending a request.
    return 0;
}

// A missing key or a value that is not a string gives an empty text, so a label is cleared rather
// than left with its layout text.
std::string textOf(const nlohmann::json& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Never returns null: a layout that fails to load is logged and replaced by an empty node, so
// callers can attach the result and set its size without a check.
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
    // The node takes ownership of the timeline; the raw pointer returned is for setting it up
    // right away, not for keeping after the action has ended. The cast holds because the object
    // passed in is a Timeline.
    return loaded != nullptr ? static_cast<engine::Timeline*>(node->runAction(std::move(loaded))) : nullptr;
}

// This helper and the three after it walk from the context to one model or proxy and give nullptr
// when a link is missing. Callers test the result and fall back to zero, an empty view or no
// request.
PacketModel* bagOf(const PlazaUiContext& context)
{
    PacketMgr* bag = context.plaza != nullptr ? context.plaza->getContainerMgr() : nullptr;
    return bag != nullptr ? bag->getModel() : nullptr;
}

EquipModel* equipOf(const PlazaUiContext& context)
{
    EquipMgr* equip = context.plaza != nullptr ? context.plaza->getEquipMgr() : nullptr;
    return equip != nullptr ? equip->getModel() : nullptr;
}

EquipProxy* proxyOf(const PlazaUiContext& context)
{
    EquipMgr* equip = context.plaza != nullptr ? context.plaza->getEquipMgr() : nullptr;
    return equip != nullptr ? equip->getProxy() : nullptr;
}

HeroModel* heroesOf(const PlazaUiContext& context)
{
    HeroMgr* heroes = context.plaza != nullptr ? context.plaza->getHeroMgr() : nullptr;
    return heroes != nullptr ? heroes->getModel() : nullptr;
}

// Points into the table itself, without a copy, so the pointer is good only as long as the table's
// row stays in place.
const nlohmann::json* tableRow(const ConfigTable* rows, std::int64_t id)
{
    return rows != nullptr && rows->contains(id) ? &rows->at(id) : nullptr;
}

// The picture of the kind for the id, or nothing (logged).
std::optional<std::string> pictureOf(const PlazaUiContext& context, ResType kind, std::int64_t id)
{
    // A context without configuration takes the same path as an id without a picture: logged, and
    // the caller leaves the sprite as it is.
    std::optional<std::string> path = context.config != nullptr ? ResMgr::getLocalRes(*context.config, kind, id) : std::nullopt;
    if (!path) {
        engine::logError("EquipEquipDetailsNode: no picture of kind %d for %lld", static_cast<int>(kind),
                         static_cast<long long>(id));
    }
    return path;
}

std::unique_ptr<engine::Label> wayLabel(const std::string& text, engine::Color4B color)
{
    auto label = UIUTIL::createLabel(text, kFont, 24, color, engine::Color4B{27, 38, 49, 255}, 2);
    // Anchored at the left edge, half height. buildUnlock() relies on this when it lines the
    // labels up by their left edges.
    label->setAnchorPoint({0.0F, 0.5F});
    return label;
}

// One line of the attribute panel: the key looked up in the model's attributes, and the name put
// into the pop-up's frame pattern to get the icon.
struct AttrRow {
    const char* key;
    const char* mark;
};

// All four are shown for each weapon, in this order; an attribute the model does not give is shown
// as 0.
constexpr std::array<AttrRow, 4> kWeaponRows{
    {{"rdmg", "attrType8"}, {"range", "attrType11"}, {"ammo", "attrTypeDJRL"}, {"ammo_limit", "attrType9"}}};
// The order is a priority: attributes the piece lacks are skipped, and once the panel's rows are
// used up the later ones are dropped.
constexpr std::array<AttrRow, 8> kEquipRows{{{"hp", "attrType0"},
                                             {"def", "attrType19"},
                                             {"chd", "attrType12"},
                                             {"eva", "attrType10"},
                                             {"dmg_p", "attrType10"},
                                             {"aspd_p", "attrType10"},
                                             {"spd_p", "attrType10"},
                                             {"spd", "attrType10"}}};

// Rows count from 1, as the layout names them: row 2 with "content" gives
// "/bg/equipPanel/attr2/content".
std::string attrRowPath(int row, const char* child)
{
    return "/bg/equipPanel/attr" + std::to_string(row) + "/" + child;
}

// Shrinks a one-line text that would reach past `right` (its parent's x) so it ends there;
// a left-anchored text keeps its start.
void fitBefore(engine::Node* text, float right)
{
    if (text == nullptr) {
        return;
    }
    const float width = text->getContentSize().width;
    const float room = right - text->getPositionX();
    // A text 100 wide at x 50 with its limit at 130 has room for 80 and gets scale 0.8. A text
    // that fits goes back to 1, which undoes an earlier shrink. With no room at all the scale
    // stays 1 too, since zero or a negative scale would hide or mirror the text.
    text->setScale(width > room && room > 0.0F ? room / width : 1.0F);
}

} // namespace

// Spells out days, hours, minutes and seconds and leaves out the parts that are zero. 93784
// seconds give 1 day, 2 hours, 3 minutes and 4 seconds; 86460 give 1 day and 1 minute. Zero or
// less gives the expired text, so the result is not empty for want of a part.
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

std::string EquipEquipDetailsNode::formatShortTime(std::int64_t seconds) { return UIUTIL::shortTimeLeft(seconds); }

EquipEquipDetailsNode::EquipEquipDetailsNode(const PlazaUiContext& context, nlohmann::json row, int tab)
    : engine::Node("EquipEquipDetailsNode"), _context(context), _row(std::move(row)), _tab(tab)
{
    engine::SpriteFrameCache& frames = engine::ResourceProvider::instance().spriteFrames();
    (void)frames.addSpriteFramesWithFile(DEFINE::res::equip::resplist);
    // Must come before the view is built, since the lock, the costs and the buttons all ask
    // isOwned(). A prop has no such record, and both pointers stay null for it.
    if (_tab != PROP) {
        readOwned();
    }
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = loadOrEmpty(DEFINE::res::sutdio::plaza_equipDetailsNode);
    // The size is set before doLayout(), which then arranges the children for the real screen
    // rather than for the size stored in the layout.
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));

    // The item display: the weapon frame's looping node with the icon; an owned piece in the
    // unlocked look.
    if (engine::Node* display = find("/bg/itemDisplay")) {
        // The lock stands over the icon of what is not owned yet.
        display->addChild(loadOrEmpty(DEFINE::res::sutdio::plaza_equipherounlock), 2, std::string("unlockNode"));
        // The child names matter: later lookups go through "/bg/itemDisplay/qiangItem" and
        // "/bg/itemDisplay/unlockNode". The z-orders 1 and 2 keep the lock in front although it is
        // added first.
        engine::Node* item = display->addChild(loadOrEmpty(DEFINE::res::sutdio::plaza_qiang_item), 1,
                                               std::string("qiangItem"));
        if (engine::Timeline* loop = runTimeline(item, DEFINE::res::sutdio::plaza_qiang_item)) {
            loop->play("play", true);
        }
        // What is already owned jumps straight to the end of the unlock animation; the animated
        // version is kept for a successful unlock.
        if (_tab == PROP || isOwned()) {
            playUnlockLook(false);
        }
    }
    if (engine::Node* use = find("/bg/useBtn")) {
        // Remembered before any step moves the button. buildUnlock() lends this place to the left
        // button, and onUnlockReply() puts the use button back here.
        _usePlace = use->getPosition();
    }
    for (std::size_t i = 0; i < _numberPlace.size(); ++i) {
        if (const engine::Node* number = find(std::string(i == 0 ? "/bg/leftBtn" : "/bg/rightBtn") + "/numberText")) {
            // Slot 0 is the left button and slot 1 the right. The heights are kept so that styling
            // a button again starts from the layout's place instead of adding to the last shift.
            _numberPlace[i] = number->getPositionY();
        }
    }
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/closeBtn"), [this](engine::Widget*, const EventValue&) { onClose(); },
                          {}, true, true);
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/useBtn"), [this](engine::Widget*, const EventValue&) { onUse(); },
                          {}, true, true);
    UIUTIL::addTouchEvent(find<engine::Widget>(std::string(kUpgradePanel) + "/upgradeBtn"),
                          [this](engine::Widget*, const EventValue&) { onUpgrade(); }, {}, true, true);
    if (auto* title = find<engine::ImageView>("/bg/title")) {
        const char* name = _tab == PROP ? "titlePorp" : _tab == WEAPON ? "titleWeapon" : "titleEquip";
        title->loadTexture(DEFINE::fillFormat(DEFINE::res::equip::popLayer, name), engine::TextureResType::Frame);
    }
    if (_tab == WEAPON || _tab == EQUIP) {
        buildCosts();
    }
    if (engine::Timeline* opening = runTimeline(_layout.get(), DEFINE::res::sutdio::plaza_equipDetailsNode)) {
        opening->play("play", false);
    }
    UIUTIL::setShown(find("/bg/propPanel"), _tab == PROP);
    UIUTIL::setShown(find("/bg/equipPanel"), _tab != PROP);
    UIUTIL::setShown(find("/bg/countText"), _tab == PROP);
    if (auto* icon = find<engine::Sprite>("/bg/itemDisplay/qiangItem/float/equipSprite")) {
        // Each tab has its own kind of picture, all looked up with the row's "id".
        const ResType kind = _tab == PROP ? ResType::ITEM_ICON : _tab == WEAPON ? ResType::WEAPON_BIG_ICON : ResType::EQUIP_ICON;
        if (const std::optional<std::string> path = pictureOf(_context, kind, rowInt("id"))) {
            icon->setTexture(*path);
        }
    }
    if (_tab == PROP) {
        UIUTIL::setShown(find("/bg/nameTitle"), false);
        buildPropView();
    } else if (_tab == WEAPON || _tab == EQUIP) {
        // Ownership, costs and button places are all settled by now. The view may still hide the
        // upgrade panel that buildCosts() has filled, which is harmless because the texts stay
        // set.
        buildLevel();
        buildView();
        buildAttrRows();
    } else {
        engine::logError("EquipEquipDetailsNode: tab %d shows no weapon, equipment or prop", _tab);
    }
}

// Covers a node that is destroyed without leaving the scene first. After a normal onExit() the
// listening flag is already down and the call does nothing.
EquipEquipDetailsNode::~EquipEquipDetailsNode() { unregisterEvents(); }

engine::Node* EquipEquipDetailsNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

std::int64_t EquipEquipDetailsNode::rowInt(const char* key) const { return intOf(_row, key); }

// Gives 0 for a row without the key, which looks the same as a stored 0; readOwned() therefore
// tests for the key itself.
std::int64_t EquipEquipDetailsNode::uniqueId() const { return rowInt("nuniqueid"); }

// Refreshes the owned record for the current row. Both pointers are cleared first, so at most one
// is set afterwards, and both stay null when the row has no unique id or the lookup finds nothing.
void EquipEquipDetailsNode::readOwned()
{
    _weapon = nullptr;
    _piece = nullptr;
    if (!_row.contains("nuniqueid") || !_row["nuniqueid"].is_number()) {
        return;
    }
    const PacketModel* bag = bagOf(_context);
    if (_tab == EQUIP) {
        _piece = bag != nullptr ? bag->getEquipData(uniqueId()) : nullptr;
    } else if (_tab == WEAPON && rowInt("type") == kMainWeapon) {
        _weapon = bag != nullptr ? bag->getGunData(uniqueId()) : nullptr;
    } else if (_tab == WEAPON) {
        // A weapon that is not of type 2 belongs to a hero, and only the current hero's weapons
        // are searched. Without a hero model it counts as not owned.
        const HeroModel* heroes = heroesOf(_context);
        _weapon = heroes != nullptr ? heroes->getHeroWeaponData(heroes->getCurHeroId(), uniqueId()) : nullptr;
    }
}

void EquipEquipDetailsNode::playUnlockLook(bool fromStart)
{
    engine::Node* unlock = find(kUnlockNode);
    if (unlock == nullptr) {
        return;
    }
    // Ends any earlier run of the look, so that two timelines do not drive the same nodes.
    unlock->stopAllActions();
    engine::Timeline* look = runTimeline(unlock, DEFINE::res::sutdio::plaza_equipherounlock);
    if (look == nullptr || !look->play("animation1", false)) {
        engine::logError("EquipEquipDetailsNode: the unlock look has no animation1");
        return;
    }
    if (!fromStart) {
        // Jumps to the last frame and holds it, which shows the finished look at once.
        look->gotoFrameAndPause(look->getEndFrame());
    }
}

// Fills the strip with what the player has and the upgrade panel with what the next upgrade costs.
// It runs again after each successful reply, so it sets both the shown and the hidden state of
// each node.
void EquipEquipDetailsNode::buildCosts()
{
    const PacketModel* bag = bagOf(_context);
    const EquipModel* equip = equipOf(_context);
    const nlohmann::json* material = equip != nullptr ? equip->getUpdateMaterial(rowInt("id"), rowInt("part")) : nullptr;
    const std::int64_t materialId = material != nullptr ? intOf(*material, "id") : 0;
    // The picture decides whether the material is named at all: a material whose picture is not
    // found is hidden just like a missing one.
    const std::optional<std::string> picture =
        material != nullptr ? pictureOf(_context, ResType::ITEM_ICON, materialId) : std::nullopt;

    UIUTIL::setText(find("/bg/moneyNode/coinText"), std::to_string(bag != nullptr ? bag->getCoinNum() : 0));
    // Without an upgrade material for the part, neither the strip nor the panel names one.
    auto* stripIcon = find<engine::Sprite>("/bg/moneyNode/materialIcon");
    auto* costIcon = find<engine::Sprite>(std::string(kUpgradePanel) + "/materialIcon");
    UIUTIL::setShown(stripIcon, picture.has_value());
    UIUTIL::setShown(find("/bg/moneyNode/materialText"), picture.has_value());
    UIUTIL::setShown(costIcon, picture.has_value());
    UIUTIL::setShown(find(std::string(kUpgradePanel) + "/materialText"), picture.has_value());
    if (picture) {
        if (stripIcon != nullptr) {
            stripIcon->setTexture(*picture);
            const engine::Size size = stripIcon->getContentSize();
            // Brings the icon to a fixed width whatever the picture's size: a picture 68 wide gets
            // 34 / 68 = 0.5. An empty picture keeps scale 1 and avoids a division by zero.
            stripIcon->setScale(size.width > 0 ? kStripIconWidth / size.width : 1.0F);
        }
        if (costIcon != nullptr) {
            costIcon->setTexture(*picture);
            costIcon->setScale(kCostIconScale);
        }
        UIUTIL::setText(find("/bg/moneyNode/materialText"), std::to_string(bag != nullptr ? bag->getGoodsNum(materialId) : 0));
    }
    // A large purse would run under the material's icon, and a large count past the strip.
    if (const engine::Node* strip = find("/bg/moneyNode/coinBg")) {
        // This has to follow the texts and the icon's scaling above, because it measures the
        // finished widths and bounding boxes.
        const float end = strip->getBoundingBox().getMaxX() - kStripGap;
        const bool icon = stripIcon != nullptr && stripIcon->isVisible();
        // The coins may reach up to the material's icon when that is shown, and otherwise to the
        // end of the strip, each time less the gap.
        fitBefore(find("/bg/moneyNode/coinText"), icon ? stripIcon->getBoundingBox().getMinX() - kStripGap : end);
        fitBefore(find("/bg/moneyNode/materialText"), end);
    }

    // Both stay empty for something not owned or for a level without a cost row, and the empty
    // texts then clear figures left from the level before.
    std::string coins;
    std::string pieces;
    if (isOwned() && _context.config != nullptr) {
        const std::int64_t level = _weapon != nullptr ? _weapon->nlevel : _piece->nlevel;
        if (const ConfigTable* costs = _context.config->getServerTable("item_equip_upgrade")) {
            // Rows are matched by their "level" field, not by their key: a piece at level 3 pays
            // the row whose level is 3, so the row holds the cost of leaving that level. A row
            // without the field reads as -1.
            const auto row = std::find_if(costs->begin(), costs->end(),
                                          [&](const auto& entry) { return intOf(entry.second, "level", -1) == level; });
            if (row != costs->end()) {
                coins = std::to_string(intOf(row->second, "coin_cost"));
                pieces = std::to_string(intOf(row->second, "material_cost"));
            }
        }
    }
    UIUTIL::setText(find(std::string(kUpgradePanel) + "/coinText"), coins);
    UIUTIL::setText(find(std::string(kUpgradePanel) + "/materialText"), pieces);
}

void EquipEquipDetailsNode::buildLevel()
{
    UIUTIL::setText(find("/bg/nameTitle/nameText"), textOf(_row, "name"));
    // Something not owned yet is shown at level 1.
    const std::int64_t level = _weapon != nullptr ? _weapon->nlevel : _piece != nullptr ? _piece->nlevel : 1;
    UIUTIL::setText(find("/bg/nameTitle/levelText"), "LV." + std::to_string(level));
}

// Sets the buttons and panels by ownership, wear and validity. It starts from a clean state so
// that it can run again after an unlock, when the same node changes from locked or trial to owned.
void EquipEquipDetailsNode::buildView()
{
    engine::Node* use = find("/bg/useBtn");
    engine::Node* left = find("/bg/leftBtn");
    engine::Node* right = find("/bg/rightBtn");
    UIUTIL::setShown(find("/bg/trialNode"), false);
    UIUTIL::setShown(left, false);
    UIUTIL::setShown(right, false);
    // buildUnlock() appends to this list, so without the reset a second run would double the ways
    // and turn a single way into two buttons.
    _ways.clear();
    if (engine::Node* panel = find(kUnlockPanel)) {
        panel->removeAllChildren();
    }
    // Nothing to use or upgrade yet, so just the ways to get it are offered. The return also
    // guards the code below, which needs one of the two records.
    if (!isOwned()) {
        UIUTIL::setShown(use, false);
        UIUTIL::setShown(find(kUpgradePanel), false);
        UIUTIL::setShown(find(kUnlockPanel), true);
        buildUnlock();
        return;
    }

    const EquipModel* equip = equipOf(_context);
    const std::int64_t unique = uniqueId();
    bool worn = false;
    if (_tab == WEAPON) {
        worn = equip != nullptr && equip->isInUse(unique, 1);
        if (rowInt("type") == kSecondWeapon) {
            const HeroModel* heroes = heroesOf(_context);
            const std::shared_ptr<HeroRecord> hero = heroes != nullptr ? heroes->getCurHeroInfo() : nullptr;
            // A weapon of type 1 also counts as worn when the current hero's record names its
            // unique id, even if the equipment model does not report it.
            worn = worn || (hero != nullptr && hero->nweaponuniqueid == unique);
        }
    } else {
        worn = equip != nullptr && equip->isInUse(unique, 2);
    }
    UIUTIL::setShown(use, true);
    if (auto* button = dynamic_cast<engine::Widget*>(use)) {
        // What is already worn keeps its button on show but cannot be pressed again.
        button->setEnabled(!worn);
    }
    UIUTIL::setShown(find(kUpgradePanel), true);
    UIUTIL::setShown(find(kUnlockPanel), false);

    // One of the two records is set here, since the case without either has returned above; the
    // piece is read only when there is no weapon.
    const std::int64_t validity = _weapon != nullptr ? _weapon->nvalidsec : _piece->nvalidsec;
    // A validity above zero marks a trial copy, which cannot be upgraded. Zero stands for a
    // permanent one, as in the record made in onUnlockReply().
    if (validity > 0) {
        UIUTIL::setShown(find(kUpgradePanel), false);
        if (_tab == EQUIP) {
            // The bag keeps no receipt time for pieces, so their time left is unknown: the
            // trial mark alone.
            UIUTIL::setShown(find("/bg/trialNode"), true);
            UIUTIL::setShown(find("/bg/trialNode/trialMark"), true);
            UIUTIL::setShown(find("/bg/trialNode/timeBg"), false);
            return;
        }
        startCountdown();
        if (_tab == WEAPON) {
            UIUTIL::setShown(find(kUnlockPanel), true);
            const PacketModel* bag = bagOf(_context);
            // A trial weapon is offered for unlocking unless the bag already holds a weapon with
            // the id in the row's "turn_id", the permanent form it leads to. In that case the use
            // button stays at its place and no unlock button appears.
            if (bag == nullptr || bag->getGunListById(rowInt("turn_id")).empty()) {
                buildUnlock();
            }
        }
    }
}

void EquipEquipDetailsNode::buildAttrRows()
{
    const EquipModel* equip = equipOf(_context);
    for (int row = 1; row <= kAttrRows; ++row) {
        // Hides every row first; fill() then shows the ones it uses, so a rebuild with fewer
        // attributes leaves no old line behind.
        UIUTIL::setShown(find("/bg/equipPanel/attr" + std::to_string(row)), false);
    }
    if (equip == nullptr) {
        return;
    }
    // Shows one row and sets its icon and its "label: value" text. Callers pass the row number and
    // count it up themselves.
    const auto fill = [this](int row, std::string_view key, const char* mark, const std::string& value) {
        UIUTIL::setShown(find("/bg/equipPanel/attr" + std::to_string(row)), true);
        if (auto* image = find<engine::Sprite>(attrRowPath(row, "imgMark"))) {
            (void)image->setSpriteFrame(DEFINE::fillFormat(DEFINE::res::equip::popLayer, mark));
        }
        UIUTIL::setText(find(attrRowPath(row, "content")), EquipAttrText::label(key) + ": " + value);
    };
    if (_tab == WEAPON) {
        // The record may be null here; the weapon is then described by its table id alone.
        const EquipModel::Attributes values = equip->getGunAttr(rowInt("id"), _weapon.get());
        int row = 1;
        for (const AttrRow& attr : kWeaponRows) {
            const auto it = values.find(attr.key);
            const double value = it != values.end() ? it->second : 0.0;
            // A value of -1 stands for "no limit" and is put in words. The exact comparison works
            // because -1 can be held exactly in a double.
            fill(row++, attr.key, attr.mark,
                 value == -1.0 ? Language::text(Language::chinese, "no_limlt") : EquipAttrText::value(attr.key, value));
        }
        return;
    }
    // An owned piece is looked up by its unique id, one not owned by its table id.
    const EquipModel::Attributes values = _piece != nullptr ? equip->getEquipAttr(_piece->nuniqueid)
                                                             : equip->getEquipAttrByNid(rowInt("id"));
    int row = 1;
    for (const AttrRow& attr : kEquipRows) {
        const auto it = values.find(attr.key);
        // The row number moves on only when a row is filled, so the lines close up: a piece with
        // just hp and chd uses rows 1 and 2.
        if (it == values.end() || row > kAttrRows) {
            continue;
        }
        fill(row++, attr.key, attr.mark, EquipAttrText::value(attr.key, it->second));
    }
}

// Shows the trial mark with the time left and counts it down on this node. The time is read from
// the bag once and then kept in _timeLeft. Call it only when no countdown is running, or two
// actions would both take seconds off the same counter.
void EquipEquipDetailsNode::startCountdown()
{
    const PacketModel* bag = bagOf(_context);
    _timeLeft = bag != nullptr ? bag->getTryTime(uniqueId(), 1) : 0;
    engine::Node* trial = find("/bg/trialNode");
    UIUTIL::setShown(trial, true);
    if (trial != nullptr) {
        trial->setLocalZOrder(kRaised);
    }
    UIUTIL::setShown(find("/bg/trialNode/trialMark"), true);
    UIUTIL::setShown(find("/bg/trialNode/timeBg"), true);
    UIUTIL::setText(find("/bg/trialNode/timeBg/timeText"), formatShortTime(_timeLeft));
    // With no time left, or no bag to ask, the text is set once and no action is started.
    if (_timeLeft <= 0) {
        return;
    }
    // Runs once a second as part of an action on this node, so the captured pointer lives as long
    // as the action does. From 2 the text goes to 1 and then 0, and at 0 the action stops itself
    // by its tag.
    auto tick = engine::CallFunc::create([this] {
        --_timeLeft;
        UIUTIL::setText(find("/bg/trialNode/timeBg/timeText"), formatShortTime(_timeLeft));
        if (_timeLeft <= 0) {
            stopActionByTag(kRaised);
        }
    });
    engine::Action* countdown =
        runAction(engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(1.0), std::move(tick))));
    // The tag is how the tick and onUnlockReply() find this action again to stop it.
    countdown->setTag(kRaised);
}

// Reads the row's unlock ways, gives the first two a button and lists the priced ones in the
// panel. It expects _ways and the panel to be empty, which buildView() sees to.
void EquipEquipDetailsNode::buildUnlock()
{
    // The two branches differ in kind, so the result is a temporary copy of the list; binding it
    // to the reference keeps it alive until the method ends. A row without the key gives a null
    // value and no ways.
    const nlohmann::json& list = _row.contains("unlock") ? _row["unlock"] : nlohmann::json();
    if (list.is_array()) {
        for (const nlohmann::json& entry : list) {
            const std::optional<UnlockWay> way = entry.is_string() ? CellParsers::parseUnlockWay(entry.get<std::string>())
                                                                   : std::nullopt;
            if (!way) {
                engine::logError("EquipEquipDetailsNode: the unlock way %s of %lld cannot be read", entry.dump().c_str(),
                                 static_cast<long long>(rowInt("id")));
                // An unreadable entry is left out of _ways, so the button indexes and line numbers
                // count the readable ways only.
                continue;
            }
            _ways.push_back(*way);
        }
    }
    engine::Node* use = find("/bg/useBtn");
    engine::Node* left = find("/bg/leftBtn");
    engine::Node* right = find("/bg/rightBtn");
    // A single way uses the left button. For a trial weapon the use button moves to the right
    // button's place and both stand side by side; for a weapon not owned the use button is hidden,
    // and the unlock button takes its place.
    if (_ways.size() == 1) {
        styleUnlockButton(left, _ways[0], 0);
        if (use != nullptr && right != nullptr) {
            use->setPosition(right->getPosition());
        }
        if (!isOwned() && left != nullptr) {
            left->setPosition(_usePlace);
        }
    } else if (_ways.size() >= 2) {
        styleUnlockButton(left, _ways[0], 0);
        styleUnlockButton(right, _ways[1], 1);
    }

    // One line a way in the panel, numbered from 1, top to bottom.
    engine::Node* panel = find(kUnlockPanel);
    if (panel == nullptr) {
        return;
    }
    constexpr engine::Color4B kWhite{234, 242, 248, 255};
    constexpr engine::Color4B kDiamond{93, 173, 226, 255};
    constexpr engine::Color4B kPieces{72, 201, 176, 255};
    for (std::size_t i = 0; i < _ways.size(); ++i) {
        const UnlockWay& way = _ways[i];
        std::vector<std::unique_ptr<engine::Label>> labels;
        const std::string number = std::to_string(i + 1) + "." + Language::text(Language::chinese, "cost");
        if (way.kind == kWayDiamonds) {
            labels.push_back(wayLabel(number, kWhite));
            labels.push_back(wayLabel(std::to_string(way.value), kDiamond));
            labels.push_back(wayLabel(Language::text(Language::chinese, "diamond"), kWhite));
        } else if (way.kind == kWayPieces) {
            labels.push_back(wayLabel(number + Language::text(Language::chinese, "weaponCast"), kWhite));
            labels.push_back(wayLabel(std::to_string(way.extra), kPieces));
        } else {
            continue;
        }
        constexpr float kGap = 6.0F;
        float width = 0.0F;
        for (const auto& label : labels) {
            // The gap is added before each label but the first. Widths of 40, 30 and 50 make 40 +
            // 36 + 56 = 132, so the line starts at -66 and is centred on the panel's origin.
            width += label->getContentSize().width + (width > 0.0F ? kGap : 0.0F);
        }
        auto line = engine::Node::create();
        line->setPosition({0.0F, -kWayLineGap * static_cast<float>(i)});
        float x = -width / 2;
        for (auto& label : labels) {
            label->setPosition({x, 0.0F});
            // The width has to be read before the label is moved into the line, since the pointer
            // is empty after that.
            x += label->getContentSize().width + kGap;
            line->addChild(std::move(label));
        }
        panel->addChild(std::move(line), 0, "way" + std::to_string(i + 1));
    }
}

// Shows one button for one way: with picture and price for diamonds and pieces, with a plain title
// for other kinds. Anything that is not a button is ignored.
void EquipEquipDetailsNode::styleUnlockButton(engine::Node* node, const UnlockWay& way, std::size_t index)
{
    auto* button = dynamic_cast<engine::Button*>(node);
    if (button == nullptr) {
        return;
    }
    button->setVisible(true);
    auto* number = dynamic_cast<engine::Text*>(button->getChildByName("numberText"));
    auto* label = button->getChildByName("label");
    const bool styled = way.kind == kWayDiamonds || way.kind == kWayPieces;
    UIUTIL::setShown(number, styled);
    UIUTIL::setShown(label, styled);
    button->setTitleText(styled ? std::string() : Language::text(Language::chinese, "unlock"));
    if (styled) {
        const std::string frame =
            DEFINE::fillFormat(DEFINE::res::equip::popLayer, way.kind == kWayDiamonds ? "anniu_jiesuo" : "anniu_jiesuolv2");
        button->loadTextures(frame, frame, frame, engine::TextureResType::Frame);
        // The figure on the button is the value for diamonds and the extra for pieces.
        UIUTIL::setText(number, Language::text(Language::common, "str_mult") +
                                    std::to_string(way.kind == kWayDiamonds ? way.value : way.extra));
        if (number != nullptr) {
            const float place = _numberPlace[node == find("/bg/leftBtn") ? 0 : 1];
            // For pieces the number sits half its own height above the remembered place: 20 with a
            // text 24 high gives 32. Starting from the stored height keeps repeated calls from
            // pushing it up further.
            number->setPositionY(way.kind == kWayPieces ? place + number->getContentSize().height / 2 : place);
        }
    }
    // Captures the index rather than the way, because buildView() clears the list; onUnlock()
    // checks the index against the list as it is when pressed.
    UIUTIL::addTouchEvent(button, [this, index](engine::Widget*, const EventValue&) { onUnlock(index); }, {}, true, true);
}

// Fills the view for a war prop. A timed prop lists its batches and can only be used, while an
// untimed one can also be bought.
void EquipEquipDetailsNode::buildPropView()
{
    const PacketModel* bag = bagOf(_context);
    const std::int64_t id = rowInt("id");
    const std::int64_t time = intOf(_row, "time", kNeverExpires);
    const std::int64_t count = heldCount(bag, id);
    UIUTIL::setText(find<engine::Text>("/bg/propPanel/propName"), textOf(_row, "item"));
    UIUTIL::setText(find<engine::Text>("/bg/propPanel/propDesc"), textOf(_row, "description"));
    UIUTIL::setText(find<engine::Text>("/bg/countText"), "x" + std::to_string(count));

    const bool timed = time != kNeverExpires;
    UIUTIL::setShown(find("/bg/trialNode"), timed);
    UIUTIL::setShown(find("/bg/trialNode/trialMark"), timed);
    // One clock cannot stand for several batches, so the time field stays hidden and each batch
    // shows its own time in the list.
    UIUTIL::setShown(find("/bg/trialNode/timeBg"), false);
    UIUTIL::setShown(find("/bg/propPanel/limitImg"), false);
    if (timed) {
        buildBatchList();
    }

    engine::Node* use = find("/bg/useBtn");
    engine::Node* left = find("/bg/leftBtn");
    engine::Node* right = find("/bg/rightBtn");
    UIUTIL::setShown(use, true);
    UIUTIL::setShown(left, false);
    UIUTIL::setShown(right, !timed);
    if (!timed) {
        if (use != nullptr && left != nullptr) {
            // The use button makes room for the buy button on the right by moving to the left
            // button's place. A timed prop has no buy button and keeps the use button where it
            // was.
            use->setPosition(left->getPosition());
        }
        UIUTIL::addTouchEvent(dynamic_cast<engine::Widget*>(right), [this](engine::Widget*, const EventValue&) { onBuy(); },
                              {}, true, true);
    }

    // The strip shows the diamonds owned, where the coins stand for weapons and equipment.
    UIUTIL::setShown(find("/bg/moneyNode/coinIcon"), false);
    UIUTIL::setShown(find("/bg/moneyNode/coinBg"), false);
    UIUTIL::setShown(find("/bg/moneyNode/coinText"), false);
    // The hidden coin nodes still supply their positions, which the diamond icon and count take
    // over.
    engine::Node* coinIcon = find("/bg/moneyNode/coinIcon");
    engine::Node* coinText = find("/bg/moneyNode/coinText");
    if (engine::Node* materialText = find("/bg/moneyNode/materialText"); materialText != nullptr && coinText != nullptr) {
        materialText->setPosition(coinText->getPosition());
    }
    if (auto* material = find<engine::Sprite>("/bg/moneyNode/materialIcon")) {
        if (coinIcon != nullptr) {
            material->setPosition(coinIcon->getPosition());
        }
        if (material->setSpriteFrame(DEFINE::fillFormat(DEFINE::res::equip::equipPay, "tubiao_xiaozuanshi"))) {
            const engine::Size size = material->getContentSize();
            if (size.width > 0 && size.height > 0) {
                // Width and height are scaled separately to fill 34 by 30: a frame of 68 by 40
                // gets 0.5 and 0.75. The size is read after the frame is set, since the frame
                // determines it.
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
    // The frame is shown before the checks, so without a bag or a list it stays visible as it is
    // in the layout.
    UIUTIL::setShown(find("/bg/propPanel/limitImg"), true);
    if (bag == nullptr || list == nullptr) {
        return;
    }
    list->setScrollBarEnabled(false);
    // Clears the list first, so that a repeated call does not add the same batches twice.
    list->removeAllItems();
    struct Row {
        std::int64_t received;
        std::string time;
        std::int64_t count;
    };
    std::vector<Row> rows;
    const PacketModel::PropData data = bag->getPropData(rowInt("id"));
    if (const auto* summary = std::get_if<PropSummary>(&data)) {
        for (const PropSummary::Batch& batch : summary->info) {
            // Keeps the time of receipt beside the finished text, because the rows are sorted by
            // the former and the text cannot be ordered.
            rows.push_back({batch.ncountdate, formatLongTime(bag->getPropTryTime(batch.ncountdate, batch)), batch.ncounter});
        }
    } else if (const auto* batch = std::get_if<std::shared_ptr<WarPropBatch>>(&data); batch != nullptr && *batch) {
        // A batch that never expires of a timed prop: one row without an end.
        rows.push_back({(*batch)->ncountdate, Language::text(Language::chinese, "no_limlt"), (*batch)->ncounter});
    }
    // The oldest batch comes first. The sort is stable, so batches received at the same time stay
    // in the order the bag gives.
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
        // The count is anchored at its right edge and the time at its left, so both keep a margin
        // of 8 whatever their length.
        count->setPosition({width - 8.0F, kBatchRowHeight / 2});
        item->addChild(std::move(count), 0, std::string("count"));
        list->pushBackCustomItem(std::move(item));
    }
}

// Wears the weapon or piece, or uses the prop. Nothing changes on screen here; the
// CHANGE_EQUIPDATA and SET_PROP_INFO events close the pop-up when they arrive.
void EquipEquipDetailsNode::onUse()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    EquipProxy* proxy = proxyOf(_context);
    if (_tab == WEAPON || _tab == EQUIP) {
        if (!isOwned() || proxy == nullptr) {
            return;
        }
        if (_tab == EQUIP) {
            // A piece goes into the slot named by its row's "part", whereas a weapon of type 2
            // goes into the fixed gun slot.
            proxy->useEquip(1, rowInt("part"), uniqueId());
        } else if (rowInt("type") == kMainWeapon) {
            proxy->useEquip(1, EquipModel::MAiNGUN, uniqueId());
        } else {
            // A hero's own weapon goes with the hero; there is no slot to wear it in.
            engine::logInfo("EquipEquipDetailsNode: the hero weapon %lld is carried by its hero",
                            static_cast<long long>(uniqueId()));
        }
        return;
    }
    const std::int64_t id = rowInt("id");
    if (heldCount(bagOf(_context), id) <= 0) {
        // Built like a reply with a failing "nres", so the tips take it the same way as a refusal
        // handed on by the reply handlers. No request is sent.
        openTips(nlohmann::json{{"nres", 1}}, EquipTips::PROP);
        return;
    }
    if (proxy != nullptr) {
        // The second argument is 1 when the row's "time" is above zero. A row without the field
        // reads as -1 and sends 0.
        proxy->userProp(id, intOf(_row, "time", kNeverExpires) > 0 ? 1 : 0);
    }
}

void EquipEquipDetailsNode::onBuy()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    engine::Node* pay = addChild(EquipPayNode::create(_context, _row), kPopupZ);
    // The pop-up takes this node's global z-order, so that both are drawn on the same level and
    // kPopupZ decides which of them is in front.
    UIUTIL::setGlobalZOrder(pay, getGlobalZOrder());
}

// Sends the upgrade request that fits the kind of item. Level, costs and attributes are left alone
// until onUpgradeReply() reads the new record.
void EquipEquipDetailsNode::onUpgrade()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    EquipProxy* proxy = proxyOf(_context);
    if (!isOwned() || proxy == nullptr) {
        return;
    }
    if (_tab == EQUIP) {
        (void)proxy->updateEquip(uniqueId());
    } else if (rowInt("type") == kMainWeapon) {
        (void)proxy->updateGun(uniqueId());
        // The guide event is fired right after the request and does not wait for its outcome. It
        // goes out for weapons of type 2 alone.
        if (_context.events != nullptr) {
            (void)_context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::WEAR_WEAPON);
        }
    } else {
        const HeroModel* heroes = heroesOf(_context);
        (void)proxy->updateGun2(heroes != nullptr ? heroes->getCurHeroId() : 0, uniqueId());
    }
}

void EquipEquipDetailsNode::onUnlock(std::size_t index)
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    if (index >= _ways.size()) {
        return;
    }
    const UnlockWay& way = _ways[index];
    // A button without a price plays its sound and sends nothing.
    if (way.kind != kWayDiamonds && way.kind != kWayPieces) {
        return;
    }
    const ConfigTable* server = _context.config != nullptr ? _context.config->getServerTable("item_weapon") : nullptr;
    const nlohmann::json* serverRow = tableRow(server, rowInt("id"));
    const std::int64_t base = serverRow != nullptr ? intOf(*serverRow, "turn_id") : 0;
    // A trial weapon's server row names its permanent form in "turn_id", and that is what gets
    // unlocked: id 205 with turn_id 105 asks for 105. With 0 or no such field the weapon's own id
    // is sent.
    const std::int64_t weaponId = base != 0 ? base : rowInt("id");
    if (EquipProxy* proxy = proxyOf(_context)) {
        if (way.kind == kWayDiamonds) {
            (void)proxy->unLockGun(weaponId, 0, "");
        } else {
            (void)proxy->unLockGun(weaponId, 1, std::to_string(way.value));
        }
    }
}

void EquipEquipDetailsNode::onUpgradeReply(const nlohmann::json& reply)
{
    // A war prop has no level: the reply belongs to another pop-up's piece.
    if (_tab != WEAPON && _tab != EQUIP) {
        return;
    }
    // A reply without "nres" reads as -1, so an empty or malformed one is treated as a refusal and
    // opens the tips.
    if (intOf(reply, "nres", -1) != 0) {
        openTips(reply, EquipTips::UPDATE);
        return;
    }
    if (_context.audio != nullptr) {
        _context.audio->playUpLvSound();
    }
    // Has to come first: costs, level and attributes are all taken from the record it fetches. The
    // buttons are not rebuilt, as an upgrade changes neither ownership nor wear.
    readOwned();
    buildCosts();
    buildLevel();
    showStrengthen();
    buildAttrRows();
}

void EquipEquipDetailsNode::onUnlockReply(const nlohmann::json& reply)
{
    // Only weapons are unlocked; a piece or a prop shown now stays what it is.
    if (_tab != WEAPON) {
        return;
    }
    if (intOf(reply, "nres", -1) != 0) {
        openTips(reply, EquipTips::UNLOCK);
        return;
    }
    const ConfigTable* server = _context.config != nullptr ? _context.config->getServerTable("item_weapon") : nullptr;
    const nlohmann::json* serverRow = tableRow(server, rowInt("id"));
    // Read before the row is replaced, since the lookup uses the id of the weapon shown until now.
    const std::int64_t base = serverRow != nullptr ? intOf(*serverRow, "turn_id") : 0;
    if (base != 0) {
        // The configuration needs no second check: a base other than 0 can only have come from it.
        const ConfigTable* client = _context.config->getClientTable("item_weapon");
        if (const nlohmann::json* baseRow = tableRow(client, base)) {
            // From here on the pop-up describes the permanent weapon: name, id and type come from
            // its own row.
            _row = *baseRow;
        } else {
            engine::logError("EquipEquipDetailsNode: the base weapon %lld is not in the weapon table",
                             static_cast<long long>(base));
        }
    }
    const std::int64_t unique = intOf(reply, "nuniqueid");
    // Must follow the replacement above, which would otherwise discard the unique id. Later
    // requests and a later readOwned() depend on it.
    _row["nuniqueid"] = unique;
    const PacketModel* bag = bagOf(_context);
    _piece = nullptr;
    _weapon = bag != nullptr ? bag->getGunData(unique) : nullptr;
    if (_weapon == nullptr) {
        // The bag has not heard of it yet: show what the reply says, a permanent copy.
        engine::logError("EquipEquipDetailsNode: the unlocked weapon %lld is not in the bag",
                         static_cast<long long>(unique));
        // Gives the steps below a record to read, since they need the weapon to be set. The
        // validity of 0 makes buildView() treat it as permanent, with no countdown.
        _weapon = std::make_shared<WeaponRecord>(
            WeaponRecord{.nid = rowInt("id"), .nuniqueid = unique, .nlevel = 1, .nvalidsec = 0, .ncountdate = 0});
    }
    // Ends the trial's countdown before buildView() runs; left alone, it would go on writing to
    // the hidden time text.
    stopActionByTag(kRaised);
    UIUTIL::setShown(find("/bg/trialNode"), false);
    if (engine::Node* use = find("/bg/useBtn")) {
        // buildUnlock() may have moved the button aside for the unlock button, which is no longer
        // needed.
        use->setPosition(_usePlace);
    }
    buildCosts();
    buildLevel();
    buildAttrRows();
    // Clears the unlock ways and their lines and now takes the owned path, so the use button and
    // the upgrade panel appear.
    buildView();
    playUnlockLook(true);
    engine::Node* result = addChild(EquipSucceNode::create(_context, *_weapon), kPopupZ);
    UIUTIL::setGlobalZOrder(result, getGlobalZOrder());
}

// Plays the upgrade effect over the item. Each call adds its own node, so quick upgrades can
// overlap, and each node is removed separately.
void EquipEquipDetailsNode::showStrengthen()
{
    engine::Node* display = find("/bg/itemDisplay");
    if (display == nullptr) {
        return;
    }
    engine::Node* effect = display->addChild(loadOrEmpty(DEFINE::res::sutdio::plaza_equipStrengAniNode), kRaised);
    UIUTIL::setGlobalZOrder(effect, display->getGlobalZOrder());
    engine::Timeline* play = runTimeline(effect, DEFINE::res::sutdio::plaza_equipStrengAniNode);
    if (play == nullptr || !play->play("play", false)) {
        // Without an animation there is no last frame to trigger the removal, so the effect is
        // taken away at once.
        effect->removeFromParent();
        return;
    }
    // The effect goes when its animation has played once, outside the animation's own step.
    engine::NodeRef<engine::Node> ref(effect);
    // The running number gives each removal its own key, so that overlapping effects do not share
    // one scheduled call.
    const std::string key = "strengthen" + std::to_string(++_effects);
    play->setLastFrameCallFunc([this, ref, key] {
        scheduleOnce(
            [ref](double) {
                if (engine::Node* node = ref.get()) {
                    node->removeFromParent();
                }
            },
            0.0, key);
    });
}

void EquipEquipDetailsNode::openTips(const nlohmann::json& result, int kind)
{
    engine::Node* tips = addChild(EquipTips::create(_context, result, kind), kPopupZ);
    UIUTIL::setGlobalZOrder(tips, getGlobalZOrder());
}

// Tells the beginner's guide where a control lies: its point and its box in world coordinates. An
// unknown anchor is logged, and like a missing control it gives an empty pair.
std::pair<engine::Vec2, engine::Rect> EquipEquipDetailsNode::getUIPosAndRect(int anchor) const
{
    const engine::Node* control = nullptr;
    switch (anchor) {
    case 1:
        control = find(std::string(kUpgradePanel) + "/upgradeBtn");
        break;
    case 2:
        control = find("/bg/useBtn");
        break;
    case 3:
        control = find("/bg/closeBtn");
        break;
    default:
        engine::logError("EquipEquipDetailsNode: no guide anchor %d", anchor);
        return {};
    }
    if (control == nullptr || control->getParent() == nullptr) {
        return {};
    }
    // A position is relative to the parent, so it is the parent that converts it.
    const engine::Vec2 point = control->getParent()->convertToWorldSpace(control->getPosition());
    const engine::Size size = control->getContentSize();
    // Treats the position as the middle of the control: a button of 200 by 80 at (300, 100) gives
    // a box that starts at (200, 60).
    return {point, engine::Rect(point.x - size.width / 2, point.y - size.height / 2, size.width, size.height)};
}

void EquipEquipDetailsNode::onEnter()
{
    engine::Node::onEnter();
    // Registered before the event below is fired, so that a listener which answers by asking for a
    // control's place finds the handler there.
    registerEvents();
    if (_context.events != nullptr) {
        (void)_context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::OPEN_WEAPON);
    }
}

void EquipEquipDetailsNode::onExit()
{
    // Done before the closing event goes out, so this node no longer reacts to anything its
    // listeners fire in turn.
    unregisterEvents();
    if (_context.events != nullptr) {
        // Hands over the row as it is now, which after an unlock may be that of the permanent
        // weapon.
        _context.events->fireAllEventByIDWithoutTarget(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, {EventValue(_row)});
    }
    engine::Node::onExit();
}

// The flag keeps a second call from registering the handlers twice. All of them carry this node as
// their target, which is what unregisterEvents() removes them by.
void EquipEquipDetailsNode::registerEvents()
{
    if (_listening || _context.events == nullptr) {
        return;
    }
    _listening = true;
    namespace E = MyEvent::HALL_EQUIP_EVENT;
    for (std::string_view id : {E::CHANGE_EQUIPDATA, E::SET_PROP_INFO}) {
        _context.events->registerEventByID(
            id,
            [this](const EventTarget&, const EventArgs&) {
                // Closing may destroy this node, so nothing after it may touch a member.
                close();
                return EventArgs{};
            },
            this);
    }
    const auto replyOf = [](const EventArgs& args) {
        // A missing argument, or one that is not JSON, becomes an empty object, which the handlers
        // then read as a refusal.
        return args.size() > 0 ? args.opt<nlohmann::json>(0).value_or(nlohmann::json::object()) : nlohmann::json::object();
    };
    _context.events->registerEventByID(
        E::UPDATE_GUN,
        [this, replyOf](const EventTarget&, const EventArgs& args) {
            onUpgradeReply(replyOf(args));
            return EventArgs{};
        },
        this);
    _context.events->registerEventByID(
        E::UNLOCK_WEAPON,
        [this, replyOf](const EventTarget&, const EventArgs& args) {
            onUnlockReply(replyOf(args));
            return EventArgs{};
        },
        this);
    _context.events->registerEventByID(
        MyEvent::NOVICE_GUIDE::WEAPON_POSUI,
        [this](const EventTarget&, const EventArgs& args) -> EventArgs {
            // A request without an argument asks for anchor 0, which is logged and answered with
            // an empty point and box.
            const auto [point, rect] = getUIPosAndRect(static_cast<int>(args.opt<std::int64_t>(0).value_or(0)));
            return EventArgs{EventValue(point), EventValue(rect)};
        },
        this);
}

void EquipEquipDetailsNode::unregisterEvents()
{
    if (!_listening || _context.events == nullptr) {
        return;
    }
    _listening = false;
    namespace E = MyEvent::HALL_EQUIP_EVENT;
    // Has to name each event registered above; one left out would keep a handler that points to a
    // destroyed node.
    for (std::string_view id : {E::CHANGE_EQUIPDATA, E::SET_PROP_INFO, E::UPDATE_GUN, E::UNLOCK_WEAPON,
                                MyEvent::NOVICE_GUIDE::WEAPON_POSUI}) {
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

// Reached from the close button and from the events that report changed data; only the button
// plays a sound.
void EquipEquipDetailsNode::close()
{
    stopAllActions();
    if (_layout) {
        _layout->stopAllActions();
    }
    // Must stay last, since removal from the parent may free this node.
    removeFromParent();
}
