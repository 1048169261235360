/*
 * Builds one item tile in a single pass: the constructor loads the sheet and the layout, then
 * build looks up the owned record behind the row and turns it into frame names, an icon, a text
 * and marks. The context is read during construction and not kept, so a change in the models
 * reaches the tile only when it is made again. Each step skips a widget that find does not return.
 * The click callback and the gray mark are added afterwards by the owner and touch only the
 * layout.
 */
#include "app/UI/Plaza/EquipItemNode.h"

#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace {

// Value of a weapon row's type for a hero's own weapon, which is looked up in the hero model
// instead of the bag.
constexpr std::int64_t kSecondWeapon = 1;

std::string frameName(const std::string& name) { return DEFINE::fillFormat(DEFINE::res::equip::commonItem, name); }

// A missing key or a value that is not a number gives the fallback; a fractional number is
// accepted and loses its fraction.
std::int64_t intOf(const nlohmann::json& row, const char* key, std::int64_t fallback = 0)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<std::int64_t>() : fallback;
}

// What the cell reads of its owned record.
struct Owned {
    // Weapons fill the level, pieces the level and the quality, props the count. An empty field
    // makes the drawing step below leave that part alone.
    std::optional<std::int64_t> level;
    std::optional<std::int64_t> quality;
    std::optional<std::int64_t> count;
};

} // namespace

EquipItemNode::EquipItemNode(const PlazaUiContext& context, nlohmann::json row, int kind)
    : engine::Node("EquipItemNode"), _row(std::move(row)), _kind(kind)
{
    (void)engine::ResourceProvider::instance().spriteFrames().addSpriteFramesWithFile(
        DEFINE::res::equip::commonItemresplist);
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_equip_item);
    if (layout == nullptr) {
        engine::logError("EquipItemNode: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_equip_item);
        // An empty node stands in for the layout, so the lookups in build find nothing and the
        // tile stays blank.
        layout = engine::Node::create();
    }
    _layout = addChild(std::move(layout));
    build(context);
}

