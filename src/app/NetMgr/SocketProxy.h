#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace native {
class SocketServer;
class SocketUtil;
} // namespace native

class ISocketSink;
class ProtoMsgUtil;

// The one connection to the game server. `connect` arms an attempt that starts after a delay
// growing with each consecutive call (0, 1, 2, 3, 4, 5, 5, ... seconds) and counted down by
// OnUpdate; it never reconnects by itself. Connection events go to the proxies registered by
// position, received messages to every sink registered for their exact root, main and sub id.
// Sinks and proxies are borrowed: each must stay alive while registered (delSink before it goes).
class SocketProxy {
public:
    struct ConnectData {
        std::string host;
        int port = 0;
    };

    SocketProxy(native::SocketServer& socketServer, ProtoMsgUtil& protoMsgUtil);
    ~SocketProxy();
    SocketProxy(const SocketProxy&) = delete;
    SocketProxy& operator=(const SocketProxy&) = delete;

    // Arms an attempt; nothing reaches the native layer before the next OnUpdate.
    void connect(const std::string& host, int port);
    // Counts the armed attempt's delay down and starts it once it runs out.
    void OnUpdate(double dt);
    // Closes the native connection; the flags change when it reports the close.
    void close();
    bool isConnected() const { return _conState; }
    bool isClose() const;
    // Hands the message to the native connection. A connection that is not up refuses it
    // with an error line and the result is false.
    bool sendData(const std::uint8_t* buffer, std::size_t length);
    // What every request does: encodes the bound message from the values and sends it. A
    // message that cannot be encoded (never bound, values that do not fit) fails an assertion.
    void sendMsg(const std::string& name, const nlohmann::json& values);

    // The same sink may stand in a list more than once.
    void addSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink);
    // Removes the first entry of the sink from the triple's list, if there is one.
    void delSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink);
    // Inserts the proxy at the 1-based position, moving the entries from there one place back.
    void regProxy(ISocketSink* proxy, int position);

    // State, for the owner and tests.
    int getDelayTimes() const { return _delayTimes; }
    double getDelay() const { return _delay; }
    bool isConnecting() const { return _isConnecting; }
    const std::optional<ConnectData>& getConnectData() const { return _connectData; }
    std::size_t sinkCount(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const;
    native::SocketUtil& socketUtil() { return *_socketUtil; }

    // The longest wait between two attempts, in seconds.
    static constexpr double kMaxDelay = 5.0;

private:
    using SinkList = std::vector<ISocketSink*>;

    void onConnected();
    void onConnectedErr(const std::string& reason);
    void onRecv(const std::uint8_t* buffer, std::size_t length);
    void onClosed();
    // The registered proxies from position 1 up to the first empty one.
    std::vector<ISocketSink*> eventProxies() const;
    bool isRegisteredProxy(const ISocketSink* proxy) const;
    const SinkList* findSinks(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const;

    native::SocketServer* _socketServer;
    ProtoMsgUtil* _protoMsgUtil;
    std::unique_ptr<native::SocketUtil> _socketUtil;
    std::map<std::uint32_t, std::map<std::uint32_t, std::map<std::uint32_t, SinkList>>> _sinkDict;
    std::vector<ISocketSink*> _regProxyList; // position p at index p - 1; nullptr is an empty position
    bool _conState = false;
    std::optional<ConnectData> _connectData;
    int _delayTimes = -1;
    double _delayOffset = 1.0;
    double _delay = 0.0;
    bool _isConnecting = false;
};
