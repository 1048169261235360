#pragma once

#include "engine/core/Node.h"

// The battle HUD. This holds only what the battle scene relies on; the HUD itself comes with
// the battle view.
class UILayer : public engine::Node {
public:
    UILayer(float width, float height) : engine::Node("UILayer") { setContentSize(engine::Size{width, height}); }

    // Counts down the pick-up card's display time.
    virtual void onUpdate(double dt) { ++_updates; }
    // At a new gate: drops a running boss warning and refills the boss bar.
    virtual void reloadUI() { ++_reloads; }

    int updateCount() const { return _updates; }
    int reloadCount() const { return _reloads; }

private:
    int _updates = 0;
    int _reloads = 0;
};