engine::Node* EquipItemNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void EquipItemNode::build(const PlazaUiContext& context)
{
    // The marks start hidden because the steps below mostly just switch them on. The last one
    // stays hidden until setGray shows it.
    for (const char* path : {"/bigItemTextBg/pai_dahei_5", "/bigItemTextBg/biaoqian_tiyan_6",
                             "/bigItemTextBg/biaoqian_shiyong", "/bigItemTextBg/pai_dahei_1"}) {
        if (engine::Node* node = find(path)) {
            node->setVisible(false);
        }
    }
    PlazaMgr* plaza = context.plaza;
    // A missing manager gives a null model, which the lookups below treat as nothing owned and
    // nothing in use.
    PacketMgr* bagMgr = plaza != nullptr ? plaza->getContainerMgr() : nullptr;
    const PacketModel* bag = bagMgr != nullptr ? bagMgr->getModel() : nullptr;
    EquipMgr* equipMgr = plaza != nullptr ? plaza->getEquipMgr() : nullptr;
    const EquipModel* equip = equipMgr != nullptr ? equipMgr->getModel() : nullptr;
    HeroMgr* heroMgr = plaza != nullptr ? plaza->getHeroMgr() : nullptr;
    const HeroModel* heroes = heroMgr != nullptr ? heroMgr->getModel() : nullptr;

    const std::int64_t id = intOf(_row, "id");
    // The unique id makes the row one particular copy. A weapon or piece row without it counts as
    // not owned, even if the player holds such an item.
    const bool hasUnique = _row.contains("nuniqueid") && _row["nuniqueid"].is_number();
    const std::int64_t uniqueId = hasUnique ? _row["nuniqueid"].get<std::int64_t>() : 0;
    const std::int64_t type = intOf(_row, "type");

    std::optional<Owned> owned;
    bool inUse = false;
    if (_kind == PROP) {
        Owned record;
        // A prop always gets a record, so one the player lacks shows "x0" through the owned branch
        // and never the not-owned mask.
        record.count = 0;
        if (bag != nullptr) {
            const PacketModel::PropData data = bag->getPropData(id);
            if (const auto* batch = std::get_if<std::shared_ptr<WarPropBatch>>(&data); batch != nullptr && *batch) {
                record.count = (*batch)->ncounter;
            } else if (const auto* summary = std::get_if<PropSummary>(&data)) {
                record.count = summary->ncounter;
            }
        }
        owned = record;
        // Props are compared by design id, while weapons and pieces are compared by unique id.
        inUse = equip != nullptr && equip->getPropInfo().id == id;
    } else if (_kind == GUN && hasUnique) {
        std::shared_ptr<WeaponRecord> weapon;
        if (type == kSecondWeapon) {
            if (heroes != nullptr) {
                // A hero's own weapon is asked for under the current hero, and it is in use when
                // that hero's record names the same unique id.
                weapon = heroes->getHeroWeaponData(heroes->getCurHeroId(), uniqueId);
                const std::shared_ptr<HeroRecord> hero = heroes->getCurHeroInfo();
                inUse = hero != nullptr && hero->nweaponuniqueid == uniqueId;
            }
        } else {
            weapon = bag != nullptr ? bag->getGunData(uniqueId) : nullptr;
            inUse = equip != nullptr && equip->isInUse(uniqueId, 1);
        }
        // A unique id whose record is gone leaves owned empty, so the tile falls back to the
        // not-owned look.
        if (weapon != nullptr) {
            owned = Owned{weapon->nlevel, std::nullopt, std::nullopt};
        }
    } else if (_kind == EQUIP && hasUnique) {
        if (const std::shared_ptr<PieceRecord> piece = bag != nullptr ? bag->getEquipData(uniqueId) : nullptr) {
            owned = Owned{piece->nlevel, piece->nquelity, std::nullopt};
        }
        inUse = equip != nullptr && equip->isInUse(uniqueId, 2);
    }
    // Clears a mark the equipment model may still give for an item that has no record any more.
    if (!owned) {
        inUse = false;
    }

    std::optional<ResType> iconKind;
    if (_kind == GUN) {
        _cornerFrame = "equipIcon5";
        _backgroundFrame = type == kSecondWeapon ? "pai_dabai" : "bigItem6";
        iconKind = ResType::WEAPON_ICON;
    } else if (_kind == EQUIP) {
        _cornerFrame = "equipIcon" + std::to_string(intOf(_row, "part", 1));
        // The design colour is provisional: an owned piece's quality replaces it below. Colour 2
        // with quality 4 ends as bigItem4.
        _backgroundFrame = "bigItem" + std::to_string(intOf(_row, "color", 1));
        iconKind = ResType::EQUIP_ICON;
    } else if (_kind == PROP) {
        _cornerFrame = "equipIcon6";
        _backgroundFrame = "bigItem6";
        iconKind = ResType::TOOLS_ICON;
    } else {
        // For such a kind the frame names and iconKind stay empty, so the background, corner and
        // icon keep what the layout gave them.
        engine::logError("EquipItemNode: kind %d has no cell", _kind);
    }

    auto* text = find<engine::Text>("/bigItemTextBg/bigItemText");
    if (!owned) {
        if (text != nullptr) {
            text->setString(_kind == PROP ? "x0" : "LV.1");
        }
        // A hero's own weapon that is not owned shows "LV.1" without the dark mask.
        const bool secondWeapon = _kind == GUN && type == kSecondWeapon;
        if (_kind != PROP && !secondWeapon) {
            if (engine::Node* mask = find("/bigItemTextBg/pai_dahei_5")) {
                mask->setVisible(true);
            }
        }
    } else {
        // The trial mark comes from the design row's time, not from the time left on the owned
        // record.
        if (intOf(_row, "time") > 0) {
            if (engine::Node* trial = find("/bigItemTextBg/biaoqian_tiyan_6")) {
                trial->setVisible(true);
            }
        }
        if (owned->quality && *owned->quality > 0) {
            _backgroundFrame = "bigItem" + std::to_string(*owned->quality);
        }
        if (text != nullptr) {
            if (owned->level) {
                text->setString("LV." + std::to_string(*owned->level));
            } else if (owned->count) {
                text->setString("x" + std::to_string(*owned->count));
            }
        }
    }
    if (engine::Node* mark = find("/bigItemTextBg/biaoqian_shiyong")) {
        mark->setVisible(inUse);
    }

    if (auto* background = find<engine::ImageView>("/bigItemTextBg"); background != nullptr && !_backgroundFrame.empty()) {
        background->loadTexture(frameName(_backgroundFrame), engine::TextureResType::Frame);
    }
    if (auto* corner = find<engine::Sprite>("/bigItemTextBg/bigItemCorner"); corner != nullptr && !_cornerFrame.empty()) {
        if (!corner->setSpriteFrame(frameName(_cornerFrame))) {
            engine::logError("EquipItemNode: no frame %s", _cornerFrame.c_str());
        }
    }
    if (auto* icon = find<engine::Sprite>("/bigItemTextBg/bigItemIcon"); icon != nullptr && iconKind && context.config) {
        if (const std::optional<std::string> path = ResMgr::getLocalRes(*context.config, *iconKind, id)) {
            icon->setTexture(*path);
        } else {
            engine::logError("EquipItemNode: item %lld has no icon", static_cast<long long>(id));
        }
        // Weapon icons keep the scale of the layout; just these two kinds are shrunk.
        if (_kind == EQUIP || _kind == PROP) {
            icon->setScale(kSmallIconScale);
        }
    }
}

// An empty callback is accepted and ignored. A tile inside a scrolling list needs swallow false,
// so that the list under it receives the touch too.
void EquipItemNode::addClickEvent(std::function<void()> callback, bool swallow)
{
    auto* background = find<engine::Widget>("/bigItemTextBg");
    UIUTIL::addTouchEvent(
        background, [callback = std::move(callback)](engine::Widget*, const EventValue&) {
            if (callback) {
                callback();
            }
        },
        {}, true);
    if (background != nullptr) {
        background->setSwallowTouches(swallow);
    }
}

// Works one way: nothing here hides the mask again, so a tile that can be picked once more has to
// be made anew.
void EquipItemNode::setGray()
{
    if (engine::Node* mask = find("/bigItemTextBg/pai_dahei_1")) {
        mask->setVisible(true);
    }
}
