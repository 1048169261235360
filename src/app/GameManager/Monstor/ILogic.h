#pragma once

#include "app/GameManager/Monstor/MonstorAIData.h"
#include "app/GameManager/Monstor/MonstorData.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IActiveSkill;
class IActor;

namespace engine {
class Random;
}

// What a monster's AI reads of its monster.
class ILogicMonstor {
public:
    virtual ~ILogicMonstor() = default;
    virtual int getCurState() const = 0;
    // Line of sight to the target; also refreshes the path follower's inputs.
    virtual bool checkFindRole() = 0;
    virtual std::optional<engine::Vec2> getMonstorWorldPosition() = 0;
    virtual IActiveSkill* getActSkill(std::int64_t skillId) = 0;
};

// Base of the monster AI kinds: the AI row's values, the monster's act list, the target and
// the monster. A decision (nextAct) is one act; kinds 1 to 3 walk the action sequence over
// successive decisions, each slot blocked by its delay after its act was taken.
class ILogic {
public:
    enum STATE : int {
        S_NONE = 0,
        IDLE = 1,
        ATTACK = 2,
        WALK = 3,
        DEAD = 4,
        UNLEASH_SKILL = 5,
        BORN = 6,
        BANACT = 7,
        BANANIMATION = 8,
        UNBANANIMATION = 9,
        PRE_UNLEASH_SKILL = 10,
    };
    enum ACT : int {
        NONE = 0,
        CHASE = 1,
        ALERT = 2,
        SKILL = 3,
        BULLET = 4,
    };

    // CHASE; ALERT (keep range, distance); SKILL or BULLET (id, action name); NONE.
    struct Decision {
        Decision(ACT a = NONE, std::int64_t actId = 0, std::string action = {}, double keep = 0, double dist = 0)
            : act(a), id(actId), actionName(std::move(action)), keepRange(keep), distance(dist)
        {
        }
        ACT act = NONE;
        std::int64_t id = 0;
        std::string actionName;
        double keepRange = 0;
        double distance = 0;
        bool operator==(const Decision&) const = default;
    };

    ILogic();
    virtual ~ILogic();
    ILogic(const ILogic&) = delete;
    ILogic& operator=(const ILogic&) = delete;

    virtual const char* getLogicName() const { return "ILogic"; }

    void setAIData(std::shared_ptr<const MonstorAIData> data);
    const std::shared_ptr<const MonstorAIData>& getAIData() const { return _aiData; }
    std::int64_t getID() const { return _id; }
    int getType() const { return _type; }
    double getAlert_range() const { return _alertRange; }
    double getKeep_range() const { return _keepRange; }
    const std::vector<MonstorAIData::Slot>& getAction_logic() const { return _actionLogic; }
    // Seconds, in slot order.
    const std::vector<double>& getAction_delay_list() const { return _actionDelay; }

    void setActList(std::optional<std::vector<MonstorData::Act>> acts) { _actList = std::move(acts); }
    const std::optional<std::vector<MonstorData::Act>>& getActList() const { return _actList; }
    void setTarget(IActor* target);
    // The target while it lives, else nullptr.
    IActor* getTarget() const;
    void setMonstor(ILogicMonstor* monstor) { _monstor = monstor; }
    ILogicMonstor* getMonstor() const { return _monstor; }
    // Group draws come from here; without one the first number of a group is taken.
    void setRandom(engine::Random* random) { _random = random; }

    virtual std::optional<Decision> nextAct();
    virtual void onUpdate(double dt);
    virtual void reset();

    int getActStackTop() const { return _actStackTop; }
    bool isSlotDelayed(int slot) const { return _doingDelayTime.count(slot) != 0; }

protected:
    // The monster's and the target's positions, when both exist.
    std::optional<double> targetDistance();
    // One pass step: the first act in range from the scan position on, or nothing at the
    // pass end.
    std::optional<Decision> scan(double distance);
    void startPass();
    bool logNoMonstor() const;

    std::shared_ptr<const MonstorAIData> _aiData;
    std::int64_t _id = 0;
    int _type = 0;
    double _alertRange = 0;
    double _keepRange = 0;
    std::vector<MonstorAIData::Slot> _actionLogic;
    std::vector<double> _actionDelay;
    std::optional<std::vector<MonstorData::Act>> _actList;
    std::weak_ptr<IActor*> _target;
    ILogicMonstor* _monstor = nullptr;
    engine::Random* _random = nullptr;

    int _actStackTop = -1;
    int _actStackEnd = -1;
    std::map<int, double> _doingDelayTime;
};

// Kind 0: always chase.
class Logic1 : public ILogic {
public:
    const char* getLogicName() const override { return "Logic1"; }
    std::optional<Decision> nextAct() override;
    void onUpdate(double) override {}
};

// Kind 1: chase, taking acts from the action sequence when in range.
class Logic2 : public ILogic {
public:
    const char* getLogicName() const override { return "Logic2"; }
    std::optional<Decision> nextAct() override;
};

// Kind 2: as kind 1, holding position nearer than the keep range; no decision while
// attacking or preparing a skill.
class Logic3 : public ILogic {
public:
    const char* getLogicName() const override { return "Logic3"; }
    std::optional<Decision> nextAct() override;
};

// Kind 3: behaves as kind 2.
class Logic4 : public Logic3 {
public:
    const char* getLogicName() const override { return "Logic4"; }
};
