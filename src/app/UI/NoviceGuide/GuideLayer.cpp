/*
 * Runs a list of tutorial records over the battle. refreshUI carries out the record at the 1-based
 * index: records that only change state move on at once, drawn ones put a step node into nowSp and
 * wait for a touch, a timer or an outside call. While the gray mask is shown its listener takes
 * the touches; otherwise the layer's listener sorts them by rectangle. Step timers live on nowSp,
 * so a voice period, which holds the swallow flags and perhaps a battle pause, must be closed
 * before that node goes.
 */
#include "app/UI/NoviceGuide/GuideLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

#include <algorithm>

namespace {

// The refresh timer runs on the layer itself; the other three run on the step node, so stopping a
// step's timers leaves the debounce alone.
constexpr const char* kRefreshKey = "GuideLayer.refresh";
constexpr const char* kStepKey = "GuideLayer.step";
constexpr const char* kVoiceKey = "GuideLayer.voice";
constexpr const char* kVoicePauseKey = "GuideLayer.voicePause";
constexpr float kTipTextSize = 20.0F;
constexpr float kDialogTextSize = 26.0F;
constexpr float kLineHeight = 30.0F;
const engine::Color4B kTipTextColor{50, 93, 124, 255};
const engine::Color4B kDialogOutline{36, 70, 162, 255};

std::string guideImage(const std::string& name) { return DEFINE::fillFormat(DEFINE::res::noviceguide::main, name); }

engine::Size screenSize() { return engine::Director::getInstance().getVisibleSize(); }

// Shared by createTips, which places the pointer this far from a side of the box, and
// keepOnScreen, which keeps it at least this far from both.
constexpr float kPointerInset = 65.0F;

// What a node and its shown children cover, in its parent's coordinates.
engine::Rect extentOf(const engine::Node& node)
{
    // Hidden children are left out, so a bubble without its pointer is measured without it. The
    // recursion brings each child's extent into this node's coordinates before the union.
    const engine::Size size = node.getContentSize();
    engine::Rect local{0.0F, 0.0F, size.width, size.height};
    for (const engine::Node* child : node.getChildren()) {
        if (child->isVisible()) {
            local = local.unionWithRect(extentOf(*child));
        }
    }
    return node.getNodeToParentTransform().applyToRect(local);
}

// The step data's offsets assume room on every side; near an edge a bubble (its box with the
// lamp and pointer that stick out of it) is moved in whole, and its pointer keeps its place on
// the screen as far as the box allows, so it still points where the record meant.
void keepOnScreen(engine::Node& tips)
{
    // The extent is in the parent's coordinates, which equal the screen's only because step nodes
    // stand unscaled at the origin. On a screen 1280 wide, an extent from 1200 to 1400 gives dx =
    // max(-1200, -120) = -120, and one from -30 to 200 gives 30.
    const engine::Size screen = screenSize();
    const engine::Rect extent = extentOf(tips);
    // Too wide or too tall for the screen: the start of the text (left, top) stays in view.
    const float dx = std::max(-extent.getMinX(), std::min(0.0F, screen.width - extent.getMaxX()));
    const float dy = std::min(screen.height - extent.getMaxY(), std::max(0.0F, -extent.getMinY()));
    if (dx == 0.0F && dy == 0.0F) {
        return;
    }
    tips.setPosition(tips.getPosition() + engine::Vec2{dx, dy});
    const float width = tips.getContentSize().width;
    // The pointer is a child of the box, so it moves against dx to stay put: with dx = -120 in a
    // box 300 wide it goes from 65 to 185, within 65 to 235. A box under 130 wide is skipped, as
    // clamp needs its lower bound not above the upper.
    if (engine::Node* pointer = tips.getChildByName("pointer"); pointer != nullptr && width >= 2 * kPointerInset) {
        pointer->setPositionX(std::clamp(pointer->getPositionX() - dx, kPointerInset, width - kPointerInset));
    }
}

// A layout with its looping "play" animation running; an empty node when the file is missing.
std::unique_ptr<engine::Node> loopingLayout(const char* file)
{
    std::unique_ptr<engine::Node> node = engine::LayoutLoader::load(file);
    if (node == nullptr) {
        engine::logError("GuideLayer: the layout %s cannot be loaded", file);
        return engine::Node::create();
    }
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(file)) {
        static_cast<engine::Timeline*>(node->runAction(std::move(timeline)))->play("play", true);
    }
    return node;
}

} // namespace

