#pragma once

#include "app/UI/Game/Hud/SkillBtNode.h"

// The button of the consumable tool in slot 3: a skill button with the uses left, grey and
// untouchable at 0 (the button of a hero without a tool has no icon and stays grey).
class ToolSkillBtNode : public SkillBtNode {
public:
    ToolSkillBtNode(HudButtonContext context, std::optional<std::int64_t> skillObjID,
                    const std::optional<std::string>& icon, bool dirFlag);

    void setNum(int count);
    void setGray(bool gray);
    bool isGray() const { return _gray; }

protected:
    bool pushesGuideOnRelease() const override { return false; }

private:
    bool _gray = false;
};
