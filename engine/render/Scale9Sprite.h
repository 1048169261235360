#pragma once

#include "engine/render/Sprite.h"

namespace engine {

// A sprite stretched to a preferred size; with nine-slice on, the corners keep their size,
// the edges stretch along one axis and the centre along both. Insets are in pixels of the
// picture (left, top, right, bottom).
class Scale9Sprite : public Sprite {
public:
    Scale9Sprite() = default;
    static std::unique_ptr<Scale9Sprite> create(const std::string& file);

    // A file, or a sheet frame when `fromFrame`; the preferred size, when set, stays.
    void setImage(const std::string& name, bool fromFrame = false);
    void setPreferredSize(const Size& size);
    // Back to the picture's own size.
    void clearPreferredSize();
    bool hasPreferredSize() const { return _hasPreferred; }
    void setScale9Enabled(bool enabled) { _scale9 = enabled; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(float left, float top, float right, float bottom);

    void draw(RenderBackend& backend, const DrawItem& item) override;

private:
    bool _scale9 = false;
    bool _hasPreferred = false;
    Size _preferred;
    float _left = 0, _top = 0, _right = 0, _bottom = 0;
};

} // namespace engine