// Sets only the size and the draw order. The mask, the skip button and the touch listeners come
// from initView and initGuideLayer, which the other constructor calls in that order.
GuideLayer::GuideLayer(Services services, NoView) : engine::Node("GuideLayer"), _services(std::move(services))
{
    setContentSize(screenSize());
    setGlobalZOrder(kDrawOrder);
}

GuideLayer::GuideLayer(Services services) : GuideLayer(std::move(services), NoView{})
{
    initView();
    initGuideLayer();
}

GuideLayer::~GuideLayer()
{
    // The listeners capture this object, so the dispatcher must forget them before it is gone.
    for (engine::TouchListenerId id : _listeners) {
        engine::TouchDispatcher::instance().removeListener(id);
    }
}

// Gives a node added later the layer's camera mask and draw order. It has to run after the node's
// children are attached; a child added afterwards needs its own call, as the arrow in showArrowTip
// gets.
engine::Node* GuideLayer::adopt(engine::Node* node)
{
    if (node != nullptr) {
        node->setCameraMask(getCameraMask(), true);
        UIUTIL::setGlobalZOrder(node, kDrawOrder);
    }
    return node;
}

// ---- view

void GuideLayer::addMask()
{
    const engine::Size screen = screenSize();
    std::unique_ptr<engine::Sprite> stencil = engine::Sprite::create(guideImage("mengban"));
    stencil->setPosition({screen.width / 2, screen.height / 2});
    stencil->setScale(0.0F);
    std::unique_ptr<engine::ClippingNode> mask = engine::ClippingNode::create();
    strncilsp = mask->setStencil(std::move(stencil));
    // Inverted clipping makes the stencil the hole: the half-transparent black is drawn around it.
    // At the starting scale of 0 there is no hole and the whole screen is gray.
    mask->setInverted(true);
    mask->setAlphaThreshold(0.5F);
    mask->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 128}, screen.width, screen.height), 0,
                   std::string("gray"));
    clipNode = adopt(addChild(std::move(mask), 0, std::string("clipNode")));
}

void GuideLayer::initView()
{
    const engine::Size screen = screenSize();
    // The mask has to exist before initTouchClipNode, which ties its listener to clipNode.
    addMask();
    clipNode->setVisible(false);

    std::unique_ptr<engine::Button> skip = engine::Button::create(guideImage("ziti_tiaoguo"));
    skip->setPosition({screen.width - 150.0F, screen.height - 100.0F});
    skipGuide = adopt(addChild(std::move(skip), 10, std::string("skipGuide")));
    UIUTIL::addTouchEvent(dynamic_cast<engine::Widget*>(skipGuide.get()), [this](engine::Widget*, const EventValue&) {
        if (_services.skipStage) {
            _services.skipStage();
        }
    });
    initTouchClipNode();
}

void GuideLayer::initTouchClipNode()
{
    // Heard only while the mask is shown: then every touch is the mask's, and a release
    // moves the step on.
    auto listener = std::make_unique<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [](engine::Touch&) { return true; };
    listener->onTouchEnded = [this](engine::Touch&) {
        // A release within the debounce time is dropped, so one tap cannot skip through several
        // steps.
        if (isrefesh) {
            return;
        }
        debounce(kMaskDebounce);
        if (!isTouch) {
            stopStepTimers();
            guardedAdvance();
        }
    };
    _listeners.push_back(engine::TouchDispatcher::instance().addListener(std::move(listener), clipNode.get()));
}

