/*
 * Joins the script, skill-owner, pool, effect, damage and component interfaces in one object and
 * answers nearly all of them with fixed defaults. Work happens only in the three frame phases,
 * which go to the bound view node. The row is given once at construction, while the owner can be
 * set at any time.
 */
#pragma once

#include "app/GameManager/Component/IComponentOwner.h"
#include "app/GameManager/Effect/IEffect.h"
#include "app/GameManager/IDamage.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Pool/IPoolNode.h"
#include "app/GameManager/SkillMgr/IPassiveSkillOwner.h"
#include "app/GameManager/Summon/SummonData.h"

#include <cstdint>

class SummonObjNode;

// A pooled summoned object: its row, its view and its owner. It has no behaviour of its own
// yet: the actor and skill-owner operations are accepted and ignored.
class SummonObj : public IScript,
                  public IPassiveSkillOwner,
                  public IPoolNode,
                  public IEffect,
                  public IDamage,
                  public IComponentOwner {
    KIND_CLASS(SummonObj)
public:
    explicit SummonObj(SummonData data);
    ~SummonObj() override;

    const SummonData& getData() const { return _data; }
    // The owner is borrowed: the defaulted destructor does not delete it.
    void setOwner(IScript* owner) { _owner = owner; }
    IScript* getOwner() const { return _owner; }
    // Casts the bound node on each call. Null when no node is bound or it is of another type, so
    // callers test the result.
    SummonObjNode* getSummonNode() const;

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    // An empty optional differs from a property whose value is zero. The return type of subProp
    // has no room for that, so it answers 0.
    std::optional<double> addProp(std::string_view, double) override { return std::nullopt; }
    double subProp(std::string_view, double) override { return 0; }
    std::optional<double> getProp(std::string_view) const override { return std::nullopt; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    bool isMonstor() const override { return false; }
    void recycleBuff(std::int64_t) override {}
    void addBuffEffect(int, bool) override {}
    void removeBuffEffect(int) override {}
    void banAction() override {}
    void resumeAction() override {}
    void setInvisible(bool) override {}
    void setInvincible(bool) override {}
    // Both isIdle and isMove are false, so neither can be read as the opposite of the other.
    bool isIdle() const override { return false; }
    bool isMove() const override { return false; }
    void addDeadObserver(std::int64_t, IVisitor*) override {}
    void removeDeadObserver(std::int64_t) override {}
    void addDamgeObserver(std::int64_t, IVisitor*) override {}
    void removeDamgeObserver(std::int64_t) override {}

    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*,
                           int) override
    {
    }
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*,
                            int) override
    {
    }
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*,
                           int) override
    {
    }
    void onComponentTrigger(int, const nlohmann::json&) override {}
    // None of these hooks touches the row or the view, so a reused object still shows the row it
    // was built with.
    void reset() override {}
    void exit() override {}
    void reuse() override {}
    void unuse() override {}
    void onClear() override {}

private:
    SummonData _data;
    // Null until setOwner is called.
    IScript* _owner = nullptr;
};
