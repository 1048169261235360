#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

class EventMgr;
class SceneMgr;
class StageModel;

// Stand-in for the chapter unit's message side: the stage info into the model, and the
// init-complete message, which leads into the lobby unless the lobby is shown or a battle
// resumes.
class StageProxy : public PlazaFeatureProxy {
    KIND_CLASS(StageProxy)
public:
    StageProxy(SocketProxy& socket, ProtoMsgUtil& proto, SceneMgr& sceneMgr, EventMgr& eventMgr, StageModel& model);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    void onInitComplete(std::int64_t reason);

    SceneMgr& _sceneMgr;
    EventMgr& _eventMgr;
    StageModel& _model;
};
