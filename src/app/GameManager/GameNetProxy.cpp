/*
 * Turns the battle's calls into named JSON messages for the socket, and turns received bytes back
 * into stage data and events. The constructor binds the message names and builds the record rules
 * before it listens for single message ids. Outgoing messages share send(), which encodes by name;
 * incoming bytes enter at onRecv(), which decodes them before it picks a handler. The connection
 * callbacks keep an error count and pass the change on to the reconnect policy. Tool uses made
 * while disconnected wait in _keptToolUses until requestReconnect() has sent the progress data and
 * then replays them.
 */
#include "app/GameManager/GameNetProxy.h"

#include "app/Define/DEFINE.h"
#include "app/Define/ServerInfo.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <string_view>

KIND_DEFINE(GameNetProxy, IScript, ISocketSink)

using nlohmann::json;

namespace {

constexpr std::uint32_t kRoot = CMD_ROOT::CMDROOT_PLAZA_MSG;
constexpr std::uint32_t kMain = GS_PLAZA_MSGID::GS_PLAZA_MSGID_SCENE;

constexpr std::string_view kEnterStageReq = "GS_REQ_C2S_ENTER_STAGE";
constexpr std::string_view kEnterStageAck = "GS_ACK_S2C_ENTER_STAGE";
constexpr std::string_view kWaveComplete = "GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE";
constexpr std::string_view kPickItem = "GS_PLAZA_SCENE_NOR_C2S_PICK_ITEM";
constexpr std::string_view kUseWarProp = "GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP";
constexpr std::string_view kStarComplete = "GS_PLAZA_SCENE_NOR_C2S_STAR_COMPLATE";
constexpr std::string_view kJumpNewStage = "GS_PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE";
constexpr std::string_view kReconnectData = "GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA";
constexpr std::string_view kTips = "GS_PLAZA_SCENE_NOR_S2C_TIPS";

constexpr std::string_view kMessages[] = {kEnterStageReq, kEnterStageAck, kWaveComplete, kPickItem,    kUseWarProp,
                                          kStarComplete,  kJumpNewStage,  kReconnectData, kTips};
constexpr std::string_view kRecords[] = {"sMonsterCfg",      "sWaveCfg",      "sGroupCfg",
                                         "sFlushMonsterCfg", "sMonsterDropInfo", "sWaveDropInfo",
                                         "sItemInfo",        "sItemInfo_RECONNECT_DATA", "sWaveInfo_RECONNECT_DATA"};
// Sunk: the reply, the tips, and the leave-guide-stage ids (decoded, then ignored).
constexpr std::uint32_t kSinks[] = {GS_PLAZA_SCENE_MSG::PLAZA_SCENE_ACK_S2C_ENTER_STAGE,
                                    GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_S2C_TIPS,
                                    GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE};

// A string_view need not end in a null character, so the %s log arguments go through this copy.
// The temporary string lives until the log call has finished.
std::string text(std::string_view view) { return std::string(view); }

} // namespace

