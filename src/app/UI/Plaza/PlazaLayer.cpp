#include "app/UI/Plaza/PlazaLayer.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kSnapKey = "PlazaLayer.snap";
constexpr const char* kChapterAnimation = "jiemiandonghua";
constexpr engine::Size kCellSize{200.0F, 260.0F};
constexpr engine::Vec2 kDisplayAt{100.0F, 150.0F};
constexpr float kInfoAbove = 50.0F;
constexpr float kStarGap = 42.0F;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr const char* kStarLit = "layout/plaza/img/xing_1.png";
constexpr const char* kStarDim = "layout/plaza/img/xing_2.png";

const StageModel* stageModelOf(const PlazaUiContext& context)
{
    StageMgr* stages = context.plaza != nullptr ? context.plaza->getStageMgr() : nullptr;
    return stages != nullptr ? stages->getModel() : nullptr;
}

} // namespace

PlazaLayer::PlazaLayer(PlazaUiContext context) : engine::Node("PlazaLayer"), _context(std::move(context))
{
    engine::Director& director = engine::Director::getInstance();
    _screen = director.getVisibleSize();
    _spacing = _screen.width / 3.0F + 150.0F;
    setContentSize(_screen);
    setPosition(director.getVisibleOrigin());

    std::unique_ptr<engine::Sprite> background = engine::Sprite::create("ui/common/bg_lobby.png");
    background->setAnchorPoint(engine::Vec2{0.0F, 0.0F});
    const engine::Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(_screen.width / picture.width, _screen.height / picture.height);
    }
    addChild(std::move(background), -1, std::string("bg"));

    // The hill row behind, the chapters in front; the screen's own touch moves both.
    engine::Node* views = addChild(engine::Node::create(), 0, std::string("scollviewNode"));
    _hillView = views->addChild(engine::Node::create(), 0, std::string("hillView"));
    _chapterView = views->addChild(engine::Node::create(), 1, std::string("chapterView"));

    // The bottom bar with the equipment button at the left and the shop at the right.
    engine::Node* bottom = addChild(engine::Node::create(), 1, std::string("bottomBg"));
    std::unique_ptr<engine::Button> actor =
        engine::Button::create("ui/common/btn_blue.png", "ui/common/btn_blue_pressed.png");
    actor->setPosition(160.0F, 70.0F);
    _account = bottom->addChild(std::move(actor), 0, std::string("actorBT"));
    std::unique_ptr<engine::Button> shop =
        engine::Button::create("ui/common/btn_gold.png", "ui/common/btn_gold_pressed.png");
    shop->setPosition(_screen.width - 160.0F, 70.0F);
    _shop = bottom->addChild(std::move(shop), 0, std::string("mallBT"));
}

PlazaLayer::~PlazaLayer()
{
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
    }
}

void PlazaLayer::onEnter()
{
    engine::Node::onEnter();
    if (_touchListener == 0) {
        auto listener = std::make_unique<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch.getLocation()); };
        listener->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch.getLocation()); };
        listener->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch.getLocation()); };
        listener->onTouchCancelled = [](engine::Touch&) {};
        _touchListener = engine::TouchDispatcher::instance().addListener(std::move(listener), this);
    }
    buildChapterMap();
}

void PlazaLayer::onExit()
{
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
        _touchListener = 0;
    }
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
            node->removeAllChildren();
        }
    }
    _releaseData.clear();
    engine::ArmatureFactory::shared().clear();
}

