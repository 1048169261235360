#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>

// A screen point and the touch rectangle centred on it, as the scenes answer the guide's
// position queries.
struct GuideAnchor {
    engine::Vec2 point;
    engine::Rect rect;
};

// The live state the guide's lists are built from, asked at the moment a list is built. Every
// answer is empty when the scene, screen or object it comes from is not there.
class INoviceGuideContext {
public:
    virtual ~INoviceGuideContext() = default;

    virtual bool isInGameScene() const = 0;
    virtual bool isInPlazaScene() const = 0;
    // The design-resolution screen.
    virtual engine::Size screenSize() const = 0;

    // The battle HUD: anchor k (HudAnchor), touch area k (HudTouchArea), a map point turned into
    // a HUD screen point.
    virtual std::optional<engine::Vec2> hudPos(int anchor) const = 0;
    virtual std::optional<engine::Rect> hudRect(int area) const = 0;
    virtual std::optional<engine::Vec2> hudPointOfMap(engine::Vec2 mapPoint) const = 0;
    // Map positions of a live drop and of a live door (the last one met).
    virtual std::optional<engine::Vec2> liveDropPos() const = 0;
    virtual std::optional<engine::Vec2> liveDoorPos() const = 0;
    // Anchor k of the settlement pop-up that is shown (1 reward row, 2 third star row); empty
    // when no shown pop-up answers it.
    virtual std::optional<engine::Vec2> settleAnchor(int anchor) const = 0;

    // Lobby anchor k of the lobby scene (1 hero and equipment button, 2 shop button).
    virtual std::optional<GuideAnchor> plazaAnchor(int anchor) const = 0;
    // Configuration id of the current hero.
    virtual std::optional<std::int64_t> currentHeroId() const = 0;
};
