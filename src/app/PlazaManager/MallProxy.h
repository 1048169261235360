#pragma once

#include "app/PlazaManager/PlazaClock.h"
#include "app/PlazaManager/PlazaFeatureProxy.h"

#include <cstdint>
#include <optional>
#include <string_view>

class MallModel;

// The shop's messages: the goods list, buy records and real-money orders fill the model; a
// purchase tip goes to the info log. A purchase is sent once: until the server's tip (or,
// for real money, its order) answers it, a second tap sends nothing, so a double tap never
// spends twice. A purchase the server never answers stops holding after kReplyWaitSeconds.
class MallProxy : public PlazaFeatureProxy {
    KIND_CLASS(MallProxy)
public:
    static constexpr std::int64_t kReplyWaitSeconds = 10;

    MallProxy(SocketProxy& socket, ProtoMsgUtil& proto, MallModel& model, PlazaClock clock);

    // Sends the purchase of the offer; false when one is still waiting for its answer.
    bool sendMallBuy(std::int64_t rid);
    bool sendMallRmbBuy(std::int64_t rid);
    bool isBuyPending() const;

    // The purchase tip text of an index; nothing outside the table.
    static std::optional<std::string_view> tipText(std::int64_t index);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    bool sendBuy(const char* message, std::int64_t rid);

    MallModel& _model;
    PlazaClock _clock;
    std::optional<std::int64_t> _buySentAt;
};
