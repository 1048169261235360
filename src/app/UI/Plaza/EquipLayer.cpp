/*
 * Runs the equipment screen: the hero panel with its worn slots on the left and a tabbed list of
 * heroes, weapons, pieces and war props on the right. Choosing a tab or sub-tab sets the current
 * indexes, rebuilds curSelectData from the design tables and the owned records, and reloads a
 * table whose cells draw from that vector. A touched tile only records its row in clickData; the
 * table's touch handler then opens the matching details pop-up. Events from the pop-ups lead back
 * to changeEquip, changeHero or refreshPropInfo, which redraw the affected parts. The skeleton
 * figure is released through releaseRole on leaving, on a hero change and on destruction.
 */
#include "app/UI/Plaza/EquipLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EquipComposeNode.h"
#include "app/UI/Plaza/EquipEquipDetailsNode.h"
#include "app/UI/Plaza/EquipHoreDetailsNode.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipTxtNode.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <map>

KIND_DEFINE_NODE(EquipLayer, "Layer", IScript, IPop)

namespace {

// The size the layout was drawn for; the constructor works out from it how far to shift things on
// another screen.
constexpr float kDesignWidth = 1280.0F;
constexpr float kDesignHeight = 720.0F;
constexpr const char* kScreenSheet = "img/equip/equipscreen.plist";
constexpr const char* kRoleArmature = "Armature";
constexpr const char* kRoleIdle = "Positive_Idle";
constexpr float kRoleScale = 0.65F;
constexpr float kRoleHolderY = -180.0F;
constexpr float kHeroIconScale = 0.95F;
constexpr float kSkillIconScale = 0.5F;
constexpr float kPropIconScale = 0.6F;
constexpr float kSlotIconSide = 76.0F;
constexpr float kListX = 20.0F;
constexpr float kListY = 25.0F;
// The gun and equipment tabs show sub-tab buttons beside the list, so they get the smaller one;
// heroes and props use the wide one.
constexpr engine::Size kWideList{540.0F, 533.0F};
constexpr engine::Size kNarrowList{503.0F, 475.0F};
// Tiles stand at 90 + 164 * j, so the first three places are at 90, 254 and 418.
constexpr float kItemX = 90.0F;
constexpr float kItemGap = 164.0F;
constexpr float kHeroItemY = 120.0F;
constexpr float kOtherItemY = 86.0F;
constexpr int kTryZOrder = 99;
// Text tips stay below the pop-ups, which are added at the next value.
constexpr int kTipZOrder = 50;
constexpr int kPopZOrder = 60;
// The type column of item_weapon: 1 is a weapon belonging to a hero, 2 a main weapon any listed
// copy of which can come from the bag.
constexpr std::int64_t kOwnWeaponType = 1;
constexpr std::int64_t kMainWeaponType = 2;
constexpr std::int64_t kWarPropType = 11;
// Marks a row that is listed even when the player does not own it. Heroes and weapons are tested
// on the server's times, props on the client's time.
constexpr std::int64_t kNeverExpires = -1;

// The order is fixed: the place in this array plus one is the tab number used by wireButtons and
// initBtnChange.
const std::array<const char*, 4> kTabPaths{"/rightNode/heroBtn", "/rightNode/gunBtn", "/rightNode/equipBtn",
                                           "/rightNode/propBtn"};

struct SubTab {
    const char* path;
    // For the equipment sub-tabs other than allEquip this is also the part number that initTabData
    // compares with the row.
    int value;
};
const std::array<SubTab, 7> kSubTabs{{{"/rightNode/listBg/subEquipNode/allBtn", EquipLayer::allEquip},
                                      {"/rightNode/listBg/subEquipNode/maoziBtn", EquipLayer::maozi},
                                      {"/rightNode/listBg/subEquipNode/yifuBtn", EquipLayer::yifu},
                                      {"/rightNode/listBg/subEquipNode/kuziBtn", EquipLayer::kuzi},
                                      {"/rightNode/listBg/subEquipNode/xieziBtn", EquipLayer::xiezi},
                                      {"/rightNode/listBg/subGunNode/mainGunBtn", EquipLayer::mainGun},
                                      {"/rightNode/listBg/subGunNode/gun2Btn", EquipLayer::gun2}}};

// The worn slots: widget, the tab and sub-tab their button opens, and how a record is drawn.
struct WornSlot {
    int part;
    const char* path;
    int tab;
    int subIndex;
    const char* corner;
    const char* background; // nullptr: "smallItem" + the piece's quality
};
// One row per worn slot. Weapons have a fixed background, while a null one makes
// createRoleEquipItem build the name from the piece's quality.
const std::array<WornSlot, 6> kWornSlots{{
    {EquipModel::MAiNGUN, "/leftNode/mainGunNode", EquipLayer::gun, EquipLayer::mainGun, "equipIcon5", "pai_xiaojin"},
    {EquipModel::HELMET, "/leftNode/maoziNode", EquipLayer::equip, EquipLayer::maozi, "equipIcon1", nullptr},
    {EquipModel::SHIRT, "/leftNode/yifuNode", EquipLayer::equip, EquipLayer::yifu, "equipIcon2", nullptr},
    {EquipModel::PANTS, "/leftNode/kuziNode", EquipLayer::equip, EquipLayer::kuzi, "equipIcon3", nullptr},
    {EquipModel::SHOES, "/leftNode/xieziNode", EquipLayer::equip, EquipLayer::xiezi, "equipIcon4", nullptr},
    {EquipModel::GUN2, "/leftNode/gun2Node", EquipLayer::gun, EquipLayer::gun2, "equipIcon5", "pai_xiaobai"},
}};

// Gives null for a part that has no slot on the panel; callers have to check.
const WornSlot* wornSlot(int part)
{
    for (const WornSlot& slot : kWornSlots) {
        if (slot.part == part) {
            return &slot;
        }
    }
    return nullptr;
}

struct AttrText {
    const char* key;
    // Does two jobs: the sum is divided by it, and any value other than 1 also adds a percent
    // sign.
    double divisor;
    const char* path;
};
const std::array<AttrText, 4> kPanelAttrs{{{"rdmg", 1, "/leftNode/attrNode/rdmgText"},
                                           {"def", 1, "/leftNode/attrNode/defText"},
                                           {"cri", 100, "/leftNode/attrNode/criText"},
                                           {"hp", 1, "/leftNode/attrNode/hpText"}}};

std::string frameName(const std::string& name) { return DEFINE::fillFormat(DEFINE::res::equip::commonItem, name); }

// Accepts whole numbers only; a fractional value counts as missing and gives the fallback.
std::int64_t intOf(const nlohmann::json& row, const char* key, std::int64_t fallback = 0)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

// An entry carries a unique id only when initTabData made it from an owned copy, so this tells
// owned entries from plain design rows.
bool hasUnique(const nlohmann::json& entry) { return entry.contains("nuniqueid") && entry["nuniqueid"].is_number(); }

engine::Node* findIn(engine::Node* root, std::string_view path)
{
    return UIUTIL::find(engine::NodeRef<engine::Node>(root), path);
}

// Null means either that the path leads nowhere or that the node there has another type.
template <typename T> T* findIn(engine::Node* root, std::string_view path)
{
    return dynamic_cast<T*>(findIn(root, path));
}

// Shrinks a picture to fit a square of the side, never enlarging it.
void fitInto(engine::Node* node, float side)
{
    // With side 76, a 152 by 100 picture gets scale 0.5 and a 60 by 40 one keeps scale 1. The size
    // has to be read after the texture is set.
    const engine::Size size = node->getContentSize();
    const float longest = std::max(size.width, size.height);
    node->setScale(longest > side ? side / longest : 1.0F);
}

} // namespace

