#pragma once

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/Hud/IPickSkillInfo.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LoadingBar.h"

#include <cmath>
#include <string>
#include <vector>

namespace scene_testing {

// The shipped layouts (and the generated art) for the HUD a battle scene makes, so the probes
// below find its nodes. Only the search paths change: the caches stay, since nodes alive
// around it may hold their pictures.
struct ShippedLayouts {
    ShippedLayouts() : _before(engine::ResourceProvider::instance().searchPaths())
    {
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
    }
    ~ShippedLayouts() { engine::ResourceProvider::instance().setSearchPaths(_before); }
    ShippedLayouts(const ShippedLayouts&) = delete;
    ShippedLayouts& operator=(const ShippedLayouts&) = delete;

private:
    std::vector<std::string> _before;
};

// Counts the HUD's updates from outside: a shown pick-up card loses each update's frame time,
// so the time it has lost, over the frame time, is the number of updates since arm().
class HudUpdateProbe : public IPickSkillInfo {
public:
    int getType() const override { return 1; }
    std::string getRes() const override { return "ui/common/item_1.png"; }
    std::string getName() const override { return "probe"; }
    std::string getDesc() const override { return "probe"; }

    void arm(EventMgr& events) { events.fireEventByIDWithoutTarget(MyEvent::GAME_PICK_SKILL_INFO::SHOW, {static_cast<IPickSkillInfo*>(this)}); }
    static int updates(const UILayer& hud, double frameTime)
    {
        return static_cast<int>(std::lround((UILayer::kPickCardSeconds - hud.getPickTime()) / frameTime));
    }
};

// A HUD that was reset for a new gate shows no boss bar and holds it full: arm() empties and
// shows it, so wasReloaded() tells whether reloadUI ran since.
struct HudReloadProbe {
    static void arm(EventMgr& events)
    {
        events.fireEventByIDWithoutTarget(MyEvent::GAME_BLOOD_EVENT::SHOW_BOSS);
        events.fireEventByIDWithoutTarget(MyEvent::GAME_BLOOD_EVENT::BOSS, {30.0});
    }
    static bool wasReloaded(const UILayer& hud)
    {
        const engine::Node* boss = hud.find("/midInfo/n/BossBlood");
        const auto* bar = dynamic_cast<const engine::LoadingBar*>(hud.find("/midInfo/n/BossBlood/progress"));
        return boss != nullptr && !boss->isVisible() && bar != nullptr && bar->getPercent() == 100.0F;
    }
};

} // namespace scene_testing
