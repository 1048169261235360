/*
 * Runs the lobby screen: its buttons, the account bar with the power countdown, and a row of
 * chapters that is dragged in front of slower hills. The constructor builds what lasts as long as
 * the node, while entering the scene adds the touch listener, the one-second tick, the reward
 * event and a freshly built map, and leaving takes the listener, timers and event away again. A
 * touch runs from began through moved to ended, where it may become a chapter tap, a page change,
 * or neither. Scroll offsets live in the positions of the two views, and whatever moves them calls
 * applyCurve afterwards to set heights and tilt. Pop-ups are opened by id through the pop-up
 * manager, apart from the power layer, which is a direct child.
 */
#include "app/UI/Plaza/PlazaLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/HeadMgr/HeadMgr.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/Plaza/PowerLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

KIND_DEFINE_NODE(PlazaLayer, "Layer", IScript)

namespace {

// The scheduler finds a timer by target and key, so each of the three timers needs its own key to
// be stopped without touching the others.
constexpr const char* kSnapKey = "PlazaLayer.snap";
constexpr const char* kTickKey = "PlazaLayer.refreshActor";
constexpr const char* kSignKey = "PlazaLayer.sign";
constexpr const char* kButtonAnimation = "jiemiandonghua";
constexpr const char* kChapterAnimation = "jiemiandonghua";
// Used twice: as the size of a cell whose layout part has none, and, by its width, as the side of
// the square that takes taps.
constexpr engine::Size kCellSize{200.0F, 260.0F};
// Both the place of the skeletal display in its cell and the centre of the tap square in
// chapterAt, so the two move together.
constexpr engine::Vec2 kDisplayAt{100.0F, 150.0F};
constexpr float kInfoAbove = 50.0F;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr const char* kStarLit = "layout/plaza/img/xing_1.png";
constexpr const char* kStarDim = "layout/plaza/img/xing_2.png";

const StageModel* stageModelOf(const PlazaUiContext& context)
{
    StageMgr* stages = context.plaza != nullptr ? context.plaza->getStageMgr() : nullptr;
    return stages != nullptr ? stages->getModel() : nullptr;
}

// A result other than null proves that the plaza and its account manager exist too; refreshActor
// relies on this when it uses them unchecked.
ActorModel* accountOf(const PlazaUiContext& context)
{
    PlazaActorMgr* actor = context.plaza != nullptr ? context.plaza->getPlazaActorMgr() : nullptr;
    return actor != nullptr ? actor->getModel() : nullptr;
}

std::string number(const std::optional<std::int64_t>& value) { return std::to_string(value.value_or(0)); }

// A node of a layout file taken out of it (the root itself without a name); an empty node,
// logged, when the file or the node is missing.
std::unique_ptr<engine::Node> loadPart(const char* file, std::string_view name)
{
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::load(file);
    // Only a loaded root returns here. When the file failed to load, an empty name goes on to the
    // log and the empty node below.
    if (root != nullptr && name.empty()) {
        return root;
    }
    engine::Node* part = root != nullptr ? root->getChildByName(name) : nullptr;
    // The part has to be detached before the return: `root` is destroyed there and would take its
    // remaining children with it.
    std::unique_ptr<engine::Node> taken = part != nullptr ? part->detachFromParent() : nullptr;
    if (taken == nullptr) {
        engine::logError("PlazaLayer: no %s in the layout %s", std::string(name).c_str(), file);
        return engine::Node::create();
    }
    return taken;
}

} // namespace

PlazaLayer::PlazaLayer(PlazaUiContext context) : engine::Node("PlazaLayer"), _context(std::move(context))
{
    engine::Director& director = engine::Director::getInstance();
    _screen = director.getVisibleSize();
    // The distance between neighbouring chapters, and so the length of one page: a screen 750 wide
    // gives 250 + 150 = 400.
    _spacing = _screen.width / 3.0F + 150.0F;
    setContentSize(_screen);
    setPosition(director.getVisibleOrigin());

    // The layout comes first, because the steps after it look up their nodes by path and
    // shakeClock uses the _clock it stores.
    loadLayout();
    bindButtons();
    startClouds();
    shakeClock();
}

