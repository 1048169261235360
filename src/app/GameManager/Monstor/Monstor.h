#pragma once

#include "app/EventMgr/EventValue.h"
#include "app/GameManager/Component/IComponentOwner.h"
#include "app/GameManager/IActor.h"
#include "app/GameManager/Monstor/ILogic.h"
#include "app/GameManager/Monstor/MonstorAction.h"
#include "app/GameManager/Monstor/MonstorData.h"
#include "app/GameManager/Monstor/MonstorServerData.h"
#include "app/GameManager/Monstor/PathLogic.h"
#include "app/GameManager/Pool/IPoolNode.h"
#include "engine/physics/PhysicsContact.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class IActiveSkill;
class MonstorNode;
class MonstorShareData;
class MonstorWorld;

// One monster on the field: a pooled actor built from its template clone, given its numbers
// by a spawn record, driven by a state machine whose acts come from its AI one decision at a
// time, chasing along its path follower against touched walls and monsters, firing bullets,
// casting skills, carrying buffs, dying with its drops and pointing at itself from off screen.
class Monstor final : public IActor, public IPoolNode, public IComponentOwner, public ILogicMonstor {
    KIND_CLASS(Monstor)
public:
    static constexpr float MONSTOR_TIP_BODER = 30.0F;
    static constexpr const char* kDeadLast = "deadLast";

    // data: the monster's own clone; logic: its AI object (may be null: no decisions).
    Monstor(MonstorWorld& world, std::shared_ptr<MonstorData> data, std::unique_ptr<ILogic> logic);
    ~Monstor() override;

    // Life cycle.
    void setServerData(const MonstorServerData& record);
    void born();
    void dead() override;
    void setTarget(IActor* hero);
    void resetCamera() {}
    std::optional<std::int64_t> getID() const { return _monstorID; }
    const std::shared_ptr<MonstorData>& getData() const { return _data; }
    const std::optional<MonstorServerData>& getServerData() const { return _serverData; }
    std::vector<DropEntry> getDropData() const;
    IActiveSkill* getActSkill(std::int64_t skillId) override;
    int getCurState() const override { return _state; }
    bool isBoss() const { return _isBoss; }
    bool isDead() const override { return _state == ILogic::DEAD; }
    ILogic* getLogic() const { return _logic.get(); }
    PathLogic& getPathLogic() { return _pathLogic; }
    MonstorNode* getView() const;

    // State entries.
    void walk();
    void attack(std::int64_t bulletId, const std::string& actionName);
    void unleashSkill(std::int64_t skillId, const std::string& actionName);
    void idle();
    void banAction() override;
    void resumeAction() override;
    void banAnimation() override;
    void resumeAnimation() override;
    bool isMove() const override { return _state == ILogic::WALK; }
    bool isIdle() const override { return _state == ILogic::IDLE; }
    bool isMonstor() const override { return true; }

    // Skill owner.
    void beginSkill(std::span<const double> mults) override;
    void endSkill() override;
    void playSkillAnimation(const std::string& name, int times) override;
    void moveByDir(engine::Vec2 dir, float dist) override;
    void moveByDirOnTime(engine::Vec2 dir, float dist, double seconds) override;
    // Unit direction and distance to the target; nothing without one.
    std::optional<std::pair<engine::Vec2, float>> getSkillDir() override;
    std::vector<IActor*> getEnemyByAttackRangeList() override;
    int getDmgFlag() const override { return _dmgFlag; }

    std::optional<double> getBaseProp(std::string_view key) const override;
    void setInvisible(bool invisible) override;
    void onComponentTrigger(int kind, const nlohmann::json& args = nullptr) override;

    // Contact damage for the hero touching the monster: (ready, tuple); ready starts the
    // cooldown of aspd seconds.
    std::pair<bool, DmgParam> checkCrashDmg() override;

    // Frames.
    void onPreUpdate(double dt) override {}
    void _askNextAct();
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    // Line of sight to the target (also feeds the path follower).
    bool checkFindRole() override;
    std::optional<engine::Vec2> getMonstorWorldPosition() override { return getCachedWorldPosition(); }
    std::optional<engine::Vec2> getCachedWorldPosition();

    std::optional<engine::Vec2> getFootWorldPos() override;
    std::optional<engine::Vec2> getBodyTargetWorldPos() override;
    std::optional<engine::Vec2> getSlotWolrdPos(const std::string& name) override;
    float getFootRadius() const override;

