#pragma once

#include "engine/ui/Panel.h"

#include <functional>

namespace engine {

// A clipped view over a larger inner container that the finger drags (no inertia, no bounce:
// the container stays within its bounds). A drag that begins on a widget inside it scrolls
// too: once the finger has moved more than kScrollThreshold from where it came down, the
// widget loses its highlight (its touch ends as cancelled, no click) and the view scrolls.
// Children belong in the inner container (getInnerContainer()).
class ScrollView : public Panel {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType { Scrolling, ContainerMoved };
    using Callback = std::function<void(ScrollView* sender, EventType type)>;
    static constexpr float kScrollThreshold = 10.0F;

    ScrollView();
    static std::unique_ptr<ScrollView> create(const Size& size = {});

    Panel* getInnerContainer() const { return _inner; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
    Vec2 getInnerContainerPosition() const { return _inner->getPosition(); }
    void setInnerContainerPosition(const Vec2& position);
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setScrollBarEnabled(bool enabled) { _scrollBar = enabled; }
    bool isScrollBarEnabled() const { return _scrollBar; }
    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    bool isScrolling() const { return _scrolling; }
    void addEventListener(Callback callback) { _callback = std::move(callback); }
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;
    void draw(RenderBackend& backend, const DrawItem& item) override;

protected:
    // The container's allowed positions.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    void moveInner(const Vec2& delta);
    virtual void onInnerMoved() {}

private:
    void trackBegan(const Touch& touch);
    void trackMoved(const Touch& touch, Widget* sender);

    Panel* _inner = nullptr;
    Direction _direction = Direction::Vertical;
    bool _scrollBar = true;
    bool _bounce = false;
    bool _scrolling = false;
    int _ownTouch = -1;
    Vec2 _trackStart;
    Callback _callback;
};

} // namespace engine
