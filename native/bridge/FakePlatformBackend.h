#pragma once

#include "native/bridge/IPlatformBackend.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace native {

// A scriptable platform for tests and for runs that play a phone on the desktop. It records
// every command, answers QUERY_MAC_INFO at once from its device table (like a real platform),
// and answers other commands with the answers queued for them, each used once, in order, then
// with the command's default answer. Unscripted: WX_LOGIN is refused (errCode -1) on the next
// pump, INSTALL_APP answers an empty table at once, unknown commands errCode -1 on the next pump.
class FakePlatformBackend : public IPlatformBackend {
public:
    struct Call {
        std::string command;
        nlohmann::json args;
    };

    void setDeviceInfo(int id, std::string value) { _deviceInfo[std::to_string(id)] = std::move(value); }
    void clearDeviceInfo(int id) { _deviceInfo.erase(std::to_string(id)); }
    // Queues one answer for the next use of a command.
    void scriptAnswer(const std::string& command, nlohmann::json answer, int delayPumps = 1);
    // The answer of a command once its queue is empty.
    void setDefaultAnswer(const std::string& command, nlohmann::json answer, int delayPumps = 1);
    // A WeChat authorisation answer as the platform gives it: data holds errCode and code.
    static nlohmann::json wxLoginAnswer(int errCode, const std::string& code);

    const std::vector<Call>& calls() const { return _calls; }
    std::size_t callCount(const std::string& command) const;

    PlatformAnswer handle(const std::string& command, const nlohmann::json& args) override;

private:
    std::map<std::string, std::string> _deviceInfo;
    std::map<std::string, std::deque<PlatformAnswer>> _scripted;
    std::map<std::string, PlatformAnswer> _defaults;
    std::vector<Call> _calls;
};

} // namespace native