std::pair<engine::Vec2, engine::Rect> PlazaLayer::getUIPosAndRect(int index) const
{
    const float side = index == kShopButton ? 60.0F : 40.0F;
    const engine::Node* control = index == kShopButton ? _shop.get() : (index == kAccountButton ? _account.get() : nullptr);
    engine::Vec2 point = convertToWorldSpace(engine::Vec2{});
    if (control != nullptr && control->getParent() != nullptr) {
        point = control->getParent()->convertToWorldSpace(control->getPosition());
    }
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
    const std::vector<ChapterItem> none;
    const std::vector<ChapterItem>& list = model != nullptr ? model->getStageInfo() : none;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const ChapterItem& chapter = list[k];
        const int i = static_cast<int>(k + 1);
        auto cell = engine::Node::create();
        cell->setContentSize(kCellSize);
        cell->setAnchorPoint({0.5F, 0.5F});
        cell->setPosition({kFirstChapterX + _spacing * static_cast<float>(i), _screen.height / 2});
        cell->setTag(static_cast<int>(chapter.stageId));
        cell->setCascadeColorEnabled(true);

        // The chapter's skeletal display, its data kept under the chapter's own name.
        const std::string& res = chapter.stageSpineRes;
        const std::string data = res + std::to_string(i);
        std::unique_ptr<engine::Armature> display;
        if (!res.empty() &&
            factory.loadSkeletonData(DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_dbbin, res), data) &&
            factory.loadTextureAtlas(DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_json, res), data)) {
            display = factory.buildArmatureDisplay(res, data);
        }
        if (display != nullptr) {
            _releaseData.push_back(data);
            display->play(kChapterAnimation, -1);
            display->setPosition(kDisplayAt);
            display->setCascadeColorEnabled(true);
            cell->addChild(std::move(display), 0, std::string("display"));
        } else {
            engine::logError("PlazaLayer: chapter %lld has no display %s", static_cast<long long>(chapter.stageId),
                             res.c_str());
            factory.removeData(data);
        }

        // The chapter's name and, for a complete chapter, its stars.
        auto info = engine::Node::create();
        info->setPosition({kCellSize.width / 2, kInfoAbove});
        info->setCascadeColorEnabled(true);
        const std::string name =
            _context.config != nullptr ? _context.config->getClientString("stage", chapter.stageId, "name").value_or("") : "";
        std::unique_ptr<engine::Text> label = engine::Text::create(name, {}, 26.0F);
        label->setTextColor(engine::Color4B{255, 255, 255, 255});
        info->addChild(std::move(label), 0, std::string("name"));
        auto stars = engine::Node::create();
        stars->setPosition({0.0F, -36.0F});
        stars->setVisible(chapter.isComplete);
        stars->setCascadeColorEnabled(true);
        for (int s = 1; s <= 3; ++s) {
            std::unique_ptr<engine::Sprite> star = engine::Sprite::create(s <= chapter.starLevel ? kStarLit : kStarDim);
            star->setPosition({kStarGap * static_cast<float>(s - 2), 0.0F});
            stars->addChild(std::move(star), 0, "star" + std::to_string(s));
        }
        info->addChild(std::move(stars), 0, std::string("stars"));
        cell->addChild(std::move(info), 1, std::string("cityInfo"));
        cell->setColor(chapter.isOpen ? kWhite : kGrey);
        levelItems.emplace_back(chapters->addChild(std::move(cell)));
    }

    // Hills picked at random until they cover the chapters' width.
    const float width = _spacing * static_cast<float>(list.size());
    for (float x = 0.0F; x < width;) {
        const int pick = engine::Random::getInstance().nextInt(1, kHillPictures);
        std::unique_ptr<engine::Sprite> hill =
            engine::Sprite::create(DEFINE::fillFormat(DEFINE::res::img::plaza_mountain, static_cast<std::int64_t>(pick)));
        hill->setAnchorPoint({0.0F, 0.5F});
        hill->setPosition({x, kHillBaseline});
        const float step = hill->getContentSize().width;
        mountains.emplace_back(hills->addChild(std::move(hill)));
        if (step <= 0.0F) {
            break;
        }
        x += step;
    }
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
        const bool shown = x + half >= 0.0F && x - half <= _screen.width;
        const float d = x - centre;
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
        const float d = left + width / 2 - centre;
        hill->setPositionY(shown ? kHillBaseline - d * d / kCurve : kHillBaseline);
        // Right of the centre leans clockwise, left of it anticlockwise.
        hill->setRotation(shown ? static_cast<float>(std::atan(d / kCurve) * 180.0 / std::numbers::pi) : 0.0F);
    }
}

bool PlazaLayer::onTouchBegan(const engine::Vec2& point)
{
    _touchStart = point;
    _chapterStart = getChapterOffset();
    _hillStart = getHillOffset();
    stopSnap();
    return true;
}

void PlazaLayer::onTouchMoved(const engine::Vec2& point)
{
    if (point.distance(_touchStart) > kTapCancel) {
        _isClick = false;
    }
    const float travel = point.x - _touchStart.x;
    const float next = _chapterStart + travel;
    // The bound uses the window's height, as the lobby always has.
    const float width = _spacing * static_cast<float>(levelItems.size());
    if (next > kDragLimit || next < -(width - _screen.height) - kDragLimit) {
        return;
    }
    _chapterView->setPositionX(next);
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
    if (std::fabs(travel) >= kSnapThreshold && !levelItems.empty()) {
        const int last = static_cast<int>(levelItems.size()) - 1;
        m_nCurPage = std::clamp(m_nCurPage + (travel < 0 ? 1 : -1), 0, last);
        snapTo(-_spacing * static_cast<float>(m_nCurPage));
    }
    _isClick = true;
}

int PlazaLayer::chapterAt(const engine::Vec2& point) const
{
    for (std::size_t k = 0; k < levelItems.size(); ++k) {
        const engine::Node* cell = levelItems[k].get();
        const engine::Node* display = cell != nullptr ? cell->getChildByName("display") : nullptr;
        if (display == nullptr) {
            continue;
        }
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
    if (!_isClick || model == nullptr || index < 1 || static_cast<std::size_t>(index) > model->getStageInfo().size()) {
        return;
    }
    const ChapterItem& chapter = model->getStageInfo()[static_cast<std::size_t>(index - 1)];
    if (!chapter.isOpen) {
        return;
    }
    if (PopMgr* pop = _context.plaza->getPopMgr()) {
        pop->pushFrontCustomPopTarget(PopDefine::PLAZA_START_GAME, chapter, static_cast<std::int64_t>(index));
    }
}

bool PlazaLayer::isSnapping() const { return engine::Director::getInstance().getScheduler().isScheduled(this, kSnapKey); }

void PlazaLayer::stopSnap() { engine::Director::getInstance().getScheduler().unschedule(this, kSnapKey); }

void PlazaLayer::snapTo(float target)
{
    stopSnap();
    const float distance = target - getChapterOffset();
    if (distance == 0.0F) {
        return;
    }
    engine::Director::getInstance().getScheduler().schedule(
        [this, target](double) {
            const float left = target - getChapterOffset();
            const bool last = std::fabs(left) <= kSnapStep;
            const float step = last ? left : std::copysign(kSnapStep, left);
            _chapterView->setPositionX(last ? target : getChapterOffset() + step);
            _hillView->setPositionX(getHillOffset() + step / 2);
            applyCurve();
            if (last) {
                stopSnap();
            }
        },
        this, kSnapKey, kSnapInterval);
}
