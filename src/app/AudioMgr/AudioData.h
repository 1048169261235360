/*
 * Keeps one sound name per role in a single array, with a named getter and setter for each slot.
 * init fills the slots through the setter table, and callers read them by role name. Before init,
 * and for a row without a name, a slot holds an empty string.
 */
#pragma once

#include "app/GameManager/IScript.h"

#include <array>
#include <string>

class ConfigMgr;

// The sound names of the client's fixed roles, one per row 1 to 18 of the sound table.
class AudioData : public IScript {
    KIND_CLASS(AudioData)
public:
    // Sets the size of both the setter table and the name array, and the last row that init reads.
    // A new role needs this raised together with a setter in RES_FUNC, since an entry left out
    // would be a null member pointer.
    static constexpr int kRoleCount = 18;
    using Setter = void (AudioData::*)(std::string);
    // The setters in row order: entry n - 1 takes row n's name.
    static const std::array<Setter, kRoleCount> RES_FUNC;

    // Reads `res` of rows 1 to 18 of the client sound table.
    void init(const ConfigMgr& configMgr);

    // Each getter reads the slot that the setter of the same role writes. The index is the table
    // row minus 1, so row 1 lands in _res[0] and row 18 in _res[17]. The references stay valid as
    // long as this object, but their text changes when the setter runs again.
    const std::string& getPortalSoundRes() const { return _res[0]; }
    const std::string& getToolSoundRes() const { return _res[1]; }
    const std::string& getWinSoundRes() const { return _res[2]; }
    const std::string& getLoseSoundRes() const { return _res[3]; }
    const std::string& getBossBornSoundRes() const { return _res[4]; }
    const std::string& getActiveSkillSoundRes() const { return _res[5]; }
    const std::string& getPassiveSkillSoundRes() const { return _res[6]; }
    const std::string& getBtSoundRes() const { return _res[7]; }
    const std::string& getBuySoundRes() const { return _res[8]; }
    const std::string& getComposeSoundRes() const { return _res[9]; }
    const std::string& getTransPlayCloseSoundRes() const { return _res[10]; }
    const std::string& getTransPlayOpenSoundRes() const { return _res[11]; }
    const std::string& getOpenBoxSoundRes() const { return _res[12]; }
    const std::string& getUpLvSoundRes() const { return _res[13]; }
    const std::string& getHallBgmRes() const { return _res[14]; }
    const std::string& getLoginBgmRes() const { return _res[15]; }
    const std::string& getRewardSound() const { return _res[16]; }
    const std::string& getSettlementOpenBoxSound() const { return _res[17]; }

    // The setters take the name by value and move it into the slot. They share one signature so
    // that RES_FUNC can hold pointers to them all.
    void setPortalSoundRes(std::string name) { _res[0] = std::move(name); }
    void setToolSoundRes(std::string name) { _res[1] = std::move(name); }
    void setWinSoundRes(std::string name) { _res[2] = std::move(name); }
    void setLoseSoundRes(std::string name) { _res[3] = std::move(name); }
    void setBossBornSoundRes(std::string name) { _res[4] = std::move(name); }
    void setActiveSkillSoundRes(std::string name) { _res[5] = std::move(name); }
    void setPassiveSkillSoundRes(std::string name) { _res[6] = std::move(name); }
    void setBtSoundRes(std::string name) { _res[7] = std::move(name); }
    void setBuySoundRes(std::string name) { _res[8] = std::move(name); }
    void setComposeSoundRes(std::string name) { _res[9] = std::move(name); }
    void setTransPlayCloseSoundRes(std::string name) { _res[10] = std::move(name); }
    void setTransPlayOpenSoundRes(std::string name) { _res[11] = std::move(name); }
    void setOpenBoxSoundRes(std::string name) { _res[12] = std::move(name); }
    void setUpLvSoundRes(std::string name) { _res[13] = std::move(name); }
    void setHallBgmRes(std::string name) { _res[14] = std::move(name); }
    void setLoginBgmRes(std::string name) { _res[15] = std::move(name); }
    void setRewardSound(std::string name) { _res[16] = std::move(name); }
    void setSettlementOpenBoxSound(std::string name) { _res[17] = std::move(name); }

private:
    // Indexed by row minus 1; the order must match RES_FUNC.
    std::array<std::string, kRoleCount> _res;
};
