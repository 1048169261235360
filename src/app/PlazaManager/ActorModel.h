#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// The account model: the actor (database) id, the head picture's address and the account
// values of the lobby's initial data, as the lobby login delivered them (none before it).
// The rest of the account comes with the lobby.
class ActorModel {
public:
    std::optional<std::int64_t> getDBID() const { return _dbid; }
    const std::optional<std::string>& getHeadURL() const { return _headURL; }
    const std::optional<std::string>& getName() const { return _name; }
    std::optional<std::int64_t> getGold() const { return _gold; }
    std::optional<std::int64_t> getDiamonds() const { return _diamonds; }
    std::optional<std::int64_t> getLevel() const { return _level; }
    std::optional<std::int64_t> getPower() const { return _power; }

    void setDBID(std::int64_t dbid) { _dbid = dbid; }
    void setHeadURL(std::string url) { _headURL = std::move(url); }

    // The record of the account message; a key that is missing or no number leaves its value empty.
    void genActor(const nlohmann::json& record);

private:
    std::optional<std::int64_t> _dbid;
    std::optional<std::string> _headURL;
    std::optional<std::string> _name;
    std::optional<std::int64_t> _gold;
    std::optional<std::int64_t> _diamonds;
    std::optional<std::int64_t> _level;
    std::optional<std::int64_t> _power;
};

// The lobby's account manager, as far as the head images and the initial data rely on it.
class PlazaActorMgr {
public:
    ActorModel* getModel() { return &_model; }

private:
    ActorModel _model;
};
