/*
 * Takes the lobby login's initial data from the connection into the lobby's models and opens the
 * lobby when the server reports the end of that data. The constructor registers everything with
 * the codec before it adds the sinks. Each received message then goes through onRecv, which finds
 * its catalogue name and decodes it, to onMessage, which picks the model by that name. The models
 * are reached through PlazaMgr at the moment of the message, so PlazaMgr::init must have run by
 * then.
 */
#include "app/PlazaManager/PlazaInitProxy.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/SceneMgr.h"
#include "engine/base/Log.h"

#include <array>
#include <string_view>

// The kind names ISocketSink as its base, not IScript as the feature proxies do.
KIND_DEFINE(PlazaInitProxy, ISocketSink)

namespace {

// These spellings are keys: they must equal the catalogue's names and the ones onMessage compares,
// letter for letter.
constexpr std::array<std::string_view, 5> kMessages = {
    "GS_ActorPrivateInfo", "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST",
    "GS_NOR_S2C_STAGE_INFO", "GS_NOR_S2C_INIT_COMPALTE"};
// The records inside them.
constexpr std::array<std::string_view, 6> kRecords = {"sGunInfo", "sEquip", "sWarProp", "sNormalProp",
                                                      "sWeaponInfo", "sHeroInfo"};

// Answers a pointer into the catalogue itself, or nullptr for an unknown name.
const MsgBinding* bindingOf(std::string_view name)
{
    for (const MsgBinding& binding : MSG_BINDINGS) {
        if (binding.name == name) {
            return &binding;
        }
    }
    return nullptr;
}

// Visits the catalogue entry of each name in kMessages, in that order, passing over names without
// one. The constructor and the destructor both use it, so the sinks removed are the same ones that
// were added.
template <typename F>
void eachBinding(F&& visit)
{
    for (std::string_view name : kMessages) {
        if (const MsgBinding* binding = bindingOf(name)) {
            visit(*binding);
        }
    }
}

} // namespace

PlazaInitProxy::PlazaInitProxy(SocketProxy& socket, ProtoMsgUtil& proto, PlazaMgr& plazaMgr, SceneMgr& sceneMgr,
                               EventMgr& eventMgr)
    : _socket(socket), _proto(proto), _plazaMgr(plazaMgr), _sceneMgr(sceneMgr), _eventMgr(eventMgr)
{
    eachBinding([this](const MsgBinding& binding) {
        if (!_proto.bind(binding.name, binding.root, binding.main, binding.sub)) {
            engine::logError("PlazaInitProxy cannot bind %.*s", static_cast<int>(binding.name.size()),
                             binding.name.data());
        }
    });
    for (std::string_view record : kRecords) {
        if (!_proto.buildRule(record)) {
            engine::logError("PlazaInitProxy cannot build the record %.*s", static_cast<int>(record.size()),
                             record.data());
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        // Of the messages bound here, only the bag's has its variable parts declared by this
        // proxy.
        if (part.rule == "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS") {
            _proto.addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
        }
    }
    eachBinding([this](const MsgBinding& binding) { _socket.addSink(binding.root, binding.main, binding.sub, this); });
}

PlazaInitProxy::~PlazaInitProxy()
{
    eachBinding([this](const MsgBinding& binding) { _socket.delSink(binding.root, binding.main, binding.sub, this); });
}

void PlazaInitProxy::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                            std::size_t length)
{
    // Copied into a string because both the decode callback and the failure log use it.
    const std::string name(findMsgName(root, main, sub));
    const bool decoded = _proto.unEncode(root, main, sub, buffer, length, [&](const nlohmann::json& message) {
        // On a value that is no object, find answers end(), so such a message also goes on as an
        // empty record.
        const auto data = message.find("data");
        onMessage(name, data != message.end() ? *data : nlohmann::json::object());
    });
    if (!decoded) {
        engine::logError("PlazaInitProxy:onRecv cannot decode %s (%u, %u, %u); dropped", name.c_str(), root, main, sub);
    }
}

// Chooses the model by catalogue name; a name outside the five falls through and changes nothing.
void PlazaInitProxy::onMessage(const std::string& name, const nlohmann::json& record)
{
    if (name == "GS_ActorPrivateInfo") {
        // The manager getters answer nullptr before PlazaMgr::init, and the result is used at
        // once.
        _plazaMgr.getPlazaActorMgr()->getModel()->genActor(record);
    } else if (name == "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS") {
        _plazaMgr.getPacketMgr()->getModel()->genAllThings(record);
    } else if (name == "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST") {
        _plazaMgr.getHeroMgr()->getModel()->genHeroList(record);
    } else if (name == "GS_NOR_S2C_STAGE_INFO") {
        _plazaMgr.getStageMgr()->getModel()->genScenStageData(record);
    } else if (name == "GS_NOR_S2C_INIT_COMPALTE") {
        const auto reason = record.is_object() ? record.find("btreson") : record.end();
        // A missing or non-integer reason counts as 0, which does not hold back a player in the
        // game scene.
        onInitComplete(reason != record.end() && reason->is_number_integer() ? reason->get<int>() : 0);
    }
}

void PlazaInitProxy::onInitComplete(int reason)
{
    engine::logInfo("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE %d", reason);
    // The end of a repeated login while the lobby is shown; a battle's resumption belongs to
    // the battle's message proxy.
    if (_sceneMgr.isInPlazaScene() || (_sceneMgr.isInGameScene() && reason == 1)) {
        return;
    }
    // The scene change is asked for before the event is fired, so listeners hear of the opening
    // after the request.
    _sceneMgr.gotoPlazaScene();
    _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
}
