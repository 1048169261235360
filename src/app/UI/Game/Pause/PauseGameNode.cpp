/*
 * Shows the pause pop-up of a battle: the hero's skills, volume sliders, star tasks and picked
 * goods, with buttons to continue or quit. The constructor loads the layout, fills every section
 * from the context it was given, wires the buttons and pauses the game last. From then on it only
 * reacts to input. Slider moves change the volume at once but are saved when the node exits.
 * Continuing, and quitting on a guide stage, remove the pop-up itself, so those handlers take what
 * they need from the members beforehand.
 */
#include "app/UI/Game/Pause/PauseGameNode.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Skill/ActiveSkill.h"
#include "app/GameManager/Skill/PassiveSkill.h"
#include "app/GameManager/StarRuleMgr/StarRuleMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

KIND_DEFINE_NODE(PauseGameNode, "Node", IScript, IPop)

namespace {
constexpr const char* kSkillList = "/main/dikuang1_3/ListView_skill";
constexpr const char* kSkillTip = "/main/dikuang1_3/tishidi_15";
constexpr const char* kGoodsList = "/main/dikuang1_4/ListView_goods";
constexpr const char* kMusicSlider = "/main/dikuang2_5/slider_music/Slider_1";
constexpr const char* kSoundSlider = "/main/dikuang2_5/slider_sound/Slider_1";
constexpr const char* kTaskRow = "/main/dikuang2_5/Node_task/task_";
constexpr int kTaskRows = 3;
// Where an item sits in its list cell.
constexpr engine::Vec2 kSkillItemPos{40.0F, 30.0F};
constexpr engine::Vec2 kGoodsItemPos{40.0F, 0.0F};
constexpr float kGoodsScale = 0.38F;
constexpr float kTipOffset = 40.0F;
constexpr float kActiveIconScale = 0.35F;
constexpr float kBuffIconScale = 0.8F;

// Rounds instead of truncating, so a volume of 0.456 shows as 46 and not 45.
int percentOf(float volume) { return static_cast<int>(std::lround(volume * 100.0F)); }

} // namespace

// Lists the two active skills first, then the passive ones, in the form initSkills displays. A
// missing hero gives an empty list.
std::vector<PauseGameNode::SkillItem> PauseGameNode::skillsOf(const Role* hero)
{
    std::vector<SkillItem> items;
    if (hero == nullptr) {
        return items;
    }
    for (IActiveSkill* skill : {hero->getActiveSkill(), hero->getFixActiveSkill()}) {
        // An empty skill slot is a null pointer, which the cast passes on as null, so it is
        // skipped like a skill of another type. Active skills leave count at its default.
        if (const auto* active = dynamic_cast<const ActiveSkill*>(skill)) {
            const ActiveSkillData& data = active->getSkillData();
            items.push_back({.icon = DEFINE::fillFormat(DEFINE::res::skill::active_icon, data.getStrIconRes()),
                             .scale = kActiveIconScale,
                             .name = data.getStrName(),
                             .desc = data.getStrDes()});
        }
    }
    for (IPassiveSkill* skill : hero->getPassiveSkillList()) {
        if (const auto* buff = dynamic_cast<const PassiveSkill*>(skill)) {
            const PassiveSkillData& data = buff->getSkillData();
            items.push_back({.icon = DEFINE::fillFormat(DEFINE::res::skill::passive_icon, data.getSkillIcon()),
                             .scale = kBuffIconScale,
                             .name = data.getName(),
                             .desc = data.getStrDesc(),
                             .count = buff->getPickTimes()});
        }
    }
    return items;
}

