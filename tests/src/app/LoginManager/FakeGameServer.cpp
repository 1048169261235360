/*
 * Plays the game server on a loopback socket without a thread of its own. Construction listens on
 * a free port; each pump() accepts a client if none is held, moves the arrived bytes into
 * _pending, cuts whole messages off its front and stores them decoded in _received. Replies are
 * encoded by message name and go out on the same connection, so send() needs a pump() that has
 * accepted the client. Listener and connection are non-blocking, so a pump with nothing to read
 * returns at once.
 */
#include "FakeGameServer.h"

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "native/codec/WireFormat.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace login_test {

namespace {

// Ties message names to their root, main and sub ids, for sending by name and for decoding what
// arrives. The login messages share root and main and differ only in the sub id; the lobby login
// stands under another root.
void bindServerSide(ProtoMsgUtil& facade)
{
    using namespace GS_LOGIN_MSG;
    const std::pair<const char*, std::uint32_t> login[] = {
        {"CLogin_Login", LOGIN_MSGID_LOGIN},     {"SLogin_Login", LOGIN_MSGID_LOGINEND},
        {"SLogin_LoginError", LOGIN_MSGID_LOGINERROR}, {"SLogin_GetVerification", LOGIN_MSGID_GETVERIFICATION},
        {"SLogin_Tips", LOGIN_MSGID_TIPS},       {"CLogin_Regedit", LOGIN_MSGID_REGEDIT},
        {"SLogin_Regedit", LOGIN_MSGID_REGEDITEND},
    };
    for (const auto& [name, sub] : login) {
        facade.bind(name, CMD_ROOT::CMDROOT_LOGIN_MSG, GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN, sub);
    }
    facade.bind("GS_Login", CMD_ROOT::CMDROOT_PLAZA_MSG, GS_PLAZA_MSGID::GS_PLAZA_MSGID_LOGIN,
                GS_PLAZA_LOGIN_MSG::PLAZA_LOGIN_CLIENTLOGIN);
}

} // namespace

// Each call makes a new facade, so the server and the client under test each own one. The names
// for the server's end are not bound here.
std::unique_ptr<ProtoMsgUtil> loginFacade()
{
    ProtoMsgUtil::Options options;
    options.protoRoots = {ProtoMsgUtil::shippedProtoRoot()};
    options.modules = {"PROTO_DMSG_Login_Sub_Login", "PROTO_DMSG_Plaza_Sub_Login", "PROTO_DMSG_Plaza_Sub_Tips"};
    options.logReloads = false;
    return ProtoAllMsgUtil::create(std::move(options));
}

// The delegated constructor runs first, so _facade is set when the names are bound. A facade
// passed in by the caller gets no bindings here and is used as it comes.
FakeGameServer::FakeGameServer() : FakeGameServer(loginFacade())
{
    bindServerSide(*_facade);
}

FakeGameServer::FakeGameServer(std::unique_ptr<ProtoMsgUtil> facade) : _facade(std::move(facade))
{
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so test runs side by side do not collide.
    // getsockname() reads the number back below.
    address.sin_port = 0;
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Fatal assertions cannot be used in a constructor, so these only record the failure.
    EXPECT_EQ(::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(_listener, 4), 0);
    socklen_t length = sizeof(address);
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    ::fcntl(_listener, F_SETFL, O_NONBLOCK);
}

FakeGameServer::~FakeGameServer()
{
    closeConnection();
    if (_listener >= 0) {
        ::close(_listener);
    }
}

void FakeGameServer::closeConnection()
{
    if (_conn >= 0) {
        ::close(_conn);
        _conn = -1;
    }
    // Bytes of an unfinished message go too, because the next client's stream must begin at a
    // message head. Messages already decoded stay in _received.
    _pending.clear();
}

void FakeGameServer::pump()
{
    // One client is held at a time. After closeConnection() the next pump takes whoever is
    // waiting, which is how a reconnect is seen.
    if (_conn < 0) {
        _conn = ::accept(_listener, nullptr, nullptr);
        if (_conn < 0) {
            return;
        }
        ::fcntl(_conn, F_SETFL, O_NONBLOCK);
        // Small replies go out at once, not after the client's delayed acknowledgement.
        const int noDelay = 1;
        ::setsockopt(_conn, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
    }
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(_conn, chunk, sizeof(chunk), 0);
        // 0 means that the client closed and -1 that nothing more is there for now. Both only end
        // the reading; _conn stays set until closeConnection().
        if (got <= 0) {
            break;
        }
        _pending.insert(_pending.end(), chunk, chunk + got);
    }
    // TCP keeps no message borders, so a read may bring part of a message or several. The head
    // starts with the total length, head included: with 100 announced and 60 bytes present, the
    // bytes wait for a later pump.
    while (_pending.size() >= native::kMsgHeadSize) {
        const std::uint32_t total = native::readU32Le(_pending.data());
        // A length shorter than the head would cut off too little, and with 0 this loop would
        // never end.
        if (total < native::kMsgHeadSize || _pending.size() < total) {
            break;
        }
        const auto ids = _facade->getHeadCmd(_pending.data(), total);
        ASSERT_TRUE(ids.has_value());
        // The data stays null if decoding yields nothing, so the message is still recorded with
        // its ids.
        Received message{ids->root, ids->main, ids->sub, nlohmann::json()};
        _facade->unEncode(ids->root, ids->main, ids->sub, _pending.data(), total,
                          [&](const nlohmann::json& decoded) { message.data = decoded.value("data", nlohmann::json()); });
        _received.push_back(std::move(message));
        // Removed only now, since both codec calls above read straight from this buffer.
        _pending.erase(_pending.begin(), _pending.begin() + total);
    }
}

void FakeGameServer::send(const std::string& name, const nlohmann::json& values)
{
    ASSERT_GE(_conn, 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(_facade->encode(name, values, [&](const std::uint8_t* buffer, std::size_t length) {
        // Copied inside the callback, so the bytes do not depend on how long the facade keeps its
        // buffer.
        bytes.assign(buffer, buffer + length);
    }));
    // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and
    // end the test program; this way the assertion fails instead.
    ASSERT_EQ(::send(_conn, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

// Needs no connection. A failed encoding is reported with the message's name and does not stop the
// test.
std::vector<std::uint8_t> FakeGameServer::encode(const std::string& name, const nlohmann::json& values)
{
    std::vector<std::uint8_t> bytes;
    const bool ok = _facade->encode(name, values, [&](const std::uint8_t* buffer, std::size_t length) {
        bytes.assign(buffer, buffer + length);
    });
    EXPECT_TRUE(ok) << name;
    return ok ? bytes : std::vector<std::uint8_t>{};
}

// Returns copies in order of arrival, which later pumps do not change.
std::vector<nlohmann::json> FakeGameServer::receivedOf(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const
{
    std::vector<nlohmann::json> records;
    for (const Received& message : _received) {
        if (message.root == root && message.main == main && message.sub == sub) {
            records.push_back(message.data);
        }
    }
    return records;
}

} // namespace login_test