    // Contacts, as the battle scene hands them to the view.
    void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact* contact,
                        int sign) override;
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other,
                           const engine::PhysicsContact* contact, int sign) override;
    bool lastContactAnswer() const { return _lastContactAnswer; }
    std::size_t getContactNum() const;

    // Pool.
    void reuse() override;
    void unuse() override;
    void reset() override;
    void onClear() override {}
    void exit() override;

    // For tests and the HUD.
    ILogic::ACT getAct() const { return _tAct; }
    engine::Vec2 getMoveDir() const { return _moveDir; }
    const std::string& getCurActionName() const { return _curActionName; }
    bool isCrashReady() const { return _crashReady; }
    bool hasTipArrow() const { return !_tipArrow.isNil(); }
    const std::map<std::string, MonstorAction>& getActions() const { return _actions; }

    // The arrow's place on the screen edge and its rotation, for a monster off the camera
    // rectangle (centre c, half sizes hw and hh); nothing while it is on it.
    struct TipPlace {
        engine::Vec2 position;
        float rotation = 0;
    };
    static std::optional<TipPlace> tipPlace(engine::Vec2 position, engine::Vec2 centre, float hw, float hh);

protected:
    std::optional<HitResult> applyBlood(std::optional<STATE> state, double amount) override;
    void onPropChanged(std::string_view key, bool added) override;
    bool isUnflooredProp(std::string_view key) const override;
    void showEvade() override;
    void playBuffEffect(int effectId, int times, float rotation) override;
    void stopBuffEffect(int effectId) override {}

public:
    // A skill's effect, played once at the point (else at the bone, else at the monster):
    // a monster keeps no effects of its own.
    void addEffect(int effectId, int times, const std::string& bone, std::optional<engine::Vec2> position,
                   float rotation) override;

private:
    struct ContactRecord {
        engine::PhysicsContact contact;
        int sign = 1;
    };

    struct StateData {
        std::int64_t id = 0;
        std::string actionName;
    };

    void _changeState(int state) { _changeState(state, StateData{}); }
    void _changeState(int state, const StateData& data);
    void enterDead();
    void chaseStep(double dt);
    void skillStep(double dt);
    void setDir(engine::Vec2 dir);
    void onFrameEvent(const std::string& event, const std::string& animation, int value);
    void onAnimationEnd(const std::string& animation);
    void playAnimation(const std::string& name, int times);
    void fireCurrentBullet();
    void refreshHPBar();
    void updateTipArrow();
    void removeTipArrow();
    void clearContacts();
    bool touchesHeroShadow();
    IActiveSkill* currentSkill() const;
    void buildCurProp();
    void damageFromTemplate();

    MonstorWorld& _world;
    std::shared_ptr<MonstorData> _data;
    std::shared_ptr<const MonstorAniData> _aniData;
    bool _isBoss = false;
    std::optional<std::int64_t> _monstorID;
    std::optional<MonstorServerData> _serverData;
    std::shared_ptr<MonstorShareData> _shareData;

    std::map<std::string, MonstorAction> _actions;
    std::map<std::int64_t, std::weak_ptr<IActiveSkill*>> _actSkills;
    std::vector<MonstorData::Act> _bulletList;
    std::unique_ptr<ILogic> _logic;
    PathLogic _pathLogic;

    // Contact records by the other shape's id; the shapes are looked up again on use.
    std::map<std::uint64_t, ContactRecord> _heroShadows;
    std::map<std::uint64_t, std::weak_ptr<IActor*>> _heroHits;
    std::map<std::uint64_t, ContactRecord> _walls;
    std::map<std::uint64_t, ContactRecord> _monstors;
    bool _lastContactAnswer = false;

    int _state = ILogic::S_NONE;
    ILogic::ACT _tAct = ILogic::NONE;
    std::int64_t _tActId = 0;
    std::string _tActName;
    engine::Vec2 _moveDir;
    std::string _curActionName;
    std::optional<std::int64_t> _curBulletId;
    std::weak_ptr<IActiveSkill*> _curSkill;
    std::optional<double> _preTime;
    bool _prePerforming = false;
    int _dmgFlag = 0;
    bool _crashReady = true;
    double _crashTimer = 0;
    EventValue _tipArrow;
    std::optional<engine::Vec2> _worldPos;
    int _frameEventCount = -1;
};