// The hooks given to _reconnect capture this and read _context, which is declared, and therefore
// initialised, before _reconnect. Keep that member order. A name that cannot be bound or a record
// that cannot be built is logged and the setup goes on, so one failure does not stop the others.
GameNetProxy::GameNetProxy(GameDataModel& model, SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr,
                           Context& context)
    : _model(model),
      _socket(socket),
      _proto(proto),
      _eventMgr(eventMgr),
      _context(context),
      _reconnect(socket, "GameNetProxy",
                 ReconnectPolicy::Hooks{.isInScene = [this] { return _context.isInGameScene(); },
                                        .serverEntry = [this] { return _context.getAddrInfo(); },
                                        .reLogin = [this] { _context.reLogin(); }})
{
    _registrations.push_back(_socket.attach(*this, DEFINE::netProxySort::game));
    for (std::string_view name : kMessages) {
        const MsgBinding* binding = findMsgBinding(name);
        if (binding == nullptr || !_proto.bind(name, binding->root, binding->main, binding->sub)) {
            engine::logError("GameNetProxy cannot bind %s", text(name).c_str());
        }
    }
    for (std::string_view record : kRecords) {
        if (!_proto.buildRule(record)) {
            engine::logError("GameNetProxy cannot build the record %s", text(record).c_str());
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        // Just these two messages get variable parts here; the other rows of the table are passed
        // over.
        if (part.rule == kEnterStageAck || part.rule == kReconnectData) {
            _proto.addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
        }
    }
    for (std::uint32_t sub : kSinks) {
        _registrations.push_back(_socket.listen(kRoot, kMain, sub, *this));
    }
}

GameNetProxy::~GameNetProxy() = default;

// The encoder hands its bytes to the lambda, and the socket's answer comes back through the
// captured local. The result is true only if encoding succeeded and sendData() accepted the bytes,
// since sent starts as false.
bool GameNetProxy::send(std::string_view name, const json& values)
{
    bool sent = false;
    const bool encoded = _proto.encode(name, values, [this, &sent](const std::uint8_t* buffer, std::size_t length) {
        sent = _socket.sendData(buffer, length);
    });
    if (!encoded) {
        engine::logError("GameNetProxy:send %s cannot be encoded; dropped", text(name).c_str());
        return false;
    }
    return sent;
}

void GameNetProxy::sendEnterStageReq(std::int64_t stageID)
{
    engine::logInfo("GameNetProxy:sendEnterStageReq %lld", static_cast<long long>(stageID));
    send(kEnterStageReq, {{"nstageid", stageID}});
}

void GameNetProxy::sendWaveCompleteReq(std::int64_t stageID, std::int64_t waveIndex)
{
    send(kWaveComplete, {{"nstageid", stageID}, {"nwaveindex", waveIndex}});
}

void GameNetProxy::send2SvrPickItem(std::int64_t type, std::int64_t id, std::int64_t num, std::int64_t producerType,
                                    std::int64_t waveID)
{
    send(kPickItem, {{"utype", type}, {"uid", id}, {"unum", num}, {"uproductertype", producerType}, {"uwaveid", waveID}});
}

bool GameNetProxy::send2SvrUseTool(std::int64_t propID)
{
    // The reconnect data carries no tool uses: one made while the connection is down waits.
    if (!_socket.isConnected()) {
        engine::logPrint("GameNetProxy:send2SvrUseTool kept until the reconnect");
        // Uses are kept in call order, and the same prop used twice is kept twice. Returning true
        // tells the caller to count the use as spent, so the entry must survive until
        // requestReconnect().
        _keptToolUses.push_back(propID);
        return true;
    }
    return send(kUseWarProp, {{"upropid", propID}});
}

void GameNetProxy::sendStarRule(std::int64_t index) { send(kStarComplete, {{"nstarindex", index}}); }

void GameNetProxy::skillGuideStage() { send(kJumpNewStage, json::object()); }

// Reports the progress made so far and then replays the kept tool uses. Stars {true, false, true}
// become btstar1 = 1, btstar2 = 0 and btstar3 = 1.
void GameNetProxy::requestReconnect()
{
    const std::array<bool, 3> stars = _context.getFinishedStars();
    json waves = json::array();
    for (std::int64_t index : _context.getFinishedWaves()) {
        waves.push_back({{"btindex", index}});
    }
    json items = json::array();
    for (const GameDataModel::PickItem& item : _context.getCollectedItems()) {
        items.push_back({{"nid", item.id}, {"nnum", item.num}});
    }
    // The two counts are read here, before the arrays are moved into values below; read after the
    // move they could be wrong. With no finished waves, uwavearrcount is 0 and data1 is left out
    // altogether.
    json values = {{"uiteminfosize", kItemInfoSize},
                   {"uwaveinfosize", kWaveInfoSize},
                   {"ntoken", _model.getCurGateToken()},
                   {"btstar1", stars[0] ? 1 : 0},
                   {"btstar2", stars[1] ? 1 : 0},
                   {"btstar3", stars[2] ? 1 : 0},
                   {"uitemarrcount", items.size()},
                   {"uwavearrcount", waves.size()}};
    if (!waves.empty()) {
        values["data1"] = std::move(waves);
    }
    if (!items.empty()) {
        values["data2"] = std::move(items);
    }
    engine::logPrint("GameNetProxy:requestReconnect");
    send(kReconnectData, values);
    // The list is taken out first because send2SvrUseTool() appends to _keptToolUses if the
    // connection is down again. Looping over the member itself could then invalidate the
    // iterators, and this way such uses simply wait for the next reconnect.
    std::vector<std::int64_t> kept = std::move(_keptToolUses);
    _keptToolUses.clear();
    for (std::int64_t propID : kept) {
        send2SvrUseTool(propID);
    }
}

// Sends at most one request. A dead hero comes first: if a door's request is pending as well, only
// the death report goes out.
void GameNetProxy::reRequest()
{
    if (_context.isHeroDead()) {
        _context.sendDeadReq();
    } else if (const std::optional<std::int64_t> stageID = _context.isEnterNextGate()) {
        sendEnterStageReq(*stageID);
    } else {
        engine::logPrint("GameNetProxy:reRequest nothing to send again");
    }
}

void GameNetProxy::onConnected()
{
    engine::logTagged("warning", "GameNetProxy:onConnected");
    _errTimes = 0;
    _reconnect.onUp();
}

void GameNetProxy::onConnectedErr(const std::string& reason)
{
    engine::logTagged("warning", "GameNetProxy:onConnectedErr %s", reason.c_str());
    // Failures count only while the battle scene is current, and onConnected() sets the count back
    // to 0. The policy is told of the loss in either case.
    if (_reconnect.isInScene()) {
        ++_errTimes;
    }
    _reconnect.onLost();
}

void GameNetProxy::onClosed()
{
    engine::logTagged("warning", "GameNetProxy:onClosed");
    if (_reconnect.isInScene()) {
        ++_errTimes;
    }
    _reconnect.onLost();
}

void GameNetProxy::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                          std::size_t length)
{
    engine::logInfo(" GameNetProxy:onRecv rootID %u , mainID:%u , msgid:%u ", root, main, sub);
    json data;
    const bool decoded = _proto.unEncode(root, main, sub, buffer, length, [&](json& message) {
        // Taken, not copied: the enter-stage reply is the largest message.
        if (const auto found = message.find("data"); found != message.end()) {
            data = std::move(*found);
        } else {
            data = json::object();
        }
    });
    if (!decoded) {
        engine::logError("GameNetProxy:onRecv cannot decode (%u, %u, %u); dropped", root, main, sub);
        return;
    }
    // Decoding comes before this filter, so a message from another root or main id is decoded and
    // logged, then ignored.
    if (root != kRoot || main != kMain) {
        return;
    }
    if (sub == GS_PLAZA_SCENE_MSG::PLAZA_SCENE_ACK_S2C_ENTER_STAGE) {
        onEnterStage(data);
    } else if (sub == GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_S2C_TIPS) {
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_PLAZA);
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
    }
}

void GameNetProxy::onEnterStage(const json& data)
{
    // A refused reply leaves the stage as it was and starts no gate.
    if (!_model.genData(data)) {
        engine::logError("GameNetProxy:onRecv the enter-stage reply was refused");
        return;
    }
    // The role data is generated only after the stage data was accepted, and the event comes last,
    // so its listeners find both in place.
    _model.genRoleData();
    _eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::ENTER_STAGE);
}
