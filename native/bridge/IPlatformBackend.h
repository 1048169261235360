#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace native {

// What a backend answers to one command, and when the bridge delivers it.
struct PlatformAnswer {
    static constexpr int kNow = 0; // during the request itself
    static constexpr int kNever = -1; // no answer at all

    nlohmann::json answer = nlohmann::json::object();
    // Pumps to wait before delivery: 0 during the request, 1 on the next pump, and so on.
    int delayPumps = 1;
};

// One platform's side of the bridge: the desktop's, a phone's, or a scripted fake.
class IPlatformBackend {
public:
    virtual ~IPlatformBackend() = default;
    // Carries out a command with its argument list (a JSON array) and says what to answer.
    virtual PlatformAnswer handle(const std::string& command, const nlohmann::json& args) = 0;
};

// The answer of a service the platform does not have: errCode -1, and for the WeChat
// authorisation a data text with errCode -1 and an empty code.
nlohmann::json unavailableAnswer(const std::string& command);

} // namespace native
