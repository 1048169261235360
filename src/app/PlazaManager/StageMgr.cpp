#include "app/PlazaManager/StageMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/SceneMgr.h"
#include "engine/base/Log.h"

KIND_DEFINE(StageModel, IScript)
KIND_DEFINE(StageProxy, PlazaFeatureProxy)
KIND_DEFINE(StageMgr, IScript)

namespace {
using R = PlazaRecord;
// The stage info's fixed arrays of chapters.
constexpr std::int64_t kMaxStages = 32;
} // namespace

void StageModel::genScenStageData(const nlohmann::json& record)
{
    setGuideFlags(static_cast<int>(R::wholeOr(record, "btnewuserstate", 1)),
                  static_cast<int>(R::wholeOr(record, "btequipteachstate", 1)),
                  static_cast<int>(R::wholeOr(record, "btchestteachstate", 1)));
    _openStageIndex = R::wholeOr(record, "nopenstageindex");
    _stageItems.clear();
    const nlohmann::json empty = nlohmann::json::array();
    const auto listAt = [&](const char* key) -> const nlohmann::json& {
        const auto it = record.find(key);
        return it != record.end() && it->is_array() ? *it : empty;
    };
    const nlohmann::json& subStages = listAt("nsubstageids");
    const nlohmann::json& stars = listAt("nstagestars");
    const std::int64_t count = std::min(R::wholeOr(record, "nnumstage"), kMaxStages);
    R::eachOfArray(record, "nstageids", count, [&](std::size_t i, const nlohmann::json& id) {
        ChapterItem item;
        item.stageId = R::wholeOf(id).value_or(0);
        item.subStageId = i < subStages.size() ? R::wholeOf(subStages[i]).value_or(0) : 0;
        item.stars = i < stars.size() ? R::wholeOf(stars[i]).value_or(0) : 0;
        _stageItems.push_back(item);
    });
}

void StageModel::reset()
{
    setGuideFlags(1, 1, 1);
    _stageItems.clear();
    _openStageIndex = 0;
}

StageProxy::StageProxy(SocketProxy& socket, ProtoMsgUtil& proto, SceneMgr& sceneMgr, EventMgr& eventMgr,
                       StageModel& model)
    : PlazaFeatureProxy(socket, proto), _sceneMgr(sceneMgr), _eventMgr(eventMgr), _model(model)
{
    setUp({"GS_NOR_S2C_STAGE_INFO", "GS_NOR_S2C_INIT_COMPALTE"}, {});
}

void StageProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_STAGE) {
        return;
    }
    if (sub == GS_PLAZA_STAGE_MSG::PLAZA_STAGE_NOR_S2C_STAGE_INFO) {
        _model.genScenStageData(data);
    } else if (sub == GS_PLAZA_STAGE_MSG::PLAZA_STAGE_NOR_S2C_INIT_COMPALTE) {
        onInitComplete(R::wholeOr(data, "btreson"));
    }
}

void StageProxy::onInitComplete(std::int64_t reason)
{
    engine::logInfo("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE %lld", static_cast<long long>(reason));
    // The end of a repeated login while the lobby is shown; a battle's resumption belongs to
    // the battle's message proxy.
    if (_sceneMgr.isInPlazaScene() || (_sceneMgr.isInGameScene() && reason == 1)) {
        return;
    }
    _sceneMgr.gotoPlazaScene();
    _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
}

StageMgr::StageMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_START_GAME);
    _model = std::make_unique<StageModel>();
    _proxy = std::make_unique<StageProxy>(services.socket, services.proto, services.sceneMgr, services.eventMgr,
                                          *_model);
}
