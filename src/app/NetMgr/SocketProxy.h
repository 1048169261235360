#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
// OnUpdate; it never reconnects by itself. The count starts again only once a connection has
// proved itself (it stayed up for kProvenAfter seconds, or confirmConnection() was called), so
// a server that accepts and drops at once is retried at the same growing interval as one that
// refuses. Connection events go to the proxies registered by position, received messages to
// every sink registered for their exact root, main and sub id.
//
// Registration comes in two forms. listen() and attach() return a Registration that removes
// the entry when it goes, so a destroyed sink never hears a later event; addSink/delSink and
// regProxy are the raw forms, whose sinks must stay alive while registered.
class SocketProxy {
    struct Registry;

public:
    struct ConnectData {
        std::string host;
        int port = 0;
    };

    // One sink or proxy entry; removed when the handle is destroyed or reset. Outliving the
    // connection is harmless. Move-only.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

        // Removes the entry now; later calls do nothing.
        void reset();
        // Whether the entry is still registered.
        bool active() const;

    private:
        friend class SocketProxy;
        Registration(std::weak_ptr<Registry> registry, std::uint64_t id) : _registry(std::move(registry)), _id(id) {}

        std::weak_ptr<Registry> _registry;
        std::uint64_t _id = 0;
    };

    SocketProxy(native::SocketServer& socketServer, ProtoMsgUtil& protoMsgUtil);
    ~SocketProxy();
    SocketProxy(const SocketProxy&) = delete;
    SocketProxy& operator=(const SocketProxy&) = delete;

    // Arms an attempt; nothing reaches the native layer before the next OnUpdate.
    void connect(const std::string& host, int port);
    // Counts the armed attempt's delay down and starts it once it runs out; counts the time a
    // connection has been up.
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
    // False when the connection did not take it.
    bool sendMsg(const std::string& name, const nlohmann::json& values);

    // The peer answered as a server should (the login was answered): the next connect after a
    // close starts the back-off from the beginning.
    void confirmConnection();

    // The same sink may stand in a list more than once.
    void addSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink);
    // Removes the first entry of the sink from the triple's list, if there is one.
    void delSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink);
    // Inserts the proxy at the 1-based position, moving the entries from there one place back.
    void regProxy(ISocketSink* proxy, int position);

    // addSink that ends with the returned handle.
    [[nodiscard]] Registration listen(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink& sink);
    // regProxy that ends with the returned handle; the entries behind it move one place up then.
    [[nodiscard]] Registration attach(ISocketSink& proxy, int position);

    // Messages under the root are logged and dropped until openSession(root) was called on the
    // current connection (the lobby's root before the lobby login was sent, for example).
    void requireSession(std::uint32_t root);
    // Lets the root's messages through until the connection closes or connects anew.
    void openSession(std::uint32_t root);
    bool isSessionOpen(std::uint32_t root) const;

    // State, for the owner and tests.
    int getDelayTimes() const { return _delayTimes; }
    double getDelay() const { return _delay; }
    bool isConnecting() const { return _isConnecting; }
    const std::optional<ConnectData>& getConnectData() const { return _connectData; }
    std::size_t sinkCount(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const;
    native::SocketUtil& socketUtil() { return *_socketUtil; }

    // The longest wait between two attempts, in seconds.
    static constexpr double kMaxDelay = 5.0;
    // How long a connection stays up before it counts as proved, in seconds of frame time.
    static constexpr double kProvenAfter = 3.0;

private:
    struct SinkEntry {
        ISocketSink* sink = nullptr;
        std::uint64_t id = 0;
    };
    using SinkList = std::vector<SinkEntry>;
    struct Registry {
        std::map<std::uint32_t, std::map<std::uint32_t, std::map<std::uint32_t, SinkList>>> sinkDict;
        std::vector<SinkEntry> proxies; // position p at index p - 1; a null sink is an empty position
        std::uint64_t nextId = 1;

        bool remove(std::uint64_t id);
        bool contains(std::uint64_t id) const;
        const SinkList* find(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const;
        std::uint64_t add(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink);
        std::uint64_t insertProxy(ISocketSink* proxy, int position);
    };

    void onConnected();
    void onConnectedErr(const std::string& reason);
    void onRecv(const std::uint8_t* buffer, std::size_t length);
    void onClosed();
    // The registered proxies from position 1 up to the first empty one.
    std::vector<SinkEntry> eventProxies() const;
    template <typename Call>
    void tellProxies(const char* operation, Call call);

    native::SocketServer* _socketServer;
    ProtoMsgUtil* _protoMsgUtil;
    std::unique_ptr<native::SocketUtil> _socketUtil;
    std::shared_ptr<Registry> _registry = std::make_shared<Registry>();
    bool _conState = false;
    std::optional<ConnectData> _connectData;
    int _delayTimes = -1;
    double _delayOffset = 1.0;
    double _delay = 0.0;
    bool _isConnecting = false;
    // The attempt count that the last connection started from, until it proves itself; -1
    // once it has (or before any connection came up).
    int _unprovenDelayTimes = -1;
    double _upSeconds = 0.0;
    std::set<std::uint32_t> _sessionRoots;
    std::set<std::uint32_t> _openSessions;
};