PauseGameNode::PauseGameNode(Context context) : engine::Node("PauseGameNode"), _context(std::move(context))
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    // Has to come before the init calls, because find searches in _layout.
    _layout = engine::NodeRef<engine::Node>(addChild(engine::LayoutLoader::load(DEFINE::res::sutdio::game_pause_node)));

    hideSkillTip();
    initSkills();
    initSliders();
    initStars();
    initGoods();

    UIUTIL::addTouchEvent(
        find<engine::Widget>("/main/Button_jixu"), [this](engine::Widget*, const EventValue&) { onContinue(); });
    // On the guide stage quitting is silent; elsewhere it plays the button sound.
    UIUTIL::addTouchEvent(
        find<engine::Widget>("/main/Button_quit"), [this](engine::Widget*, const EventValue&) { onQuit(); }, {}, true,
        isGuideStage());
    // A tap on this panel closes the skill tip; the last argument keeps it silent, as for quitting
    // on the guide stage.
    UIUTIL::addTouchEvent(
        find<engine::Widget>("/Panel_Click"), [this](engine::Widget*, const EventValue&) { hideSkillTip(); }, {}, false,
        true);

    // Paired with resumeGameWithoutPop in onContinue. On guide stages an event is fired there
    // instead.
    _context.game.pauseGameWithoutPop();
}

PauseGameNode::~PauseGameNode() = default;

engine::Node* PauseGameNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

bool PauseGameNode::isGuideStage() const
{
    const GameDataModel* model = _context.game.getDataModel();
    // Without a data model the type counts as 0, which is no guide stage.
    const std::int64_t type = model != nullptr ? model->getStageType() : 0;
    return type == 1 || type == 2;
}

void PauseGameNode::initSkills()
{
    auto* list = find<engine::ListView>(kSkillList);
    if (_context.heroSkills) {
        // Filled before the list is looked up and kept as a member, because the touch handlers
        // read it again later by index.
        _skills = _context.heroSkills();
    }
    if (list == nullptr) {
        engine::logError("PauseGameNode:initSkills the layout has no %s", kSkillList);
        return;
    }
    list->setScrollBarEnabled(false);
    for (std::size_t i = 0; i < _skills.size(); ++i) {
        const SkillItem& skill = _skills[i];
        auto cell = engine::Panel::create({kSkillCell, kSkillCell});
        std::unique_ptr<engine::Node> item = engine::LayoutLoader::load(DEFINE::res::sutdio::game_pause_skill_item);
        // Taken before the move below empties the unique_ptr; the node itself lives on as a child
        // of the cell and is reached through this reference.
        engine::NodeRef<engine::Node> itemRef(item.get());
        item->setPosition(kSkillItemPos);
        cell->addChild(std::move(item));
        if (auto* icon = dynamic_cast<engine::Sprite*>(UIUTIL::find(itemRef, "/Node_1/Sprite_img"))) {
            icon->setTexture(skill.icon);
            icon->setScale(skill.scale);
        }
        UIUTIL::setText(UIUTIL::find(itemRef, "/Node_1/Text_name"), skill.name);
        if (engine::Node* count = UIUTIL::find(itemRef, "/Node_1/Text_num")) {
            // The count shows only from two upward: 3 appears as x3, while a single pick has its
            // label hidden.
            count->setVisible(skill.count > 1);
            UIUTIL::setText(count, "x" + std::to_string(skill.count));
        }
        if (auto* area = UIUTIL::find<engine::Widget>(itemRef, "/Node_1/di_1")) {
            // The handler captures the index, not the skill. One cell is added per skill in the
            // same order, so the index fits both _skills and the list's items; skipping a cell
            // here would show the tip at the wrong place.
            UIUTIL::addTouchEvent(
                area, [this, i](engine::Widget*, const EventValue&) { showSkillTip(i); }, {}, false);
            // A drag over the item still scrolls the list.
            area->setSwallowTouches(false);
        }
        list->pushBackCustomItem(std::move(cell));
    }
}

void PauseGameNode::showSkillTip(std::size_t index)
{
    engine::Node* tip = find(kSkillTip);
    auto* list = find<engine::ListView>(kSkillList);
    // The index is checked against both the skills and the list's cells, since the text comes from
    // one and the position from the other.
    if (tip == nullptr || list == nullptr || index >= _skills.size() || index >= list->getItems().size()) {
        return;
    }
    engine::NodeRef<engine::Node> tipRef(tip);
    UIUTIL::setText(UIUTIL::find(tipRef, "/Text_name"), _skills[index].name);
    UIUTIL::setText(UIUTIL::find(tipRef, "/Text_5"), _skills[index].desc);
    tip->setVisible(true);
    // Turns the cell's position inside the scrolled container into the coordinates the list itself
    // is placed in, which the tip shares as its sibling. A cell at 200, a container scrolled to
    // -120 and a list at 50 give 200 - 120 + 50 + 40 = 170. This is worked out per tap, so the tip
    // does not follow later scrolling.
    const float x = list->getItems()[index]->getPositionX() + list->getInnerContainerPosition().x +
                    list->getPositionX() + kTipOffset;
    tip->setPositionX(x);
}

