/*
 * Serves the mailbox kept under "mails" in the player state. Each handler fetches the player of
 * the session, works on that one JSON value, hands it back to be stored if something changed, and
 * then replies. A mail's state is what links the requests: viewing the body moves a new mail to
 * read, claiming moves it to claimed, and the unread count is derived from the states each time.
 * Replies therefore have to be built after the change, or their counts would be stale.
 */
#include "testserver/MailService.h"

#include "testserver/ServerLog.h"

#include "app/NetMgr/shareDefine.h"

namespace testserver {

namespace {

// Looks at the contents only. A claim changes the state and leaves these fields, so this stays
// true for a claimed mail.
bool hasAttachment(const nlohmann::json& mail)
{
    return mail.value("gold", 0) > 0 || !mail.value("goods", nlohmann::json::array()).empty();
}

std::int64_t unread(const nlohmann::json& player)
{
    std::int64_t count = 0;
    for (const nlohmann::json& mail : player["mails"]) {
        count += mail.value("state", 0) == EMAILSTATE::EMAILSTATE_NEW ? 1 : 0;
    }
    return count;
}

// The pointer leads into player's own array: writing through it changes player, and adding or
// erasing mails makes it invalid.
nlohmann::json* findMail(nlohmann::json& player, std::int64_t id)
{
    for (nlohmann::json& mail : player["mails"]) {
        if (stateNumber(mail, "id") == id) {
            return &mail;
        }
    }
    return nullptr;
}

// The mail a request names; nullptr, logged, when the mailbox does not hold it (no answer goes).
nlohmann::json* requestedMail(const Session& session, nlohmann::json& player, std::int64_t id, const char* what)
{
    nlohmann::json* mail = findMail(player, id);
    if (mail == nullptr) {
        serverError("MailService: client %llu: %s of mail %lld, which the mailbox does not hold; no answer",
                    static_cast<unsigned long long>(session.id()), what, static_cast<long long>(id));
    }
    return mail;
}

void handle(MessageRouter& router, const char* name, MessageRouter::Handler handler)
{
    const MsgBinding* binding = findMsgBinding(name);
    router.handle(name, native::MsgIds{binding->root, binding->main, binding->sub}, std::move(handler));
}

} // namespace

void MailService::bind(MessageRouter& router)
{
    handle(router, "GS_EmailView", [this](Session& session, const nlohmann::json&) { onView(session); });
    handle(router, "GS_EmailViewText", [this](Session& session, const nlohmann::json& data) { onText(session, data); });
    handle(router, "GS_EmailPick", [this](Session& session, const nlohmann::json& data) { onPick(session, data); });
    handle(router, "GS_EmailDel", [this](Session& session, const nlohmann::json& data) { onDelete(session, data); });
}

// Keeps the stored order. Because uattachment stays 1 after a claim, btstate is what shows that
// the mail was claimed.
nlohmann::json MailService::titleList(const nlohmann::json& player)
{
    nlohmann::json items = nlohmann::json::array();
    for (const nlohmann::json& mail : player["mails"]) {
        items.push_back({{"nemaillid", mail["id"]},
                         {"btstate", mail.value("state", 0)},
                         {"bttype", mail.value("type", 0)},
                         {"nsendtime", mail.value("sendTime", 0)},
                         {"sztitle", mail.value("title", "")},
                         {"uattachment", hasAttachment(mail) ? 1 : 0}});
    }
    return {{"nemallcount", items.size()}, {"nnewemallcount", unread(player)}, {"viewitem", items}};
}

void MailService::onView(Session& session)
{
    if (auto found = _replies.player(session, "MailService")) {
        _replies.send(session, "GS_EmailViewReturn", titleList(found->second));
    }
}

void MailService::onText(Session& session, const nlohmann::json& data)
{
    auto found = _replies.player(session, "MailService");
    if (!found) {
        return;
    }
    // These names refer into found and are no copies, so the state set through mail below is in
    // the player that is stored and counted.
    auto& [actorId, player] = *found;
    const std::int64_t id = stateNumber(data, "nemailid");
    nlohmann::json* mail = requestedMail(session, player, id, "body");
    if (mail == nullptr) {
        return;
    }
    // Only a new mail becomes read. Setting a claimed mail (2) back to 1 would let onPick() pay it
    // out a second time.
    if (mail->value("state", 0) == EMAILSTATE::EMAILSTATE_NEW) {
        (*mail)["state"] = kStateRead;
        _replies.store(actorId, player);
    }
    nlohmann::json goods = nlohmann::json::array();
    for (const nlohmann::json& item : mail->value("goods", nlohmann::json::array())) {
        goods.push_back({{"ngoodsid", item["id"]}, {"ngoodsnum", item.value("count", 1)}});
    }
    const std::string text = mail->value("text", "");
    // The count is taken after the state change, so opening the only new mail answers with 0
    // unread.
    _replies.send(session, "GS_EmailViewTextReturn",
                  {{"nnewemallcount", unread(player)},
                   {"nemailid", id},
                   {"btstate", mail->value("state", 0)},
                   {"sztitle", mail->value("title", "")},
                   {"ngold", mail->value("gold", 0)},
                   {"data1", goods},
                   {"data2", text}});
}

void MailService::onPick(Session& session, const nlohmann::json& data)
{
    auto found = _replies.player(session, "MailService");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t id = stateNumber(data, "nemailid");
    nlohmann::json* mail = requestedMail(session, player, id, "claim");
    if (mail == nullptr) {
        return;
    }
    Grant grant;
    // Reading first does not matter, only an earlier claim does. For a mail with 100 coins, the
    // first claim grants 100 and sets the state to 2; a second one finds 2, skips this block and
    // is answered without goods.
    if (mail->value("state", 0) != EMAILSTATE::EMAILSTATE_CLOSE && hasAttachment(*mail)) {
        grant.gold = mail->value("gold", 0);
        for (const nlohmann::json& item : mail->value("goods", nlohmann::json::array())) {
            grant.goods.emplace_back(stateNumber(item, "id"), stateNumber(item, "count", 1));
        }
        (*mail)["state"] = EMAILSTATE::EMAILSTATE_CLOSE;
        // The claimed state is already in player, so the single store() call hands over the state
        // and the grant together. Storing them apart could keep one without the other.
        const bool accountChanged = _replies.apply(player, grant);
        _replies.store(actorId, player);
        _replies.tell(session, player, grant, accountChanged);
    } else {
        serverInfo("MailService: client %llu: mail %lld has nothing left to claim",
                   static_cast<unsigned long long>(session.id()), static_cast<long long>(id));
    }
    nlohmann::json goods = nlohmann::json::array();
    for (const auto& [goodsId, count] : grant.goods) {
        goods.push_back({{"ngoodsid", goodsId}, {"ngoodsnum", count}});
    }
    // The reply still reads through mail, so nothing between the lookup and this point may add or
    // erase mails in player.
    _replies.send(session, "GS_EmailPickReturn",
                  {{"nemailid", id}, {"btstate", mail->value("state", 0)}, {"ngold", grant.gold}, {"goodlist", goods}});
}

void MailService::onDelete(Session& session, const nlohmann::json& data)
{
    auto found = _replies.player(session, "MailService");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t id = stateNumber(data, "nemailid");
    // Deleting grants nothing: coins and goods that were not claimed go with the mail.
    nlohmann::json& mails = player["mails"];
    bool removed = false;
    for (auto it = mails.begin(); it != mails.end(); ++it) {
        if (stateNumber(*it, "id") == id) {
            // Erasing invalidates the iterator, so the loop has to end here; only the first mail
            // with the id is removed.
            mails.erase(it);
            removed = true;
            break;
        }
    }
    if (removed) {
        _replies.store(actorId, player);
    }
    // An id the mailbox does not hold is still answered, with bret 0, whereas onText() and
    // onPick() stay silent.
    _replies.send(session, "GS_EmailDelRet",
                  {{"nemailid", id}, {"bret", removed ? 1 : 0}, {"nnewemallcount", unread(player)}});
}

} // namespace testserver