void GuideLayer::initGuideLayer()
{
    auto listener = std::make_unique<engine::TouchListener>();
    listener->swallowTouches = true;
    // Returning true keeps the touch from the battle and its buttons, false lets it through.
    // Touches during the debounce are held back without moving the step.
    listener->onTouchBegan = [this](engine::Touch& touch) {
        if (isrefesh) {
            return true;
        }
        debounce(kLayerDebounce);
        // Sorted before any advance, because the next record may change the rectangles this touch
        // was aimed at.
        const int kind = isCanTouch(touch.getLocation());
        // In swallow mode the rectangles do not count: no touch gets through, and whether it moves
        // the step on depends on isNextInTouchSwallow, which a voice period turns off.
        if (isTouchSwallow) {
            if (isNextInTouchSwallow) {
                stopStepTimers();
                advance();
            }
            return true;
        }
        if (kind == 0) {
            return true;
        }
        // Kind 1 both moves the guide on and lets the touch through; kind 2 skips this block and
        // is only let through.
        if (kind == 1 && !isTouch) {
            stopStepTimers();
            guardedAdvance();
        }
        return false;
    };
    _listeners.push_back(engine::TouchDispatcher::instance().addListener(std::move(listener), this));
}

void GuideLayer::debounce(double seconds)
{
    isrefesh = true;
    scheduleOnce([this](double) { isrefesh = false; }, seconds, kRefreshKey);
}

engine::ClippingNode* GuideLayer::getMask() const { return dynamic_cast<engine::ClippingNode*>(clipNode.get()); }
engine::Sprite* GuideLayer::getStencil() const { return dynamic_cast<engine::Sprite*>(strncilsp.get()); }
engine::Button* GuideLayer::getSkipButton() const { return dynamic_cast<engine::Button*>(skipGuide.get()); }
bool GuideLayer::isMaskShown() const { return clipNode.get() != nullptr && clipNode.get()->isVisible(); }

void GuideLayer::setGrayNodeVisible(bool visible)
{
    // Showing or hiding the mask also decides which listener gets the touches, so the drawn steps
    // set it for themselves.
    if (engine::Node* mask = clipNode.get()) {
        mask->setVisible(visible);
    }
}

void GuideLayer::setStrncilspPositionAndScale(const engine::Vec2& point, float scaleX, float scaleY)
{
    if (engine::Node* stencil = strncilsp.get()) {
        stencil->setPosition(point);
        stencil->setScale(scaleX, scaleY);
    }
}

void GuideLayer::hideSkipBtn()
{
    if (engine::Node* skip = skipGuide.get()) {
        skip->setVisible(false);
    }
}

// Replaces the step node. The caller schedules the new step's timers and voice period after this
// call, since they are attached to nowSp.
void GuideLayer::addSprite(std::unique_ptr<engine::Node> node, const engine::Vec2& point)
{
    if (engine::Node* old = nowSp.get()) {
        // The timer that would end the voice period goes with the old node. Left open, the period
        // would keep touches swallowed and could leave the battle paused.
        endVoicePeriod();
        old->removeFromParent();
    }
    node->setPosition(point);
    // Over the skip button: its touches come first all the same, the tip must be read.
    nowSp = adopt(addChild(std::move(node), 15, std::string("nowSp")));
}

void GuideLayer::dropCurNode()
{
    if (engine::Node* node = nowSp.get()) {
        endVoicePeriod();
        node->removeFromParent();
    }
    nowSp = nullptr;
}

// An arrow placed in the map is not a child of the step node, so removing that node does not take
// it along.
void GuideLayer::removeArrow()
{
    if (engine::Node* arrow = jtimg.get()) {
        arrow->removeFromParent();
    }
    jtimg = nullptr;
}

void GuideLayer::playVoice(const std::string& voice)
{
    // Silencing first keeps two voices from overlapping.
    stopAllSound();
    if (_services.playVoice) {
        _services.playVoice(voice);
    }
}