void PlazaLayer::loadLayout()
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_mainlayer);
    if (layout == nullptr) {
        engine::logError("PlazaLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_mainlayer);
        layout = engine::Node::create();
    }
    // The layout's nodes become this screen's own children, so paths and the timeline start here.
    for (engine::Node* child : layout->getChildren()) {
        child->moveToParent(this, child->getLocalZOrder());
    }
    // The background gets the screen's size before doLayout, so the layout pass already works with
    // the final size.
    if (auto* bg = find<engine::Widget>("/bg")) {
        bg->setContentSize(_screen);
        bg->setPosition({_screen.width / 2, _screen.height / 2});
    }
    engine::doLayout(this);
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::plaza_mainlayer)) {
        auto* played = static_cast<engine::Timeline*>(runAction(std::move(timeline)));
        played->play("start", true);
    }

    // The hill row behind, the chapters in front; the screen's own touch moves both.
    engine::Node* views = find("/scollviewNode");
    // A holder is made when the layout has none, so the two views have a parent and the rest of
    // the class can count on them.
    if (views == nullptr) {
        views = addChild(engine::Node::create(), 0, std::string("scollviewNode"));
    }
    _hillView = views->addChild(engine::Node::create(), 0, std::string("hillView"));
    _chapterView = views->addChild(engine::Node::create(), 1, std::string("chapterView"));
    _hillView->setContentSize(_screen);
    _chapterView->setContentSize(_screen);
    // Kept as a reference because the tick hides and shows this node every second, which saves a
    // search by path.
    _clock = find("/topBg/powerBg/clock");
}

void PlazaLayer::bindButtons()
{
    for (const char* name : {"/bottomBg/actorBT", "/emailBT", "/bottomBg/exchangeBT", "/topBg/settingBT",
                             "/topBg/powerBg/getPower"}) {
        engine::Node* node = find(name);
        // The node's own name, not the path, is what onButton compares, so renaming a node in the
        // layout cuts its button off. The string is copied into the handler and doesn't depend on
        // the node afterwards.
        const std::string key = node != nullptr ? node->getName() : std::string();
        UIUTIL::addTouchEvent(dynamic_cast<engine::Widget*>(node),
                              [this, key](engine::Widget*, const EventValue&) { onButton(key); }, {}, true);
    }
    // The task button opens only a notice, without the button sound.
    UIUTIL::addTouchEvent(find<engine::Widget>("/bottomBg/taskBT"),
                          [this](engine::Widget*, const EventValue&) { onButton("taskBT"); }, {}, true, true);
    // These two are kept for getUIPosAndRect, which reports where they are on the screen.
    _account = find("/bottomBg/actorBT");
    _shop = find("/bottomBg/mallBT");
    buildSkeletalButton(_shop.get(), kShopData, kShopArmature);
    buildSkeletalButton(find("/signBT"), kSignData, kSignArmature);
}

void PlazaLayer::buildSkeletalButton(engine::Node* holder, const char* data, const char* armature)
{
    auto* widget = dynamic_cast<engine::Widget*>(holder);
    // Reached both when the node doesn't exist and when it isn't a Widget, since the cast gives
    // null for either.
    if (widget == nullptr) {
        engine::logError("PlazaLayer: no holder for the %s button", data);
        return;
    }
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    std::unique_ptr<engine::Armature> display;
    // The `data` string serves as file name and as the name the factory keeps the data under. The
    // atlas is tried only after the skeleton has loaded, and the display is built only when both
    // are in.
    if (factory.loadSkeletonData(DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_dbbin, data), data) &&
        factory.loadTextureAtlas(DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_json, data), data)) {
        display = factory.buildArmatureDisplay(armature, data);
    }
    if (display != nullptr) {
        display->play(kButtonAnimation, -1);
        const engine::Size size = widget->getContentSize();
        display->setPosition({size.width / 2, size.height / 2});
        // The display is stored with its data name, by which getButtonDisplay finds it and preExit
        // later goes through the list to dispose of it.
        _buttonDisplays.emplace_back(widget->addChild(std::move(display), 0, std::string("display")), data);
    } else {
        engine::logError("PlazaLayer: the %s button has no display", data);
    }
    // A skeletal button sounds when the touch begins and acts on its release.
    const std::string key = widget->getName();
    // Bound even when no display could be built, so the button still works without its animation.
    UIUTIL::addTouchEvent(widget, [this, key](engine::Widget*, const EventValue&) { onButton(key); }, {}, false);
}

