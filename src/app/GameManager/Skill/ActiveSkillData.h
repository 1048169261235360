/*
 * Holds the values of one active skill as a plain record of getters and setters. read() fills it,
 * and ActiveSkill then keeps its own copy and takes its working fields from it. The setters check
 * nothing, so a caller gets back exactly what was stored.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;

// One row of `skill_active`, read once when the skill is made. The cooldown column is in
// milliseconds and kept in seconds.
class ActiveSkillData {
public:
    // The row of that id; nothing when the table lacks it.
    static std::optional<ActiveSkillData> read(const ConfigMgr& config, std::int64_t rowID);

    std::int64_t getID() const { return _id; }
    // The text and list getters return references into this object, so they must not outlive it,
    // and a later set changes what they show.
    const std::string& getStrName() const { return _name; }
    const std::string& getStrDes() const { return _description; }
    // ActiveSkill::perform() adds a cast effect just for ids above 0, so the default of 0 means no
    // effect.
    std::int64_t getEffectID() const { return _effectCast; }
    const std::string& getCastEffectBone() const { return _boneCast; }
    std::int64_t getHitedEffectID() const { return _effectHited; }
    std::int64_t getSpecialType() const { return _specialFlag; }
    const std::string& getStrIconRes() const { return _icon; }
    const std::string& getStrDropIconRes() const { return _resDrop; }
    const std::string& getStrWorkPreviewRes() const { return _areaPreview; }
    const std::string& getAction() const { return _action; }
    const std::string& getFireSkillSound() const { return _soundCast; }
    const std::string& getHitSound() const { return _soundHit; }
    std::int64_t getSkillType() const { return _type; }
    // Indexed from 0 here, while ActiveSkill::arg() counts from 1: arg(1) is element 0 of this
    // list.
    const std::vector<std::int64_t>& getParamList() const { return _argument; }
    const std::vector<std::int64_t>& getDamgeParamList() const { return _damage; }
    std::int64_t getTriggerDis() const { return _triggerRange; }
    double getCDTime() const { return _cd; }
    std::int64_t getDstLimit() const { return _workLimit; }

    void setID(std::int64_t v) { _id = v; }
    // Text and list setters take their value by copy and move it in, so a temporary is handed over
    // without a second copy.
    void setStrName(std::string v) { _name = std::move(v); }
    void setStrDes(std::string v) { _description = std::move(v); }
    void setEffectID(std::int64_t v) { _effectCast = v; }
    void setCastEffectBone(std::string v) { _boneCast = std::move(v); }
    void setHitedEffectID(std::int64_t v) { _effectHited = v; }
    void setSpecialType(std::int64_t v) { _specialFlag = v; }
    void setStrIconRes(std::string v) { _icon = std::move(v); }
    void setStrDropIconRes(std::string v) { _resDrop = std::move(v); }
    void setStrWorkPreviewRes(std::string v) { _areaPreview = std::move(v); }
    void setAction(std::string v) { _action = std::move(v); }
    void setFireSkillSound(std::string v) { _soundCast = std::move(v); }
    void setHitSound(std::string v) { _soundHit = std::move(v); }
    void setSkillType(std::int64_t v) { _type = v; }
    void setParamList(std::vector<std::int64_t> v) { _argument = std::move(v); }
    void setDamgeParamList(std::vector<std::int64_t> v) { _damage = std::move(v); }
    void setTriggerDis(std::int64_t v) { _triggerRange = v; }
    // Seconds.
    void setCDTime(double v) { _cd = v; }
    void setDstLimit(std::int64_t v) { _workLimit = v; }

private:
    std::int64_t _id = 0;
    std::string _name;
    std::string _description;
    std::int64_t _effectCast = 0;
    std::string _boneCast;
    std::int64_t _effectHited = 0;
    std::int64_t _specialFlag = 0;
    std::string _icon;
    std::string _resDrop;
    std::string _areaPreview;
    std::string _action;
    std::string _soundCast;
    std::string _soundHit;
    std::int64_t _type = 0;
    std::vector<std::int64_t> _argument;
    std::vector<std::int64_t> _damage;
    std::int64_t _triggerRange = 0;
    // In seconds. At 0, ActiveSkill sends no progress events, which also avoids a division by
    // zero, and the first update after a cast already meets the cooldown.
    double _cd = 0;
    std::int64_t _workLimit = 0;
};