void GuideLayer::stopAllSound()
{
    if (_services.stopAllSound) {
        _services.stopAllSound();
    }
}

// ---- running a list

void GuideLayer::startGuide()
{
    data = _services.openingList ? _services.openingList() : GuideStepList{};
    // Index 0 stands for the banner, so the first advance, by timer or by touch, lands on record
    // 1.
    index = 0;
    if (data.empty()) {
        // Nothing would ever lift the opening's pause and mask.
        engine::logError("GuideLayer: the opening list is empty, the battle goes on without it");
        return;
    }
    setGrayNodeVisible(true);
    // This pause is not noted in isPause; a GUIDE_PAUSE record with its flag off lifts it, as that
    // branch resumes whatever the earlier state was.
    if (_services.pauseGame) {
        _services.pauseGame();
    }
    const engine::Size screen = screenSize();
    addSprite(engine::Sprite::create(guideImage("zi_xiji")), {screen.width / 2, screen.height / 2});
    if (engine::Node* banner = nowSp.get()) {
        banner->scheduleOnce([this](double) { advance(); }, kOpeningSeconds, kStepKey);
    }
}

void GuideLayer::guideIndex(GuideStepList list)
{
    data = std::move(list);
    // The first record runs at once. The step node on screen stays until a record replaces or
    // drops it.
    index = 1;
    refreshUI();
}

void GuideLayer::advance()
{
    ++index;
    refreshUI();
}

// isTouch stays set while the records run, so a touch or timer that comes in during that time
// cannot start a second advance. Plain advance has no such guard.
void GuideLayer::guardedAdvance()
{
    if (isTouch) {
        return;
    }
    isTouch = true;
    advance();
    isTouch = false;
}

void GuideLayer::stopStepTimers()
{
    if (engine::Node* node = nowSp.get()) {
        // Unscheduling also removes the voice timer, so the period it would have closed is closed
        // here first.
        endVoicePeriod();
        node->unscheduleAllCallbacks();
    }
}

void GuideLayer::refreshUI()
{
    // Past the end of the list the last step simply stays on screen.
    if (index < 1 || static_cast<std::size_t>(index) > data.size()) {
        return;
    }
    // A copy: the record may start a new list or close the guide.
    const GuideStep r = data[static_cast<std::size_t>(index - 1)];
    // HOLD leaves before the resets below, so the sound, the tap target and the drawn step carry
    // on. A later advance goes past it.
    if (r.kind() == GuideStepKind::HOLD) {
        return;
    }
    stopAllSound();
    onlyTouchArea.reset();
    isRemoveByNoMonstor = false;
    isNextInTouchSwallow = true;
    switch (r.kind()) {
    case GuideStepKind::DIALOG:
        showDialog(r);
        break;
    case GuideStepKind::SPOTLIGHT:
        showSpotlight(r);
        break;
    case GuideStepKind::TAP_TARGET:
        showTapTarget(r);
        break;
    case GuideStepKind::ARROW_TIP:
    case GuideStepKind::ARROW_TIP_UNTIL_EMPTY:
        showArrowTip(r);
        break;
    case GuideStepKind::SWALLOW:
        // A missing field compares unequal to 1, so it means off, here and in the other flags.
        // Records like this call advance themselves: SWALLOW, TOUCH_RECT, DIALOG run as 1, 2, 3
        // within one call and stop at the dialog.
        isTouchSwallow = r.number(2) == 1.0;
        advance();
        break;
    case GuideStepKind::WAVES:
        if (_services.setWaves) {
            _services.setWaves(r.number(2) == 1.0);
        }
        advance();
        break;
    case GuideStepKind::GUIDE_PAUSE:
        isPause = r.number(2) == 1.0;
        if (isPause && _services.pauseGame) {
            _services.pauseGame();
        } else if (!isPause && _services.resumeGame) {
            _services.resumeGame();
        }
        advance();
        break;
    case GuideStepKind::TOUCH_RECT:
        // Rectangles add up from step to step, unlike onlyTouchArea, which is reset for each
        // record. Flag 1 makes a touch inside move the guide on; otherwise it is just let through.
        if (const std::optional<engine::Rect> rect = r.rect(2)) {
            (r.number(3) == 1.0 ? touchArea : touchAreaNotNext).push_back(*rect);
        } else {
            engine::logError("GuideLayer: a touch record of step %d has no rectangle", index);
        }
        advance();
        break;
    case GuideStepKind::END_INTRO:
        // Takes the step off the screen and does not advance, so the battle plays on until
        // something else moves the guide.
        setGrayNodeVisible(false);
        dropCurNode();
        removeArrow();
        break;
    case GuideStepKind::FINISH:
        if (_services.events != nullptr) {
            _services.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::CLOSE_GUIDE);
        }
        break;
    case GuideStepKind::LOBBY_CLEAR:
    case GuideStepKind::HOLD:
        break;
    }
}

