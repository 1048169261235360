#pragma once

#include <optional>
#include <string>

class EventValue;

// What the HUD's pick-up card and replace prompt read of a touched drop or an active skill.
class IPickSkillInfo {
public:
    virtual ~IPickSkillInfo() = default;
    // 1 active skill, 2 passive skill; any other type shows no card.
    virtual int getType() const = 0;
    // The card's picture.
    virtual std::string getRes() const = 0;
    virtual std::string getName() const = 0;
    virtual std::string getDesc() const = 0;
};

// The card's facts of a fired drop: the hero fires its DropItem as an IScript*; an
// IPickSkillInfo* (or a script that is one) is read as well. Nothing for anything else.
struct PickSkillInfo {
    int type = 0;
    std::string res;
    std::string name;
    std::string desc;
};
std::optional<PickSkillInfo> pickSkillInfoOf(const EventValue& drop);
// The object a fired drop stands for, to tell two drops apart; nullptr for none.
const void* pickSkillKeyOf(const EventValue& drop);