// ---- construction

EquipLayer::EquipLayer(PlazaUiContext context, const EventValue& data)
    : engine::Node("EquipLayer"), _context(std::move(context))
{
    // The models belong to their managers and are only borrowed here. Each may stay null, and the
    // methods below check before using them.
    if (PlazaMgr* plaza = _context.plaza) {
        if (HeroMgr* heroMgr = plaza->getHeroMgr()) {
            _heroes = heroMgr->getModel();
        }
        if (PacketMgr* bagMgr = plaza->getContainerMgr()) {
            _bag = bagMgr->getModel();
        }
        if (EquipMgr* equipMgr = plaza->getEquipMgr()) {
            _equip = equipMgr->getModel();
        }
    }
    _curheroData = _heroes != nullptr ? _heroes->getCurHeroInfo() : nullptr;
    // Id 0 stands for no current hero.
    heroSelectId = _curheroData != nullptr ? _curheroData->nid : 0;

    // The sheets have to be in the cache before a slot or tile asks for a frame by name.
    engine::SpriteFrameCache& frames = engine::ResourceProvider::instance().spriteFrames();
    (void)frames.addSpriteFramesWithFile(DEFINE::res::equip::commonItemresplist);
    (void)frames.addSpriteFramesWithFile(kScreenSheet);

    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_equipLayer);
    if (layout == nullptr) {
        engine::logError("EquipLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_equipLayer);
        layout = engine::Node::create();
    }
    // The design stands in the middle; each half then keeps to its own edge of a wider screen.
    const float dx = (screen.width - kDesignWidth) / 2;
    // On a 1560 by 720 screen dx is 140 and dy is 0.
    const float dy = (screen.height - kDesignHeight) / 2;
    layout->setPosition({dx, dy});
    engine::Node* root = addChild(std::move(layout));
    _layout = root;
    // The backdrop and the click panel cover the whole screen, so they undo the layout's shift and
    // take the screen's size.
    for (const char* path : {"/Panel_bg", "/Panel_Click"}) {
        if (engine::Node* panel = find(path)) {
            panel->setContentSize(screen);
            panel->setPosition({-dx, -dy});
        }
    }
    // The right side moves by dx once more, which with the layout's own shift makes 280 on a
    // screen 1560 wide; on the left the two shifts cancel out, so those parts stay at their design
    // place.
    for (const auto& [path, shift] : {std::pair{"/rightNode", dx}, std::pair{"/titleNode", dx},
                                      std::pair{"/leftNode", -dx}, std::pair{"/leftTop", -dx}}) {
        if (engine::Node* part = find(path)) {
            part->setPositionX(part->getPositionX() + shift);
        }
    }
    if (std::unique_ptr<engine::Timeline> timeline =
            engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::plaza_equipLayer)) {
        // The action belongs to the node that runs it; the member is a borrowed pointer.
        _timeline = static_cast<engine::Timeline*>(root->runAction(std::move(timeline)));
    }
    // Must be filled before initBtnChange, which enables and disables the buttons through this
    // array.
    for (std::size_t i = 0; i < kTabPaths.size(); ++i) {
        btnArr[i] = find(kTabPaths[i]);
    }

    // Stays empty when no tab was asked for or the data has another type; initBtnChange then opens
    // the hero tab.
    std::optional<int> tab;
    if (data.is<std::int64_t>()) {
        tab = static_cast<int>(data.get<std::int64_t>());
    } else if (!data.isNil()) {
        engine::logError("EquipLayer: the tab to open is a %s, not a number", data.typeName().c_str());
    }
    clickData.reset();
    initBtnChange(tab);
    playLayerAnimation();
    wireButtons();
    // The figure comes before the panel's texts and slots, and puts its weapon in by itself.
    initRoleBoneAni();
    initRoleInfo();
    initHeroAttr();
}

// Does nothing after a normal onExit, since listen sees no change of state and releaseRole finds
// nothing left. It covers a screen destroyed without having left the scene.
EquipLayer::~EquipLayer()
{
    listen(false);
    releaseRole();
}

engine::Node* EquipLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

// Null before the first tab is built, or when the layout has no list background.
engine::TableView* EquipLayer::getTable() const { return dynamic_cast<engine::TableView*>(tableview.get()); }

engine::Armature* EquipLayer::getRoleNode() const { return dynamic_cast<engine::Armature*>(roleNode.get()); }

// Null for an unknown part as well as for a slot absent from the layout.
engine::Node* EquipLayer::slotNode(int part) const
{
    const WornSlot* slot = wornSlot(part);
    return slot != nullptr ? find(slot->path) : nullptr;
}

void EquipLayer::wireButtons()
{
    UIUTIL::addTouchEvent(find<engine::Widget>("/leftTop/backBtn"),
                          [this](engine::Widget*, const EventValue&) { onBack(); });
    for (std::size_t i = 0; i < kTabPaths.size(); ++i) {
        // The tab number is copied into the callback, as are the sub-tab values below, because the
        // loop variables are gone by the time a button is touched.
        const int tab = static_cast<int>(i) + 1;
        UIUTIL::addTouchEvent(find<engine::Widget>(kTabPaths[i]),
                              [this, tab](engine::Widget*, const EventValue&) { initBtnChange(tab); });
    }
    for (const SubTab& sub : kSubTabs) {
        const int value = sub.value;
        UIUTIL::addTouchEvent(find<engine::Widget>(sub.path),
                              [this, value](engine::Widget*, const EventValue&) { changeSubIndex(value); });
    }
    for (const WornSlot& slot : kWornSlots) {
        const int tab = slot.tab;
        const int subIndex = slot.subIndex;
        // A worn slot leads to the list that can fill it: the helmet slot opens the equipment tab
        // on its maozi sub-tab.
        UIUTIL::addTouchEvent(
            find<engine::Widget>(std::string(slot.path) + "/addButton"),
            [this, tab, subIndex](engine::Widget*, const EventValue&) { initBtnChange(tab, subIndex); });
    }
    UIUTIL::addTouchEvent(
        find<engine::Widget>("/leftNode/propNode/propBtn"),
        [this](engine::Widget*, const EventValue&) { initBtnChange(prop); }, {}, true, true);
    UIUTIL::addTouchEvent(find<engine::Widget>("/rightNode/listBg/mergeBtn"),
                          [this](engine::Widget*, const EventValue&) { openCompose(); });
    // The argument picks the tip: 1 explains the skill, and the attribute button below passes 2.
    UIUTIL::addTouchEvent(find<engine::Widget>("/leftNode/skillBtn"),
                          [this](engine::Widget*, const EventValue&) { createEquipDetailsView(1); });
    UIUTIL::addTouchEvent(find<engine::Widget>("/leftNode/attrNode/detailsBtn"),
                          [this](engine::Widget*, const EventValue&) { createEquipDetailsView(2); });
    // The unlock mark only answers with its sound.
    UIUTIL::addTouchEvent(find<engine::Widget>("/leftNode/tryNode/unlockBtn"), {});
    // A touch anywhere closes the open tip. The panel does not swallow it, so whatever lies
    // beneath still reacts to the same touch.
    auto* click = find<engine::Widget>("/Panel_Click");
    UIUTIL::addTouchEvent(
        click, [this](engine::Widget*, const EventValue&) { removeTip(); }, {}, false, true);
    if (click != nullptr) {
        click->setSwallowTouches(false);
    }
}