void GuideLayer::showDialog(const GuideStep& r)
{
    setGrayNodeVisible(true);
    // A stencil of scale 0 leaves no hole, so the dialog stands over a fully gray screen.
    setStrncilspPositionAndScale({0.0F, 0.0F}, 0.0F, 0.0F);
    const engine::Size screen = screenSize();
    const bool right = r.number(6) == 1.0;
    auto node = engine::Node::create();
    std::unique_ptr<engine::Sprite> box = engine::Sprite::create(guideImage("wenzidi"));
    box->setPosition({screen.width / 2, 100.0F});
    if (right) {
        box->setScaleY(-1.0F);
    }
    node->addChild(std::move(box), 0, std::string("box"));
    std::unique_ptr<engine::Sprite> portrait = engine::Sprite::create(guideImage(r.text(4).value_or("")));
    const float portraitWidth = portrait->getContentSize().width;
    portrait->setPosition({screen.width / 2 + (right ? 460.0F : -460.0F), 240.0F});
    node->addChild(std::move(portrait), 1, std::string("portrait"));
    std::unique_ptr<engine::Label> text = UIUTIL::createLabel(r.text(3).value_or(""), kFont, kDialogTextSize,
                                                              engine::Color4B{255, 255, 255, 255}, kDialogOutline, 2);
    text->setDimensions(screen.width - 850.0F, 0.0F);
    text->setLineHeight(kLineHeight);
    if (right) {
        text->setPosition({screen.width / 2 - 100.0F, 100.0F});
    } else {
        text->setAnchorPoint({0.0F, 0.5F});
        // On a screen 1280 wide with a portrait 200 wide the text starts at 640 - 400 + 100 = 340,
        // which leaves room for the portrait on the left.
        text->setPosition({screen.width / 2 - 400.0F + portraitWidth / 2, 100.0F});
    }
    node->addChild(std::move(text), 2, std::string("text"));
    addSprite(std::move(node), {0.0F, 0.0F});
    // Delays in the records are milliseconds: 2500 moves on after 2.5 seconds. Without one the
    // dialog waits for a touch.
    if (const std::optional<double> delay = r.number(5)) {
        nowSp.get()->scheduleOnce([this](double) { guardedAdvance(); }, *delay / 1000.0, kStepKey);
    }
}

void GuideLayer::showSpotlight(const GuideStep& r)
{
    setGrayNodeVisible(true);
    const engine::Vec2 target = r.point(2).value_or(engine::Vec2{});
    const engine::Vec2 scale = r.point(3).value_or(engine::Vec2{1.0F, 1.0F});
    setStrncilspPositionAndScale(target, scale.x, scale.y);
    auto node = engine::Node::create();
    node->addChild(createTips(r.text(4).value_or(""), r.size(6), target, r.point(5).value_or(engine::Vec2{}), true, false),
                   0, std::string("tips"));
    addSprite(std::move(node), {0.0F, 0.0F});
    // No voice period is needed here, as the shown mask already takes the touches. A release moves
    // on and refreshUI cuts the voice off.
    if (const std::optional<std::string> voice = r.text(7)) {
        playVoice(*voice);
    }
    if (const std::optional<double> delay = r.number(8)) {
        nowSp.get()->scheduleOnce([this](double) { guardedAdvance(); }, *delay / 1000.0, kStepKey);
    }
}