void PlazaLayer::startClouds()
{
    engine::Random& random = engine::Random::getInstance();
    for (int i = 1; i <= kClouds; ++i) {
        engine::Node* cloud = find("/cloud" + std::to_string(i));
        if (cloud == nullptr) {
            continue;
        }
        // Each cloud draws its own distance and a time of 5 to 10 seconds for one way. The second
        // move is the exact reverse of the first, so a cloud ends every round where it began and
        // doesn't drift off.
        const float distance = static_cast<float>(random.nextInt(50, 100));
        const double seconds = 5.0 + random.nextReal() * 5.0;
        cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::MoveBy::create(seconds, engine::Vec2{distance, 0.0F})),
            engine::EaseSineInOut::create(engine::MoveBy::create(seconds, engine::Vec2{-distance, 0.0F})))));
    }
}

void PlazaLayer::shakeClock()
{
    if (engine::Node* clock = _clock.get()) {
        // RotateTo sets absolute angles, so the clock swings to -5, over to 5 and back to upright
        // whatever its angle was before.
        clock->runAction(engine::Sequence::create(engine::RotateTo::create(0.05, -5.0F), engine::RotateTo::create(0.1, 5.0F),
                                                  engine::RotateTo::create(0.05, 0.0F), engine::DelayTime::create(2.0),
                                                  engine::ScaleTo::create(0.2, 1.0F)));
    }
}

engine::Node* PlazaLayer::find(std::string_view path) const
{
    // NodeRef wants a non-const node. The cast serves this const method's search, which starts at
    // the screen itself because loadLayout moved the layout's nodes here.
    return UIUTIL::find(engine::NodeRef<engine::Node>(const_cast<PlazaLayer*>(this)), path);
}

engine::Armature* PlazaLayer::getButtonDisplay(std::string_view data) const
{
    for (const auto& [display, name] : _buttonDisplays) {
        if (name == data) {
            // Gives null when the node is gone, even though its name is still in the list.
            return dynamic_cast<engine::Armature*>(display.get());
        }
    }
    return nullptr;
}

PowerLayer* PlazaLayer::getPowerLayer() const { return dynamic_cast<PowerLayer*>(_powerLayer.get()); }

PlazaLayer::~PlazaLayer()
{
    // The timers hold `this`, so none may outlive the node. This covers a node destroyed without a
    // call of onExit; after onExit the listener id is already 0 and is not removed twice.
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
    }
}

void PlazaLayer::onEnter()
{
    engine::Node::onEnter();
    // An id of 0 means no listener. The test keeps a second onEnter from adding another, and
    // onExit sets the id back to 0 so that a later entry can register again.
    if (_touchListener == 0) {
        auto listener = std::make_unique<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch.getLocation()); };
        listener->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch.getLocation()); };
        listener->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch.getLocation()); };
        listener->onTouchCancelled = [](engine::Touch&) {};
        _touchListener = engine::TouchDispatcher::instance().addListener(std::move(listener), this);
    }
    replaceHead();
    // Called directly as well, so that the texts are right at once and not only after the first
    // tick.
    refreshActor();
    buildChapterMap();
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    scheduler.schedule([this](double) { refreshActor(); }, this, kTickKey, 1.0);
    // The flag pairs registering with unregistering: without it, entering twice would open the
    // reward pop-up twice for one event.
    if (_context.events != nullptr && !_listening) {
        _context.events->registerEventByID(
            MyEvent::GAME_TIP_EVENT::REWARD, [this](const EventTarget&, const EventArgs&) { pushPop(PopDefine::PLAZA_REWARD_TIPS); },
            this);
        _listening = true;
    }
    // Today's sign-in comes up by itself, a frame after the lobby shows, unless a lobby guide is due.
    const StageModel* stages = stageModelOf(_context);
    const bool guideDue = stages != nullptr && (stages->isStartEquipGuide() || stages->isStartBoxGuide());
    if (!guideDue) {
        scheduler.scheduleOnce(
            [this](double) {
                // Whether today is signed is asked when the timer fires, not when it is set. The
                // key lets onExit cancel it if the screen leaves before that frame.
                SignMgr* sign = _context.plaza != nullptr ? _context.plaza->getSignMgr() : nullptr;
                if (sign != nullptr && !sign->getModel()->isSigned()) {
                    pushPop(PopDefine::PLAZA_SIGN);
                }
            },
            this, kSignKey, 0.0);
    }
}

