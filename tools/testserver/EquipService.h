#pragma once

#include "testserver/Catalogue.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ConfigMgr;

namespace testserver {

// The lobby's equipment, hero and chest requests, played on the player state: wear and take
// off, weapon and piece upgrades at the costs of `item_equip_upgrade` (coins and the upgrade
// material of the part), merges of three like pieces into the row's `next_id`, hero select
// and unlock by the hero's `unlock` ways, weapon unlock by the weapon's `unlock` ways, the
// carried war prop, the guides' done reports, sub-stage chests and the way back from a battle. What the player cannot afford
// is refused with the result codes the client shows; the state changes only on success.
class EquipService {
public:
    // The lobby's own messages, sent again after a change: the bag, the heroes, the worn
    // equipment and the chapters, each built from the player state.
    struct Views {
        std::function<nlohmann::json(const nlohmann::json& player)> bag;
        std::function<nlohmann::json(const nlohmann::json& player)> heroes;
        std::function<nlohmann::json(const nlohmann::json& player)> equipment;
        std::function<nlohmann::json(const nlohmann::json& player)> stageInfo;
    };

    EquipService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store, const ConfigMgr& config,
                 Views views);

    void bind();

    // Gives every weapon and piece of the state a unique id and the player a worn main weapon
    // (its first weapon of the main kind); true when the state changed.
    static bool ensureIds(const ConfigMgr& config, nlohmann::json& player);
    // Whether the weapon id is a main weapon, the only kind the main-weapon slot takes.
    static bool isMainWeapon(const ConfigMgr& config, std::int64_t weaponId);
    // A won chapter: when it is the open one it becomes complete, the next one opens at its
    // start and every chest of the won chapter can be opened.
    static void recordWin(nlohmann::json& player, std::int64_t stageId);
    // The carried war prop {`nwarpropid`, `nwarpropnum`} as the equipment messages tell it:
    // nothing once the bag holds none of it.
    static nlohmann::json warPropOf(const ConfigMgr& config, const nlohmann::json& player);

    // Result codes of the upgrade replies.
    enum Upgrade { UpgradeOk = 0, NoCoins = 1, LevelTooLow = 2, NoMaterial = 3, BadUniqueId = 4, MaxLevel = 5,
                   NotUpgradable = 6 };
    // Result codes of the merge reply.
    enum Compose { ComposeOk = 0, ComposeBadUniqueId = 1, NotAlike = 2, TopQuality = 3 };
    // Result codes of the hero unlock reply.
    enum HeroUnlock { HeroOk = 0, AlreadyOwned = 1, CannotPay = 2, BadHero = 3 };
    // Result codes of the weapon unlock reply.
    enum WeaponUnlock { WeaponOk = 0, WeaponOwned = 1, NoPieces = 2, UnknownWay = 3, NoDiamonds = 4,
                        NoDiamondWay = 5, NoPieceWay = 6, WrongPiece = 7, WeaponSystemError = 8 };

private:
    void onModify(Session& session, const nlohmann::json& data);
    void onUpgrade(Session& session, const nlohmann::json& data, bool weapon);
    void onSubWeaponUpgrade(Session& session, const nlohmann::json& data);
    // Checks and, when it passes, pays one level of a weapon or piece; the result code.
    int upgrade(nlohmann::json& player, nlohmann::json* item, bool weapon);
    void onCompose(Session& session, const nlohmann::json& data);
    void onUnlockWeapon(Session& session, const nlohmann::json& data);
    void onSetWarProp(Session& session, const nlohmann::json& data);
    void onGuideDone(Session& session, const nlohmann::json& data);
    void onSelectHero(Session& session, const nlohmann::json& data);
    void onUnlockHero(Session& session, const nlohmann::json& data);
    void onOpenChest(Session& session, const nlohmann::json& data);
    // Back from a battle: the chapters, then init-complete (the client then enters the lobby).
    void onGotoPlaza(Session& session, const nlohmann::json& data);

    // The logged-in player of the session, or nothing (logged).
    std::optional<std::pair<std::int64_t, nlohmann::json>> playerOf(Session& session, const char* request);
    void send(Session& session, const std::string& name, const nlohmann::json& values);
    void sendAccount(Session& session, const nlohmann::json& player);

    MessageRouter& _router;
    const Catalogue& _catalogue;
    PlayerStore& _store;
    const ConfigMgr& _config;
    Views _views;
};

} // namespace testserver
