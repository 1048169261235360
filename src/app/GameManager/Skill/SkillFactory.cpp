/*
 * Turns a row id into a finished skill in three steps: read the row, find the class for its type,
 * let that class's maker build the object. Either of the first two steps can fail, which ends in a
 * logged error and nullptr. The caller owns what is made; nothing is listed or kept here.
 */
#include "app/GameManager/Skill/SkillFactory.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Skill/ActiveSkill.h"
#include "app/GameManager/Skill/PassiveSkill.h"
#include "engine/base/Log.h"

std::unique_ptr<ActiveSkill> SkillFactory::createActiveSkillByID(std::int64_t rowID,
                                                                 std::optional<std::string> ani) const
{
    std::optional<ActiveSkillData> data = ActiveSkillData::read(_ctx.getConfigMgr(), rowID);
    if (!data) {
        engine::logError("SkillFactory: skill_active has no row %lld", static_cast<long long>(rowID));
        return nullptr;
    }
    // Looked up while data is still whole; the error below also reads the row's id and name, so
    // data may only be moved away after this check.
    const SkillConfig::ActiveClass* cls = _conf.activeClass(data->getSkillType());
    if (cls == nullptr) {
        engine::logError("SkillFactory: active skill %lld (%s) is of type %lld, which no skill kind plays",
                         static_cast<long long>(data->getID()), data->getStrName().c_str(),
                         static_cast<long long>(data->getSkillType()));
        return nullptr;
    }
    // The maker gets the context by reference, so the battle context has to outlive any skill that
    // holds on to it.
    return cls->make(_ctx, std::move(*data), std::move(ani));
}

std::unique_ptr<PassiveSkill> SkillFactory::createPassiveSkillByID(std::int64_t rowID) const
{
    std::optional<PassiveSkillData> data = PassiveSkillData::read(_ctx.getConfigMgr(), rowID);
    if (!data) {
        engine::logError("SkillFactory: skill_passive has no row %lld", static_cast<long long>(rowID));
        return nullptr;
    }
    const SkillConfig::PassiveClass* cls = _conf.passiveClass(data->getType());
    if (cls == nullptr) {
        engine::logError("SkillFactory: passive skill %lld (%s) is of type %lld, which no skill kind plays",
                         static_cast<long long>(data->getID()), data->getName().c_str(),
                         static_cast<long long>(data->getType()));
        return nullptr;
    }
    return cls->make(_ctx, std::move(*data));
}

void SkillFactory::recycleActiveSkill(KindObject* object) const
{
    // dynamic_cast gives null both for a null object and for one of another class, so either is
    // ignored. Recycling does not delete the object here; its owner still does that.
    if (auto* skill = dynamic_cast<ActiveSkill*>(object)) {
        skill->recycle();
    }
}

void SkillFactory::recyclePassiveSkill(KindObject* object) const
{
    if (auto* skill = dynamic_cast<PassiveSkill*>(object)) {
        skill->recycle();
    }
}
