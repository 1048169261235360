#pragma once

#include "utils/KindObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the game-server connection tells the objects that listen to it. Every message proxy
// implements it; each operation does nothing unless overridden.
class ISocketSink : public virtual KindObject {
    KIND_CLASS(ISocketSink)
public:
    ~ISocketSink() override = default;

    // The connection is up.
    virtual void onConnected() {}
    // An attempt failed; the reason is the connection service's own description.
    virtual void onConnectedErr(const std::string& reason) {}
    // A message for an id triple this sink registered: the whole message, head included.
    virtual void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                        std::size_t length)
    {
    }
    // The connection closed.
    virtual void onClosed() {}
};
