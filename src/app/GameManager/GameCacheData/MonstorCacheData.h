#pragma once

#include "app/GameManager/GameCacheData/DropEntry.h"

#include <cstdint>
#include <map>
#include <vector>

// One monster of a wave as the server sent it: which monster, where it is born, what it
// drops and its final attribute values keyed by DEFINE::battle_prop ids.
class MonstorCacheData {
public:
    using Attributes = std::map<int, std::int64_t>;

    void setDBID(std::int64_t id) { _dbID = id; }
    std::int64_t getDBID() const { return _dbID; }
    void setMonstorID(std::int64_t id) { _monstorID = id; }
    std::int64_t getMonstorID() const { return _monstorID; }
    // Index into the wave's born points; -1 for none.
    void setBornPos(std::int64_t index) { _bornPos = index; }
    std::int64_t getBornPos() const { return _bornPos; }
    void setDropIDList(std::vector<DropEntry> drops) { _dropIDList = std::move(drops); }
    const std::vector<DropEntry>& getDropIDList() const { return _dropIDList; }
    void setState(std::int64_t state) { _state = state; }
    std::int64_t getState() const { return _state; }
    void setAttribute(Attributes attributes) { _attribute = std::move(attributes); }
    const Attributes& getAttribute() const { return _attribute; }

private:
    std::int64_t _dbID = 0;
    std::int64_t _monstorID = 0;
    std::int64_t _bornPos = -1;
    std::vector<DropEntry> _dropIDList;
    std::int64_t _state = 1;
    Attributes _attribute;
};
