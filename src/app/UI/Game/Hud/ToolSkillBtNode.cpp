/*
 * Adapts the skill button to a tool with a count: it uses its own layout, shows the number left
 * and turns gray at zero. Touch handling and the cooldown timers come from SkillBtNode.
 */
#include "app/UI/Game/Hud/ToolSkillBtNode.h"

#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

// A tool without a skill gets the id 0.
ToolSkillBtNode::ToolSkillBtNode(HudButtonContext context, std::optional<std::int64_t> skillObjID,
                                 const std::optional<std::string>& icon, bool dirFlag)
    : SkillBtNode(std::move(context), skillObjID.value_or(0), icon, dirFlag, DEFINE::res::sutdio::game_skillToolBT)
{
    setName("ToolSkillBtNode");
    if (engine::Node* num = find("/num")) {
        num->setGlobalZOrder(static_cast<float>(DEFINE::renderOder::UILAYERBUFF + 1));
    }
}

void ToolSkillBtNode::setNum(int count)
{
    if (auto* num = dynamic_cast<engine::Text*>(find("/num"))) {
        num->setString(std::to_string(count));
    }
    setGray(count == 0);
}

void ToolSkillBtNode::setGray(bool gray)
{
    _gray = gray;
    for (engine::ProgressTimer* timer : {_progress1.get(), _progress2.get()}) {
        if (timer != nullptr) {
            timer->setVisible(!gray);
        }
    }
    // Turning gray off does not restore the state; it stays disabled until something else sets it.
    if (gray) {
        _state = STATE::disable;
    }
    auto* icon = dynamic_cast<engine::ImageView*>(find("/icon"));
    // By now the timers and the state have changed, so a missing icon costs only the gray picture.
    if (icon == nullptr) {
        engine::logError("ToolSkillBtNode:setGray tocast err");
        return;
    }
    icon->setGrey(gray);
}
