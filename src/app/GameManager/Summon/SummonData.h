#pragma once

#include <cstdint>
#include <string>

class ConfigMgr;

// One row of the client skill_summon table. A missing cell leaves its name empty.
class SummonData {
public:
    SummonData(const ConfigMgr& config, std::int64_t id);

    std::int64_t getID() const { return _id; }
    const std::string& getResPath() const { return _strPath; }
    const std::string& getBoxName() const { return _boxName; }
    // Read from a sub-column the rows do not carry, so empty for every shipped row.
    const std::string& getIdleName() const { return _idleName; }
    const std::string& getEffectNodeName() const { return _effcetNodeName; }

private:
    std::int64_t _id = 0;
    std::string _strPath;
    std::string _boxName;
    std::string _idleName;
    std::string _effcetNodeName;
};
