/*
 * Holds the settings of one buff as plain values, apart from the state that changes while it runs.
 * read fills an object through the setters, and PassiveSkill then keeps its own copy, from which
 * it takes the parameters, duration, effects and re-pick rule. Changing a value here later does
 * not reach a duration or parameter list that a buff has already copied out.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;

// One row of `skill_passive`, read once when the buff is made. A positive duration is in
// milliseconds and kept in seconds; 0 (instant) and negative (lasting) values stay as they are.
class PassiveSkillData {
public:
    // Empty when the table gives no id for rowID.
    static std::optional<PassiveSkillData> read(const ConfigMgr& config, std::int64_t rowID);

    std::int64_t getID() const { return _id; }
    const std::string& getName() const { return _name; }
    // PassiveSkill plays this effect in passing, and the one of getKeepEffectID until the buff is
    // recycled; an id of 0 or less means none.
    std::int64_t getEffectID() const { return _effectCast; }
    std::int64_t getKeepEffectID() const { return _effectBuff; }
    std::int64_t getSpecialFlag() const { return _specialFlag; }
    // The text and list getters return references into this object, so they must not outlive it.
    const std::string& getSkillIcon() const { return _icon; }
    const std::string& getDropSkillIcon() const { return _resDrop; }
    const std::string& getStrDesc() const { return _description; }
    const std::string& getTrigSound() const { return _soundPassive; }
    const std::string& getPickUpSound() const { return _soundPickup; }
    std::int64_t getType() const { return _type; }
    const std::vector<std::int64_t>& getParamList() const { return _argument; }
    double getDuration() const { return _duration; }
    std::int64_t getOverPick() const { return _overPick; }
    std::int64_t getAddLimit() const { return _addLimit; }

    void setID(std::int64_t v) { _id = v; }
    void setName(std::string v) { _name = std::move(v); }
    void setEffectID(std::int64_t v) { _effectCast = v; }
    void setKeepEffectID(std::int64_t v) { _effectBuff = v; }
    void setSpecialFlag(std::int64_t v) { _specialFlag = v; }
    void setSkillIcon(std::string v) { _icon = std::move(v); }
    void setDropSkillIcon(std::string v) { _resDrop = std::move(v); }
    void setStrDesc(std::string v) { _description = std::move(v); }
    void setTrigSound(std::string v) { _soundPassive = std::move(v); }
    void setPickUpSound(std::string v) { _soundPickup = std::move(v); }
    void setType(std::int64_t v) { _type = v; }
    // Order matters: PassiveSkill::param reads the list by position, counted from 1.
    void setParamList(std::vector<std::int64_t> v) { _argument = std::move(v); }
    // Seconds for a timed buff; 0 or negative as the row has it.
    void setDuration(double v) { _duration = v; }
    void setOverPick(std::int64_t v) { _overPick = v; }
    void setAddLimit(std::int64_t v) { _addLimit = v; }

private:
    std::int64_t _id = 0;
    std::string _name;
    std::int64_t _effectCast = 0;
    std::int64_t _effectBuff = 0;
    std::int64_t _specialFlag = 0;
    std::string _icon;
    std::string _resDrop;
    std::string _description;
    std::string _soundPassive;
    std::string _soundPickup;
    std::int64_t _type = 0;
    std::vector<std::int64_t> _argument;
    // The default of 0 makes a buff instant.
    double _duration = 0;
    // PassiveSkill takes a re-pick for 1 or 2 only, so the default of 0 refuses it.
    std::int64_t _overPick = 0;
    std::int64_t _addLimit = 0;
};
