/*
 * Sends the mail requests and applies their answers to the model. A claim notes its send time
 * under the mail's id, and isClaimPending reads that note until the answer removes it or the wait
 * runs out. Events are fired after the model has changed, so a listener that reads it at once
 * finds the new data.
 */
#include "app/PlazaManager/EmailProxy.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/EmailModel.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "engine/base/Log.h"

KIND_DEFINE(EmailProxy, PlazaFeatureProxy)

EmailProxy::EmailProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, EmailModel& model,
                       PlazaClock clock)
    : PlazaFeatureProxy(socket, proto), _eventMgr(eventMgr), _model(model), _clock(std::move(clock))
{
    setUp({"GS_EmailView", "GS_EmailViewReturn", "GS_EmailViewText", "GS_EmailViewTextReturn", "GS_EmailPick",
           "GS_EmailPickReturn", "GS_EmailNew", "GS_EmailDel", "GS_EmailDelRet"},
          {"EmailViewItem", "ViewGoods", "PickGoods"});
}

void EmailProxy::getEmailView() { send("GS_EmailView"); }

void EmailProxy::getEmailDetailByID(std::int64_t id) { send("GS_EmailViewText", {{"nemailid", id}}); }

bool EmailProxy::isClaimPending(std::int64_t id) const
{
    const auto it = _claimSentAt.find(id);
    // The limit itself no longer counts as waiting: a claim sent at 100 is pending at 109 and may
    // be sent again at 110. Without a note the clock is not asked.
    return it != _claimSentAt.end() && _clock() - it->second < kReplyWaitSeconds;
}

bool EmailProxy::getEmailRewardByID(std::int64_t id)
{
    if (isClaimPending(id)) {
        engine::logInfo("EmailProxy:getEmailRewardByID claim of mail %lld not sent: the last one has no answer yet",
                        static_cast<long long>(id));
        return false;
    }
    send("GS_EmailPick", {{"nemailid", id}});
    // Overwrites an expired note, so the wait starts anew for the repeated claim.
    _claimSentAt[id] = _clock();
    return true;
}

void EmailProxy::delEmailByID(std::int64_t id) { send("GS_EmailDel", {{"nemailid", id}}); }

void EmailProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_EMAIL) {
        return;
    }
    switch (sub) {
    case GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_VIEWRETURN:
        // The whole list is replaced first, then entering is announced before the tag data update;
        // both events rely on the new list.
        _model.genEmailViewData(data);
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_EMAIL_EVENT::BEGIN_ENTER);
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_EMAIL_EVENT::UPDATE_TAG_DATA, {true});
        break;
    case GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_VIEWTEXTRETURN:
        _model.genEmailTextData(data);
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_EMAIL_EVENT::UPDATE_CONTENT_DATA);
        break;
    case GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_PICKRETURN:
        // Removed before the event fires, so a listener that asks isClaimPending already gets
        // false. It goes whatever state the answer carries, which lets a refused claim be tried
        // again at once.
        _claimSentAt.erase(PlazaRecord::wholeOr(data, "nemailid"));
        _model.genEmailPickData(data);
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_EMAIL_EVENT::UPDATE_CONTENT_DATA);
        break;
    // No event follows a push or a deletion; the change shows when the model is next read.
    case GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_ADDNEW: _model.addEmailViewData(data); break;
    case GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_DELRET: _model.delEmailViewData(data); break;
    default: break;
    }
}
