#include "app/UI/NoviceGuide/PlazaGuideLayer.h"

#include "engine/core/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

#include "app/Define/DEFINE.h"

PlazaGuideLayer::PlazaGuideLayer(Services services) : GuideLayer(std::move(services), NoView{})
{
    setName("PlazaGuideLayer");
    initView();
    initGuideLayer();
}

void PlazaGuideLayer::initView()
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    std::unique_ptr<engine::Sprite> stencil =
        engine::Sprite::create(DEFINE::fillFormat(DEFINE::res::noviceguide::main, "mengban"));
    stencil->setPosition({screen.width / 2, screen.height / 2});
    stencil->setScale(0.0F);
    std::unique_ptr<engine::ClippingNode> mask = engine::ClippingNode::create();
    strncilsp = mask->setStencil(std::move(stencil));
    mask->setInverted(true);
    mask->setAlphaThreshold(0.5F);
    mask->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 128}, screen.width, screen.height), 0,
                   std::string("gray"));
    clipNode = adopt(addChild(std::move(mask), 0, std::string("clipNode")));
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
