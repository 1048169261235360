/*
 * Routes the chapter messages: stage info and the wave and star lists go into the model, the end
 * of initialisation decides which scene follows, and a chest reply goes to the reward model and
 * the event bus. Models are filled before their event fires, so listeners can read them at once.
 * The manager at the end registers the entry pop-up and owns the model and the proxy.
 */
#include "app/PlazaManager/StageMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "app/PlazaManager/RewardTipModel.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/SceneMgr.h"
#include "engine/base/Log.h"

KIND_DEFINE(StageProxy, PlazaFeatureProxy)
KIND_DEFINE(StageMgr, IScript)

namespace {
using R = PlazaRecord;
} // namespace

StageProxy::StageProxy(SocketProxy& socket, ProtoMsgUtil& proto, SceneMgr& sceneMgr, EventMgr& eventMgr,
                       StageModel& model, Links links)
    : PlazaFeatureProxy(socket, proto), _sceneMgr(sceneMgr), _eventMgr(eventMgr), _model(model),
      _links(std::move(links))
{
    setUp({"GS_StageConfig", "GS_NOR_S2C_INIT_COMPALTE", "GS_StageWaveConfig", "GS_StageStarConfig",
           "GS_NOR_S2C_STAGE_INFO", "GS_PLAZA_C2S_REQ_OPEN_CHEST", "GS_PLAZA_C2S_ACK_OPEN_CHEST",
           "GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO", "GS_PLAZA_C2S_NOR_TEACH_COMPLATE"},
          {"StageItem", "StageWaveItem", "RewardKill", "StageStarItem", "sChestItem"});
}

bool StageProxy::ReqGotoPlaza() { return send("GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO"); }

// The chest's outcome is handled in onChest when the reply arrives; nothing is marked as opened
// here.
void StageProxy::openBox(std::int64_t stageId, std::int64_t chestIndex)
{
    send("GS_PLAZA_C2S_REQ_OPEN_CHEST", {{"nmainstageid", stageId}, {"nchestindex", chestIndex}});
}

void StageProxy::sendGuideComplete(std::int64_t guideKind)
{
    send("GS_PLAZA_C2S_NOR_TEACH_COMPLATE", {{"btteachtype", guideKind}});
}

void StageProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_STAGE) {
        return;
    }
    using namespace GS_PLAZA_STAGE_MSG;
    switch (sub) {
    case PLAZA_STAGE_NOR_S2C_STAGE_INFO:
        _model.genScenStageData(data);
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::STAGER_EVENT::GETSTAGE_REWARD);
        break;
    case PLAZA_STAGE_NOR_S2C_INIT_COMPALTE:
        onInitComplete(R::wholeOr(data, "btreson"));
        break;
    case PLAZA_C2S_ACK_OPEN_CHEST:
        onChest(data);
        break;
    case PLAZA_GET_STAGEWAVE_CONFIG:
        // The key is tested first because reading a missing key from a const JSON object is
        // undefined; without it the model gets an empty list and writes nothing.
        _model.genStageWaveConfig(data.contains("configlist") ? data["configlist"] : nlohmann::json::array());
        break;
    case PLAZA_GET_STAGESTAR_CONFIG:
        _model.genStageStarConfig(data.contains("configlist") ? data["configlist"] : nlohmann::json::array());
        break;
    default:
        // The stage configuration's chapter records are not applied.
        break;
    }
}

void StageProxy::onInitComplete(std::int64_t reason)
{
    engine::logInfo("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE %lld", static_cast<long long>(reason));
    // Reason 1 during a battle keeps the game scene, even when no resume link is set. With any
    // other reason a battle falls through to the lobby switch below.
    if (_sceneMgr.isInGameScene() && reason == 1) {
        if (_links.resumeBattle) {
            _links.resumeBattle();
        }
        return;
    }
    // The end of a repeated login while the lobby is shown.
    if (_sceneMgr.isInPlazaScene()) {
        return;
    }
    _sceneMgr.gotoPlazaScene();
    _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
}

void StageProxy::onChest(const nlohmann::json& data)
{
    // A reply without a result field reads as -1 and so counts as a failure.
    if (R::wholeOr(data, "nres", -1) != 0) {
        return;
    }
    // The link is asked at each reply, and both an empty link and a null model are accepted. The
    // event below still goes out then, carrying the raw reply.
    if (RewardTipModel* tips = _links.rewardTips ? _links.rewardTips() : nullptr) {
        tips->genBoxReward(data);
    }
    _eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::REWARD, EventArgs{EventValue(data)});
}

StageMgr::StageMgr(const PlazaServices& services, StageProxy::Links links)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_START_GAME);
    // The proxy stores a reference to the model, so the model must exist first; as members are
    // destroyed in reverse order, the proxy also goes first.
    _model = std::make_unique<StageModel>(services.configMgr);
    _proxy = std::make_unique<StageProxy>(services.socket, services.proto, services.sceneMgr, services.eventMgr,
                                          *_model, std::move(links));
}
