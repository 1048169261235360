#pragma once

#include "app/GameManager/IScript.h"
#include "app/GameManager/Skill/ActiveSkillData.h"
#include "app/GameManager/Skill/ISkillNode.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BattleContext;
class IActiveSkillOwner;

// The base of every active skill: the row, the four states that keep the performing part of a
// cast apart from its cooldown, tool counts and the use request, the preview node, the cast
// effect and the button events of the hero. A class fills in the on* hooks.
//
//   perform        any state -> DOING, wait 0 (the cooldown counts from the cast)
//   cooldown over  DOING -> READY2, WAIT -> READY1 (ENABLE)
//   disable        READY2 -> READY1, else WAIT (the class ends its performing part)
class ActiveSkill : public IScript, public IActiveSkill {
    KIND_CLASS(ActiveSkill)
public:
    // The button slot kinds; only a tool (3) behaves differently.
    enum SkillBtSlot : int { SLOT_SKILL = 1, SLOT_PICKED = 2, SLOT_TOOL = 3 };

    struct SoundInfo {
        std::string Firesound;
        std::string hitsound;
    };

    // `ani`: the cast animation of a monster's act; none takes the row's action.
    ActiveSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);
    ~ActiveSkill() override;

    int getID() const override { return static_cast<int>(_data.getID()); }
    std::int64_t getSkillObjID() const override { return getObjID(); }
    void setOwner(IActiveSkillOwner* owner) override;
    IActiveSkillOwner* getOwner() const { return _owner; }

    // Tools.
    void setTp(int slotKind) override { _tp = slotKind; }
    int getTp() const { return _tp; }
    void setToolNum(int count) override { _num = count; }
    int getToolNum() const override { return _num; }
    void setToolID(std::int64_t propID) override { _toolID = propID; }
    std::int64_t getToolID() const override { return _toolID.value_or(0); }
    bool isTool() const override { return _tp == SLOT_TOOL; }
    bool isGray() const override { return isTool() && _num == 0; }
    void useTool();

    // Preview: the node's preview, then the class's hook. Callers test canPreperform.
    void beginPrePerform(engine::Vec2 direction, double angle) override;
    void updatePreperform(engine::Vec2 direction, double angle) override;
    void endPrePerform() override;

    // A zero direction means none (the monster AI and the buttons may give none).
    void perform(engine::Vec2 direction, double angle) override;
    // The class's answer to the cast (the weapon switch answers whether it changed).
    bool getLastPerformResult() const { return _lastPerformResult; }
    bool canPerform() const override { return _state == READY1; }
    void enable() override;
    void doing();
    void disable() override;
    void reCalculateCDTime() override;
    void updatePerform(double dt);
    bool updateProgress(double dt);

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    void recycle() override;

    std::string getCastBone() const { return _castEffectBone.value_or(std::string()); }
    const SoundInfo& getSoundRes() const { return soundInfo; }
    std::int64_t getHittedEffect() const { return _hitedEffect; }
    const ActiveSkillData& getSkillData() const { return _data; }
    std::string getIcon() const override { return _data.getStrIconRes(); }
    std::string getStrAniRes() const override { return _strAni; }
    double getTriggerDis() const override { return static_cast<double>(_data.getTriggerDis()); }
    int getState() const override { return _state; }
    double getWaitTime() const { return _waitTime; }
    double getCDTime() const { return _cdTime; }
    ISkillNode* getSkillNode() const { return _node.get(); }

protected:
    virtual void onBeginPrePerform(engine::Vec2 direction, double angle) {}
    virtual void onUpdatePreperform(engine::Vec2 direction, double angle) {}
    virtual void onEndPrePerform() {}
    virtual bool onPerform(engine::Vec2 direction, double angle) { return false; }
    virtual void onUpdatePerform(double dt) {}
    virtual void onEnable() {}
    virtual void onDoing() {}
    virtual void onDisable() {}
    virtual bool onUpdateProgress(double dt) { return false; }
    virtual void onRecycle() {}

    // The class's preview node, made by the battle's node maker (none without views).
    void makeNode(const std::string& kind, float length);
    // The argument at a 1-based position; 0 when the row has none there.
    std::int64_t arg(std::size_t position) const;
    // True for an owner whose skills drive the hero's buttons.
    bool firesButtonEvents() const;

    BattleContext& _ctx;
    ActiveSkillData _data;
    std::string _previewRes;
    std::vector<std::int64_t> _argList;
    std::vector<std::int64_t> _dmgList;
    std::int64_t _workLimit = 0;
    double _cdTime = 0;
    std::int64_t _castEffect = 0;
    std::optional<std::string> _castEffectBone;
    std::int64_t _hitedEffect = 0;
    std::string _strAni;
    SoundInfo soundInfo;
    STATE _state = READY1;
    double _waitTime = 0;
    int _tp = SLOT_SKILL;
    int _num = -1;
    std::optional<std::int64_t> _toolID;
    IActiveSkillOwner* _owner = nullptr;
    engine::NodeRef<engine::Node> _ownerNode;
    std::unique_ptr<ISkillNode> _node;
    bool _lastPerformResult = false;
};
