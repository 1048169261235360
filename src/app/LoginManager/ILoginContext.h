#pragma once

#include "app/Define/ServerInfo.h"

#include <cstdint>
#include <optional>
#include <string>

// What the login side reaches outside itself: the scene shown, the selected server entry and
// the lobby login and the distribution channel. The global registry answers it in the running
// client; tests give fakes.
class ILoginContext {
public:
    virtual ~ILoginContext() = default;

    virtual bool isInLoginScene() const = 0;
    // The selected server entry, or nullptr before one is selected.
    virtual const ServerInfo* getAddrInfo() const = 0;
    // The lobby login with the login server's key and actor id.
    virtual void sendPlazaLogin(const std::string& loginKey, std::int64_t actorId) = 0;
    // The distribution channel, unset until the platform has told it.
    virtual std::optional<std::string> getChannel() const = 0;
};
