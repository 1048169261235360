/*
 * Gathers the names from one config row into a plain record, filled at construction and then read
 * through getters. The setters can replace a name afterwards, but they change this record alone
 * and write nothing back to the config. The hero holds such a record by const reference, so the
 * record must outlive the hero.
 */
#pragma once

#include <cstdint>
#include <string>

class ConfigMgr;

// One row of unit_hero_animation: the names by which the hero finds its skeleton, its
// animations, its two colliders and its bones. A missing cell leaves its name empty.
class RoleAniData {
public:
    // The id is stored even when no lookup finds a value, so getID() does not prove that the row
    // has content; test a name for emptiness instead.
    RoleAniData(const ConfigMgr& config, std::int64_t id);

    std::int64_t getID() const { return _id; }

    // The name getters return references into the record: a later setter call shows through them,
    // and they end with the record. Copy the string to keep it longer.
    const std::string& getResId() const { return _resId; }
    const std::string& getBackName() const { return _backName; }
    const std::string& getPositiveName() const { return _positiveName; }
    const std::string& getStrIdleAni() const { return _idleAni; }
    const std::string& getStrWalkAni() const { return _walkAni; }
    const std::string& getStrDeadAni() const { return _deadAni; }
    const std::string& getStrIdleAttackAni() const { return _idleAttackAni; }
    const std::string& getStrWalkAttackAni() const { return _walkAttackAni; }
    const std::string& getStrBodyColider() const { return _bodyColider; }
    const std::string& getStrFootColider() const { return _footColider; }
    const std::string& getWeaponSlotName() const { return _weaponSlotName; }
    const std::string& getHpBoneName() const { return _hpBoneName; }
    const std::string& getBloodBoneName() const { return _bloodBoneName; }
    const std::string& getReloadBoneName() const { return _reloadBoneName; }
    const std::string& getRotateWeaponBoneName() const { return _rotateWeaponBoneName; }
    const std::string& getEffectBoneName() const { return _effectBoneName; }
    const std::string& getChangeboxEvent() const { return _changeboxEvent; }

    // The setters take the string by value and move it in, so a temporary is handed over without a
    // copy. Nothing is checked, and an empty string is stored as it comes.
    void setResId(std::string v) { _resId = std::move(v); }
    void setBackName(std::string v) { _backName = std::move(v); }
    void setPositiveName(std::string v) { _positiveName = std::move(v); }
    void setStrIdleAni(std::string v) { _idleAni = std::move(v); }
    void setStrWalkAni(std::string v) { _walkAni = std::move(v); }
    void setStrDeadAni(std::string v) { _deadAni = std::move(v); }
    void setStrIdleAttackAni(std::string v) { _idleAttackAni = std::move(v); }
    void setStrWalkAttackAni(std::string v) { _walkAttackAni = std::move(v); }
    void setStrBodyColider(std::string v) { _bodyColider = std::move(v); }
    void setStrFootColider(std::string v) { _footColider = std::move(v); }
    void setWeaponSlotName(std::string v) { _weaponSlotName = std::move(v); }
    void setHpBoneName(std::string v) { _hpBoneName = std::move(v); }
    void setBloodBoneName(std::string v) { _bloodBoneName = std::move(v); }
    void setReloadBoneName(std::string v) { _reloadBoneName = std::move(v); }
    void setRotateWeaponBoneName(std::string v) { _rotateWeaponBoneName = std::move(v); }
    void setEffectBoneName(std::string v) { _effectBoneName = std::move(v); }
    void setChangeboxEvent(std::string v) { _changeboxEvent = std::move(v); }

private:
    // Has no setter, so it goes on naming the row given at construction even after names have been
    // replaced.
    std::int64_t _id = 0;
    std::string _resId;
    std::string _backName;
    std::string _positiveName;
    std::string _idleAni;
    std::string _walkAni;
    std::string _deadAni;
    std::string _idleAttackAni;
    std::string _walkAttackAni;
    std::string _bodyColider;
    std::string _footColider;
    std::string _weaponSlotName;
    std::string _hpBoneName;
    std::string _bloodBoneName;
    std::string _reloadBoneName;
    std::string _rotateWeaponBoneName;
    std::string _effectBoneName;
    // Not read by the constructor, so each new record starts with "changebox" whatever its row
    // holds, until setChangeboxEvent() replaces it.
    std::string _changeboxEvent = "changebox";
};