void EquipLayer::playLayerAnimation()
{
    // Sent from the last frame and not at once, so that listeners find the parts at their final
    // places.
    const auto ended = [this] {
        if (_context.events != nullptr) {
            _context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::LOAD_EQUIP);
        }
    };
    if (_timeline == nullptr || !_timeline->play("play", false)) {
        engine::logError("EquipLayer: the layout has no opening animation");
        return;
    }
    _timeline->setLastFrameCallFunc(ended);
}

// ---- tabs

void EquipLayer::initBtnChange(std::optional<int> tab, std::optional<int> subIndex)
{
    // With no tab given the hero tab opens; a number outside hero to prop is logged and opens the
    // hero tab too.
    int chosen = tab.value_or(hero);
    if (chosen < hero || chosen > prop) {
        engine::logError("EquipLayer:initBtnChange there is no tab %d", chosen);
        chosen = hero;
    }
    curSelectIndex = chosen;
    // Each of the two tabs remembers its own sub-tab. Without a sub-index the last choice stays,
    // so going back to a tab shows the same part again.
    if (chosen == equip && subIndex) {
        curSubEquipIndex = *subIndex;
    } else if (chosen == gun && subIndex) {
        curSubGunIndex = *subIndex;
    }
    for (std::size_t i = 0; i < btnArr.size(); ++i) {
        // The chosen tab shows its pressed look and takes no touch.
        if (auto* button = dynamic_cast<engine::Widget*>(btnArr[i].get())) {
            button->setEnabled(static_cast<int>(i) + 1 != chosen);
        }
    }
    // The table is built anew before the entries are loaded, and curSelectIndex must already be
    // set, because the table's size, row height and tile type depend on the tab.
    initTableView(chosen);
    initTableTabView(chosen);
    // These two tabs load their entries through changeSubIndex, which also updates the sub-tab
    // buttons; the other two load directly.
    if (chosen == gun) {
        changeSubIndex(curSubGunIndex);
    } else if (chosen == equip) {
        changeSubIndex(curSubEquipIndex);
    } else {
        initTabData(chosen);
        reloadList(false);
    }
}

// Merging is offered for equipment only. Both groups are set on every tab change, so neither stays
// behind from the tab before.
void EquipLayer::initTableTabView(int tab)
{
    UIUTIL::setShown(find("/rightNode/listBg/subEquipNode"), tab == equip);
    UIUTIL::setShown(find("/rightNode/listBg/mergeBtn"), tab == equip);
    UIUTIL::setShown(find("/rightNode/listBg/subGunNode"), tab == gun);
}

void EquipLayer::changeSubIndex(int subIndex)
{
    // Goes over the buttons of both groups; the chosen one is disabled, which gives it the pressed
    // look and blocks a second touch.
    for (const SubTab& sub : kSubTabs) {
        if (auto* button = find<engine::Widget>(sub.path)) {
            button->setEnabled(sub.value != subIndex);
        }
    }
    // Reads the open tab to decide which memory to write, so curSelectIndex has to be right before
    // this is called.
    if (curSelectIndex == gun) {
        curSubGunIndex = subIndex;
    } else {
        curSubEquipIndex = subIndex;
    }
    // The entries come first, because reloading draws the rows from curSelectData. A new selection
    // starts from the beginning of the list, not from the old offset.
    initTabData(curSelectIndex);
    reloadList(false);
}

// ---- entries

