/*
 * Declares a slider widget whose bar, fill and ball are child nodes placed by a private layout
 * step, with the percent kept inside 0.._maxPercent by its setters.
 */
#pragma once

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine {

// A track with a filled part and a ball; touching or dragging sets the percent (whole
// numbers 0..maxPercent) and reports every change.
class Slider : public Widget {
public:
    // In one touch SlideBallDown comes first, then a PercentChanged for each new value, and last
    // SlideBallUp or SlideBallCancel.
    enum class EventType { PercentChanged, SlideBallDown, SlideBallUp, SlideBallCancel };
    using Callback = std::function<void(Slider* sender, EventType type)>;

    Slider();
    static std::unique_ptr<Slider> create(const std::string& bar, const std::string& ball,
                                          TextureResType type = TextureResType::Local);

    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::Local);
    // An empty pressed name keeps the normal image while the ball is held.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = {},
                              TextureResType type = TextureResType::Local);
    // Clamps to 0..maxPercent and fires no event, so a listener may call it without being called
    // back.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }
    void addEventListener(Callback callback) { _callback = std::move(callback); }
    Sprite* getSlidBallRenderer() const { return _ball; }
    void setContentSize(const Size& size) override;

    // Also accepts points on the ball where it sticks out of the track.
    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

protected:
    void onPressStateChanged() override;

private:
    void layout();
    void setPercentFromTouch(const Vec2& worldPoint);
    void fire(EventType type);

    // These three are owned by the node tree through addChild; the pointers here just refer to
    // them.
    Scale9Sprite* _bar = nullptr;
    LoadingBar* _progress = nullptr;
    Sprite* _ball = nullptr;
    std::string _ballNormal;
    std::string _ballPressed;
    TextureResType _ballType = TextureResType::Local;
    int _percent = 0;
    int _maxPercent = 100;
    Callback _callback;
};

} // namespace engine