void PlazaLayer::onExit()
{
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
        _touchListener = 0;
    }
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    scheduler.unschedule(this, kTickKey);
    scheduler.unschedule(this, kSignKey);
    if (_listening && _context.events != nullptr) {
        _context.events->unregisterEventByID(MyEvent::GAME_TIP_EVENT::REWARD, this);
    }
    _listening = false;
    // A running snap moves the views each step, so it ends along with the other timers.
    stopSnap();
    engine::Node::onExit();
}

void PlazaLayer::preExit()
{
    _preExited = true;
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->prePopAllLayer();
    }
    for (const engine::NodeRef<engine::Node>& cell : levelItems) {
        if (engine::Node* node = cell.get()) {
            // Emptying the cells takes the chapter displays out of the tree before the factory's
            // data goes at the end of this method.
            node->removeAllChildren();
        }
    }
    for (const auto& [display, data] : _buttonDisplays) {
        if (engine::Node* node = display.get()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(node); armature != nullptr && armature->canDispose()) {
                // An armature is disposed of while its node is still in place, and the node is
                // removed right after, since the removal may destroy it.
                armature->dispose();
            }
            node->removeFromParent();
        }
    }
    _buttonDisplays.clear();
    _releaseData.clear();
    // Comes last, when the displays built from the factory's data have been taken down. The list
    // of names to release was emptied just before, as this drops the data as a whole.
    engine::ArmatureFactory::shared().clear();
}

void PlazaLayer::replaceHead()
{
    engine::Node* head = find("/topBg/head");
    const ActorModel* account = accountOf(_context);
    // Without a head node, head manager or account the layout's picture simply stays.
    if (head == nullptr || _context.head == nullptr || account == nullptr || head->getName() != "head") {
        return;
    }
    engine::Node* parent = head->getParent();
    std::unique_ptr<HeadNode> picture = _context.head->getHead(account->getHeadURL().value_or(""), head->getContentSize());
    if (parent == nullptr || picture == nullptr) {
        return;
    }
    // Anchor, position and depth are copied from the old head before it is removed, because the
    // pointer may not be used after that.
    picture->setAnchorPoint(head->getAnchorPoint());
    picture->setPosition(head->getPosition());
    const int z = head->getLocalZOrder();
    head->removeFromParent();
    // The new picture takes the name "head" too, so the path finds it again and the next entry can
    // replace it in turn.
    parent->addChild(std::move(picture), z, std::string("head"));
}

void PlazaLayer::refreshActor()
{
    ActorModel* account = accountOf(_context);
    if (account == nullptr) {
        return;
    }
    // Needs no null check: accountOf gave a model, which it can do only through this same manager.
    PlazaActorMgr* actor = _context.plaza->getPlazaActorMgr();
    UIUTIL::setText(find("/topBg/nameText"), account->getNickName().value_or(""));
    UIUTIL::setText(find("/topBg/lvText"),
            DEFINE::fillFormat(Language::text(Language::format, "str_lv"), account->getRoleLv().value_or(0)));
    UIUTIL::setText(find("/topBg/powerBg/powerText"),
            number(account->getPower()) + "/" + std::to_string(actor->getCfgModel()->getMaxRecoverPower()));
    PacketMgr* bag = _context.plaza->getContainerMgr();
    const PacketModel* packet = bag != nullptr ? bag->getModel() : nullptr;
    UIUTIL::setText(find("/topBg/diamondBg/diamondText"), std::to_string(packet != nullptr ? packet->getDiamondNum() : 0));
    UIUTIL::setText(find("/topBg/goldBg/goldText"), std::to_string(packet != nullptr ? packet->getCoinNum() : 0));

    // The recovery countdown: hidden while unknown or negative; at 0 the server is asked until
    // it sets another value; above 0 one second goes.
    engine::Node* clock = _clock.get();
    const std::optional<std::int64_t> left = account->getLastRecoveryTime();
    if (!left || *left <= 0) {
        if (clock != nullptr) {
            clock->setVisible(false);
        }
        if (left && *left == 0) {
            actor->getProxy()->recoveryPower();
        }
        return;
    }
    // Each call counts as one second, which is why the method is tied to the one-second timer. A
    // value of 125 is stored as 124 and shown as 02:04; 1 becomes 0 and shows 00:00, and the next
    // call takes the branch above.
    const std::int64_t next = *left - 1;
    account->setLastRecoveryTime(next);
    if (clock != nullptr) {
        clock->setVisible(true);
        char text[16];
        std::snprintf(text, sizeof(text), "%02lld:%02lld", static_cast<long long>((next / 60) % 60),
                      static_cast<long long>(next % 60));
        UIUTIL::setText(find("/topBg/powerBg/clock/clockText"), text);
    }
}

