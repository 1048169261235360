/*
 * Stands in for a platform by recording each command and then looking for an answer in a fixed
 * order: the command's queue, its default, then built-in behaviour. A scripted or default answer
 * therefore also replaces the device table for a device-information query.
 */
#include "native/bridge/FakePlatformBackend.h"

#include "native/bridge/PlatformCommands.h"

#include <algorithm>

namespace native {

void FakePlatformBackend::scriptAnswer(const std::string& command, nlohmann::json answer, int delayPumps)
{
    _scripted[command].push_back({std::move(answer), delayPumps});
}

void FakePlatformBackend::setDefaultAnswer(const std::string& command, nlohmann::json answer, int delayPumps)
{
    _defaults[command] = {std::move(answer), delayPumps};
}

nlohmann::json FakePlatformBackend::wxLoginAnswer(int errCode, const std::string& code)
{
    // The inner object is dumped to text, so data holds a JSON string that the receiver has to
    // parse again.
    return {{"data", nlohmann::json{{"errCode", errCode}, {"code", code}}.dump()}};
}

std::size_t FakePlatformBackend::callCount(const std::string& command) const
{
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) { return call.command == command; }));
}

PlatformAnswer FakePlatformBackend::handle(const std::string& command, const nlohmann::json& args)
{
    _calls.push_back({command, args});
    // A used-up queue stays in the map, so finding the command is not enough before front() is
    // called.
    if (auto queue = _scripted.find(command); queue != _scripted.end() && !queue->second.empty()) {
        PlatformAnswer answer = std::move(queue->second.front());
        queue->second.pop_front();
        return answer;
    }
    if (const auto fallback = _defaults.find(command); fallback != _defaults.end()) {
        return fallback->second;
    }
    if (command == PlatformCommand::kQueryMacInfo) {
        PlatformAnswer reply{nlohmann::json::object(), PlatformAnswer::kNow};
        for (const auto& arg : args) {
            // A number 3 and a text "3" both look up "3". Text is not normalised, so "03" finds
            // nothing.
            const std::string key = arg.is_string() ? arg.get<std::string>() : arg.dump();
            if (const auto found = _deviceInfo.find(key); found != _deviceInfo.end()) {
                reply.answer[key] = found->second;
            }
        }
        return reply;
    }
    if (command == PlatformCommand::kWxLogin) {
        return {unavailableAnswer(command), 1};
    }
    if (command == PlatformCommand::kInstallApp) {
        return {nlohmann::json::object(), PlatformAnswer::kNow};
    }
    return {nlohmann::json{{"errCode", -1}, {"msg", "unknown command " + command}}, 1};
}

} // namespace native
