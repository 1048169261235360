#include "SceneServer.h"

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "native/codec/WireFormat.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace battle_test {

std::unique_ptr<ProtoMsgUtil> serverFacade()
{
    auto options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    auto facade = ProtoAllMsgUtil::create(std::move(options));
    for (const MsgBinding& binding : MSG_BINDINGS) {
        facade->bind(binding.name, binding.root, binding.main, binding.sub);
    }
    for (const auto& [name, table] : facade->g_proto()) {
        if (!findMsgBinding(name)) {
            facade->buildRule(name);
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
    }
    return facade;
}

SceneServer::SceneServer() : _facade(serverFacade())
{
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    EXPECT_EQ(::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(_listener, 4), 0);
    socklen_t length = sizeof(address);
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    ::fcntl(_listener, F_SETFL, O_NONBLOCK);
}

SceneServer::~SceneServer()
{
    closeConnection();
    if (_listener >= 0) {
        ::close(_listener);
    }
}

void SceneServer::closeConnection()
{
    if (_conn >= 0) {
        ::close(_conn);
        _conn = -1;
    }
    _pending.clear();
}

void SceneServer::pump()
{
    if (_conn < 0) {
        _conn = ::accept(_listener, nullptr, nullptr);
        if (_conn < 0) {
            return;
        }
        ::fcntl(_conn, F_SETFL, O_NONBLOCK);
    }
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(_conn, chunk, sizeof(chunk), 0);
        if (got <= 0) {
            break;
        }
        _pending.insert(_pending.end(), chunk, chunk + got);
    }
    while (_pending.size() >= native::kMsgHeadSize) {
        const std::uint32_t total = native::readU32Le(_pending.data());
        if (total < native::kMsgHeadSize || _pending.size() < total) {
            break;
        }
        const auto ids = _facade->getHeadCmd(_pending.data(), total);
        ASSERT_TRUE(ids.has_value());
        Received message{ids->root, ids->main, ids->sub, nlohmann::json()};
        _facade->unEncode(ids->root, ids->main, ids->sub, _pending.data(), total,
                          [&](const nlohmann::json& decoded) { message.data = decoded.value("data", nlohmann::json()); });
        _received.push_back(std::move(message));
        _pending.erase(_pending.begin(), _pending.begin() + total);
    }
}

void SceneServer::send(const std::string& name, const nlohmann::json& values)
{
    ASSERT_GE(_conn, 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(_facade->encode(name, values, [&](const std::uint8_t* buffer, std::size_t length) {
        bytes.assign(buffer, buffer + length);
    }));
    ASSERT_EQ(::send(_conn, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

std::vector<std::uint8_t> SceneServer::encode(const std::string& name, const nlohmann::json& values)
{
    std::vector<std::uint8_t> bytes;
    const bool ok = _facade->encode(name, values, [&](const std::uint8_t* buffer, std::size_t length) {
        bytes.assign(buffer, buffer + length);
    });
    EXPECT_TRUE(ok) << name;
    return ok ? bytes : std::vector<std::uint8_t>{};
}

std::vector<nlohmann::json> SceneServer::receivedOf(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const
{
    std::vector<nlohmann::json> records;
    for (const Received& message : _received) {
        if (message.root == root && message.main == main && message.sub == sub) {
            records.push_back(message.data);
        }
    }
    return records;
}

} // namespace battle_test
