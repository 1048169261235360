/*
 * Fits the design area to a window by one scale: narrow windows keep the design width, wider ones
 * the design height, and the other visible side follows from the scale.
 */
#include "engine/render/DesignResolution.h"

namespace engine {

DesignFit fitDesignResolution(int windowWidth, int windowHeight, float designWidth, float designHeight)
{
    DesignFit fit;
    if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0) {
        fit.visibleWidth = designWidth;
        fit.visibleHeight = designHeight;
        return fit;
    }
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    // With a 1280 x 720 design, 1024 x 768 (ratio 1.333) gives scale 0.8 and shows 1280 x 960.
    if (w / h <= 1.34F) {
        fit.scale = w / designWidth;
        fit.visibleWidth = designWidth;
        fit.visibleHeight = h / fit.scale;
    } else {
        fit.scale = h / designHeight;
        fit.visibleWidth = w / fit.scale;
        fit.visibleHeight = designHeight;
    }
    return fit;
}

} // namespace engine
