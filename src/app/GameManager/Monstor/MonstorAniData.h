#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ConfigMgr;

// One row of unit_monster_animation: the monster view's resource, animation names, collider
// and bone names, born effect and up to six actions.
class MonstorAniData {
public:
    struct Action {
        std::string animation;
        std::string bulletEvent;
        std::string damageEvent;
        std::string effectEvent;
        std::string sound; // trimmed; empty: none
    };

    // The row's values; nullptr when the row does not exist (the store logs it).
    static std::shared_ptr<MonstorAniData> build(const ConfigMgr& config, std::int64_t id);

    std::int64_t getID() const { return _id; }
    int getResType() const { return _resType; }
    const std::string& getResId() const { return _resId; }
    const std::string& getStrIdleAni() const { return _idle; }
    const std::string& getStrWalkAni() const { return _walk; }
    const std::string& getStrDeadAni() const { return _dead; }
    const std::string& getStrBodyColider() const { return _bodyColider; }
    const std::string& getStrFootColider() const { return _footColider; }
    const std::string& getStrAttckColider() const { return _attackColider; }
    const std::string& getStrCrashColider() const { return _crashColider; }
    const std::string& getEffectBone() const { return _effectBone; }
    const std::string& getLifeBarBone() const { return _lifeBarBone; }
    const std::string& getBloodBone() const { return _bloodBone; }
    std::optional<std::int64_t> getBornEffectID() const { return _bornEffect; }
    // Action n, 1 to 6 (getAct1Ani .. getAct6Ani and their events); nullptr outside.
    const Action* getAction(int n) const;
    static const std::string& getChangeboxEvent();

    // For tests and tools: a record built by hand.
    void setResType(int type) { _resType = type; }
    void setResId(std::string id) { _resId = std::move(id); }
    void setCommon(std::string idle, std::string walk, std::string dead);
    void setAction(int n, Action action);
    void setBornEffectID(std::optional<std::int64_t> id) { _bornEffect = id; }

private:
    std::int64_t _id = 0;
    int _resType = 1;
    std::string _resId;
    std::string _idle;
    std::string _walk;
    std::string _dead;
    std::string _bodyColider;
    std::string _footColider;
    std::string _attackColider;
    std::string _crashColider;
    std::string _effectBone;
    std::string _lifeBarBone;
    std::string _bloodBone;
    std::optional<std::int64_t> _bornEffect;
    std::array<std::optional<Action>, 6> _actions;
};