void EquipLayer::initTabData(int tab)
{
    // Cleared before any early return, so a missing table or config leaves an empty list and not
    // the entries of the tab before.
    curSelectData.clear();
    const ConfigMgr* config = _context.config;
    if (config == nullptr) {
        return;
    }
    // A row unknown to the server counts as 0, which keeps it out of the list unless the player
    // owns it.
    const auto serverTimes = [config](std::string_view table, std::int64_t id) {
        return config->getServerInt(table, id, "times").value_or(0);
    };
    const auto rowsOf = [config](std::string_view table) {
        const ConfigTable* rows = config->getClientTable(table);
        if (rows == nullptr) {
            engine::logError("EquipLayer:initTabData the table %.*s is missing", static_cast<int>(table.size()),
                             table.data());
        }
        return rows;
    };

    if (tab == hero) {
        const ConfigTable* rows = rowsOf("unit_hero");
        if (rows == nullptr) {
            return;
        }
        // The flag says whether the hero counts as owned, and serves as the sort key below.
        std::vector<std::pair<bool, nlohmann::json>> listed;
        for (const auto& [id, row] : *rows) {
            // A trial that has run out no longer counts as owned: listed (times -1) among the others.
            const bool live = _heroes != nullptr && _heroes->getTryTime(id) != 0;
            if (live || serverTimes("unit_hero", id) == kNeverExpires) {
                listed.emplace_back(live, row);
            }
        }
        // Owned first; the table walks its ids in ascending order, so each group stays by id.
        std::stable_sort(listed.begin(), listed.end(),
                         [](const auto& a, const auto& b) { return a.first && !b.first; });
        for (auto& [owned, row] : listed) {
            curSelectData.push_back(std::move(row));
        }
        return;
    }

    if (tab == gun) {
        const ConfigTable* rows = rowsOf("item_weapon");
        if (rows == nullptr) {
            return;
        }
        struct Entry {
            nlohmann::json row;
            // Stays 0 for a weapon not owned; the sort reads it just for owned ones.
            std::int64_t level = 0;
        };
        std::vector<Entry> entries;
        if (curSubGunIndex == mainGun) {
            for (const auto& [id, row] : *rows) {
                if (intOf(row, "type") != kMainWeaponType) {
                    continue;
                }
                // Each owned copy becomes an entry of its own, so two copies of one weapon make
                // two tiles. A weapon without copies gets at most one plain entry.
                const std::vector<std::shared_ptr<WeaponRecord>> copies =
                    _bag != nullptr ? _bag->getGunListById(id) : std::vector<std::shared_ptr<WeaponRecord>>{};
                if (copies.empty()) {
                    if (serverTimes("item_weapon", id) == kNeverExpires) {
                        entries.push_back({row, 0});
                    }
                    continue;
                }
                for (const std::shared_ptr<WeaponRecord>& copy : copies) {
                    // A copy whose trial time has run out is not listed.
                    if (_bag->getTryTime(copy->nuniqueid, 1) == 0) {
                        continue;
                    }
                    // The unique id goes into a copy, because the design table is shared and must
                    // stay as loaded.
                    nlohmann::json entry = row;
                    entry["nuniqueid"] = copy->nuniqueid;
                    entries.push_back({std::move(entry), copy->nlevel});
                }
            }
        } else {
            // The second weapon list covers the current hero alone, and is empty when there is
            // none.
            const std::vector<std::shared_ptr<WeaponRecord>> own = _heroes != nullptr && _curheroData != nullptr
                ? _heroes->getHeroWeapon(_curheroData->nuniqueid)
                : std::vector<std::shared_ptr<WeaponRecord>>{};
            for (const auto& [id, row] : *rows) {
                if (intOf(row, "type") != kOwnWeaponType) {
                    continue;
                }
                // Takes the first record of each design weapon, so this list has no more than one
                // entry per row.
                const auto found = std::find_if(own.begin(), own.end(), [weaponId = id](const auto& w) { return w->nid == weaponId; });
                // Unlike main weapons, a hero's own weapon that is not held is left out
                // altogether.
                if (found == own.end()) {
                    continue;
                }
                nlohmann::json entry = row;
                entry["nuniqueid"] = (*found)->nuniqueid;
                entries.push_back({std::move(entry), (*found)->nlevel});
            }
        }
        // Owned weapons come first, by falling level, then the others by falling colour. Owned
        // copies at levels 3 and 8 and an unowned weapon of colour 5 end as 8, 3, unowned. The
        // stable sort leaves equal entries in table order.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            const bool ownedA = hasUnique(a.row);
            const bool ownedB = hasUnique(b.row);
            if (ownedA != ownedB) {
                return ownedA;
            }
            if (ownedA) {
                return a.level > b.level;
            }
            return intOf(a.row, "color") > intOf(b.row, "color");
        });
        for (Entry& entry : entries) {
            curSelectData.push_back(std::move(entry.row));
        }
        return;
    }

    if (tab == equip) {
        const ConfigTable* rows = rowsOf("item_equip");
        if (rows == nullptr || _bag == nullptr) {
            return;
        }
        struct Entry {
            nlohmann::json row;
            std::int64_t quality = 0;
            std::int64_t level = 0;
        };
        std::vector<Entry> entries;
        for (const auto& [id, row] : *rows) {
            // The allEquip sub-tab skips this filter; the other sub-tabs keep only rows of their
            // part.
            if (curSubEquipIndex != allEquip && intOf(row, "part") != curSubEquipIndex) {
                continue;
            }
            // Only owned pieces are listed: a design row without records adds nothing.
            for (const std::shared_ptr<PieceRecord>& piece : _bag->getEquipListById(id)) {
                nlohmann::json entry = row;
                entry["nuniqueid"] = piece->nuniqueid;
                entries.push_back({std::move(entry), piece->nquelity, piece->nlevel});
            }
        }
        // Quality decides first and level breaks ties, so quality 4 at level 1 stands before
        // quality 3 at level 20.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.quality != b.quality ? a.quality > b.quality : a.level > b.level;
        });
        for (Entry& entry : entries) {
            curSelectData.push_back(std::move(entry.row));
        }
        return;
    }

    if (tab == prop) {
        const ConfigTable* rows = rowsOf("item");
        if (rows == nullptr) {
            return;
        }
        // Two lists put the props in stock ahead of the empty ones while each group keeps the
        // table's order, with no sort needed.
        std::vector<nlohmann::json> held;
        std::vector<nlohmann::json> none;
        for (const auto& [id, row] : *rows) {
            if (intOf(row, "type") != kWarPropType) {
                continue;
            }
            std::int64_t count = 0;
            if (_bag != nullptr) {
                // The answer holds either one batch or a summary. Any other content, or a null
                // batch, leaves the count at 0.
                const PacketModel::PropData data = _bag->getPropData(id);
                if (const auto* batch = std::get_if<std::shared_ptr<WarPropBatch>>(&data); batch != nullptr && *batch) {
                    count = (*batch)->ncounter;
                } else if (const auto* summary = std::get_if<PropSummary>(&data)) {
                    count = summary->ncounter;
                }
            }
            if (count > 0) {
                // A prop in stock is listed whatever its time; one without stock appears only if
                // its time is -1.
                held.push_back(row);
            } else if (intOf(row, "time") == kNeverExpires) {
                none.push_back(row);
            }
        }
        curSelectData = std::move(held);
        curSelectData.insert(curSelectData.end(), none.begin(), none.end());
    }
}

// ---- the list

void EquipLayer::initTableView(int tab)
{
    // The old table goes away completely, because its size is fixed when it is created and differs
    // between tabs.
    if (engine::Node* old = tableview.get()) {
        old->removeFromParent();
    }
    tableview = engine::NodeRef<engine::Node>();
    // A row recorded under the previous tab would otherwise be opened with the pop-up class of the
    // new tab.
    clickData.reset();
    engine::Node* listBg = find("/rightNode/listBg");
    if (listBg == nullptr) {
        engine::logError("EquipLayer: the layout has no list background");
        return;
    }
    auto table = engine::TableView::create(tab == hero || tab == prop ? kWideList : kNarrowList);
    table->setPosition({kListX, kListY});
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setSwallowTouches(false);
    // The handlers read curSelectData and curSelectIndex when they run, so the table holds no
    // entries itself and needs reloadData after either changes.
    table->setNumberOfCellsHandler([this](engine::TableView&) { return numberOfCellsInTableView(); });
    table->setCellSizeHandler([this](engine::TableView&, long) { return cellSizeForTable(); });
    table->setCellAtIndexHandler([this](engine::TableView& view, long index) { return tableCellAtIndex(view, index); });
    table->setCellTouchedHandler([this](engine::TableView&, engine::TableViewCell&) { tableCellTouched(); });
    // A record left by a touch the list took as a scroll is dropped when that touch ends.
    table->setTouchEndedHandler([this](engine::TableView&) { clickData.reset(); });
    tableview = listBg->addChild(std::move(table), 1, std::string("tableview"));
    adoptOrder(tableview.get());
}

void EquipLayer::reloadList(bool keepOffset)
{
    engine::TableView* table = getTable();
    if (table == nullptr) {
        return;
    }
    // Read before reloading, because the reload may move the content. Keeping it suits a redraw of
    // the same entries; without it the list goes to its minimum offset.
    const engine::Vec2 offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(keepOffset ? offset : table->minContainerOffset());
}

long EquipLayer::numberOfCellsInTableView() const
{
    // Rounds up so that a partly filled last row counts. If a row held three, 7 entries would give
    // (7 + 2) / 3 = 3 rows.
    return static_cast<long>((curSelectData.size() + kItemsPerRow - 1) / kItemsPerRow);
}

engine::Size EquipLayer::cellSizeForTable() const
{
    return {kRowWidth, curSelectIndex == hero ? kHeroRowHeight : kItemRowHeight};
}

engine::TableViewCell* EquipLayer::tableCellAtIndex(engine::TableView& table, long index)
{
    // A reused cell still holds the tiles of the row it showed before, so it is emptied before
    // being filled.
    engine::TableViewCell* cell = table.dequeueCell();
    if (cell == nullptr) {
        cell = table.newCell();
    }
    cell->removeAllChildren();
    fillRow(*cell, index);
    adoptOrder(cell);
    return cell;
}

void EquipLayer::fillRow(engine::TableViewCell& cell, long index)
{
    const float y = curSelectIndex == hero ? kHeroItemY : kOtherItemY;
    for (int j = 0; j < kItemsPerRow; ++j) {
        // The place in the row is added to the full rows before it, which gives the index of the
        // entry.
        const std::size_t k = static_cast<std::size_t>(index) * kItemsPerRow + static_cast<std::size_t>(j);
        // A negative index would turn into a huge unsigned number, hence the separate test.
        // Reaching the end leaves the remaining places of the last row empty.
        if (index < 0 || k >= curSelectData.size()) {
            break;
        }
        std::unique_ptr<engine::Node> item =
            curSelectIndex == hero ? createHeroItem(curSelectData[k]) : createEquipItem(curSelectData[k]);
        item->setPosition({kItemX + kItemGap * static_cast<float>(j), y});
        // itemAt finds tiles by these names, which count from 1.
        cell.addChild(std::move(item), 0, "item_" + std::to_string(j + 1));
    }
}

