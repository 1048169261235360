#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class ConfigMgr;

// One row of unit_monster_ai (client half): the AI kind, alert and keep ranges, the action
// sequence and one delay per slot. Both lists are read-only once built.
class MonstorAIData {
public:
    // A slot of the action sequence: one act-list position, or a group of positions of which
    // one is drawn each time the slot is tried.
    struct Slot {
        std::vector<int> positions;
        bool group = false;
        bool operator==(const Slot&) const = default;
    };

    static std::shared_ptr<MonstorAIData> build(const ConfigMgr& config, std::int64_t id);

    // "{1,[2,3],4}": slots 1, the group (2, 3), 4; "[2,3]": one group slot; anything else
    // (such as "-1"): no slots. Elements that are not numbers give no slot.
    static std::vector<Slot> parseActionLogic(std::string_view text);

    std::int64_t getID() const { return _id; }
    int getAIType() const { return _aiType; }
    double getAlertRange() const { return _alertRange; }
    double getKeepRange() const { return _keepRange; }
    const std::vector<Slot>& getAIAttackList() const { return _aiAttackList; }
    // Milliseconds, one per slot.
    const std::vector<double>& getAIAttackCDList() const { return _attckCDList; }

    // The lists refuse new entries: each attempt prints its line and changes nothing.
    bool addAIAttack(const Slot& slot);
    bool addAIAttackCD(double ms);

    // For tests: a record built by hand.
    MonstorAIData() = default;
    MonstorAIData(std::int64_t id, int type, double alert, double keep, std::vector<Slot> sequence,
                  std::vector<double> delaysMs);

private:
    std::int64_t _id = 0;
    int _aiType = 0;
    double _alertRange = 0;
    double _keepRange = 0;
    std::vector<Slot> _aiAttackList;
    std::vector<double> _attckCDList;
};
