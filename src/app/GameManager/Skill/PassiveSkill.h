#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Skill/PassiveSkillData.h"
#include "app/GameManager/SkillMgr/IPassiveSkill.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BattleContext;
class IPassiveSkillOwner;

// The base of every buff: the row, the timing by the sign of the base duration (> 0 timed,
// 0 instant, < 0 lasting), re-picks by `over_pick` (1 refresh, 2 stack up to `add_limit`
// further picks), the hero's icon events and the keep and cast effects. A type fills in the
// on* hooks.
//
// Time given beside the base duration: the extra seconds of the first add stay for the whole
// life of the buff; a duration fix given at a re-pick counts for that re-pick only. The
// timed icon's share is the remaining time over the time the last perform or re-pick gave.
class PassiveSkill : public IScript, public IPassiveSkill {
    KIND_CLASS(PassiveSkill)
public:
    PassiveSkill(BattleContext& ctx, PassiveSkillData data);
    ~PassiveSkill() override;

    int getID() const override { return static_cast<int>(_data.getID()); }
    std::int64_t getSkillObjID() const override { return getObjID(); }
    std::int64_t getSkillID() const { return _data.getID(); }
    bool isTimed() const override { return _duration > 0; }
    bool isInstant() const { return _duration == 0; }
    bool isLasting() const { return _duration < 0; }
    double getDuration() const override { return _duration; }
    double getDurationType() const { return _duration; }

    void addTime(double seconds) override;
    void setData(const EventArgs& data) override { onRcvData(data); }
    void setNeedAni(bool needAni, std::optional<engine::Vec2> startPos) override;
    void setOwner(IPassiveSkillOwner* owner) override;
    IPassiveSkillOwner* getOwner() const { return _owner; }

    void perform();
    void updatePerform(double dt);
    void endPerform() override;
    bool updateLv() override;
    void reset() override;
    void recycle();

    void onUpdate(double dt) override;

    int getPickTimes() const override { return _pickTimes; }
    std::string getIcon() const override { return _data.getSkillIcon(); }
    const PassiveSkillData& getSkillData() const { return _data; }
    std::string getSoundRes() const { return _data.getTrigSound(); }
    double getRemainTime() const { return _remainTime; }
    double getAddTime() const { return _addTime; }
    bool hasEnded() const { return _ended; }

protected:
    virtual void onRecycle() {}
    virtual void onRcvData(const EventArgs& data) {}
    virtual void onPerform() {}
    // A taken stacking pick.
    virtual void addLvParamList() {}
    virtual void onReset() {}
    virtual void onEndPerform() {}
    // Answers whether the cast effect is left out this update; the base plays it once after a
    // perform or a re-pick.
    virtual bool onUpdatePerform(double dt);

    // The parameter at a 1-based position; 0 when the row has none there.
    std::int64_t param(std::size_t position) const;
    std::size_t paramCount() const { return _paramList.size(); }
    // A property of the owner, 0 when it keeps none.
    double baseProp(const char* key) const;
    double curProp(const char* key) const;
    // A chance in ten-thousandths: a draw of 1..10000 up to the chance succeeds.
    bool chance(std::int64_t tenThousandths);
    bool ownerIsHero() const;

    BattleContext& _ctx;
    PassiveSkillData _data;
    std::vector<std::int64_t> _paramList;
    double _duration = 0;
    int _pickTimes = 1;
    double _remainTime = 0;
    double _periodTime = 0;
    double _addTime = 0;
    double _repickTime = 0;
    int _castCount = 0;
    IPassiveSkillOwner* _owner = nullptr;
    bool _needAni = false;
    std::optional<engine::Vec2> _aniStartPos;
    bool _ended = false;
    bool _recycled = false;
};
