/*
 * Registers a feature's messages with the codec and the connection, and turns received bytes into
 * decoded fields. A derived proxy calls setUp once with its message and record names; from then on
 * the connection calls onRecv, which decodes and passes the fields to the derived onMessage. The
 * ids listened to are remembered, so that the destructor can undo each registration.
 */
#include "app/PlazaManager/PlazaFeatureProxy.h"

#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <algorithm>

KIND_DEFINE(PlazaFeatureProxy, IScript, ISocketSink)

PlazaFeatureProxy::PlazaFeatureProxy(SocketProxy& socket, ProtoMsgUtil& proto) : _socket(socket), _proto(proto) {}

PlazaFeatureProxy::~PlazaFeatureProxy()
{
    // The connection outlives the proxy, so a sink left behind would point at a destroyed object.
    for (const Ids& ids : _sinks) {
        _socket.delSink(ids.root, ids.main, ids.sub, this);
    }
}

void PlazaFeatureProxy::setUp(const std::vector<std::string_view>& messages,
                              const std::vector<std::string_view>& records)
{
    const std::string proxy = getName();
    for (std::string_view name : messages) {
        const MsgBinding* binding = findMsgBinding(name);
        // A name missing from the catalogue is logged like a failed bind, and the loop goes on
        // with the remaining messages.
        if (binding == nullptr || !_proto.bind(name, binding->root, binding->main, binding->sub)) {
            engine::logError("%s cannot bind %s", proxy.c_str(), std::string(name).c_str());
        }
    }
    for (std::string_view record : records) {
        if (!_proto.buildRule(record)) {
            engine::logError("%s cannot build the record %s", proxy.c_str(), std::string(record).c_str());
        }
    }
    // The table covers other features' messages too; only parts whose rule is among this proxy's
    // names are declared.
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        if (std::find(messages.begin(), messages.end(), part.rule) != messages.end()) {
            _proto.addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
        }
    }
    for (std::string_view name : messages) {
        const MsgBinding* binding = findMsgBinding(name);
        // Messages the client sends are bound for encoding but get no sink.
        if (binding != nullptr && binding->direction == MsgDirection::ServerToClient) {
            _socket.addSink(binding->root, binding->main, binding->sub, this);
            _sinks.push_back({binding->root, binding->main, binding->sub});
        }
    }
}

bool PlazaFeatureProxy::send(const std::string& name, const nlohmann::json& values)
{
    return _socket.sendMsg(name, values);
}

void PlazaFeatureProxy::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                               std::size_t length)
{
    const bool decoded = _proto.unEncode(root, main, sub, buffer, length, [&](const nlohmann::json& message) {
        // Static, so the reference passed to onMessage stays valid without building an empty
        // object per message.
        static const nlohmann::json kNoRecord = nlohmann::json::object();
        const auto data = message.is_object() ? message.find("data") : message.end();
        // Both sides name a value, so the record is handed on, not copied.
        onMessage(root, main, sub, data != message.end() && data->is_object() ? *data : kNoRecord);
    });
    if (!decoded) {
        engine::logError("%s:onRecv cannot decode %s (%u, %u, %u); dropped", getName().c_str(),
                         std::string(findMsgName(root, main, sub)).c_str(), root, main, sub);
    }
}
