#pragma once

#include <string>

// What the HUD's pick-up card reads of a touched drop or an active skill. The firer of
// GAME_PICK_SKILL_INFO SHOW passes it as an IPickSkillInfo pointer.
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
