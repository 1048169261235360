#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PieceRecord.h"
#include "app/PlazaManager/WeaponRecord.h"
#include "app/PlazaManager/WornItem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class ConfigMgr;
class HeroModel;
class PacketModel;

// What the player wears: the main weapon, four pieces and the war prop carried into battles,
// with the attribute values the design tables give them. The equipment replies patch it, the
// bag and the heroes' weapons.
class EquipModel : public IScript {
    KIND_CLASS(EquipModel)
public:
    // Slot numbers; GUN2 is the current hero's own weapon, kept by the heroes.
    enum PART { MAiNGUN = 0, HELMET = 1, SHIRT = 2, PANTS = 3, SHOES = 4, GUN2 = 5 };

    struct PropInfo {
        std::int64_t id = 0; // item id of the carried war prop, 0 for none
        std::int64_t num = 0;
        bool operator==(const PropInfo&) const = default;
    };

    using Attributes = std::map<std::string, double>;

    // The bag and the heroes are made after this unit; either may answer nullptr.
    struct Links {
        std::function<PacketModel*()> bag;
        std::function<HeroModel*()> heroes;
    };

    EquipModel(const ConfigMgr& config, Links links);

    void genEquipInfo(const nlohmann::json& message);
    void setEquipData(const nlohmann::json& reply);
    std::map<int, WornItem> getAllEquips() const;
    std::shared_ptr<WeaponRecord> getMainGunData() const { return filled(_mainGun); }
    std::shared_ptr<PieceRecord> getHelmetData() const { return filled(_helmet); }
    std::shared_ptr<PieceRecord> getShirtData() const { return filled(_shirt); }
    std::shared_ptr<PieceRecord> getPantsData() const { return filled(_pants); }
    std::shared_ptr<PieceRecord> getShoesData() const { return filled(_shoes); }
    const PropInfo& getPropInfo() const { return _propinfo; }
    void setPropInfo(const nlohmann::json& reply);
    // Kind 1: the main weapon; any other kind: one of the four pieces.
    bool isInUse(std::int64_t uniqueId, int kind) const;

    Attributes getEquipAttr(std::int64_t uniqueId, int slot = HELMET) const;
    Attributes getAllEquipAttr() const;
    Attributes getGunAttr(std::int64_t weaponId, const WeaponRecord* record = nullptr) const;
    Attributes getEquipAttrByNid(std::int64_t designId) const;
    // The upgrade material row of the client item table for the part (the lowest id when
    // several fit), or nullptr.
    const nlohmann::json* getUpdateMaterial(std::int64_t designId, std::int64_t part) const;

    void updateGun(const nlohmann::json& reply);
    void updateGun2(const nlohmann::json& reply);
    void updateEquip(const nlohmann::json& reply);
    void composeEquip(const nlohmann::json& reply);

    void reset() override;

private:
    template <typename T>
    static std::shared_ptr<T> filled(const std::shared_ptr<T>& record)
    {
        return record && record->nid != 0 ? record : nullptr;
    }
    std::shared_ptr<PieceRecord>* pieceSlot(std::int64_t slot);
    // The level the tables count with: a level of 0 or less is the row's level_default.
    std::int64_t levelOf(std::string_view table, std::int64_t designId, std::int64_t level) const;
    void addLevelBonus(Attributes& map, std::string_view table, std::int64_t designId, std::int64_t level) const;
    void addBase(Attributes& map, std::string_view table, std::int64_t designId) const;
    PacketModel* bag() const { return _links.bag ? _links.bag() : nullptr; }
    HeroModel* heroes() const { return _links.heroes ? _links.heroes() : nullptr; }

    const ConfigMgr& _config;
    Links _links;
    std::shared_ptr<WeaponRecord> _mainGun;
    std::shared_ptr<PieceRecord> _helmet;
    std::shared_ptr<PieceRecord> _shirt;
    std::shared_ptr<PieceRecord> _pants;
    std::shared_ptr<PieceRecord> _shoes;
    PropInfo _propinfo;
};