void PauseGameNode::hideSkillTip()
{
    if (engine::Node* tip = find(kSkillTip)) {
        tip->setVisible(false);
    }
}

void PauseGameNode::initSliders()
{
    AudioMgr* audio = _context.audio;
    // Shared setup for both sliders; the member function pointer decides which volume a slider
    // drives. A slider missing from the layout is logged and the other one still works.
    const auto bind = [this](const char* path, float volume, void (PauseGameNode::*handler)(int)) {
        auto* slider = find<engine::Slider>(path);
        if (slider == nullptr) {
            engine::logError("PauseGameNode:initSliders the layout has no %s", path);
            return;
        }
        // The start value is set before the listener is attached, so showing the current volume
        // does not write it back to the audio manager.
        slider->setPercent(percentOf(volume));
        slider->addEventListener([this, handler](engine::Slider* sender, engine::Slider::EventType type) {
            if (type == engine::Slider::EventType::PercentChanged) {
                (this->*handler)(sender->getPercent());
            }
        });
    };
    // Without an audio manager both sliders start at 0 and their handlers do nothing.
    bind(kMusicSlider, audio != nullptr ? audio->getMusicVolume() : 0.0F, &PauseGameNode::onMusicVolume);
    bind(kSoundSlider, audio != nullptr ? audio->getSoundVolume() : 0.0F, &PauseGameNode::onSoundVolume);
}

void PauseGameNode::initStars()
{
    const StarRuleMgr* stars = _context.game.getStarRuleMgr();
    if (stars == nullptr) {
        return;
    }
    // Rows are numbered from 1, and both loops below advance the same counter. Finished rules come
    // first, so with two finished and two open ones the three rows show both finished and the
    // first open one.
    int row = 1;
    const auto fill = [this, &row, stars](std::int64_t id, bool finished) {
        const StarRule* rule = stars->getRuleInfoByID(id);
        // An id without a rule returns before the counter moves, so it leaves no gap between the
        // rows.
        if (rule == nullptr || row > kTaskRows) {
            return;
        }
        engine::NodeRef<engine::Node> task(find(kTaskRow + std::to_string(row)));
        ++row;
        // Hides the mark that does not apply and leaves the other as the layout has it: /xingxing2
        // goes for a finished rule, /xingxing1 for an open one.
        if (engine::Node* mark = UIUTIL::find(task, finished ? "/xingxing2" : "/xingxing1")) {
            mark->setVisible(false);
        }
        UIUTIL::setText(UIUTIL::find(task, "/Text_1"), rule->getDesc());
    };
    for (std::int64_t id : stars->getFinishedRule()) {
        fill(id, true);
    }
    for (std::int64_t id : stars->getNotFinishedRule()) {
        fill(id, false);
    }
}

void PauseGameNode::initGoods()
{
    if (const GameDataModel* model = _context.game.getDataModel()) {
        _goods = model->getPickData();
    }
    // Goods picked in this gate are not in the last reply's list yet.
    if (_context.gatePicks) {
        for (const GameDataModel::PickItem& pick : _context.gatePicks()) {
            // Amounts are merged by id: 2 in the list and 3 picked in this gate show as one entry
            // of 5. An id not listed yet is appended, and further picks of it are then added to
            // that entry.
            auto same = std::find_if(_goods.begin(), _goods.end(),
                                     [&pick](const GameDataModel::PickItem& goods) { return goods.id == pick.id; });
            if (same != _goods.end()) {
                same->num += pick.num;
            } else {
                _goods.push_back(pick);
            }
        }
    }
    // The merge is already done at this point, so _goods is filled even when there is no list to
    // show it in.
    auto* list = find<engine::ListView>(kGoodsList);
    if (list == nullptr) {
        engine::logError("PauseGameNode:initGoods the layout has no %s", kGoodsList);
        return;
    }
    list->setScrollBarEnabled(false);
    const ConfigMgr& config = _context.game.getServices().configMgr;
    for (const GameDataModel::PickItem& goods : _goods) {
        auto cell = engine::Panel::create({kGoodsCellWidth, kGoodsCellHeight});
        std::unique_ptr<engine::Node> item = engine::LayoutLoader::load(DEFINE::res::sutdio::game_pause_goods_item);
        engine::NodeRef<engine::Node> itemRef(item.get());
        item->setPosition(kGoodsItemPos);
        cell->addChild(std::move(item));
        if (auto* picture = dynamic_cast<engine::Sprite*>(UIUTIL::find(itemRef, "/Sprite_1"))) {
            // When no icon is found the sprite keeps the layout's picture, and the scale is
            // applied either way.
            if (const std::optional<std::string> res = ResMgr::getLocalRes(config, ResType::ITEM_ICON, goods.id)) {
                picture->setTexture(*res);
            }
            picture->setScale(kGoodsScale);
        }
        UIUTIL::setText(UIUTIL::find(itemRef, "/Text_name"), "x" + std::to_string(goods.num));
        list->pushBackCustomItem(std::move(cell));
    }
}