// The names are those of the layout's nodes, passed in by the handlers of bindButtons and
// buildSkeletalButton. A name not listed here does nothing.
void PlazaLayer::onButton(std::string_view name)
{
    if (name == "actorBT") {
        pushPop(PopDefine::PLAZA_EQUIPS);
    } else if (name == "emailBT") {
        pushPop(PopDefine::PLAZA_EMAIL);
    } else if (name == "exchangeBT") {
        pushPop(PopDefine::PLAZA_PACKAGE);
    } else if (name == "settingBT") {
        pushPop(PopDefine::PLAZA_SETTING);
    } else if (name == "mallBT") {
        pushPop(PopDefine::PLAZA_MALL);
    } else if (name == "signBT") {
        pushPop(PopDefine::PLAZA_SIGN);
    } else if (name == "getPower") {
        openPowerLayer();
    } else if (name == "taskBT") {
        if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
            UIUTIL::addMsgTips(*pop, MsgTipsData{.info = kTaskText, .type = 1, .sureCb = {}, .closeCb = {}});
        }
    }
}

void PlazaLayer::pushPop(std::string_view id)
{
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->pushFrontCustomPop(id);
    }
}

void PlazaLayer::openPowerLayer()
{
    auto layer = std::make_unique<PowerLayer>(_context);
    layer->setPosition({_screen.width / 2, _screen.height / 2});
    // Added at depth 100 to lie above the screen's other children. The reference is what
    // getPowerLayer reads, and it is null until this has run.
    _powerLayer = addChild(std::move(layer), 100, std::string("powerLayer"));
}

std::pair<engine::Vec2, engine::Rect> PlazaLayer::getUIPosAndRect(int index) const
{
    const float side = index == kShopButton ? 60.0F : 40.0F;
    const engine::Node* control = index == kShopButton ? _shop.get() : (index == kAccountButton ? _account.get() : nullptr);
    // The screen's own origin is the answer for an unknown index or a control that isn't there.
    engine::Vec2 point = convertToWorldSpace(engine::Vec2{});
    if (control != nullptr && control->getParent() != nullptr) {
        // A node's position is given in its parent's space, so the parent does the conversion.
        point = control->getParent()->convertToWorldSpace(control->getPosition());
    }
    // The square is centred on the point: the shop button at (300, 80) gives a corner at (270, 50)
    // and sides of 60.
    return {point, engine::Rect{point.x - side / 2, point.y - side / 2, side, side}};
}

// ---- the chapter map

