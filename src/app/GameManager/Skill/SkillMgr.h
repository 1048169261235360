#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/Skill/ISkillNode.h"
#include "app/GameManager/Skill/SkillConfig.h"
#include "app/GameManager/Skill/SkillFactory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ActiveSkill;
class BattleContext;
class IScript;
class PassiveSkill;
class SkillWorld;

// The battle's one maker and register of skills. Actors ask for a skill with the ADDSKILL
// events and get it back as the answer; the manager keeps it under its object id, drives it
// through the three frame phases (active skills first) and lets it go when it is recycled:
// by DELSKILL, by its owner, or by the manager's exit. A skill that goes is freed at the start
// of the next frame, so a skill may end itself inside its own hook.
class SkillMgr : public IGameMgr {
    KIND_CLASS(SkillMgr)
public:
    explicit SkillMgr(BattleContext& ctx);
    ~SkillMgr() override;

    // Made, not listed.
    std::unique_ptr<ActiveSkill> getActiveSkillByID(std::int64_t rowID, std::optional<std::string> ani) const;
    std::unique_ptr<PassiveSkill> getPassiveSkillByID(std::int64_t rowID) const;
    // Made and listed; nullptr when the row makes none.
    ActiveSkill* addActiveSkill(std::int64_t rowID, std::optional<std::string> ani);
    PassiveSkill* addPassiveSkill(std::int64_t rowID);

    void recycleActiveSkillByObjID(std::int64_t objID);
    void recyclePassiveSkillByObjID(std::int64_t objID);
    // A listed skill has been recycled (by anyone): it leaves the lists now.
    void forgetRecycled(std::int64_t objID);

    ActiveSkill* getActiveSkill(std::int64_t objID) const;
    PassiveSkill* getPassiveSkill(std::int64_t objID) const;
    std::size_t getActiveNum() const { return _skillList.active.size(); }
    std::vector<ActiveSkill*> getActiveSkills() const;
    std::vector<PassiveSkill*> getPassiveSkills() const;
    std::size_t getPassiveNum() const { return _skillList.passive.size(); }

    void exit() override;
    void reset() override;
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    const SkillConfig& getConfig() const { return _conf; }
    // The preview nodes of the skills made from now on; none keeps skills without previews.
    void setNodeMaker(SkillNodeMaker maker) { _nodeMaker = std::move(maker); }
    const SkillNodeMaker& getNodeMaker() const { return _nodeMaker; }
    // The monsters and the hero the area skills reach; borrowed, may be null.
    void setWorld(SkillWorld* world) { _world = world; }
    SkillWorld* getWorld() const { return _world; }

private:
    void registerEvents();
    void recycleAll();
    template <typename Phase>
    void eachSkill(Phase phase);
    void freeGone();

    BattleContext& _ctx;
    SkillConfig _conf;
    SkillFactory _skillFactory;
    struct {
        std::map<std::int64_t, std::unique_ptr<ActiveSkill>> active;
        std::map<std::int64_t, std::unique_ptr<PassiveSkill>> passive;
    } _skillList;
    std::vector<std::unique_ptr<IScript>> _gone;
    SkillNodeMaker _nodeMaker;
    SkillWorld* _world = nullptr;
};
