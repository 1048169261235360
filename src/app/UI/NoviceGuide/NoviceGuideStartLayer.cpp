/*
 * Steps through the story with one counter. A repeating timer and a released touch both call
 * next(), which raises the index, and refrehView() then shows the text for that index or, when the
 * language table has none, leaves. Leaving sets _left, after which further touches and ticks do
 * nothing. The timer and the touch listener are taken in onEnter() and given back in onExit(),
 * with the destructor doing the same for a layer destroyed without an exit.
 */
#include "app/UI/NoviceGuide/NoviceGuideStartLayer.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"

#include <string>

namespace {
constexpr const char* kFont = "font/cuyuan.ttf";
constexpr const char* kTimerKey = "NoviceGuideStartLayer.next";

// Index 3 looks up "startcontent3". An empty result marks the end of the story, so the language
// table decides how many texts there are.
std::optional<std::string> storyText(int index)
{
    const std::optional<std::string_view> text =
        Language::find(Language::noviceguide, "startcontent" + std::to_string(index));
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}
} // namespace

NoviceGuideStartLayer::NoviceGuideStartLayer(Context context)
    : engine::Node("NoviceGuideStartLayer"), _context(std::move(context))
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, screen.width, screen.height), -1,
             std::string("black"));
    // The index is still 1 here. A missing first text gives an empty label, and leaving waits for
    // the first next().
    std::unique_ptr<engine::Label> label = engine::Label::create(storyText(index).value_or(""), kFont, kFontSize);
    // A screen 1280 wide leaves 780 for a line of text.
    label->setDimensions(screen.width - kWrapInset, 0.0F);
    label->setLineHeight(kLineHeight);
    label->setHorizontalAlignment(engine::TextHAlign::Center);
    label->setTextColor(engine::Color4B{255, 255, 255, 255});
    label->setPosition({screen.width / 2, screen.height / 2});
    centerLabel = addChild(std::move(label), 0, std::string("centerLabel"));
    std::unique_ptr<engine::Label> hint =
        engine::Label::create(Language::text(Language::noviceguide, "clickScene"), kFont, kHintSize);
    hint->setTextColor(engine::Color4B{255, 255, 255, 255});
    hint->setPosition({screen.width / 2, 50.0F});
    addChild(std::move(hint), 0, std::string("hint"));
}

NoviceGuideStartLayer::~NoviceGuideStartLayer()
{
    // The scheduled callback holds a raw this, so it must not outlive the layer.
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (_listener != 0) {
        engine::TouchDispatcher::instance().removeListener(_listener);
    }
}

engine::Label* NoviceGuideStartLayer::getCenterLabel() const { return dynamic_cast<engine::Label*>(centerLabel.get()); }

void NoviceGuideStartLayer::onEnter()
{
    engine::Node::onEnter();
    // Id 0 means no listener, which keeps a second onEnter() from adding another.
    if (_listener == 0) {
        // Every touch is claimed; a released one shows the next text.
        auto listener = std::make_unique<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [](engine::Touch&) { return true; };
        listener->onTouchEnded = [this](engine::Touch&) { next(); };
        _listener = engine::TouchDispatcher::instance().addListener(std::move(listener), this);
    }
    // The index survives an exit, so entering again goes on from the same text, but a finished
    // story gets no new timer.
    if (!_left) {
        engine::Director::getInstance().getScheduler().schedule([this](double) { next(); }, this, kTimerKey, kTextSeconds);
    }
}

void NoviceGuideStartLayer::onExit()
{
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (_listener != 0) {
        engine::TouchDispatcher::instance().removeListener(_listener);
        _listener = 0;
    }
    engine::Node::onExit();
}

void NoviceGuideStartLayer::next()
{
    if (_left) {
        return;
    }
    ++index;
    refrehView();
}

void NoviceGuideStartLayer::refrehView()
{
    if (const std::optional<std::string> text = storyText(index)) {
        if (engine::Label* label = getCenterLabel()) {
            label->setString(*text);
        }
        return;
    }
    // The story is over: once, the curtain closes and the guide stage's first battle is asked for.
    if (_left) {
        return;
    }
    // Set before the lookup and the event below, so a missing battle is just as final and a call
    // to next() during the event returns early.
    _left = true;
    // The touch listener stays, so touches are still swallowed until onExit().
    engine::Director::getInstance().getScheduler().unschedule(this, kTimerKey);
    const std::int64_t stage = _context.guideStageId ? _context.guideStageId() : 0;
    // A missing config and a missing field both end up as 0, which counts as no battle.
    const std::int64_t battle =
        _context.config != nullptr ? _context.config->getClientInt("stage", stage, "start_battle").value_or(0) : 0;
    if (battle == 0) {
        engine::logError("NoviceGuideStartLayer: the guide stage %lld has no first battle", static_cast<long long>(stage));
        return;
    }
    // Copies the send function and the battle id instead of this, so it can run after the layer is
    // gone.
    std::function<void()> enter = [send = _context.sendEnterStageReq, battle] {
        if (send) {
            send(battle);
        }
    };
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::PLAY_CLOSE, {enter});
    }
}