void PlazaLayer::buildChapterMap()
{
    engine::Node* chapters = _chapterView.get();
    engine::Node* hills = _hillView.get();
    if (chapters == nullptr || hills == nullptr) {
        return;
    }
    // The old displays leave the tree first, and the data they were built from is released from
    // the factory only after that.
    chapters->removeAllChildren();
    hills->removeAllChildren();
    levelItems.clear();
    mountains.clear();
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    for (const std::string& data : _releaseData) {
        factory.removeData(data);
    }
    _releaseData.clear();

    const StageModel* model = stageModelOf(_context);
    // Gives the reference below something to bind to when there is no model; the map is then built
    // empty.
    const std::vector<ChapterItem> none;
    const std::vector<ChapterItem>& list = model != nullptr ? model->getStageInfo() : none;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const ChapterItem& chapter = list[k];
        const int i = static_cast<int>(k + 1);
        std::unique_ptr<engine::Node> cell = loadPart(DEFINE::res::sutdio::plaza_level_item, "Panel_1");
        // A cell without a width, such as the empty node of a failed load, gets a fixed size,
        // because the curve and the place of the name are worked out from it.
        if (cell->getContentSize().width <= 0.0F) {
            cell->setContentSize(kCellSize);
        }
        cell->setAnchorPoint({0.5F, 0.5F});
        cell->setPosition({kFirstChapterX + _spacing * static_cast<float>(i), _screen.height / 2});
        cell->setTag(static_cast<int>(chapter.stageId));
        // Lets the grey of a closed chapter, set on the cell further down, reach its children; the
        // display and the info node pass it on in the same way.
        cell->setCascadeColorEnabled(true);

        // The chapter's skeletal display, its data kept under the chapter's own name.
        const std::string& res = chapter.stageSpineRes;
        // The chapter's number is added so that two chapters with the same skeleton have separate
        // data: "city" as second chapter is kept as "city2", and releasing it leaves the other's
        // alone.
        const std::string data = res + std::to_string(i);
        std::unique_ptr<engine::Armature> display;
        if (!res.empty() &&
            factory.loadSkeletonData(DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_dbbin, res), data) &&
            factory.loadTextureAtlas(DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_json, res), data)) {
            display = factory.buildArmatureDisplay(res, data);
        }
        if (display != nullptr) {
            // Names are noted only for displays that were built, for release at the next rebuild.
            _releaseData.push_back(data);
            display->play(kChapterAnimation, -1);
            display->setPosition(kDisplayAt);
            display->setCascadeColorEnabled(true);
            cell->addChild(std::move(display), 0, std::string("display"));
        } else {
            engine::logError("PlazaLayer: chapter %lld has no display %s", static_cast<long long>(chapter.stageId),
                             res.c_str());
            // Drops what may have been loaded halfway, for instance a skeleton whose atlas then
            // failed.
            factory.removeData(data);
        }

        // The chapter's name and, for a complete chapter, its stars.
        std::unique_ptr<engine::Node> info = loadPart(DEFINE::res::sutdio::plaza_city_info, {});
        info->setPosition({cell->getContentSize().width / 2, kInfoAbove});
        info->setCascadeColorEnabled(true);
        const std::string name =
            _context.config != nullptr ? _context.config->getClientString("stage", chapter.stageId, "name").value_or("") : "";
        UIUTIL::setText(info->getChildByName("name"), name);
        if (engine::Node* stars = info->getChildByName("stars")) {
            stars->setVisible(chapter.isComplete);
            for (int s = 1; s <= 3; ++s) {
                if (auto* star = dynamic_cast<engine::Sprite*>(stars->getChildByName("star" + std::to_string(s)))) {
                    // Stars up to the chapter's level are lit: level 2 lights the first two and
                    // dims the third.
                    star->setTexture(std::string(s <= chapter.starLevel ? kStarLit : kStarDim));
                }
            }
        }
        cell->addChild(std::move(info), 1, std::string("cityInfo"));
        cell->setColor(chapter.isOpen ? kWhite : kGrey);
        levelItems.emplace_back(chapters->addChild(std::move(cell)));
    }

    // Hills picked at random until they cover the chapters' width.
    const float width = _spacing * static_cast<float>(list.size());
    // Each hill starts where the one before ended, and the last may reach past the width. Five
    // chapters at a spacing of 400 need 2000, so pictures 900 wide stand at 0, 900 and 1800.
    for (float x = 0.0F; x < width;) {
        const int pick = engine::Random::getInstance().nextInt(1, kHillPictures);
        std::unique_ptr<engine::Sprite> hill =
            engine::Sprite::create(DEFINE::fillFormat(DEFINE::res::img::plaza_mountain, static_cast<std::int64_t>(pick)));
        hill->setAnchorPoint({0.0F, 0.5F});
        hill->setPosition({x, kHillBaseline});
        const float step = hill->getContentSize().width;
        mountains.emplace_back(hills->addChild(std::move(hill)));
        // A picture without a width would leave x where it is and the loop would never end.
        if (step <= 0.0F) {
            break;
        }
        x += step;
    }
    // A rebuild starts again at the first chapter. The offsets are reset before applyCurve, which
    // works out the heights from them.
    chapters->setPositionX(0.0F);
    hills->setPositionX(0.0F);
    m_nCurPage = 0;
    _isClick = true;
    applyCurve();
}