void GuideLayer::showTapTarget(const GuideStep& r)
{
    setGrayNodeVisible(false);
    const engine::Vec2 target = r.point(2).value_or(engine::Vec2{});
    auto node = engine::Node::create();
    engine::Node* finger = nullptr;
    if (const std::optional<engine::Vec2> offset = r.point(7)) {
        std::unique_ptr<engine::Node> layout = loopingLayout(DEFINE::res::sutdio::novice_guide_sz);
        layout->setPosition(target + *offset);
        finger = node->addChild(std::move(layout), 1, std::string("finger"));
    }
    engine::Node* tips = nullptr;
    if (const std::optional<std::string> text = r.text(3)) {
        tips = node->addChild(createTips(*text, r.size(5), target, r.point(4).value_or(engine::Vec2{}),
                                         r.number(6).value_or(1.0) != 0.0, false),
                              0, std::string("tips"));
    }
    addSprite(std::move(node), {0.0F, 0.0F});
    const std::optional<engine::Rect> area = r.rect(8);
    const std::optional<std::string> voice = r.text(9);
    // Without a voice the target is live at once. With one it becomes live when the voice time is
    // over; until then the voice period swallows the touches.
    if (!voice) {
        onlyTouchArea = area;
        return;
    }
    if (finger != nullptr) {
        finger->setVisible(false);
    }
    playVoice(*voice);
    beginVoicePeriod(false);
    engine::NodeRef<engine::Node> fingerRef(finger);
    engine::NodeRef<engine::Node> tipsRef(tips);
    nowSp.get()->scheduleOnce(
        [this, area, fingerRef, tipsRef](double) {
            endVoicePeriod();
            onlyTouchArea = area;
            if (engine::Node* f = fingerRef.get()) {
                f->setVisible(true);
            }
            if (engine::Node* t = tipsRef.get()) {
                t->setVisible(false);
            }
        },
        r.number(10).value_or(0.0) / 1000.0, kVoiceKey);
}

void GuideLayer::showArrowTip(const GuideStep& r)
{
    setGrayNodeVisible(false);
    const engine::Size screen = screenSize();
    const engine::Vec2 target = r.point(2).value_or(engine::Vec2{});
    const std::string text = r.text(3).value_or("");
    auto node = engine::Node::create();
    if (const std::optional<engine::Vec2> offset = r.point(6)) {
        node->addChild(createTips(text, r.size(4), target, *offset, true, r.number(10) == 1.0), 0, std::string("tips"));
    } else {
        // Without an offset the bubble goes to the top centre and has no pointer. createTips has
        // already fitted it for the origin, so after the move it must be fitted again.
        std::unique_ptr<engine::Node> tips = createTips(text, r.size(4), {}, {}, false, false);
        tips->setAnchorPoint({0.5F, 0.5F});
        tips->setPosition({screen.width / 2, screen.height - 100.0F});
        keepOnScreen(*tips);
        node->addChild(std::move(tips), 0, std::string("tips"));
    }
    engine::Node* stepNode = node.get();
    addSprite(std::move(node), {0.0F, 0.0F});
    if (const std::optional<engine::Vec2> arrowOffset = r.point(5)) {
        std::unique_ptr<engine::Node> arrow = loopingLayout(DEFINE::res::sutdio::novice_guide_jt);
        engine::Node* map = _services.mapNode ? _services.mapNode() : nullptr;
        // A map point counts only when there is a map to hang the arrow on; otherwise the arrow
        // stands at the screen target. In the map it takes the map's camera mask, so it is drawn
        // with the map rather than with the guide.
        if (const std::optional<engine::Vec2> mapPoint = r.point(7); mapPoint && map != nullptr) {
            // Earlier arrows in the map would point at what is gone: only the last one stays.
            removeArrow();
            arrow->setPosition(*mapPoint + *arrowOffset);
            arrow->setCameraMask(map->getCameraMask(), true);
            jtimg = map->addChild(std::move(arrow), 10000, std::string("guideArrow"));
        } else {
            arrow->setPosition(target + *arrowOffset);
            jtimg = adopt(stepNode->addChild(std::move(arrow), 1, std::string("arrow")));
        }
    }
    if (r.kind() == GuideStepKind::ARROW_TIP_UNTIL_EMPTY) {
        // Lets removeCurNode clear this step when it is told that the field is empty.
        isRemoveByNoMonstor = true;
    }
    const std::optional<std::string> voice = r.text(8);
    if (!voice) {
        return;
    }
    playVoice(*voice);
    beginVoicePeriod(true);
    nowSp.get()->scheduleOnce([this](double) { endVoicePeriod(); }, r.number(9).value_or(0.0) / 1000.0, kVoiceKey);
}