engine::Node* EquipLayer::itemAt(long row, int place) const
{
    // Null when the table has no cell for that row at the moment, or the row has no tile at that
    // place.
    const engine::TableView* table = getTable();
    engine::TableViewCell* cell = table != nullptr ? table->cellAtIndex(row) : nullptr;
    return cell != nullptr ? cell->getChildByName("item_" + std::to_string(place)) : nullptr;
}

std::unique_ptr<engine::Node> EquipLayer::createHeroItem(const nlohmann::json& row)
{
    // The card sits inside a plain node, so a layout that fails to load still gives the row an
    // item to place.
    auto item = engine::Node::create();
    item->setName("heroItem");
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_hero_item);
    if (layout == nullptr) {
        engine::logError("EquipLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_hero_item);
        return item;
    }
    engine::Node* card = item->addChild(std::move(layout), 0, std::string("layout"));
    const std::int64_t id = intOf(row, "id");
    if (auto* icon = findIn<engine::Sprite>(card, "/bg/icon"); icon != nullptr && _context.config != nullptr) {
        if (const std::optional<std::string> file =
                ResMgr::getLocalRes(*_context.config, ResType::HERO_SMALL_ICON, id)) {
            icon->setTexture(*file);
        }
        // The negative horizontal scale mirrors the picture.
        icon->setScale(-kHeroIconScale, kHeroIconScale);
    }
    UIUTIL::setText(findIn(card, "/bg/nameText"), row.value("name", std::string()));
    // Owned means owned for good or with trial time left, as the list's order has it.
    const std::shared_ptr<HeroRecord> owned =
        _heroes != nullptr && _heroes->getTryTime(id) != 0 ? _heroes->getHeroByid(id) : nullptr;
    UIUTIL::setShown(findIn(card, "/bg/tryTag"), owned != nullptr && owned->nalivesec > 0);
    UIUTIL::setShown(findIn(card, "/bg/maskImg"), owned == nullptr);
    // The tag follows heroSelectId, so after a hero change the list has to be reloaded for it to
    // move.
    UIUTIL::setShown(findIn(card, "/bg/useTag"), id == heroSelectId);
    auto* background = findIn<engine::Widget>(card, "/bg");
    // Only notes the row; opening waits for the table's own touched handler, so dragging the list
    // does not open a pop-up. The row is copied because curSelectData can be rebuilt while the
    // tile is alive.
    UIUTIL::addTouchEvent(background, [this, row](engine::Widget*, const EventValue&) { clickData = row; });
    if (background != nullptr) {
        // Lets the table under the card see the touch, which it needs for both scrolling and
        // reporting a touched cell.
        background->setSwallowTouches(false);
    }
    return item;
}

std::unique_ptr<engine::Node> EquipLayer::createEquipItem(const nlohmann::json& row)
{
    // Translates the tab into the tile's kind. The hero tab must not come here: it would be taken
    // for a prop.
    const int kind = curSelectIndex == gun ? EquipItemNode::GUN
        : curSelectIndex == equip          ? EquipItemNode::EQUIP
                                           : EquipItemNode::PROP;
    std::unique_ptr<EquipItemNode> item = EquipItemNode::create(_context, row, kind);
    // The false lets the table have the touch as well, the same arrangement as on the hero cards.
    item->addClickEvent([this, row] { clickData = row; }, false);
    return item;
}

void EquipLayer::tableCellTouched()
{
    // Empty when the touch hit a cell but no tile, such as the gap between two tiles.
    if (!clickData) {
        return;
    }
    // The record is taken out and cleared before opening, so one touch opens one pop-up.
    const nlohmann::json entry = std::move(*clickData);
    clickData.reset();
    openDetails(entry);
}

void EquipLayer::openDetails(const nlohmann::json& entry)
{
    std::unique_ptr<engine::Node> details;
    if (curSelectIndex == hero) {
        // The entry decides what the pop-up shows, and the open tab decides its class; the other
        // class also takes the tab as its kind.
        details = EquipHoreDetailsNode::create(_context, entry);
    } else {
        details = EquipEquipDetailsNode::create(_context, entry, curSelectIndex);
    }
    details->setPosition({0.0F, 0.0F});
    // Added last and given the screen's draw order, without which it could end up behind the
    // screen's backdrop.
    adoptOrder(addChild(std::move(details), kPopZOrder));
}

void EquipLayer::openCompose()
{
    std::unique_ptr<EquipComposeNode> compose = EquipComposeNode::create(_context);
    compose->setPosition({0.0F, 0.0F});
    adoptOrder(addChild(std::move(compose), kPopZOrder));
}

void EquipLayer::changeEquip(const nlohmann::json& record, bool noOffset)
{
    // Stays empty when the record is null or has no whole-number nequiptype; refreshRoleEquip then
    // redraws the whole row of slots.
    std::optional<int> part;
    if (record.is_object()) {
        const auto it = record.find("nequiptype");
        if (it != record.end() && it->is_number_integer()) {
            part = it->get<int>();
        }
    }
    refreshRoleEquip(part);
    // For callers whose entries may have changed a lot: the list goes back to its start instead of
    // keeping an offset that belonged to the old content.
    if (noOffset) {
        reloadList(false);
        return;
    }
    // Tiles read the models once, when made, so the list must be rebuilt for the in-use marks to
    // follow the change.
    reloadList(true);
    initHeroAttr();
}

void EquipLayer::onEquipLayerClose(const nlohmann::json& entry)
{
    // Stays null for an entry without a part, which makes changeEquip redraw all the worn slots.
    nlohmann::json slot;
    if (entry.is_object() && entry.contains("part")) {
        const std::int64_t part = intOf(entry, "part", -1);
        if (part == EquipModel::GUN2) {
            // Weapon rows all carry part 5; their type tells the hero's own weapon from a main one.
            slot = {{"nequiptype", intOf(entry, "type") == kOwnWeaponType ? EquipModel::GUN2 : EquipModel::MAiNGUN}};
        } else {
            slot = {{"nequiptype", part}};
        }
    }
    // The entries are renewed first, since changeEquip reloads the list from them: a level or an
    // owner may have changed in the pop-up.
    initTabData(curSelectIndex);
    changeEquip(slot);
}

void EquipLayer::onComposeClose()
{
    // Merging can remove pieces and add others, so the entries are collected again, every slot is
    // redrawn and the list returns to its start.
    initTabData(curSelectIndex);
    changeEquip(nlohmann::json(), true);
}

// ---- guide anchors

