#pragma once

#include "engine/core/Node.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <functional>
#include <memory>

namespace engine {

// Base of the UI widgets: touch handling with began, moved, ended and cancelled events and
// a click, enabled and highlighted states, optional rectangular clipping of the children.
// A touch begins on a widget when it is touch-enabled, enabled, visible with its ancestors,
// the point is inside its content box and inside every clipping ancestor. A touch that ends
// outside the widget, or whose highlight an enclosing scroll view took away, ends as
// cancelled (no click). Events also go up to enclosing scroll views, so that a drag that
// starts on a button scrolls the list under it.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static constexpr int kClipBeginCommand = 1;
    static constexpr int kClipEndCommand = 2;

    Widget();
    ~Widget() override;
    static std::unique_ptr<Widget> create() { return std::make_unique<Widget>(); }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallow; }
    void setPropagateTouchEvents(bool propagate) { _propagate = propagate; }
    bool isPropagateTouchEvents() const { return _propagate; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    // Enabled and visible up the tree.
    bool isAncestorsEnabled() const;
    bool isAncestorsVisible() const;

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // World point inside the content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Touch points in world units (through the widget's camera).
    const Vec2& getTouchBeganPosition() const { return _touchBegan; }
    const Vec2& getTouchMovePosition() const { return _touchMoved; }
    const Vec2& getTouchEndPosition() const { return _touchEnded; }

    // A position given as a fraction of the parent's size, applied by doLayout (so a layout
    // sized to a wider screen keeps such widgets at their relative places).
    void setPositionPercent(const Vec2& percent);
    bool hasPositionPercent() const { return _hasPositionPercent; }
    const Vec2& getPositionPercent() const { return _positionPercent; }

    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    // When true the widget takes the size of its picture or text; when false it keeps the size set.
    virtual void ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

    void visit(VisitContext& context, const VisitState& inherited) override;
    void draw(RenderBackend& backend, const DrawItem& item) override;

    // The widget's touch hooks, public so tests and containers can drive them.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    // A scroll view hears the touch events of the widgets inside it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);

protected:
    // The touch point in the world of the camera that draws this widget.
    Vec2 touchInWorld(const Touch& touch) const;
    // Normal, pressed or disabled look changed.
    virtual void onPressStateChanged() {}
    virtual void onDrawWidget(RenderBackend& backend, const DrawItem& item) {}
    void propagateTouchEvent(TouchEventType type, Touch& touch);
    void fireTouchEvent(TouchEventType type);

    bool _ignoreSize = true;

private:
    bool _touchEnabled = false;
    bool _swallow = true;
    bool _propagate = true;
    bool _enabled = true;
    bool _highlighted = false;
    bool _clipping = false;
    bool _hasPositionPercent = false;
    Vec2 _positionPercent;
    TouchListenerId _listener = 0;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Vec2 _touchBegan;
    Vec2 _touchMoved;
    Vec2 _touchEnded;
};

// Places every widget with a percent position under `root` (after the root was resized).
void doLayout(Node* root);

} // namespace engine
