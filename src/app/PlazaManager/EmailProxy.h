#pragma once

#include "app/PlazaManager/PlazaClock.h"
#include "app/PlazaManager/PlazaFeatureProxy.h"

#include <cstdint>
#include <map>

class EventMgr;
class EmailModel;

// The mail's requests and answers. The list, body and claim answers change the model and
// then fire their HALL_EMAIL_EVENT to the first listener (the open mail screen); a new-mail
// push and a delete answer change the model only. A claim is sent once per mail until its
// answer (or kReplyWaitSeconds without one), so a double tap never claims twice.
class EmailProxy : public PlazaFeatureProxy {
    KIND_CLASS(EmailProxy)
public:
    static constexpr std::int64_t kReplyWaitSeconds = 10;

    EmailProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, EmailModel& model, PlazaClock clock);

    void getEmailView();
    void getEmailDetailByID(std::int64_t id);
    // False when a claim of this mail still waits for its answer.
    bool getEmailRewardByID(std::int64_t id);
    void delEmailByID(std::int64_t id);
    bool isClaimPending(std::int64_t id) const;

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    EventMgr& _eventMgr;
    EmailModel& _model;
    PlazaClock _clock;
    std::map<std::int64_t, std::int64_t> _claimSentAt;
};