void GuideLayer::beginVoicePeriod(bool pausesBattle)
{
    // Remembers what the period changes. If swallowing was already on, turnedSwallowOn is false
    // and the end of the period leaves it on. nowSp must already hold the new step, as the pause
    // timer is attached to it.
    _voice = VoicePeriod{.active = true,
                         .turnedSwallowOn = !isTouchSwallow,
                         .savedNextInSwallow = isNextInTouchSwallow,
                         .pausedBattle = false};
    isTouchSwallow = true;
    isNextInTouchSwallow = false;
    if (pausesBattle) {
        nowSp.get()->scheduleOnce(
            [this](double) {
                // The battle is paused only if the voice period is still open after the delay and
                // no GUIDE_PAUSE record holds the battle already. pausedBattle then tells
                // endVoicePeriod that this pause is its own to lift.
                if (!isPause && _voice.active) {
                    _voice.pausedBattle = true;
                    if (_services.pauseGame) {
                        _services.pauseGame();
                    }
                }
            },
            kArrowPauseDelay, kVoicePauseKey);
    }
}

void GuideLayer::endVoicePeriod()
{
    if (!_voice.active) {
        return;
    }
    // The state is copied and cleared before anything is undone, so a second call, such as one
    // from addSprite after the voice timer, does nothing.
    const VoicePeriod period = _voice;
    _voice = VoicePeriod{};
    isNextInTouchSwallow = period.savedNextInSwallow;
    // A pause set by a GUIDE_PAUSE record outlasts the voice.
    if (period.pausedBattle && !isPause && _services.resumeGame) {
        _services.resumeGame();
    }
    if (period.turnedSwallowOn) {
        isTouchSwallow = false;
    }
}