std::optional<std::pair<engine::Vec2, engine::Rect>> EquipLayer::getUIPosAndRect(int k) const
{
    // Answers with a point in world space and a rectangle centred on it. A node's position is
    // relative to its parent, so each case names the node whose space the position is converted
    // from.
    const engine::Node* anchor = nullptr;
    const engine::Node* reference = nullptr;
    engine::Vec2 offset;
    // Used by the cases that set no size of their own.
    engine::Size size{100.0F, 100.0F};
    switch (k) {
    case 1:
        anchor = find("/rightNode/gunBtn");
        reference = find("/rightNode");
        break;
    case 2:
        anchor = find("/rightNode/equipBtn");
        reference = find("/rightNode");
        break;
    case 3:
        anchor = find("/rightNode/listBg/mergeBtn");
        reference = find("/rightNode/listBg");
        size = anchor != nullptr ? anchor->getContentSize() : engine::Size{};
        break;
    case 4: {
        const engine::TableView* table = getTable();
        anchor = table;
        reference = find("/rightNode/listBg");
        // The offset grows with the height of the whole content: rows adding up to 500 give 500 -
        // 330 = 170 above the table's position.
        const float content = static_cast<float>(numberOfCellsInTableView()) * cellSizeForTable().height;
        offset = {80.0F, content - 330.0F};
        size = {100.0F, 120.0F};
        break;
    }
    case 5:
        anchor = find("/leftTop/backBtn");
        reference = find("/leftTop");
        offset = {30.0F, -30.0F};
        size = anchor != nullptr ? anchor->getContentSize() : engine::Size{};
        break;
    default: return std::nullopt;
    }
    // Tested after the switch, so the cases may leave a null anchor and an empty size behind.
    if (anchor == nullptr || reference == nullptr) {
        engine::logError("EquipLayer:getUIPosAndRect anchor %d is not there", k);
        return std::nullopt;
    }
    const engine::Vec2 point = reference->convertToWorldSpace(anchor->getPosition()) + offset;
    // A point at (300, 200) with the size 100 by 100 gives a rectangle starting at (250, 150).
    return std::pair{point, engine::Rect{point.x - size.width / 2, point.y - size.height / 2, size.width, size.height}};
}

// ---- the hero panel

void EquipLayer::releaseRole()
{
    // The figure and the name of its skeleton data are handed back together. Both members are
    // cleared afterwards, so a second call from onExit, preExit or the destructor has nothing to
    // do.
    if (!_roleData.empty() || roleNode.get() != nullptr) {
        UIUTIL::recycleDBAni({{engine::NodeRef<engine::Armature>(getRoleNode()), _roleData}});
    }
    roleNode = engine::NodeRef<engine::Node>();
    _roleData.clear();
}

void EquipLayer::initRoleBoneAni()
{
    engine::Node* holder = find("/leftNode/roleRoot/roleNode");
    // Without a hero, the config or the holder the panel simply stays without a figure.
    if (holder == nullptr || _curheroData == nullptr || _context.config == nullptr) {
        return;
    }
    // Throws away whatever stands in the holder, so an earlier figure must already have gone
    // through releaseRole, as changeHero does.
    holder->removeAllChildren();
    holder->setPosition({0.0F, kRoleHolderY});
    const ConfigMgr& config = *_context.config;
    const std::string model = config.getClientString("unit_hero", heroSelectId, "model").value_or("");
    // The data name carries the hero's id and not the model's, so two heroes sharing one model
    // still use separate names.
    const std::string data = kRoleDataPrefix + std::to_string(heroSelectId);
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    std::unique_ptr<engine::Armature> display = UIUTIL::loadBigRole(model, data, kRoleArmature);
    if (display == nullptr) {
        engine::logError("EquipLayer:initRoleBoneAni the hero %lld cannot be shown",
                         static_cast<long long>(heroSelectId));
        // Drops data that may have been registered before the failure. _roleData is not set yet,
        // so releaseRole would not know about it.
        factory.removeData(data);
        return;
    }
    // Mirrored like the icons of the hero list.
    display->setScale(-kRoleScale, kRoleScale);
    display->play(kRoleIdle, -1);
    display->setPosition({0.0F, 0.0F});
    roleNode = holder->addChild(std::move(display));
    adoptOrder(roleNode.get());
    // Set only once the figure stands in the scene; changeWeapon reads the figure back through
    // roleNode, so it has to come last.
    _roleData = data;
    changeWeapon();
}

void EquipLayer::changeWeapon()
{
    engine::Armature* display = getRoleNode();
    if (display == nullptr || _context.config == nullptr) {
        return;
    }
    const ConfigMgr& config = *_context.config;
    // A trial hero has a row of its own in unit_hero but none in unit_hero_animation: its
    // figure is its model's, so the slot is too.
    std::int64_t animation = heroSelectId;
    const ConfigTable* animations = config.getClientTable("unit_hero_animation");
    // For example, a trial hero 9101 with model 101 and no animation row of its own uses row 101.
    if (animations != nullptr && animations->count(animation) == 0) {
        animation = config.getClientInt("unit_hero", heroSelectId, "model").value_or(animation);
    }
    const std::optional<std::string> prefix =
        config.getClientString("unit_hero_animation", animation, "prefix", "positive");
    const std::optional<std::string> bone = config.getClientString("unit_hero_animation", animation, "bones", "weapon");
    // Both parts are needed, because the slot's name is the prefix followed directly by the bone.
    if (!prefix || !bone) {
        engine::logError("EquipLayer:changeWeapon the hero %lld has no weapon slot",
                         static_cast<long long>(heroSelectId));
        return;
    }
    // The weapon is chosen in three steps: the worn main weapon, then the gun of the hero, then
    // the hero's default. 0 means not found yet.
    std::int64_t weapon = 0;
    if (_equip != nullptr) {
        if (const std::shared_ptr<WeaponRecord> main = _equip->getMainGunData(); main != nullptr && main->nid != 0) {
            weapon = main->nid;
        }
    }
    if (weapon == 0 && _heroes != nullptr) {
        if (const std::shared_ptr<WeaponRecord> own = _heroes->getHeroGuns(heroSelectId)) {
            weapon = own->nid;
        }
    }
    if (weapon == 0) {
        // An owned hero that holds none of its weapons still shows its default one.
        weapon = config.getClientInt("unit_hero", heroSelectId, "weapon_default").value_or(0);
    }
    const std::string slot = *prefix + *bone;
    const std::optional<std::string> file = ResMgr::getLocalRes(config, ResType::WEAPON_BIG_RES, weapon);
    // The picture and the slot are both checked before a sprite is made, so on failure the figure
    // keeps what it was holding.
    if (!file || !display->hasSlot(slot)) {
        engine::logError("EquipLayer:changeWeapon weapon %lld cannot be put in slot %s", static_cast<long long>(weapon),
                         slot.c_str());
        return;
    }
    // The new sprite does not come with the screen's draw order and has to be given it.
    adoptOrder(display->setSlotDisplay(slot, engine::Sprite::create(*file)));
}

void EquipLayer::initRoleInfo()
{
    auto* skill = find<engine::Sprite>("/leftNode/skillBtn/skillImg");
    if (skill != nullptr) {
        // Without a hero or a picture the icon is hidden, so the skill of the hero before does not
        // stay on the button.
        if (_curheroData != nullptr && !_curheroData->skillBigImg.empty()) {
            skill->setTexture(_curheroData->skillBigImg);
            skill->setScale(kSkillIconScale);
            skill->setVisible(true);
        } else {
            skill->setVisible(false);
        }
    }
    if (_curheroData != nullptr && _context.config != nullptr) {
        UIUTIL::setText(find("/leftNode/heroName"),
                        _context.config->getClientString("unit_hero", heroSelectId, "name").value_or(""));
    }
    // The trial mark is hidden and its countdown stopped before the new hero is looked at; a
    // change from a trial hero to an owned one would otherwise leave the old timer running.
    UIUTIL::setShown(find("/leftNode/tryNode"), false);
    if (engine::Node* deadline = find("/leftNode/tryNode/deadlineText")) {
        deadline->unschedule(kTryCountdownKey);
    }
    if (_curheroData != nullptr && _curheroData->nalivesec > 0) {
        initTryNode();
    }
    // Called without a part, so all the worn slots are drawn.
    refreshRoleEquip();
    refreshPropInfo();
}

