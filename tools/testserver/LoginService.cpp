/*
 * Answers the three requests of the login connection with one reply each. bind() puts the handlers
 * on the router, which calls them with the decoded record. A handler reads its fields with
 * defaults, asks the store about the account and hands its values to send(), where the catalogue
 * turns them into item text before the router encodes them. An accepted login leaves the actor id
 * in the session's values and a fresh key in the store.
 */
#include "testserver/LoginService.h"

#include "testserver/ServerLog.h"

#include "app/NetMgr/shareDefine.h"
#include "native/crypto/Md5.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace testserver {

namespace {

constexpr int kLoginAccount = 0;
constexpr int kLoginWeChat = 3;

// Throws on a name without a binding. The lookups run inside bind(), so a wrong name shows up
// before a message is handled.
native::MsgIds idsOf(std::string_view name)
{
    const MsgBinding* binding = findMsgBinding(name);
    if (!binding) {
        throw std::logic_error("no binding for " + std::string(name));
    }
    return native::MsgIds{binding->root, binding->main, binding->sub};
}

} // namespace

bool isPhoneNumber(const std::string& text)
{
    // The length counts bytes. The parameter is an unsigned char because isdigit is undefined for
    // the negative values a plain char can have.
    return text.size() == 11
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

LoginService::LoginService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store,
                           std::string verificationCode)
    : _router(router), _catalogue(catalogue), _store(store), _verificationCode(std::move(verificationCode))
{
}

void LoginService::bind()
{
    _router.handle("CLogin_Login", idsOf("CLogin_Login"),
                   [this](Session& session, const nlohmann::json& data) { onLogin(session, data); });
    _router.handle("SLogin_GetVerification", idsOf("SLogin_GetVerification"),
                   [this](Session& session, const nlohmann::json& data) { onGetVerification(session, data); });
    _router.handle("CLogin_Regedit", idsOf("CLogin_Regedit"),
                   [this](Session& session, const nlohmann::json& data) { onRegister(session, data); });
}

void LoginService::send(Session& session, const char* name, const nlohmann::json& values)
{
    const std::optional<std::string> items = _catalogue.itemText(name, values);
    // A reply that cannot be built or encoded throws; the router's dispatch() catches this, logs
    // it and returns false.
    if (!items || !_router.send(session, name, *items)) {
        throw std::runtime_error(std::string("cannot send ") + name);
    }
}

void LoginService::onLogin(Session& session, const nlohmann::json& data)
{
    // A record without a type gets -1, which matches neither login type and ends in
    // kErrorLoginType, unless the account name is empty, which is tested first.
    const int type = data.value("btlogintype", -1);
    const std::string account = data.value("loginaccount", "");
    const std::string password = data.value("loginpassword", "");
    // Passwords and digests never reach the log.
    std::optional<AccountRecord> record = _store.findAccount(account);
    int error = 0;
    if (account.empty()) {
        error = kErrorNoAccount;
    } else if (type == kLoginAccount) {
        // An account login with a new name opens that account: the test server has no sign-up for it.
        if (!record) {
            // The store keeps the digest, so this hashing and the one in the comparison below must
            // stay the same, or existing accounts could not log in.
            record = _store.createAccount(account, native::getStringMd5(password), "account");
        } else if (record->passwordDigest != native::getStringMd5(password)) {
            error = kErrorWrongPassword;
        }
    } else if (type == kLoginWeChat) {
        // The WeChat login sends the digest of the password the web endpoint handed out.
        if (!record || record->kind != "wechat") {
            // An account opened in another way is answered like an unknown one.
            error = kErrorNoAccount;
        } else if (record->passwordDigest != password) {
            error = kErrorWrongPassword;
        }
    } else {
        error = kErrorLoginType;
    }
    // createAccount() gives nothing when the name was taken after findAccount() looked, so the
    // record is tested too before it is read below.
    if (error != 0 || !record) {
        serverError("LoginService: client %llu: login of type %d refused (error %d)",
                    static_cast<unsigned long long>(session.id()), type, error);
        send(session, "SLogin_LoginError", {{"uerrortype", error}});
        return;
    }
    // The new key replaces the actor's earlier one in the store.
    const std::string key = _store.issueLoginKey(record->actorId);
    session.values()["loginActor"] = record->actorId;
    serverInfo("LoginService: client %llu logged in as actor %lld", static_cast<unsigned long long>(session.id()),
               static_cast<long long>(record->actorId));
    send(session, "SLogin_Login", {{"nactordbid", record->actorId}, {"szkey", key}});
}

void LoginService::onGetVerification(Session& session, const nlohmann::json& data)
{
    const std::string phone = data.value("phone", "");
    // The handler only answers with a tip and stores nothing: the code onRegister() accepts is the
    // one given to the constructor.
    if (!isPhoneNumber(phone)) {
        send(session, "SLogin_Tips", {{"bttype", kTipBadPhone}, {"szdes", "手机号格式不正确"}});
    } else if (_store.findAccount(phone)) {
        send(session, "SLogin_Tips", {{"bttype", kTipPhoneTaken}, {"szdes", "该手机号已注册"}});
    } else {
        send(session, "SLogin_Tips", {{"bttype", kTipCodeSent}, {"szdes", "验证码已发送"}});
    }
}

void LoginService::onRegister(Session& session, const nlohmann::json& data)
{
    const std::string account = data.value("account", "");
    const std::string phone = data.value("phone", "");
    const std::string password = data.value("password", "");
    // The account name is the phone number itself, so both fields must hold the same 11 digits.
    bool ok = isPhoneNumber(account) && account == phone && !password.empty()
        && data.value("szverification", "") == _verificationCode;
    if (ok) {
        // A second registration of a number gets nothing here, ends with bok 0 and leaves the
        // first password in place.
        ok = _store.createAccount(account, native::getStringMd5(password), "registered").has_value();
    }
    if (!ok) {
        serverError("LoginService: client %llu: registration refused", static_cast<unsigned long long>(session.id()));
    }
    send(session, "SLogin_Regedit", {{"bok", ok ? 1 : 0}});
}

} // namespace testserver