std::unique_ptr<engine::Node> GuideLayer::createTips(const std::string& text, std::optional<engine::Size> size,
                                                     const engine::Vec2& point, const engine::Vec2& offset,
                                                     bool pointer, bool keepPointerLeft)
{
    std::unique_ptr<engine::Label> label = UIUTIL::createLabel(text, kFont, kTipTextSize, kTipTextColor);
    if (size) {
        label->setDimensions(size->width, size->height);
        label->setLineHeight(kLineHeight);
    }
    const engine::Size textSize = label->getContentSize();
    // The box follows the text: 200 by 60 gives a box of 280 by 100, with the label centred at
    // 160, 55 to make room for the lamp at the top left.
    const engine::Size boxSize{textSize.width + 80.0F, textSize.height + 40.0F};
    std::unique_ptr<engine::Scale9Sprite> box = engine::Scale9Sprite::create(guideImage("tishidi_9gg"));
    box->setScale9Enabled(true);
    box->setCapInsets(20.0F, 20.0F, 20.0F, 20.0F);
    box->setPreferredSize(boxSize);
    // Anchored at its top left corner, so point plus offset is where that corner goes and the box
    // extends right and down from it.
    box->setAnchorPoint({0.0F, 1.0F});
    box->setPosition(point + offset);
    label->setPosition({boxSize.width / 2 + 20.0F, boxSize.height / 2 + 5.0F});
    box->addChild(std::move(label), 1, std::string("text"));
    std::unique_ptr<engine::Sprite> lamp = engine::Sprite::create(guideImage("tishidi_deng"));
    lamp->setPosition({15.0F, boxSize.height - 10.0F});
    box->addChild(std::move(lamp), 2, std::string("lamp"));
    // The pointer picture points down; a flipped holder turns it up.
    auto holder = engine::Node::create();
    std::unique_ptr<engine::Sprite> tip = engine::Sprite::create(guideImage("tishi_jiantou"));
    holder->addChild(std::move(tip), 0, std::string("image"));
    // A box more than 150 to the left of its target has the pointer near its right end: 280 wide
    // puts it at 215 instead of 65. keepPointerLeft turns this off.
    holder->setPosition({offset.x < -150.0F && !keepPointerLeft ? boxSize.width - kPointerInset : kPointerInset, 5.0F});
    // A negative offset puts the box below the target, so the pointer moves to the top edge and is
    // flipped upwards.
    if (offset.y < 0.0F) {
        holder->setPositionY(boxSize.height + 5.0F);
        holder->setScaleY(-1.0F);
    }
    holder->setVisible(pointer);
    box->addChild(std::move(holder), 0, std::string("pointer"));
    keepOnScreen(*box);
    UIUTIL::setGlobalZOrder(box.get(), kDrawOrder);
    return box;
}

// ---- touches and triggers

int GuideLayer::classifyTouch(const engine::Vec2& point, int insideTarget) const
{
    // These rectangles come first, so they stay usable even while a tap target blocks the rest of
    // the screen.
    for (const engine::Rect& rect : touchAreaNotNext) {
        if (rect.containsPoint(point)) {
            return 2;
        }
    }
    // While a tap target is set the ordinary rectangles are not looked at, and a touch outside the
    // target gives 0.
    if (onlyTouchArea) {
        return onlyTouchArea->containsPoint(point) ? insideTarget : 0;
    }
    for (const engine::Rect& rect : touchArea) {
        if (rect.containsPoint(point)) {
            return 1;
        }
    }
    return 0;
}

// Inside the target gives 2, so the press reaches the button without moving the guide;
// nextStepByPushBtn does that when the push is reported.
int GuideLayer::isCanTouch(const engine::Vec2& point) const { return classifyTouch(point, 2); }

// The callbacks keep the plain pointer, so the audio manager must outlive them. With null they are
// set but stay silent.
void GuideLayer::Services::useAudio(AudioMgr* audio)
{
    playVoice = [audio](const std::string& voice) {
        if (audio != nullptr) {
            audio->playSound(voice);
        }
    };
    stopAllSound = [audio] {
        if (audio != nullptr) {
            audio->stopAllSound();
        }
    };
}

void GuideLayer::nextStepByPushBtn()
{
    // Counts only while a tap target is open. During a voice period swallowing is on, so a push
    // reported then does not move the guide.
    if (!onlyTouchArea || isTouchSwallow) {
        return;
    }
    // Cleared here as well as in refreshUI, because that returns before its reset on a HOLD record
    // or past the end; a second push would otherwise advance again.
    onlyTouchArea.reset();
    advance();
}

void GuideLayer::removeCurNode(bool emptyField)
{
    // An empty field clears only the steps that asked for it, while a call with false clears
    // whatever step is shown. Swallow mode, and with it a running voice period, blocks both.
    if (isTouchSwallow || (emptyField && !isRemoveByNoMonstor)) {
        return;
    }
    setGrayNodeVisible(false);
    stopAllSound();
    dropCurNode();
    removeArrow();
}

void GuideLayer::CanclePause()
{
    // A pause that a GUIDE_PAUSE record holds is left for such a record to lift.
    if (!isPause && _services.resumeGame) {
        _services.resumeGame();
    }
}
