/*
 * Declares a progress bar widget that shares ownership of its picture through reference counts,
 * and redraws from the stored percentage and direction.
 */
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {

// A bar picture shown up to a percentage of its width, filling from the left (or the right).
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    LoadingBar();
    ~LoadingBar() override;
    static std::unique_ptr<LoadingBar> create(const std::string& file = {}, float percent = 0.0F);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::Local);
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void ignoreContentAdaptWithSize(bool ignore) override;
    const Texture* getTexture() const { return _texture; }

protected:
    void onDrawWidget(RenderBackend& backend, const DrawItem& item) override;

private:
    void setSource(const Texture* texture, const SpriteFrame* frame);

    // Retained while set; null until a picture is loaded, and then nothing is drawn.
    const Texture* _texture = nullptr;
    // Also retained; null when the whole texture is shown.
    const SpriteFrame* _frame = nullptr;
    // Kept within 0 to 100 by setPercent. A bar built directly starts full, while create applies
    // its own default of 0.
    float _percent = 100.0F;
    Direction _direction = Direction::Left;
};

} // namespace engine
