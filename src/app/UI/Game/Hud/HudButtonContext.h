#pragma once

#include <functional>

class EventMgr;
class IPickSkillInfo;

// What the HUD's buttons ask of the battle besides the event bus. The battle scene fills it
// from the battle manager; tests pass fakes.
struct HudButtonContext {
    EventMgr* events = nullptr;
    // The guide stage (stage type not 0): releases and replace clicks also fire PUSH_BTN.
    std::function<bool()> isGuideStage;
    // The current hero is barred from acting (isBanAction of getCurRole): a release casts nothing.
    std::function<bool()> isBanAction;
};