void EquipLayer::refreshRoleEquip(std::optional<int> part)
{
    // Taken once for all slots. A part missing from the map is drawn with a null record, which
    // empties its slot.
    const std::map<int, WornItem> worn = _equip != nullptr ? _equip->getAllEquips() : std::map<int, WornItem>{};
    const auto draw = [&](int p) {
        const auto found = worn.find(p);
        createRoleEquipItem(slotNode(p), found != worn.end() ? &found->second : nullptr, p);
    };
    if (part) {
        draw(*part);
        // Only the main weapon shows on the figure. The full redraw below leaves the figure alone,
        // since initRoleBoneAni puts the weapon in when it makes one.
        if (*part == EquipModel::MAiNGUN) {
            changeWeapon();
        }
        return;
    }
    for (const WornSlot& slot : kWornSlots) {
        draw(slot.part);
    }
}

void EquipLayer::createRoleEquipItem(engine::Node* slot, const WornItem* record, int part)
{
    const WornSlot* kind = wornSlot(part);
    engine::Node* group = slot != nullptr ? findIn(slot, "/addButton/itemNode") : nullptr;
    if (kind == nullptr || group == nullptr) {
        engine::logError("EquipLayer:createRoleEquipItem there is no slot %d", part);
        return;
    }
    // A worn item holds either a weapon or a piece. With neither, the id stays 0 and the slot
    // counts as empty.
    std::int64_t nid = 0;
    std::int64_t level = 0;
    std::int64_t validSec = 0;
    std::int64_t quality = 0;
    if (record != nullptr && record->weapon != nullptr) {
        nid = record->weapon->nid;
        level = record->weapon->nlevel;
        validSec = record->weapon->nvalidsec;
    } else if (record != nullptr && record->piece != nullptr) {
        nid = record->piece->nid;
        level = record->piece->nlevel;
        validSec = record->piece->nvalidsec;
        quality = record->piece->nquelity;
    }
    if (nid == 0) {
        // Hides just the item group; the add button around it stays, so an empty slot can still be
        // touched.
        group->setVisible(false);
        return;
    }
    group->setVisible(true);
    // The mask marks an item that has a limited time left.
    UIUTIL::setShown(findIn(group, "/limitMask"), validSec > 0);
    if (auto* corner = findIn<engine::Sprite>(group, "/corner")) {
        (void)corner->setSpriteFrame(frameName(kind->corner));
    }
    std::string background = kind->background != nullptr ? kind->background : "";
    if (background.empty()) {
        // The frame names are built for qualities 1 to 5. A quality of 7 is logged and drawn with
        // smallItem1.
        if (quality < 1 || quality > 5) {
            engine::logError("EquipLayer:createRoleEquipItem piece %lld has quality %lld", static_cast<long long>(nid),
                             static_cast<long long>(quality));
            quality = 1;
        }
        background = "smallItem" + std::to_string(quality);
    }
    if (auto* frame = findIn<engine::Sprite>(group, "/bg")) {
        (void)frame->setSpriteFrame(frameName(background));
    }
    const bool weapon = part == EquipModel::MAiNGUN || part == EquipModel::GUN2;
    if (auto* icon = findIn<engine::Sprite>(group, "/icon"); icon != nullptr && _context.config != nullptr) {
        if (const std::optional<std::string> file =
                ResMgr::getLocalRes(*_context.config, weapon ? ResType::WEAPON_BIG_ICON : ResType::EQUIP_ICON, nid)) {
            icon->setTexture(*file);
            // Comes after setTexture, because the scale is worked out from the size of the new
            // picture.
            fitInto(icon, kSlotIconSide);
        } else {
            engine::logError("EquipLayer:createRoleEquipItem item %lld has no icon", static_cast<long long>(nid));
        }
    }
    // A level of 0 or less is shown as 1.
    UIUTIL::setText(findIn(group, "/levelText"), "LV." + std::to_string(level > 0 ? level : 1));
}

void EquipLayer::refreshPropInfo()
{
    auto* icon = find<engine::Sprite>("/leftNode/propNode/propBtn/propIcon");
    engine::Node* count = find("/leftNode/propNode/propBtn/numText");
    engine::Node* limit = find("/leftNode/propNode/propBtn/limitMask");
    const EquipModel::PropInfo info = _equip != nullptr ? _equip->getPropInfo() : EquipModel::PropInfo{};
    // Id 0 means that no prop is chosen; the three parts are hidden and the button itself stays.
    if (info.id == 0) {
        UIUTIL::setShown(icon, false);
        UIUTIL::setShown(count, false);
        UIUTIL::setShown(limit, false);
        return;
    }
    if (icon != nullptr && _context.config != nullptr) {
        if (const std::optional<std::string> file =
                ResMgr::getLocalRes(*_context.config, ResType::ITEM_ICON, info.id)) {
            icon->setTexture(*file);
        }
        icon->setScale(kPropIconScale);
        // Needed because the empty state above may have hidden the icon earlier.
        icon->setVisible(true);
    }
    UIUTIL::setText(count, "x" + std::to_string(info.num));
    UIUTIL::setShown(count, true);
    // The limit mark follows the design row's time: a positive one shows it, while -1 and a
    // missing row do not.
    const std::int64_t time =
        _context.config != nullptr ? _context.config->getClientInt("item", info.id, "time").value_or(0) : 0;
    UIUTIL::setShown(limit, time > 0);
}

std::string EquipLayer::formatTryTime(std::int64_t seconds) { return UIUTIL::shortTimeLeft(seconds); }

void EquipLayer::setTryTime(std::int64_t seconds)
{
    _trySeconds = seconds;
    engine::Node* deadline = find("/leftNode/tryNode/deadlineText");
    // Stops the ticking at zero but still writes the final text below. Starting from 2, the ticks
    // show 1 and then 0, and no further tick follows.
    if (seconds <= 0 && deadline != nullptr) {
        deadline->unschedule(kTryCountdownKey);
    }
    UIUTIL::setText(deadline, formatTryTime(seconds));
}

void EquipLayer::initTryNode()
{
    engine::Node* tip = find("/leftNode/tryNode");
    engine::Node* deadline = find("/leftNode/tryNode/deadlineText");
    if (tip == nullptr || deadline == nullptr) {
        return;
    }
    // Stopping first keeps a repeated call from leaving two countdowns under one key.
    deadline->unschedule(kTryCountdownKey);
    // A negative answer becomes 0, so nothing is scheduled and the text is that of no time left.
    const std::int64_t seconds = _heroes != nullptr ? std::max<std::int64_t>(0, _heroes->getTryTime(heroSelectId)) : 0;
    tip->setLocalZOrder(kTryZOrder);
    tip->setVisible(true);
    setTryTime(seconds);
    if (seconds > 0) {
        // Counts down the stored number once a second and does not ask the model again; a new
        // value from the model is picked up when initRoleInfo runs next.
        deadline->schedule([this](double) { setTryTime(_trySeconds - 1); }, 1.0, kTryCountdownKey);
    }
}

