#pragma once

#include "testserver/Catalogue.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"

#include <string>

namespace testserver {

// The login server's messages: login (account type 0, WeChat type 3), verification-code
// request and registration. An accepted login is answered with the actor id and a fresh key
// for the lobby login; a refused one with the login-error message.
class LoginService {
public:
    // Values of `uerrortype` in the login-error reply.
    static constexpr int kErrorNoAccount = 1;
    static constexpr int kErrorWrongPassword = 2;
    static constexpr int kErrorLoginType = 3;
    // Values of `bttype` in a login tip: 6 lets the registration go on.
    static constexpr int kTipCodeSent = 6;
    static constexpr int kTipPhoneTaken = 1;
    static constexpr int kTipBadPhone = 2;

    LoginService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store, std::string verificationCode);

    // Ties the login messages to their handlers on the router.
    void bind();

private:
    void onLogin(Session& session, const nlohmann::json& data);
    void onGetVerification(Session& session, const nlohmann::json& data);
    void onRegister(Session& session, const nlohmann::json& data);
    void send(Session& session, const char* name, const nlohmann::json& values);

    MessageRouter& _router;
    const Catalogue& _catalogue;
    PlayerStore& _store;
    std::string _verificationCode;
};

// True for a phone number of exactly 11 digits.
bool isPhoneNumber(const std::string& text);

} // namespace testserver
