#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <utility>

// The lobby's main screen. This holds what the lobby scene and the guide rely on: the
// background and, on the bottom bar, the equipment button and the shop button; the rest of
// the screen comes with the lobby subsystem.
class PlazaLayer : public engine::Node {
public:
    static constexpr int kAccountButton = 1;
    static constexpr int kShopButton = 2;

    PlazaLayer();

    // Pre-exits the lobby's pop-ups and releases the screen's animations.
    virtual void preExit() { _preExited = true; }
    bool hasPreExited() const { return _preExited; }

    // A control's point in world space and its touch rectangle centred on it: index 1 the
    // equipment button (40 x 40), index 2 the shop button (60 x 60); any other index the
    // screen's origin with the first one's rectangle.
    std::pair<engine::Vec2, engine::Rect> getUIPosAndRect(int index) const;

    engine::Node* getAccountButton() const { return _account.get(); }
    engine::Node* getShopButton() const { return _shop.get(); }

private:
    engine::NodeRef<engine::Node> _account;
    engine::NodeRef<engine::Node> _shop;
    bool _preExited = false;
};