std::vector<engine::Node*> PlazaLayer::getLevelItems() const
{
    std::vector<engine::Node*> out;
    for (const engine::NodeRef<engine::Node>& cell : levelItems) {
        // Copied without a filter, so index k stays chapter k + 1 even where a node is gone and
        // the entry is null.
        out.push_back(cell.get());
    }
    return out;
}

std::vector<engine::Node*> PlazaLayer::getMountains() const
{
    std::vector<engine::Node*> out;
    for (const engine::NodeRef<engine::Node>& hill : mountains) {
        out.push_back(hill.get());
    }
    return out;
}

float PlazaLayer::getChapterOffset() const { return _chapterView ? _chapterView->getPositionX() : 0.0F; }

float PlazaLayer::getHillOffset() const { return _hillView ? _hillView->getPositionX() : 0.0F; }

void PlazaLayer::applyCurve()
{
    const float centre = _screen.width / 2;
    const float chapterOffset = getChapterOffset();
    for (const engine::NodeRef<engine::Node>& ref : levelItems) {
        engine::Node* cell = ref.get();
        if (cell == nullptr) {
            continue;
        }
        const float x = chapterOffset + cell->getPositionX();
        const float half = cell->getContentSize().width / 2;
        // True while any part of the cell is on the screen. Cells outside are put at the plain
        // middle height instead of far down the curve.
        const bool shown = x + half >= 0.0F && x - half <= _screen.width;
        const float d = x - centre;
        // The drop grows with the square of the distance from the screen's centre: none at the
        // centre, and four times as much at twice the distance.
        cell->setPositionY(shown ? _screen.height / 2 - d * d / kCurve : _screen.height / 2);
    }
    const float hillOffset = getHillOffset();
    for (const engine::NodeRef<engine::Node>& ref : mountains) {
        engine::Node* hill = ref.get();
        if (hill == nullptr) {
            continue;
        }
        const float left = hillOffset + hill->getPositionX();
        const float width = hill->getContentSize().width;
        const bool shown = left + width >= 0.0F && left <= _screen.width;
        // Hills are anchored at their left edge, so half the width is added to measure from their
        // middle; cells are already anchored at the centre.
        const float d = left + width / 2 - centre;
        hill->setPositionY(shown ? kHillBaseline - d * d / kCurve : kHillBaseline);
        // Right of the centre leans clockwise, left of it anticlockwise.
        hill->setRotation(shown ? static_cast<float>(std::atan(d / kCurve) * 180.0 / std::numbers::pi) : 0.0F);
    }
}

bool PlazaLayer::onTouchBegan(const engine::Vec2& point)
{
    _touchStart = point;
    // Both offsets are remembered because a drag is worked out from its start and not added up
    // move by move. The snap is stopped so that it doesn't pull against the finger.
    _chapterStart = getChapterOffset();
    _hillStart = getHillOffset();
    stopSnap();
    return true;
}

void PlazaLayer::onTouchMoved(const engine::Vec2& point)
{
    // Tested before the bounds, so a drag that is refused below still no longer counts as a tap.
    // Once cleared, the flag stays so for the touch, even if the finger comes back.
    if (point.distance(_touchStart) > kTapCancel) {
        _isClick = false;
    }
    const float travel = point.x - _touchStart.x;
    const float next = _chapterStart + travel;
    // The bound uses the window's height, as the lobby always has.
    const float width = _spacing * static_cast<float>(levelItems.size());
    // Beyond the limits the move is dropped as a whole, so both views stay at the last place that
    // was accepted.
    if (next > kDragLimit || next < -(width - _screen.height) - kDragLimit) {
        return;
    }
    _chapterView->setPositionX(next);
    // Hills go half as far as the chapters, which makes them look further away: a drag of 100
    // moves them by 50. snapTo keeps the same ratio.
    _hillView->setPositionX(_hillStart + travel / 2);
    applyCurve();
}

