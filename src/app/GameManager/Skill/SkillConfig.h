#pragma once

#include "app/GameManager/Skill/ActiveSkillData.h"
#include "app/GameManager/Skill/PassiveSkillData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class ActiveSkill;
class BattleContext;
class PassiveSkill;

// The two tables from a row's `type` to the skill class that type makes.
class SkillConfig {
public:
    enum Kind : int { ACTIVE = 1, PASSIVE = 2 };

    struct ActiveClass {
        std::string name;
        std::function<std::unique_ptr<ActiveSkill>(BattleContext&, ActiveSkillData, std::optional<std::string>)> make;
    };
    struct PassiveClass {
        std::string name;
        std::function<std::unique_ptr<PassiveSkill>(BattleContext&, PassiveSkillData)> make;
    };

    SkillConfig();

    // The class name of a type of that kind; nothing for a type without class or another kind.
    std::optional<std::string> getSkillScriptByType(std::int64_t type, int kind) const;
    const ActiveClass* activeClass(std::int64_t type) const;
    const PassiveClass* passiveClass(std::int64_t type) const;
    // Kept for the table's interface: rows are read by the skill records themselves.
    void getSkillDataByID(std::int64_t) const {}

    const std::map<std::int64_t, ActiveClass>& activeTable() const { return _activeSkillScript; }
    const std::map<std::int64_t, PassiveClass>& passiveTable() const { return _passiveSkillScript; }

private:
    std::map<std::int64_t, ActiveClass> _activeSkillScript;
    std::map<std::int64_t, PassiveClass> _passiveSkillScript;
};
