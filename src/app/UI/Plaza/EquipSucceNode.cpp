/*
 * Shows what a merge or an unlock produced. The weapon and hero overloads of create reduce their
 * record to a small JSON object, so the constructor handles a single form and the kind alone
 * decides how it is read. The constructor loads the layout, hides both attribute rows, lets
 * initHeroUI or initUI fill in what the config tables and the equipment model provide, and finally
 * fires a guide event. Missing data is logged and leaves the matching part blank, while the pop-up
 * still opens and can be closed.
 */
#include "app/UI/Plaza/EquipSucceNode.h"

#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroRecord.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PlazaManager/WeaponRecord.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EquipAttrText.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

KIND_DEFINE_NODE(EquipSucceNode, "Node", IScript)

namespace {

// The new item's cell or the hero's icons become children of this node, so their positions are
// relative to it.
constexpr const char* kPlace = "/bg/Node_1";
constexpr std::array<const char*, 2> kLabels{"/bg/Text_7", "/bg/Text_7_0"};
constexpr std::array<const char*, 2> kValues{"/bg/num1Text", "/bg/num2Text"};
constexpr float kCellScale = 0.7F;
constexpr float kHeroScale = 0.8F;
constexpr float kSkillScale = 0.36F;

// Gives 0 for a record that is not an object, a missing key or a value that is not a number, so
// callers need no checks of their own. A fraction is cut: 2.7 gives 2.
std::int64_t intOf(const nlohmann::json& row, const char* key)
{
    const auto it = row.is_object() ? row.find(key) : row.end();
    return it != row.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

// Returns a pointer into the config table, not a copy, and null when the config, the table or the
// id is missing. Callers that need to change the row must copy it first.
const nlohmann::json* clientRow(const ConfigMgr* config, std::string_view table, std::int64_t id)
{
    const ConfigTable* rows = config != nullptr ? config->getClientTable(table) : nullptr;
    return rows != nullptr && rows->contains(id) ? &rows->at(id) : nullptr;
}

// The order the attributes are shown in: the ones the details pop-up leads with, then the
// rest by key; keys without a label are left out.
std::vector<std::pair<std::string, double>> shownOrder(const EquipModel::Attributes& attributes)
{
    // The order matters because initUI shows just the first two results. With labelled attributes
    // hp, spd and rdmg the result is rdmg, hp, spd, and spd is not displayed.
    constexpr std::array<std::string_view, 12> first{"rdmg", "range", "ammo", "ammo_limit", "hp",    "def",
                                                     "chd",  "eva",   "dmg_p", "aspd_p",    "spd_p", "spd"};
    std::vector<std::pair<std::string, double>> shown;
    for (std::string_view key : first) {
        if (const auto it = attributes.find(std::string(key)); it != attributes.end() && EquipAttrText::hasLabel(key)) {
            shown.emplace_back(it->first, it->second);
        }
    }
    for (const auto& [key, value] : attributes) {
        // Keys of the leading list were handled above; skipping them here keeps an attribute from
        // appearing twice.
        if (std::find(first.begin(), first.end(), key) == first.end() && EquipAttrText::hasLabel(key)) {
            shown.emplace_back(key, value);
        }
    }
    return shown;
}

// Null means there is nothing to add, and both callers test for it before placing the icon.
std::unique_ptr<engine::Sprite> iconOf(const ConfigMgr* config, ResType kind, std::int64_t id)
{
    const std::optional<std::string> path = config != nullptr ? ResMgr::getLocalRes(*config, kind, id) : std::nullopt;
    if (!path) {
        engine::logError("EquipSucceNode: no picture of kind %d for %lld", static_cast<int>(kind),
                         static_cast<long long>(id));
        return nullptr;
    }
    return engine::Sprite::create(*path);
}

} // namespace

std::unique_ptr<EquipSucceNode> EquipSucceNode::create(const PlazaUiContext& context, const WeaponRecord& weapon)
{
    // ncountdate is not carried over; initUI sets it to 0 when it rebuilds the weapon record.
    return create(context,
                  {{"nid", weapon.nid},
                   {"nuniqueid", weapon.nuniqueid},
                   {"nlevel", weapon.nlevel},
                   {"nvalidsec", weapon.nvalidsec}},
                  EquipItemNode::GUN);
}

std::unique_ptr<EquipSucceNode> EquipSucceNode::create(const PlazaUiContext& context, const HeroRecord& hero)
{
    return create(context, {{"nid", hero.nid}, {"nuniqueid", hero.nuniqueid}}, EquipItemNode::HERO);
}

EquipSucceNode::EquipSucceNode(const PlazaUiContext& context, nlohmann::json record, int kind)
    : engine::Node("EquipSucceNode"), _context(context), _record(std::move(record)), _kind(kind)
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_composeSucceNode);
    if (layout == nullptr) {
        engine::logError("EquipSucceNode: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_composeSucceNode);
        layout = engine::Node::create();
    }
    // Sized before doLayout, so that the children are arranged for the screen's size.
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));

    // Both rows start hidden and the fill steps show just those they have text for. A piece with
    // one attribute thus leaves no stale second row, and an early return leaves neither.
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        UIUTIL::setShown(find(kLabels[i]), false);
        UIUTIL::setShown(find(kValues[i]), false);
    }
    if (_kind == EquipItemNode::HERO) {
        initHeroUI();
    } else {
        initUI();
    }
    UIUTIL::addTouchEvent(find<engine::Widget>("/Panel_3"), [this](engine::Widget*, const EventValue&) { onClose(); },
                          {}, false);
    // Fired from the constructor, before the caller can add the node to a parent, so a listener
    // must not expect to find the pop-up in the scene yet.
    if (_context.events != nullptr) {
        (void)_context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::CLOSE_COMPOSE);
    }
}

