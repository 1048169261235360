#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The account model, as far as the head images rely on it: the actor (database) id and the
// head picture's address, both as the lobby login delivered them (none before it). The rest
// of the account comes with the lobby.
class ActorModel {
public:
    std::optional<std::int64_t> getDBID() const { return _dbid; }
    const std::optional<std::string>& getHeadURL() const { return _headURL; }

    void setDBID(std::int64_t dbid) { _dbid = dbid; }
    void setHeadURL(std::string url) { _headURL = std::move(url); }

private:
    std::optional<std::int64_t> _dbid;
    std::optional<std::string> _headURL;
};

// The lobby's account manager, as far as the head images rely on it.
class PlazaActorMgr {
public:
    ActorModel* getModel() { return &_model; }

private:
    ActorModel _model;
};
