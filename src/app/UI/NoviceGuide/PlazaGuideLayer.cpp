#include "app/UI/NoviceGuide/PlazaGuideLayer.h"

PlazaGuideLayer::PlazaGuideLayer(Services services) : GuideLayer(std::move(services), NoView{})
{
    setName("PlazaGuideLayer");
    initView();
    initGuideLayer();
}

void PlazaGuideLayer::initView()
{
    // Shown from the start: the lobby stays dimmed until the first record.
    addMask();
}

void PlazaGuideLayer::initGuideLayer()
{
    auto listener = std::make_unique<engine::TouchListener>();
    listener->swallowTouches = true;
    // Every touch is claimed so its release comes back here; whether it also reaches the
    // lobby is the listener's swallow flag, set per touch.
    engine::TouchListener* raw = listener.get();
    listener->onTouchBegan = [this, raw](engine::Touch& touch) {
        // A touch stopped as it begins does nothing as it ends either.
        _releaseCounts = false;
        if (isrefesh) {
            raw->swallowTouches = true;
            return true;
        }
        debounce(kDebounce);
        const int kind = isCanTouch(touch.getLocation());
        if (isTouchSwallow) {
            raw->swallowTouches = true;
            if (isNextInTouchSwallow) {
                advance();
            }
            return true;
        }
        raw->swallowTouches = kind == 0;
        _releaseCounts = true;
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch& touch) {
        if (_releaseCounts && !isTouchSwallow && isCanTouch(touch.getLocation()) == 1) {
            advance();
        }
    };
    _listeners.push_back(engine::TouchDispatcher::instance().addListener(std::move(listener), this));
}

void PlazaGuideLayer::refreshUI()
{
    if (index < 1 || static_cast<std::size_t>(index) > data.size()) {
        return;
    }
    // A copy: the record may start a new list or close the guide.
    const GuideStep r = data[static_cast<std::size_t>(index - 1)];
    const int at = index;
    GuideLayer::refreshUI();
    // A record that moved on has had the next one run its own part already.
    if (index != at || r.kind() == GuideStepKind::HOLD || r.kind() == GuideStepKind::FINISH) {
        return;
    }
    iscanClick = false;
    if (r.kind() == GuideStepKind::LOBBY_CLEAR) {
        setGrayNodeVisible(false);
        dropCurNode();
        removeArrow();
        iscanClick = true;
    } else if (r.kind() == GuideStepKind::TAP_TARGET) {
        if (const std::optional<engine::Vec2> scale = r.point(11)) {
            setGrayNodeVisible(true);
            setStrncilspPositionAndScale(r.point(2).value_or(engine::Vec2{}), scale->x, scale->y);
        }
    }
}

int PlazaGuideLayer::isCanTouch(const engine::Vec2& point) const
{
    if (iscanClick) {
        return 1;
    }
    return classifyTouch(point, 1);
}
