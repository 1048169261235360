#pragma once

#include "engine/render/Sprite.h"

namespace engine {

// Shows part of a picture: radial (a clockwise sweep from twelve o'clock) or a bar filling
// from the left. Percent 0..100; reversed, the radial sweep runs anticlockwise.
class ProgressTimer : public Sprite {
public:
    enum class Type { Radial, Bar };

    ProgressTimer() = default;
    static std::unique_ptr<ProgressTimer> create(const std::string& file);

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setPercentage(float percent);
    float getPercentage() const { return _percent; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    void draw(RenderBackend& backend, const DrawItem& item) override;

private:
    Type _type = Type::Radial;
    float _percent = 0.0F;
    bool _reverse = false;
};

} // namespace engine
