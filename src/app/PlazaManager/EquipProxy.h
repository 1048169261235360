#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

#include <cstdint>
#include <string_view>

class EquipModel;
class EventMgr;

// The lobby's one sender of equipment requests. Each reply patches the model (and through it
// the bag and the heroes), then goes whole to every listener of its HALL_EQUIP_EVENT event.
// Upgrades, merges and unlocks go one at a time: while one kind has had no reply another of
// that kind is not sent, and the request answers false.
class EquipProxy : public PlazaFeatureProxy {
    KIND_CLASS(EquipProxy)
public:
    EquipProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, EquipModel& model);

    // Modify type 1 wears, 0 takes off; the slot is 0 to 4.
    void useEquip(std::int64_t modifyType, std::int64_t slot, std::int64_t uniqueId);
    bool updateGun(std::int64_t uniqueId);
    bool updateGun2(std::int64_t heroUniqueId, std::int64_t weaponUniqueId);
    bool updateEquip(std::int64_t uniqueId);
    bool composeEquip(std::int64_t uniqueId1, std::int64_t uniqueId2, std::int64_t uniqueId3);
    // The item id is a text; one that holds no number sends 0.
    bool unLockGun(std::int64_t weaponId, std::int64_t unlockType, std::string_view itemId);
    // Time limit 1 for a timed prop.
    void userProp(std::int64_t propId, std::int64_t timeLimit);

    bool isUpgradePending() const { return _upgradePending; }
    bool isComposePending() const { return _composePending; }
    bool isUnlockPending() const { return _unlockPending; }

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    bool sendOnce(bool& pending, const char* what, const std::string& name, const nlohmann::json& values);

    EventMgr& _eventMgr;
    EquipModel& _model;
    bool _upgradePending = false;
    bool _composePending = false;
    bool _unlockPending = false;
};
