/*
 * Drags an inner container about behind a clipped window. Touches arrive either at the view's own
 * handlers or from widgets inside it through interceptTouchEvent; both routes feed trackBegan and
 * trackMoved, which wait for the drag threshold and then call moveInner. Drags, jumps and resizes
 * end in setInnerContainerPosition, which clamps the position and reports a change. Both routes
 * share _ownTouch and _scrolling, so a finger seen twice moves the container once.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/render/DrawSurface.h"

#include <algorithm>

namespace engine {

ScrollView::ScrollView()
{
    setClippingEnabled(true);
    _inner = addChild(std::make_unique<Panel>());
    _inner->setPropagateTouchEvents(true);
    setTouchEnabled(true);
}

std::unique_ptr<ScrollView> ScrollView::create(const Size& size)
{
    auto view = std::make_unique<ScrollView>();
    view->setContentSize(size);
    return view;
}

void ScrollView::setContentSize(const Size& size)
{
    Panel::setContentSize(size);
    // Passing the container's own size back in raises it to the new view size where needed and
    // clamps its position again; the container grows with the view this way but does not shrink
    // with it.
    if (_inner != nullptr) {
        setInnerContainerSize(_inner->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    // Neither side may fall below the view's: in a 200x100 view, asking for 150x300 gives 200x300.
    // That keeps minPosition() at or below maxPosition(), as std::clamp needs.
    const Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    const float oldTop = _inner->getPositionY() + _inner->getContentSize().height;
    const bool first = _inner->getContentSize().height == 0.0F;
    _inner->setContentSize(inner);
    // Keep the top edge where it was (the start of a vertical list is its top).
    Vec2 p = _inner->getPosition();
    // In a view 100 high, a first height of 300 gives y = -200, so the top edge stands at 100.
    // Growing to 400 later gives 100 - 400 = -300 and the top edge stays put.
    p.y = first ? view.height - inner.height : oldTop - inner.height;
    _inner->setPosition(p);
    // The position is already set, so this returns early, with no event, unless clamping has to
    // change it.
    setInnerContainerPosition(_inner->getPosition());
}

Vec2 ScrollView::minPosition() const
{
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    return Vec2{view.width - inner.width, view.height - inner.height};
}

Vec2 ScrollView::maxPosition() const { return Vec2{0, 0}; }

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    const Vec2 lo = minPosition(), hi = maxPosition();
    const Vec2 clamped{std::clamp(position.x, lo.x, hi.x), std::clamp(position.y, lo.y, hi.y)};
    // An unchanged position ends here, so dragging against an end does not repeat ContainerMoved.
    if (clamped == _inner->getPosition()) {
        return;
    }
    _inner->setPosition(clamped);
    onInnerMoved();
    if (_callback) {
        guardedCall("ScrollView:event", _callback, this, EventType::ContainerMoved);
    }
}

// The y axis points up, so the lowest y shows the top of the content and y = 0 its bottom. Each
// jump keeps the other axis as it is.
void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2{_inner->getPositionX(), minPosition().y}); }
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2{_inner->getPositionX(), 0}); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2{0, _inner->getPositionY()}); }
void ScrollView::jumpToRight() { setInnerContainerPosition(Vec2{minPosition().x, _inner->getPositionY()}); }

void ScrollView::moveInner(const Vec2& delta)
{
    Vec2 d = delta;
    if (_direction == Direction::Vertical) {
        d.x = 0;
    } else if (_direction == Direction::Horizontal) {
        d.y = 0;
    } else if (_direction == Direction::None) {
        return;
    }
    // ContainerMoved, if the position changes, is reported from inside this call and so comes
    // before Scrolling. Scrolling follows even when the clamp held the container still.
    setInnerContainerPosition(_inner->getPosition() + d);
    if (_callback) {
        guardedCall("ScrollView:event", _callback, this, EventType::Scrolling);
    }
}

void ScrollView::trackBegan(const Touch& touch)
{
    _trackStart = touch.getLocation();
    _scrolling = false;
}

void ScrollView::trackMoved(const Touch& touch, Widget* sender)
{
    // Once set, _scrolling stays on for the rest of the drag, even if the finger comes back near
    // its start. The distance covered before that is not made up; just the current delta is
    // applied.
    if (!_scrolling && touch.getLocation().distance(_trackStart) > kScrollThreshold) {
        _scrolling = true;
    }
    if (_scrolling) {
        if (sender != nullptr && sender != this) {
            sender->setHighlighted(false);
        }
        // Deltas in world units; the view is not rotated, so they apply to the container as they are.
        moveInner(touch.getDelta() / std::max(getNodeToWorldTransform().a, 1e-6F));
    }
}

bool ScrollView::onTouchBegan(Touch& touch)
{
    if (!Widget::onTouchBegan(touch)) {
        return false;
    }
    _ownTouch = touch.getId();
    trackBegan(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch& touch)
{
    Widget::onTouchMoved(touch);
    trackMoved(touch, this);
}

void ScrollView::onTouchEnded(Touch& touch)
{
    Widget::onTouchEnded(touch);
    _ownTouch = -1;
    _scrolling = false;
}

void ScrollView::onTouchCancelled(Touch& touch)
{
    Widget::onTouchCancelled(touch);
    _ownTouch = -1;
    _scrolling = false;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch)
{
    // Handling the move here as well would apply the same delta twice. Began is let through so
    // that tracking starts afresh.
    if (touch.getId() == _ownTouch && type != TouchEventType::Began) {
        // The view's own listener has this touch too; it moves the container.
        if (_scrolling && sender != this) {
            sender->setHighlighted(false);
        }
        return;
    }
    switch (type) {
    case TouchEventType::Began: trackBegan(touch); break;
    case TouchEventType::Moved: trackMoved(touch, sender); break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        // While the view holds a touch of its own, the end of another finger on a child must not
        // stop that scroll.
        if (_ownTouch < 0) {
            _scrolling = false;
        }
        break;
    }
}

void ScrollView::draw(RenderBackend& backend, const DrawItem& item)
{
    if (item.command == kClipEndCommand && _scrollBar) {
        auto* surface = dynamic_cast<DrawSurface*>(&backend);
        const Size& view = getContentSize();
        const Size& inner = _inner->getContentSize();
        if (surface != nullptr && _direction != Direction::Horizontal && inner.height > view.height) {
            // With a view of 100 and content of 400, the bar is 25 long and travels 75: y is 75 at
            // the top of the content and 0 at the bottom. Very long content still gets a bar of
            // 20.
            const float length = std::max(20.0F, view.height * view.height / inner.height);
            const float travel = view.height - length;
            const float range = inner.height - view.height;
            const float scrolled = _inner->getPositionY() - minPosition().y; // 0 at the top
            const float y = view.height - length - travel * std::clamp(scrolled / range, 0.0F, 1.0F);
            surface->fillRect(getNodeToWorldTransform(), Rect{view.width - 6, y, 4, length},
                              Color4B{255, 255, 255, static_cast<unsigned char>(item.opacity / 2)});
        }
    }
    Panel::draw(backend, item);
}

} // namespace engine
