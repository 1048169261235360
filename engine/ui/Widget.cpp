/*
 * Takes touches from the dispatcher's listener through hit tests, highlight, ancestor widgets and
 * user callbacks, and brackets a clipped subtree with clip commands for drawing. Began decides
 * whether the widget accepts the touch, moved keeps the highlight in step with the point, and
 * ended reads that highlight to choose between a click and a cancel. In every phase the ancestors
 * hear the event before the widget's own callback does, so one of them can drop the highlight
 * first. The clip commands emitted by visit come back to draw, which pushes or pops the rectangle.
 */
#include "engine/ui/Widget.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/core/NodeRef.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSurface.h"

namespace engine {

Widget::Widget() = default;

Widget::~Widget()
{
    // The listener's lambdas hold a raw this, so it must leave the dispatcher before the widget is
    // gone.
    if (_listener != 0) {
        TouchDispatcher::instance().removeListener(_listener);
    }
}

void Widget::setTouchEnabled(bool enabled)
{
    // A second enable would otherwise register another listener and overwrite the id needed to
    // remove the first.
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    if (enabled) {
        auto listener = std::make_unique<TouchListener>();
        listener->swallowTouches = _swallow;
        listener->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
        listener->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
        listener->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
        listener->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
        _listener = TouchDispatcher::instance().addListener(std::move(listener), this);
    } else if (_listener != 0) {
        TouchDispatcher::instance().removeListener(_listener);
        _listener = 0;
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallow = swallow;
    // With touch off there is no listener to update; the stored flag is copied into the one made
    // by the next enable.
    if (TouchListener* listener = TouchDispatcher::instance().findListener(_listener)) {
        listener->swallowTouches = swallow;
    }
}

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted != _highlighted) {
        _highlighted = highlighted;
        onPressStateChanged();
    }
}

void Widget::setPositionPercent(const Vec2& percent)
{
    _hasPositionPercent = true;
    _positionPercent = percent;
    // Without a parent only the fraction is stored, and doLayout applies it later. In an 800 by
    // 600 parent, (0.5, 0.25) gives position (400, 150).
    if (const Node* parent = getParent()) {
        const Size& s = parent->getContentSize();
        setPosition(s.width * percent.x, s.height * percent.y);
    }
}

void doLayout(Node* root)
{
    if (root == nullptr) {
        return;
    }
    for (Node* child : root->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child); w != nullptr && w->hasPositionPercent()) {
            // Setting the stored fraction again recomputes the position from the parent's present
            // size. The root itself is not moved, only its descendants.
            w->setPositionPercent(w->getPositionPercent());
        }
        doLayout(child);
    }
}

bool Widget::isAncestorsEnabled() const
{
    // Starts at the parent; onTouchBegan checks the widget's own flag separately.
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (const auto* w = dynamic_cast<const Widget*>(n); w != nullptr && !w->isEnabled()) {
            return false;
        }
    }
    return true;
}

bool Widget::isAncestorsVisible() const
{
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    // The far edges are excluded: a box 100 wide takes x = 0 but not x = 100, so two boxes side by
    // side never both claim the shared edge.
    return p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (const auto* w = dynamic_cast<const Widget*>(n); w != nullptr && w->isClippingEnabled()) {
            if (!w->hitTest(worldPoint)) {
                return false;
            }
        }
    }
    return true;
}

void Widget::fireTouchEvent(TouchEventType type)
{
    // A callback may remove this widget; it stays in memory until the frame ends.
    if (_touchCallback) {
        guardedCall("Widget:touchEvent", _touchCallback, this, type);
    }
    // The touch callback has already run and may have removed the widget, so the handle is looked
    // up again before the click.
    if (type == TouchEventType::Ended && _clickCallback && node_slots::lookup(handle()) != nullptr) {
        guardedCall("Widget:click", _clickCallback, this);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch& touch)
{
    if (!_propagate) {
        return;
    }
    // Only the nearest enclosing widget is told; its interceptTouchEvent decides whether the event
    // climbs further.
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            w->interceptTouchEvent(type, this, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch)
{
    // Plain widgets pass it on to the next widget up.
    if (!_propagate) {
        return;
    }
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

Vec2 Widget::touchInWorld(const Touch& touch) const { return Camera::touchToWorld(*this, touch.getLocation()); }

bool Widget::onTouchBegan(Touch& touch)
{
    // Stored before the checks, so a refused touch also changes the began position.
    _touchBegan = touchInWorld(touch);
    if (!isRunning() || !_enabled || !isAncestorsVisible() || !isAncestorsEnabled() || !hitTest(_touchBegan) ||
        !isClippingParentContainsPoint(_touchBegan)) {
        return false;
    }
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::Began, touch);
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch& touch)
{
    _touchMoved = touchInWorld(touch);
    setHighlighted(hitTest(_touchMoved));
    propagateTouchEvent(TouchEventType::Moved, touch);
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch& touch)
{
    _touchEnded = touchInWorld(touch);
    propagateTouchEvent(TouchEventType::Ended, touch);
    // Read after the ancestors have heard the event, since they may clear it, and before the next
    // line clears it. A finger that moved outside left it false, so the callback gets Canceled and
    // no click follows.
    const bool highlighted = _highlighted;
    setHighlighted(false);
    fireTouchEvent(highlighted ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch& touch)
{
    _touchEnded = touchInWorld(touch);
    propagateTouchEvent(TouchEventType::Canceled, touch);
    setHighlighted(false);
    fireTouchEvent(TouchEventType::Canceled);
}

void Widget::visit(VisitContext& context, const VisitState& inherited)
{
    if (!_clipping) {
        Node::visit(context, inherited);
        return;
    }
    if (!isVisible()) {
        return;
    }
    getNodeToWorldTransform();
    const VisitState displayed = displayedState(inherited);
    // One flag guards both clip commands, so each begin has its end. The subtree is visited either
    // way.
    const bool mine = (getCameraMask() & context.cameraFlag()) != 0;
    if (mine) {
        context.emit(*this, kClipBeginCommand, getGlobalZOrder(), displayed.opacity, displayed.color);
    }
    Node::visit(context, inherited);
    if (mine) {
        context.emit(*this, kClipEndCommand, getGlobalZOrder(), displayed.opacity, displayed.color);
    }
}

void Widget::draw(RenderBackend& backend, const DrawItem& item)
{
    if (item.command == kClipBeginCommand || item.command == kClipEndCommand) {
        // A backend that is not a DrawSurface skips the begin and the end alike, and its children
        // draw unclipped.
        if (auto* surface = dynamic_cast<DrawSurface*>(&backend)) {
            if (item.command == kClipBeginCommand) {
                const Size& s = getContentSize();
                surface->pushClipRect(getNodeToWorldTransform(), Rect{0, 0, s.width, s.height});
            } else {
                surface->popClipRect();
            }
        }
        return;
    }
    onDrawWidget(backend, item);
}

} // namespace engine