// Ignores the order it is given and uses a fixed one, 100 above NOVICEGUIDE. Each slider's ball is
// set separately so that it gets the same value as the rest.
void PauseGameNode::setMyGlobalZOrder(int)
{
    const float z = static_cast<float>(DEFINE::renderOder::NOVICEGUIDE + 100);
    UIUTIL::setGlobalZOrder(this, z);
    for (const char* path : {kMusicSlider, kSoundSlider}) {
        if (auto* slider = find<engine::Slider>(path); slider != nullptr && slider->getSlidBallRenderer() != nullptr) {
            slider->getSlidBallRenderer()->setGlobalZOrder(z);
        }
    }
}

// Saving here writes the settings once when the node leaves, not on every step of a drag.
void PauseGameNode::onExit()
{
    engine::Node::onExit();
    if (_context.audio != nullptr) {
        _context.audio->saveConfig();
    }
}

void PauseGameNode::onContinue()
{
    GameMgr& game = _context.game;
    // Read before the pop, because neither _context nor any other member may be used after it. If
    // there is no pop manager the pop-up stays, but the battle still goes on.
    const bool guide = isGuideStage();
    if (PopMgr* pops = game.getPopMgr()) {
        pops->popCustomPop(this); // this pop-up is gone from here on
    }
    if (guide) {
        // The guide resumes the battle unless one of its steps holds it paused.
        game.getServices().eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::CANCLE_PAUSE);
    } else {
        game.resumeGameWithoutPop();
    }
}

void PauseGameNode::onQuit()
{
    GameMgr& game = _context.game;
    if (isGuideStage()) {
        // The proxy is fetched first for the same reason: after the pop only the local variables
        // may be used.
        GameNetProxy* proxy = game.getNetProxy();
        if (PopMgr* pops = game.getPopMgr()) {
            pops->popCustomPop(this); // this pop-up is gone from here on
        }
        if (proxy != nullptr) {
            proxy->skillGuideStage();
        }
        return;
    }
    // The battle stays paused behind the pop-up until the lobby replaces it: one request,
    // unless it never went out (no connection), when the next tap asks again.
    if (_quitSent) {
        return;
    }
    if (_context.reqGotoPlaza) {
        // A false result leaves the flag clear, so another tap can send the request again; true
        // blocks further taps.
        _quitSent = _context.reqGotoPlaza();
    } else {
        // Set here as well, so repeated taps do not log the same error again.
        _quitSent = true;
        engine::logError("PauseGameNode:onQuit there is no way back to the lobby");
    }
}

void PauseGameNode::onMusicVolume(int percent)
{
    if (_context.audio != nullptr) {
        // The inverse of percentOf: 45 becomes 0.45. The float divisor matters, as an integer
        // division would give 0 for everything below 100.
        _context.audio->setMusicVolume(static_cast<float>(percent) / 100.0F);
    }
}

void PauseGameNode::onSoundVolume(int percent)
{
    if (_context.audio != nullptr) {
        // Same conversion as for music, so both sliders map 0 to 100 onto 0.0 to 1.0.
        _context.audio->setSoundVolume(static_cast<float>(percent) / 100.0F);
    }
}
