#pragma once

#include "testserver/Catalogue.h"
#include "testserver/EquipService.h"
#include "testserver/LobbyReplies.h"
#include "testserver/MailService.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"
#include "testserver/ShopService.h"
#include "testserver/SignService.h"
#include "testserver/StaminaService.h"

class ConfigMgr;

namespace testserver {

// The lobby login and the lobby's initial data. A lobby login with the key the login server
// issued is answered, in this order, with the account, its settings, the bag, the heroes, the
// worn equipment, the chapters with their configuration and progress, the sign-in, the mail
// list, the shop, a tip, and the init-complete message; a wrong key gets an error tip and the
// connection is closed.
class LobbyService {
public:
    LobbyService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store, const ConfigMgr& config);

    // Ties the lobby login to its handler and accepts, without an answer, every other request
    // of the catalogue the server does not play yet.
    void bind();

    StaminaService& stamina() { return _stamina; }
    ShopService& shop() { return _shop; }
    SignService& sign() { return _sign; }

    // The initial data of an actor as (message name, values), in sending order.
    std::vector<std::pair<std::string, nlohmann::json>> initialData(const nlohmann::json& player) const;

    // The lobby's messages of the player state.
    nlohmann::json bag(const nlohmann::json& player) const;
    nlohmann::json heroes(const nlohmann::json& player) const;
    nlohmann::json equipment(const nlohmann::json& player) const;
    nlohmann::json stageInfo(const nlohmann::json& player) const;

private:
    void onLobbyLogin(Session& session, const nlohmann::json& data);
    void send(Session& session, const std::string& name, const nlohmann::json& values);

    nlohmann::json accountInfo(const nlohmann::json& player) const;
    nlohmann::json accountSettings() const;
    nlohmann::json stageConfig() const;

    MessageRouter& _router;
    const Catalogue& _catalogue;
    PlayerStore& _store;
    const ConfigMgr& _config;
    StaminaService _stamina;
    EquipService _equip;
    LobbyReplies _replies;
    ShopService _shop;
    MailService _mail;
    SignService _sign;
};

} // namespace testserver
