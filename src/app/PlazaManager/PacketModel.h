#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

// The bag model, as far as the lobby's initial data fills it: weapons, equipment, battle and
// normal props by row id, and the two currencies. The rest comes with the bag screen.
class PacketModel {
public:
    struct Item {
        std::int64_t nid = 0;
        std::int64_t uniqueId = 0;
        std::int64_t level = 0;
        std::int64_t count = 0;
    };

    const std::vector<Item>& getGuns() const { return _guns; }
    const std::vector<Item>& getEquips() const { return _equips; }
    const std::vector<Item>& getWarProps() const { return _warProps; }
    const std::vector<Item>& getNormalProps() const { return _normalProps; }
    std::int64_t getCoin() const { return _coin; }
    std::int64_t getDiamond() const { return _diamond; }

    // The record of the whole-bag message; replaces everything held.
    void genAllThings(const nlohmann::json& record);

private:
    std::vector<Item> _guns;
    std::vector<Item> _equips;
    std::vector<Item> _warProps;
    std::vector<Item> _normalProps;
    std::int64_t _coin = 0;
    std::int64_t _diamond = 0;
};

class PacketMgr {
public:
    PacketModel* getModel() { return &_model; }

private:
    PacketModel _model;
};