engine::Node* EquipSucceNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

// Places the hero's icon first and then resolves its skill, so a hero without a usable skill still
// shows its icon, with the text left hidden.
void EquipSucceNode::initHeroUI()
{
    engine::Node* place = find(kPlace);
    const std::int64_t heroId = intOf(_record, "nid");
    if (place != nullptr) {
        if (std::unique_ptr<engine::Sprite> icon = iconOf(_context.config, ResType::HERO_SMALL_ICON, heroId)) {
            icon->setPosition({0.0F, 20.0F});
            icon->setScale(kHeroScale);
            place->addChild(std::move(icon), 0, std::string("heroIcon"));
        }
    }
    const nlohmann::json* hero = clientRow(_context.config, "unit_hero", heroId);
    // Without a hero row this iterator belongs to no container, so the condition below must test
    // hero for null before it compares the iterator.
    const auto skills = hero != nullptr ? hero->find("skill_active") : nlohmann::json::const_iterator{};
    if (hero == nullptr || skills == hero->end() || !skills->is_array() || skills->size() < 2 ||
        !(*skills)[1].is_number()) {
        engine::logError("EquipSucceNode: the hero %lld has no active skill", static_cast<long long>(heroId));
        return;
    }
    // The skill's id is the second element of the array: [1, 305] gives 305. Shorter arrays were
    // turned away above.
    const std::int64_t skillId = (*skills)[1].get<std::int64_t>();
    if (place != nullptr) {
        if (std::unique_ptr<engine::Sprite> icon = iconOf(_context.config, ResType::SKILL_ICON, skillId)) {
            icon->setPosition({-40.0F, -95.0F});
            icon->setScale(kSkillScale);
            place->addChild(std::move(icon), 0, std::string("skillIcon"));
        }
    }
    const nlohmann::json* skill = clientRow(_context.config, "skill_active", skillId);
    // The first attribute's value text is reused for the description; its label stays hidden, as
    // does the second row. An unknown skill gives an empty text.
    engine::Node* description = find(kValues[0]);
    UIUTIL::setText(description, skill != nullptr ? skill->value("description", std::string()) : std::string());
    UIUTIL::setShown(description, true);
    // The description reads on from the skill's icon.
    if (description != nullptr && place != nullptr) {
        // Anchored at the middle of its left edge, the text grows to the right. Both nodes lie
        // under /bg, so their positions share one space: with the place at (300, 200) the text
        // starts at (282, 105), level with the skill icon at (260, 105).
        description->setAnchorPoint({0.0F, 0.5F});
        description->setPosition(place->getPosition() + engine::Vec2{-18.0F, -95.0F});
    }
}

