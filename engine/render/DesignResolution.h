#pragma once

namespace engine {

// How the 1280 x 720 design area maps onto a window: scaled to fit the window's height, or
// its width when the window is no wider than 1.34 x its height. The visible design area
// grows along the other axis, starting at the design origin.
struct DesignFit {
    float scale = 1.0F; // window pixels per design unit
    float visibleWidth = 1280.0F; // design units visible across the window
    float visibleHeight = 720.0F;
};

constexpr float kDesignWidth = 1280.0F;
constexpr float kDesignHeight = 720.0F;

DesignFit fitDesignResolution(int windowWidth, int windowHeight, float designWidth = kDesignWidth,
                              float designHeight = kDesignHeight);

} // namespace engine