void PlazaLayer::onTouchEnded(const engine::Vec2& point)
{
    if (_isClick) {
        if (const int chapter = chapterAt(point); chapter > 0) {
            onChapterTap(chapter);
        }
    }
    const float travel = point.x - _touchStart.x;
    // A shorter drag leaves the row where it was let go. The check for an empty list matters
    // because std::clamp needs its upper bound, here -1, not to be below 0.
    if (std::fabs(travel) >= kSnapThreshold && !levelItems.empty()) {
        const int last = static_cast<int>(levelItems.size()) - 1;
        // One swipe turns one page, however long it is, counted from the stored page and not from
        // the offset. Swiping left on page 2 goes to 3; on the last page the clamp keeps the page
        // and the row snaps back to it.
        m_nCurPage = std::clamp(m_nCurPage + (travel < 0 ? 1 : -1), 0, last);
        // Page 0 is offset 0 and each page lies one spacing further left: page 2 at a spacing of
        // 400 is -800.
        snapTo(-_spacing * static_cast<float>(m_nCurPage));
    }
    // Set for the next touch, and only after the tap test above has used it.
    _isClick = true;
}

int PlazaLayer::chapterAt(const engine::Vec2& point) const
{
    for (std::size_t k = 0; k < levelItems.size(); ++k) {
        const engine::Node* cell = levelItems[k].get();
        const engine::Node* display = cell != nullptr ? cell->getChildByName("display") : nullptr;
        // A chapter whose display could not be built can't be tapped.
        if (display == nullptr) {
            continue;
        }
        // Converting into the cell's space takes in the scroll offset and the curve, so the box
        // can be fixed. It is a square of 200 around (100, 150): x from 0 to 200 and y from 50 to
        // 250.
        const engine::Vec2 local = cell->convertToNodeSpace(point);
        const engine::Rect box{kDisplayAt.x - kCellSize.width / 2, kDisplayAt.y - kCellSize.width / 2, kCellSize.width,
                               kCellSize.width};
        if (box.containsPoint(local)) {
            return static_cast<int>(k + 1);
        }
    }
    return 0;
}

void PlazaLayer::onChapterTap(int index)
{
    const StageModel* model = stageModelOf(_context);
    // The index counts from 1, and is checked against the model's list because that list is what
    // is read next.
    if (!_isClick || model == nullptr || index < 1 || static_cast<std::size_t>(index) > model->getStageInfo().size()) {
        return;
    }
    const ChapterItem& chapter = model->getStageInfo()[static_cast<std::size_t>(index - 1)];
    if (!chapter.isOpen) {
        return;
    }
    // The plaza needs no check here, as the stage model was reached through it.
    if (PopMgr* pop = _context.plaza->getPopMgr()) {
        pop->pushFrontCustomPopTarget(PopDefine::PLAZA_START_GAME, chapter, static_cast<std::int64_t>(index));
    }
}

// Asks the scheduler itself, so there is no separate flag that could disagree with the timer.
bool PlazaLayer::isSnapping() const { return engine::Director::getInstance().getScheduler().isScheduled(this, kSnapKey); }

void PlazaLayer::stopSnap() { engine::Director::getInstance().getScheduler().unschedule(this, kSnapKey); }

void PlazaLayer::snapTo(float target)
{
    // A new target replaces a snap still under way, as both use the same key.
    stopSnap();
    const float distance = target - getChapterOffset();
    if (distance == 0.0F) {
        return;
    }
    engine::Director::getInstance().getScheduler().schedule(
        [this, target](double) {
            // What is left is measured anew at each step from the view's real place. If kSnapStep
            // were 30, a distance of 70 would go in moves of 30, 30 and 10.
            const float left = target - getChapterOffset();
            const bool last = std::fabs(left) <= kSnapStep;
            const float step = last ? left : std::copysign(kSnapStep, left);
            // The last step sets the target itself, so rounding in the sums can't leave the row
            // slightly beside its page.
            _chapterView->setPositionX(last ? target : getChapterOffset() + step);
            // Uses the step worked out before the chapters moved, so the hills also go half of a
            // shortened last step.
            _hillView->setPositionX(getHillOffset() + step / 2);
            applyCurve();
            if (last) {
                stopSnap();
            }
        },
        this, kSnapKey, kSnapInterval);
}