// Finds the config row and the attributes in a way that depends on the kind, then fills the cell
// and the two rows the same way for both.
void EquipSucceNode::initUI()
{
    EquipMgr* equipMgr = _context.plaza != nullptr ? _context.plaza->getEquipMgr() : nullptr;
    const EquipModel* equip = equipMgr != nullptr ? equipMgr->getModel() : nullptr;
    const std::int64_t uniqueId = intOf(_record, "nuniqueid");
    const nlohmann::json* row = nullptr;
    EquipModel::Attributes attributes;
    if (_kind == EquipItemNode::GUN) {
        const std::int64_t id = intOf(_record, "nid");
        row = clientRow(_context.config, "item_weapon", id);
        // getGunAttr takes a weapon record, so one is rebuilt from the JSON. It is a local whose
        // address is passed for that call alone.
        const WeaponRecord weapon{.nid = id,
                                  .nuniqueid = uniqueId,
                                  .nlevel = intOf(_record, "nlevel"),
                                  .nvalidsec = intOf(_record, "nvalidsec"),
                                  .ncountdate = 0};
        if (equip != nullptr) {
            attributes = equip->getGunAttr(id, &weapon);
        }
    } else {
        // A merge reply names its config row by ncfgid, where a weapon uses nid. Its attributes
        // are asked from the model by unique id, not read from the reply.
        row = clientRow(_context.config, "item_equip", intOf(_record, "ncfgid"));
        if (equip != nullptr) {
            attributes = equip->getEquipAttr(uniqueId);
        }
    }
    if (row == nullptr) {
        engine::logError("EquipSucceNode: the result names no known row (%s)", _record.dump().c_str());
        return;
    }
    // The config row is shared, so the unique id goes into a copy, which is then handed to the
    // cell.
    nlohmann::json copy = *row;
    copy["nuniqueid"] = uniqueId;
    if (engine::Node* place = find(kPlace)) {
        // A merge arrives with kind 0, which becomes EQUIP for the cell; any other kind is passed
        // on unchanged.
        auto cell = EquipItemNode::create(_context, std::move(copy), _kind != 0 ? _kind : EquipItemNode::EQUIP);
        cell->setPosition({0.0F, 0.0F});
        cell->setScale(kCellScale);
        place->addChild(std::move(cell), 0, std::string("itemCell"));
    }
    const std::vector<std::pair<std::string, double>> shown = shownOrder(attributes);
    // Stops at the shorter of the two lists: five attributes fill two rows, one fills the first
    // row, and none leaves both hidden.
    for (std::size_t i = 0; i < shown.size() && i < kLabels.size(); ++i) {
        UIUTIL::setText(find(kLabels[i]), EquipAttrText::label(shown[i].first));
        UIUTIL::setText(find(kValues[i]), "+" + EquipAttrText::value(shown[i].first, shown[i].second));
        UIUTIL::setShown(find(kLabels[i]), true);
        UIUTIL::setShown(find(kValues[i]), true);
    }
}

void EquipSucceNode::onEnter()
{
    engine::Node::onEnter();
    // Takes over a higher global order from the parent, which is known only once the node has been
    // added; a lower one is ignored.
    if (const engine::Node* parent = getParent(); parent != nullptr && parent->getGlobalZOrder() > getGlobalZOrder()) {
        UIUTIL::setGlobalZOrder(this, parent->getGlobalZOrder());
    }
}

// May destroy this node, since the parent owns it, so it must stay the last step.
void EquipSucceNode::onClose() { removeFromParent(); }
