#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

#include <cstdint>
#include <functional>

class EventMgr;
class RewardTipModel;
class SceneMgr;
class StageModel;

// The chapter unit's message side: stage info and the stage tables into the model, the chest
// reply into the reward tips, init-complete into the lobby (or the battle's resumption), and
// the requests to leave a battle, open a chest and report a finished lobby guide.
class StageProxy : public PlazaFeatureProxy {
    KIND_CLASS(StageProxy)
public:
    struct Links {
        // The reward-tip model (made after this unit), or nullptr.
        std::function<RewardTipModel*()> rewardTips;
        // The battle's message proxy sends its reconnect data, then its pending request.
        std::function<void()> resumeBattle;
    };

    StageProxy(SocketProxy& socket, ProtoMsgUtil& proto, SceneMgr& sceneMgr, EventMgr& eventMgr, StageModel& model,
               Links links);

    // False when the request did not go out (no connection).
    bool ReqGotoPlaza();
    // Chest index counted from 0 (the sub-stage number minus 1).
    void openBox(std::int64_t stageId, std::int64_t chestIndex);
    // 1 the equipment guide is done, 2 the chest guide.
    void sendGuideComplete(std::int64_t guideKind);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    void onInitComplete(std::int64_t reason);
    void onChest(const nlohmann::json& data);

    SceneMgr& _sceneMgr;
    EventMgr& _eventMgr;
    StageModel& _model;
    Links _links;
};
