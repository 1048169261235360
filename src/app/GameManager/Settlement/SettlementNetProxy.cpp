/*
 * Sends the hero's death notice and takes in the balance reply that settles the stage. The
 * constructor binds both messages and the item record to the codec, then starts listening. onRecv
 * stores the decoded reply in the shared data model before it triggers the settlement, so whatever
 * shows the result finds the new record. The trigger is either an event or the current gate,
 * depending on the stage type.
 */
#include "app/GameManager/Settlement/SettlementNetProxy.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Settlement/SettleDataModel.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <string>
#include <string_view>

KIND_DEFINE(SettlementNetProxy, IScript, ISocketSink)

using nlohmann::json;

namespace {

constexpr std::uint32_t kRoot = CMD_ROOT::CMDROOT_PLAZA_MSG;
constexpr std::uint32_t kMain = GS_PLAZA_MSGID::GS_PLAZA_MSGID_SCENE;
// Used both to listen and to filter, while the codec is bound through findMsgBinding by name. Both
// must mean the same message.
constexpr std::uint32_t kBalanceSub = GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS;
constexpr std::string_view kCharacterDie = "GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE";
constexpr std::string_view kBalance = "GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS";

} // namespace

SettlementNetProxy::SettlementNetProxy(BattleContext& ctx, SettleDataModel& model, SocketProxy& socket,
                                       ProtoMsgUtil& proto)
    : _ctx(ctx), _model(model), _socket(socket), _proto(proto)
{
    for (std::string_view name : {kCharacterDie, kBalance}) {
        const MsgBinding* binding = findMsgBinding(name);
        // A failed binding is logged and construction goes on, so the proxy exists even when one
        // of its messages cannot be used.
        if (binding == nullptr || !_proto.bind(name, binding->root, binding->main, binding->sub)) {
            engine::logError("SettlementNetProxy cannot bind %s", std::string(name).c_str());
        }
    }
    if (!_proto.buildRule("sItemInfo_BALANCE_ACCOUNTS")) {
        engine::logError("SettlementNetProxy cannot build the record sItemInfo_BALANCE_ACCOUNTS");
    }
    // Listening comes last, so the messages are bound before a reply can reach onRecv.
    _sink = _socket.listen(kRoot, kMain, kBalanceSub, *this);
}

SettlementNetProxy::~SettlementNetProxy() = default;

bool SettlementNetProxy::sendDeadReq()
{
    engine::logPrint("SettlementNetProxy:sendDeadReq");
    // The request carries no fields, hence the empty object. The codec hands the finished bytes to
    // the callback, which sends them.
    const bool encoded = _proto.encode(std::string(kCharacterDie), json::object(),
                                       [this](const std::uint8_t* buffer, std::size_t length) {
                                           _socket.sendData(buffer, length);
                                       });
    if (!encoded) {
        engine::logError("SettlementNetProxy:sendDeadReq the request cannot be encoded; dropped");
    }
    // True means that the request was encoded, not that it arrived.
    return encoded;
}

void SettlementNetProxy::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                                std::size_t length)
{
    if (root != kRoot || main != kMain || sub != kBalanceSub) {
        return;
    }
    // Declared outside the callback so that the decoded part is still there for genData; this
    // relies on the callback running before unEncode returns.
    json data;
    const bool decoded = _proto.unEncode(root, main, sub, buffer, length, [&](const json& message) {
        const auto found = message.find("data");
        // A message without "data" becomes an empty object instead of null, which genData would
        // refuse.
        data = found != message.end() ? *found : json::object();
    });
    // The short circuit keeps genData from running on an undecoded message. On either failure
    // nothing is triggered and the earlier record stays.
    if (!decoded || !_model.genData(data)) {
        engine::logError("SettlementNetProxy:onRecv the balance reply cannot be read; dropped");
        return;
    }
    GameMgr& game = _ctx.getGameMgr();
    const GameDataModel* stage = game.getDataModel();
    // A stage type other than 0 shows the settlement directly by event. Type 0, or having no stage
    // data, goes to the gate below.
    if (stage != nullptr && stage->getStageType() != 0) {
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SETTLE::SHOW_GAME_SETTLE);
        return;
    }
    if (Gate* gate = game.getCurGate()) {
        // The gate takes over from here, and this method fires no event of its own.
        gate->settle();
    } else {
        engine::logError("SettlementNetProxy:onRecv no gate to settle; the settlement is shown now");
        // Without a gate the event is fired directly, so the reply still leads to a settlement.
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SETTLE::SHOW_GAME_SETTLE);
    }
}