void EquipLayer::initHeroAttr()
{
    // The shown value is the sum over the worn items plus the hero's own value; a key missing from
    // either side counts as 0.
    const EquipModel::Attributes sums = _equip != nullptr ? _equip->getAllEquipAttr() : EquipModel::Attributes{};
    const std::map<std::string, double> own =
        _heroes != nullptr ? _heroes->getHeroAttr(heroSelectId) : std::map<std::string, double>{};
    for (const AttrText& row : kPanelAttrs) {
        const auto sum = sums.find(row.key);
        const auto base = own.find(row.key);
        // For cri, 200 from items and 50 from the hero give 250 / 100 = 2.5, shown with a percent
        // sign; rdmg has divisor 1 and is shown as the plain sum.
        const double value =
            ((sum != sums.end() ? sum->second : 0.0) + (base != own.end() ? base->second : 0.0)) / row.divisor;
        UIUTIL::setText(find(row.path), EquipTxtNode::formatValue(value) + (row.divisor != 1 ? "%" : ""));
    }
}

// The member holds the open text tip made by createEquipDetailsView, not the hero pop-up. With no
// tip open the call only clears the reference.
void EquipLayer::removeTip()
{
    if (engine::Node* tip = equipHoreDetailsNode.get()) {
        tip->removeFromParent();
    }
    equipHoreDetailsNode = engine::NodeRef<engine::Node>();
}

void EquipLayer::placeTip(engine::Node& tip, const char* buttonPath)
{
    const engine::Node* button = find(buttonPath);
    if (button == nullptr || button->getParent() == nullptr) {
        return;
    }
    // The button and the tip have different parents, so the position goes through world space into
    // the screen's own space.
    const engine::Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
    const engine::Vec2 at = convertToNodeSpace(world);
    // Moves right by half the button's drawn width: a button 80 wide at scale 1 adds 40 to x.
    tip.setPosition({at.x + button->getContentSize().width * button->getScaleX() / 2, at.y});
}

void EquipLayer::createEquipDetailsView(int kind)
{
    // Closes the open tip first, so there is one at a most and pressing the other button replaces
    // it.
    removeTip();
    std::unique_ptr<EquipTxtNode> tip = EquipTxtNode::create(_context);
    EquipTxtNode* shown = addChild(std::move(tip), kTipZOrder);
    equipHoreDetailsNode = shown;
    // Kind 1 fills the tip with the skill; any other value fills it with the attributes. The hero
    // passed may be null.
    if (kind == 1) {
        placeTip(*shown, "/leftNode/skillBtn");
        shown->showSikllDetails(_curheroData.get());
    } else {
        placeTip(*shown, "/leftNode/attrNode/detailsBtn");
        shown->initAttr(_curheroData.get());
    }
    adoptOrder(shown);
}

void EquipLayer::changeHero(std::shared_ptr<HeroRecord> record)
{
    // Must come before initRoleBoneAni, which empties the holder and stores a new data name over
    // the old one.
    if (roleNode.get() != nullptr || !_roleData.empty()) {
        releaseRole();
    }
    // A record that is passed in wins; without one the model's current hero is taken.
    _curheroData = record != nullptr ? std::move(record) : _heroes != nullptr ? _heroes->getCurHeroInfo() : nullptr;
    heroSelectId = _curheroData != nullptr ? _curheroData->nid : 0;
    initRoleBoneAni();
    initRoleInfo();
    // The entries stay the same, but the tiles are made again so that the tag of the hero in use
    // moves; the player keeps the scroll position.
    reloadList(true);
    refreshRoleEquip(EquipModel::GUN2);
    initHeroAttr();
}

// ---- lifecycle

void EquipLayer::listen(bool on)
{
    EventMgr* events = _context.events;
    // Calling twice with the same value does nothing, which prevents double registration and lets
    // the destructor call this after onExit.
    if (events == nullptr || on == _listening) {
        return;
    }
    _listening = on;
    namespace E = MyEvent::HALL_EQUIP_EVENT;
    if (!on) {
        // This list has to name the same events as the registrations below; one left out would
        // keep a callback that holds a pointer to a destroyed screen.
        for (std::string_view id : {E::EQUIP_CHANGE_HERO, E::CHANGE_EQUIPDATA, E::SET_PROP_INFO, E::EQUIP_LAYER_CLOSE,
                                    E::CLOSR_COMPOSE_NODE, MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS}) {
            events->unregisterEventByID(id, this);
        }
        return;
    }
    // No argument, or one of another type, becomes a null value, which the handlers treat as no
    // particular slot.
    const auto firstJson = [](const EventArgs& args) {
        return args.size() > 0 ? args.opt<nlohmann::json>(0).value_or(nlohmann::json()) : nlohmann::json();
    };
    events->registerEventByID(
        E::EQUIP_CHANGE_HERO, [this](const EventTarget&, const EventArgs&) { changeHero(); }, this);
    events->registerEventByID(
        E::CHANGE_EQUIPDATA,
        [this, firstJson](const EventTarget&, const EventArgs& args) { changeEquip(firstJson(args)); }, this);
    events->registerEventByID(
        E::SET_PROP_INFO, [this](const EventTarget&, const EventArgs&) { refreshPropInfo(); }, this);
    events->registerEventByID(
        E::EQUIP_LAYER_CLOSE,
        [this, firstJson](const EventTarget&, const EventArgs& args) { onEquipLayerClose(firstJson(args)); }, this);
    events->registerEventByID(
        E::CLOSR_COMPOSE_NODE, [this](const EventTarget&, const EventArgs&) { onComposeClose(); }, this);
    // The one handler that returns something: the point and the rectangle of the anchor asked for.
    // An unknown number, or the 0 used for a missing argument, returns nothing.
    events->registerEventByID(
        MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS,
        [this](const EventTarget&, const EventArgs& args) -> EventArgs {
            const auto answer = getUIPosAndRect(static_cast<int>(args.opt<std::int64_t>(0).value_or(0)));
            if (!answer) {
                return {};
            }
            return EventArgs{EventValue(answer->first), EventValue(answer->second)};
        },
        this);
}

void EquipLayer::onEnter()
{
    engine::Node::onEnter();
    // Registered before the event below goes out, so a listener can ask for an anchor position
    // while answering it.
    listen(true);
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::ENTER_DOOR);
    }
}

void EquipLayer::onExit()
{
    // The figure is released and the listeners removed before the closing event, so handlers of
    // that event cannot reach this screen through its own registrations.
    preExit();
    listen(false);
    if (_context.events != nullptr) {
        _context.events->fireAllEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::CLOSE_EQUIP);
    }
    engine::Node::onExit();
}

// May be called ahead of onExit, which calls it again; the second time there is no figure left to
// release.
void EquipLayer::preExit() { releaseRole(); }

void EquipLayer::setMyGlobalZOrder(int z) { UIUTIL::setGlobalZOrder(this, static_cast<float>(z)); }

// What the screen makes after the pop-up manager gave it its draw order draws at that order
// too, above the screen's own backdrop.
void EquipLayer::adoptOrder(engine::Node* node) const
{
    if (node != nullptr) {
        // Takes the screen's current value, so it helps only for nodes made after the order was
        // set; the others got theirs from setMyGlobalZOrder.
        UIUTIL::setGlobalZOrder(node, getGlobalZOrder());
    }
}

void EquipLayer::onBack()
{
    // The pop-up manager does the closing; without one the button has no effect.
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->popCustomPop(this);
    }
}
