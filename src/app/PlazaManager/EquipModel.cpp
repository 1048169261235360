/*
 * Keeps the records of the worn equipment and works out the attribute values they give.
 * genEquipInfo fills the slots from the full message, and the reply handlers then patch single
 * slots, the bag and the heroes' weapons, each of which is reached through a link that may give
 * nullptr. Attributes are built in two passes over the design tables: addBase writes the base
 * values, then addLevelBonus adds the value per level. The getters hide records whose nid is 0, so
 * the attribute and in-use checks see filled slots only.
 */
#include "app/PlazaManager/EquipModel.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

KIND_DEFINE(EquipModel, IScript)

namespace {

using R = PlazaRecord;

constexpr std::string_view kWeapons = "item_weapon";
constexpr std::string_view kPieces = "item_equip";

std::shared_ptr<WeaponRecord> weaponOf(const nlohmann::json& record)
{
    // Null, absent or non-object data gives no record, and genEquipInfo then stores an empty slot.
    if (!record.is_object()) {
        return nullptr;
    }
    auto weapon = std::make_shared<WeaponRecord>();
    weapon->nid = R::wholeOr(record, "nid");
    weapon->nuniqueid = R::wholeOr(record, "nuniqueid");
    weapon->nlevel = R::wholeOr(record, "nlevel");
    weapon->nvalidsec = R::wholeOr(record, "nvalidsec");
    return weapon;
}

std::shared_ptr<PieceRecord> pieceOf(const nlohmann::json& record)
{
    if (!record.is_object()) {
        return nullptr;
    }
    auto piece = std::make_shared<PieceRecord>();
    piece->nid = R::wholeOr(record, "nid");
    piece->nuniqueid = R::wholeOr(record, "nuniqueid");
    piece->nlevel = R::wholeOr(record, "nlevel");
    piece->nquelity = R::wholeOr(record, "nquelity");
    piece->nvalidsec = R::wholeOr(record, "nvalidsec");
    return piece;
}

const nlohmann::json& fieldOf(const nlohmann::json& message, const char* key)
{
    // A static null, so the returned reference stays valid when the key is absent; a found value
    // lives only as long as message.
    static const nlohmann::json none;
    const auto it = message.find(key);
    return it != message.end() ? *it : none;
}

// "key|value": the key and the value as a number; nothing for any other text.
std::optional<std::pair<std::string, double>> propertyOf(const nlohmann::json& cell)
{
    if (!cell.is_string()) {
        return std::nullopt;
    }
    const std::string& text = cell.get_ref<const std::string&>();
    const std::size_t bar = text.find('|');
    // "hp|12.5" gives hp and 12.5. A text without a bar, or with nothing before it, is refused.
    if (bar == std::string::npos || bar == 0) {
        return std::nullopt;
    }
    const std::string_view number = std::string_view(text).substr(bar + 1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must fill the rest: "hp|12x" and "hp|1|2" stop early and give nothing.
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return std::make_pair(text.substr(0, bar), value);
}

} // namespace

EquipModel::EquipModel(const ConfigMgr& config, Links links) : _config(config), _links(std::move(links)) {}

void EquipModel::genEquipInfo(const nlohmann::json& message)
{
    // Each slot is overwritten, so one that the message leaves out ends up empty. The records are
    // made here and are not the bag's own, which is why later level changes are written to both.
    _mainGun = weaponOf(fieldOf(message, "nguninfo"));
    _helmet = pieceOf(fieldOf(message, "nhelmet"));
    _shirt = pieceOf(fieldOf(message, "nvest"));
    _pants = pieceOf(fieldOf(message, "npants"));
    _shoes = pieceOf(fieldOf(message, "nshoes"));
    _propinfo = {R::wholeOr(message, "nwarpropid"), R::wholeOr(message, "nwarpropnum")};
}

// Gives the address of the slot itself so the caller can replace its record; the main weapon, GUN2
// and unknown numbers give nullptr.
std::shared_ptr<PieceRecord>* EquipModel::pieceSlot(std::int64_t slot)
{
    switch (slot) {
    case HELMET:
        return &_helmet;
    case SHIRT:
        return &_shirt;
    case PANTS:
        return &_pants;
    case SHOES:
        return &_shoes;
    default:
        return nullptr;
    }
}

void EquipModel::setEquipData(const nlohmann::json& reply)
{
    // A missing slot reads as -1, not 0, because 0 is the main weapon.
    const std::int64_t slot = R::wholeOr(reply, "nequiptype", -1);
    const bool wear = R::wholeOr(reply, "nmodifytype") != 0;
    const std::int64_t uniqueId = R::wholeOr(reply, "nuniqueid");
    PacketModel* packet = bag();
    if (slot == MAiNGUN) {
        // Taking off empties the slot; so does wearing when there is no bag to fetch the record
        // from.
        _mainGun = wear && packet != nullptr ? packet->getGunData(uniqueId) : nullptr;
    } else if (std::shared_ptr<PieceRecord>* piece = pieceSlot(slot)) {
        *piece = wear && packet != nullptr ? packet->getEquipData(uniqueId) : nullptr;
    }
}

std::map<int, WornItem> EquipModel::getAllEquips() const
{
    std::map<int, WornItem> worn;
    // Filled slots only: the getters turn a record with nid 0 into nullptr, so an empty slot has
    // no entry in the map.
    if (auto gun = getMainGunData()) {
        worn[MAiNGUN] = {gun, nullptr};
    }
    const std::pair<int, std::shared_ptr<PieceRecord>> pieces[] = {
        {HELMET, getHelmetData()}, {SHIRT, getShirtData()}, {PANTS, getPantsData()}, {SHOES, getShoesData()}};
    for (const auto& [slot, piece] : pieces) {
        if (piece) {
            worn[slot] = {nullptr, piece};
        }
    }
    if (HeroModel* heroModel = heroes()) {
        if (auto gun = heroModel->getHeroGuns()) {
            worn[GUN2] = {gun, nullptr};
        }
    }
    return worn;
}

void EquipModel::setPropInfo(const nlohmann::json& reply)
{
    _propinfo = {R::wholeOr(reply, "nwarpropid"), R::wholeOr(reply, "nwarpropnum")};
}

bool EquipModel::isInUse(std::int64_t uniqueId, int kind) const
{
    if (kind == 1) {
        const auto gun = getMainGunData();
        return gun && gun->nuniqueid == uniqueId;
    }
    for (const auto& piece : {getHelmetData(), getShirtData(), getPantsData(), getShoesData()}) {
        if (piece && piece->nuniqueid == uniqueId) {
            return true;
        }
    }
    return false;
}

std::int64_t EquipModel::levelOf(std::string_view table, std::int64_t designId, std::int64_t level) const
{
    if (level > 0) {
        return level;
    }
    const ConfigTable* rows = _config.getServerTable(table);
    // The empty iterator only gives the expression a value when the table is absent; the null test
    // below keeps it from being compared.
    const auto row = rows != nullptr ? rows->find(designId) : ConfigTable::const_iterator{};
    if (rows != nullptr && row != rows->end()) {
        if (const std::optional<std::int64_t> fallback = R::wholeAt(row->second, "level_default")) {
            return *fallback;
        }
    }
    // With no row or no whole level_default the level counts as 1, which means no upgrade steps.
    return 1;
}

void EquipModel::addBase(Attributes& map, std::string_view table, std::int64_t designId) const
{
    const nlohmann::json* cells = _config.getServerProp(table, designId, "property_equipped");
    if (cells == nullptr || !cells->is_array()) {
        return;
    }
    for (const nlohmann::json& cell : *cells) {
        if (const auto property = propertyOf(cell)) {
            // Assigned, not added: a property listed twice keeps its last value, and the call must
            // come before addLevelBonus or it would wipe the bonus.
            map[property->first] = property->second;
        }
    }
}

void EquipModel::addLevelBonus(Attributes& map, std::string_view table, std::int64_t designId,
                               std::int64_t level) const
{
    const nlohmann::json* cells = _config.getServerProp(table, designId, "upgrade_add");
    if (cells == nullptr || !cells->is_array()) {
        return;
    }
    // Level 1 is the base, so level 4 counts three steps: "hp|5" adds 15 to a base of 100 and
    // gives 115. Level 0 with a level_default of 3 counts two steps.
    const double steps = static_cast<double>(levelOf(table, designId, level) - 1);
    for (const nlohmann::json& cell : *cells) {
        if (const auto property = propertyOf(cell)) {
            map[property->first] += property->second * steps;
        }
    }
}

EquipModel::Attributes EquipModel::getEquipAttr(std::int64_t uniqueId, int slot) const
{
    Attributes map;
    PacketModel* packet = bag();
    if (packet == nullptr) {
        return map;
    }
    // The slot picks which part of the bag is searched: any slot but the main weapon is looked up
    // as a piece. A lookup that finds nothing leaves the map empty.
    if (slot == MAiNGUN) {
        if (const auto gun = packet->getGunData(uniqueId)) {
            addBase(map, kWeapons, gun->nid);
            addLevelBonus(map, kWeapons, gun->nid, gun->nlevel);
        }
    } else if (const auto piece = packet->getEquipData(uniqueId)) {
        addBase(map, kPieces, piece->nid);
        addLevelBonus(map, kPieces, piece->nid, piece->nlevel);
    }
    return map;
}

EquipModel::Attributes EquipModel::getAllEquipAttr() const
{
    Attributes sum;
    for (const auto& [slot, item] : getAllEquips()) {
        // The hero's own weapon is left out; getEquipAttr would look its unique id up among the
        // pieces.
        if (slot == GUN2) {
            continue;
        }
        for (const auto& [key, value] : getEquipAttr(item.uniqueId(), slot)) {
            sum[key] += value;
        }
    }
    return sum;
}

EquipModel::Attributes EquipModel::getGunAttr(std::int64_t weaponId, const WeaponRecord* record) const
{
    Attributes map;
    for (const char* column : {"ammo", "range", "ammo_limit"}) {
        // These plain columns go in first, so a property of the same name in property_equipped
        // replaces them.
        if (const nlohmann::json* cell = _config.getServerProp(kWeapons, weaponId, column);
            cell != nullptr && cell->is_number()) {
            map[column] = cell->get<double>();
        }
    }
    addBase(map, kWeapons, weaponId);
    // Without a record only base values are given; a record with level 0 still gets the bonus of
    // the row's default level.
    if (record != nullptr) {
        addLevelBonus(map, kWeapons, weaponId, record->nlevel);
    }
    return map;
}

EquipModel::Attributes EquipModel::getEquipAttrByNid(std::int64_t designId) const
{
    Attributes map;
    addBase(map, kPieces, designId);
    return map;
}

const nlohmann::json* EquipModel::getUpdateMaterial(std::int64_t, std::int64_t part) const
{
    const ConfigTable* items = _config.getClientTable("item");
    if (items == nullptr) {
        return nullptr;
    }
    // Ascending ids: the lowest id of several that fit.
    for (const auto& [id, row] : *items) {
        // A missing cell reads as -1, so a row without type_sub fits no part numbered 0 or higher.
        if (R::wholeOr(row, "type", -1) == DEFINE::materialType::updateMaterial && R::wholeOr(row, "type_sub", -1) == part) {
            return &row;
        }
    }
    return nullptr;
}

void EquipModel::updateGun(const nlohmann::json& reply)
{
    // A reply without nres counts as refused, and only 0 changes anything.
    if (R::wholeOr(reply, "nres", -1) != 0) {
        return;
    }
    const std::int64_t uniqueId = R::wholeOr(reply, "nuniqueid");
    const std::int64_t level = R::wholeOr(reply, "nlevel");
    if (PacketModel* packet = bag()) {
        packet->updateGun(uniqueId, level);
    }
    // After genEquipInfo the worn record is separate from the bag's, so it needs the new level
    // too.
    if (_mainGun && _mainGun->nuniqueid == uniqueId) {
        _mainGun->nlevel = level;
    }
}

void EquipModel::updateEquip(const nlohmann::json& reply)
{
    if (R::wholeOr(reply, "nres", -1) != 0) {
        return;
    }
    const std::int64_t uniqueId = R::wholeOr(reply, "nuniqueid");
    const std::int64_t level = R::wholeOr(reply, "nlevel");
    if (PacketModel* packet = bag()) {
        packet->updateEquip(uniqueId, level);
    }
    // The loop copies the pointers, not the records, so the level reaches the worn piece.
    for (const auto& piece : {_helmet, _shirt, _pants, _shoes}) {
        if (piece && piece->nid != 0 && piece->nuniqueid == uniqueId) {
            piece->nlevel = level;
        }
    }
}

void EquipModel::updateGun2(const nlohmann::json& reply)
{
    if (R::wholeOr(reply, "nres", -1) != 0) {
        return;
    }
    HeroModel* heroModel = heroes();
    const std::shared_ptr<HeroRecord> hero =
        heroModel != nullptr ? heroModel->getHeroByUniqueid(R::wholeOr(reply, "nherouid")) : nullptr;
    if (!hero) {
        return;
    }
    const std::int64_t weaponId = R::wholeOr(reply, "nweaponuid");
    for (const auto& weapon : hero->nweapons) {
        if (weapon->nuniqueid == weaponId) {
            // The hero's wearweapon can be this same record, as HeroModel shares it, so the worn
            // weapon gets the level too.
            weapon->nlevel = R::wholeOr(reply, "nlevel");
        }
    }
}

void EquipModel::composeEquip(const nlohmann::json& reply)
{
    if (R::wholeOr(reply, "nres", -1) != 0) {
        return;
    }
    const std::vector<std::int64_t> consumed = {R::wholeOr(reply, "nremoveuid1"), R::wholeOr(reply, "nremoveuid2"),
                                                R::wholeOr(reply, "nremoveuid3")};
    if (PacketModel* packet = bag()) {
        // Removed first: a product that reuses a consumed unique id stays.
        packet->removeEquips(consumed);
        packet->addEquip(PieceRecord{R::wholeOr(reply, "ncfgid"), R::wholeOr(reply, "nuniqueid"),
                                     R::wholeOr(reply, "nlevel"), R::wholeOr(reply, "nquelity"),
                                     R::wholeOr(reply, "nvalidsec")});
    }
    // A consumed piece is no longer owned: it gives no bonus from a slot either.
    for (std::shared_ptr<PieceRecord>* slot : {&_helmet, &_shirt, &_pants, &_shoes}) {
        // The loop runs over the slots' addresses because the member itself has to be cleared.
        if (*slot && std::find(consumed.begin(), consumed.end(), (*slot)->nuniqueid) != consumed.end()) {
            slot->reset();
        }
    }
}

void EquipModel::reset()
{
    _mainGun.reset();
    _helmet.reset();
    _shirt.reset();
    _pants.reset();
    _shoes.reset();
    _propinfo = {};
}
