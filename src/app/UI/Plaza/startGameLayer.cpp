/*
 * Builds the chapter entry pop-up and the chest cells inside it. The constructor takes a chapter
 * index from the pushed value, copies that chapter out of the stage model, and fills the loaded
 * layout from the copy: hero, cost, chests, hint, goods and record. While the pop-up is on stage,
 * events rebuild the chest row or the hero. Chest taps go through the stage proxy, and a fight
 * request travels as a callback inside a curtain event. The hero's skeleton data is held by name
 * in a shared factory, so whoever drops the display must also drop the data.
 */
#include "app/UI/Plaza/startGameLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <algorithm>

KIND_DEFINE_NODE(rewardBoxNode, "Node", IScript)
KIND_DEFINE_NODE(startGameLayer, "Layer", IScript, IPop)

namespace {

constexpr engine::Color3B kGrey{128, 128, 128};
constexpr float kChestScale = 0.53F;
// Joined with the hero's nid to name its skeleton data, so hero 7 is loaded as "startGame_Role7".
constexpr const char* kRoleDataPrefix = "startGame_Role";
constexpr const char* kRoleArmature = "Armature";
constexpr const char* kRoleIdle = "Positive_Idle";
constexpr const char* kWeaponSlot = "Positive_weapon";

std::string picture(const char* name) { return DEFINE::fillFormat(DEFINE::res::startGame::title, name); }

// The name's UTF-8 characters one per line.
std::string oneCharacterPerLine(const std::string& text)
{
    // Walks the text by whole characters, so a multi-byte character is not split by a line break:
    // "AB" becomes "A", a line break, "B". Empty text gives an empty result, with no break before
    // the first character or after the last.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed; without the cast a byte of 0x80 or above could be negative and
        // pass the one-byte test below.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xE4 shifted right by 4 is 0xE, so three
        // bytes. A byte that fits no pattern counts as one, so the loop still moves forward.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (!out.empty()) {
            out += '\n';
        }
        // If the text ends in the middle of a character, substr stops at the end of the string,
        // and i then passes the size and ends the loop.
        out += text.substr(i, length);
        i += length;
    }
    return out;
}

int indexOf(const EventValue& data)
{
    // Two shapes are accepted: a list whose second value is the index, or a bare integer. Anything
    // else gives 0, which readStage rejects because chapters count from 1.
    if (data.is<std::vector<EventValue>>()) {
        const auto values = data.get<std::vector<EventValue>>();
        if (values.size() >= 2 && values[1].is<std::int64_t>()) {
            return static_cast<int>(values[1].get<std::int64_t>());
        }
        return 0;
    }
    return data.is<std::int64_t>() ? static_cast<int>(data.get<std::int64_t>()) : 0;
}

StageModel* stageModelOf(const PlazaUiContext& context)
{
    // A missing plaza manager, stage manager or model ends in nullptr, so callers need just one
    // test.
    StageMgr* stages = context.plaza != nullptr ? context.plaza->getStageMgr() : nullptr;
    return stages != nullptr ? stages->getModel() : nullptr;
}

void playButtonSound(const PlazaUiContext& context)
{
    if (context.audio != nullptr) {
        context.audio->playBtSound();
    }
}

} // namespace

// ---- rewardBoxNode

rewardBoxNode::rewardBoxNode(const PlazaUiContext& context, ChapterItem::Chest chest, const ChapterItem& chapter,
                             int subStage)
    : engine::Node("rewardBoxNode"), _context(context), _chest(chest), _stageId(chapter.stageId), _subStage(subStage)
{
    // The state picks the look: 0 gives the "kacao2" background, a grey box and a visible lock; 1
    // gives "kacao1" with the box in its own colours; 2 does the same with the "1baoxiang_2" box.
    const bool locked = _chest.bpick == 0;
    std::unique_ptr<engine::ImageView> background = engine::ImageView::create(picture(locked ? "kacao2" : "kacao1"));
    const engine::Size size = background->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5F, 0.5F});
    background->setPosition({size.width / 2, size.height / 2});
    // The raw pointer is taken before the move below empties the unique_ptr; the touch handler is
    // attached through it once the widget is a child of this node.
    engine::Widget* touch = background.get();
    _background = addChild(std::move(background), 0, std::string("bg"));

    std::unique_ptr<engine::Sprite> box = engine::Sprite::create(picture(_chest.bpick == 2 ? "1baoxiang_2" : "1baoxiang_1"));
    box->setScale(kChestScale);
    box->setPosition({size.width / 2, size.height / 2});
    if (locked) {
        box->setColor(kGrey);
    }
    addChild(std::move(box), 1, std::string("box"));
    std::unique_ptr<engine::Sprite> lock = engine::Sprite::create(picture("suo"));
    lock->setPosition({size.width / 2, size.height / 2});
    lock->setVisible(locked);
    addChild(std::move(lock), 2, std::string("lock"));

    UIUTIL::addTouchEvent(touch, [this](engine::Widget*, const EventValue&) { onTap(); }, {}, false);
}

engine::Widget* rewardBoxNode::getBackground() const { return dynamic_cast<engine::Widget*>(_background.get()); }

void rewardBoxNode::onTap()
{
    // States 0 and 2 ignore the tap, so no request goes out for a locked or already opened chest.
    if (_chest.bpick != 1) {
        return;
    }
    StageMgr* stages = _context.plaza != nullptr ? _context.plaza->getStageMgr() : nullptr;
    if (StageProxy* proxy = stages != nullptr ? stages->getProxy() : nullptr) {
        // _subStage counts from 1 while the request counts from 0: the third chest sends 2. The
        // displayed state is not changed here; it follows when GETSTAGE_REWARD refills the row.
        proxy->openBox(_stageId, _subStage - 1);
    }
}

// ---- startGameLayer

startGameLayer::startGameLayer(PlazaUiContext context, const EventValue& data)
    : engine::Node("startGameLayer"), _context(std::move(context)), _stageIndex(indexOf(data))
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_start_game);
    if (layout == nullptr) {
        engine::logError("startGameLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_start_game);
        // An empty node stands in for the missing layout, so _layout still refers to a node and
        // the rest of the constructor can run.
        layout = engine::Node::create();
    }
    _layout = addChild(std::move(layout));
    // Must come before the fill calls below: the cost, chests, hint, goods and record are all
    // taken from what this reads.
    readStage();

    UIUTIL::addTouchEvent(find<engine::Widget>("/closeBT"), [this](engine::Widget*, const EventValue&) { onClose(); },
                          {}, true, true);
    // The fight button plays its sound itself, only when it goes on.
    UIUTIL::addTouchEvent(find<engine::Widget>("/startBT"), [this](engine::Widget*, const EventValue&) { onFight(); },
                          {}, true, true);

    buildHero();
    if (auto* cost = find<engine::Text>("/startBT/cost")) {
        cost->setString("x" + std::to_string(_costPower));
    }
    fillBoxes();
    placeHint();
    fillGoods();
    showRecord();
    if (auto* title = find<engine::ImageView>("/title")) {
        title->loadTexture(picture(("zhangjie_" + std::to_string(_stageIndex)).c_str()));
    }
}

startGameLayer::~startGameLayer()
{
    // Does nothing when onExit has already unregistered. Likewise _roleData is empty once
    // releaseRole has run, so the data is not removed twice.
    unregisterEvents();
    // The display goes with this node; its data is shared, so dropping it first is safe.
    if (!_roleData.empty()) {
        engine::ArmatureFactory::shared().removeData(_roleData);
    }
}

engine::Node* startGameLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void startGameLayer::readStage()
{
    // Cleared first, so a failed lookup leaves no chapter from an earlier read; the fill methods
    // test for that.
    _stageData.reset();
    const StageModel* model = stageModelOf(_context);
    // The index counts from 1, so index 3 reads element 2. Testing for at least 1 first keeps a
    // negative index from turning into a huge unsigned number in the cast.
    if (model != nullptr && _stageIndex >= 1 && static_cast<std::size_t>(_stageIndex) <= model->getStageInfo().size()) {
        // The optional holds its own copy of the chapter, which does not follow later model
        // changes until readStage runs again.
        _stageData = model->getStageInfo()[static_cast<std::size_t>(_stageIndex - 1)];
    } else {
        engine::logError("startGameLayer: no chapter at index %d", _stageIndex);
    }
    if (_stageData && _context.config != nullptr) {
        _costPower = _context.config->getServerInt("stage", _stageData->stageId, "cost_enegy").value_or(0);
    }
}

void startGameLayer::onEnter()
{
    engine::Node::onEnter();
    registerEvents();
}

void startGameLayer::onExit()
{
    // Events go first, so a hero change can't build a new display after the release below. If
    // preExit has already released the role, the second release finds nothing to do.
    unregisterEvents();
    releaseRole();
    engine::Node::onExit();
}

void startGameLayer::preExit() { releaseRole(); }

void startGameLayer::setMyGlobalZOrder(int z) { UIUTIL::setGlobalZOrder(this, static_cast<float>(z)); }

void startGameLayer::registerEvents()
{
    // The flag keeps a repeated call from registering the same handlers twice.
    if (_listening || _context.events == nullptr) {
        return;
    }
    _listening = true;
    EventMgr& events = *_context.events;
    events.registerEventByID(
        MyEvent::STAGER_EVENT::GETSTAGE_REWARD, [this](const EventTarget&, const EventArgs&) { onStageRefresh(); }, this);
    events.registerEventByID(
        MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO, [this](const EventTarget&, const EventArgs&) { rebuildHero(); },
        this);
    events.registerEventByID(
        MyEvent::NOVICE_GUIDE::CLOSE_EQUIP, [this](const EventTarget&, const EventArgs&) { rebuildHero(); }, this);
}

void startGameLayer::unregisterEvents()
{
    if (!_listening || _context.events == nullptr) {
        return;
    }
    _listening = false;
    // These are the ids registered above; an id added there must be added here too, or its handler
    // would keep a pointer to this layer after it is gone.
    for (std::string_view id : {MyEvent::STAGER_EVENT::GETSTAGE_REWARD, MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO,
                                MyEvent::NOVICE_GUIDE::CLOSE_EQUIP}) {
        _context.events->unregisterEventByID(id, this);
    }
}

void startGameLayer::onClose()
{
    playButtonSound(_context);
    // The hero goes before the pop, and the pop is the last step, so nothing here touches the
    // layer after the pop manager has taken it.
    releaseRole();
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->popCustomPop(this);
    }
}

void startGameLayer::onFight()
{
    PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr;
    // An unset isConnected function counts as no connection. The tests come before the sound, so a
    // refused fight gives no button sound.
    if (!_context.isConnected || !_context.isConnected()) {
        if (pop != nullptr) {
            UIUTIL::addMsgTips(*pop, MsgTipsData{Language::text(Language::chinese, "NET_ERROR"), 1, {}, {}});
        }
        return;
    }
    if (!_stageData) {
        return;
    }
    playButtonSound(_context);
    // Copied into the callback by value, so the request can still be made when the layer and its
    // _stageData no longer exist.
    const std::int64_t subStage = _stageData->subStageId;
    // The curtain may outlive the pop-up: the callback finds it again, or sends alone.
    engine::NodeRef<startGameLayer> self(this);
    // Nothing is sent here: the callback is handed over as the argument of PLAY_CLOSE, and the
    // request waits until it is called. The request goes out before the layer is popped.
    std::function<void()> send = [self, subStage, request = _context.sendEnterStageReq, pop] {
        if (request) {
            request(subStage);
        }
        if (startGameLayer* layer = self.get(); layer != nullptr && pop != nullptr) {
            pop->popCustomPop(layer);
        }
    };
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::PLAY_CLOSE, {send});
    }
}

void startGameLayer::onStageRefresh()
{
    // The copy has to be renewed before the row is refilled, since fillBoxes reads the chest
    // states from it.
    readStage();
    fillBoxes();
}

engine::Armature* startGameLayer::getRole() const { return dynamic_cast<engine::Armature*>(role.get()); }

void startGameLayer::releaseRole()
{
    // The display is detached before the skeleton data it was built from is removed. Both members
    // are then emptied, which makes a repeated call harmless; several closing paths may each call
    // this.
    if (engine::Node* display = role.get()) {
        display->removeFromParent();
    }
    role = engine::NodeRef<engine::Node>();
    if (!_roleData.empty()) {
        engine::ArmatureFactory::shared().removeData(_roleData);
        _roleData.clear();
    }
}

void startGameLayer::rebuildHero()
{
    // Has to run first: buildHero overwrites role and _roleData, and the old data name would be
    // lost without being removed from the factory.
    releaseRole();
    buildHero();
}

void startGameLayer::buildHero()
{
    engine::Node* heroNode = find("/heroNode");
    if (heroNode != nullptr) {
        // Done before the hero is looked up, so the panel is left empty when there is no current
        // hero.
        heroNode->removeAllChildren();
    }
    HeroMgr* heroMgr = _context.plaza != nullptr ? _context.plaza->getHeroMgr() : nullptr;
    HeroModel* heroes = heroMgr != nullptr ? heroMgr->getModel() : nullptr;
    _currentHeroObj = heroes != nullptr ? heroes->getCurHeroInfo() : nullptr;
    if (_currentHeroObj == nullptr || _context.config == nullptr || heroNode == nullptr) {
        return;
    }
    const ConfigMgr& config = *_context.config;
    const std::int64_t nid = _currentHeroObj->nid;
    const std::string model = config.getClientString("unit_hero", nid, "model").value_or("");
    if (auto* name = find<engine::Text>("/heroName")) {
        name->setString(oneCharacterPerLine(config.getClientString("unit_hero", nid, "name").value_or("")));
    }
    const std::string data = kRoleDataPrefix + std::to_string(nid);
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    std::unique_ptr<engine::Armature> display = UIUTIL::loadBigRole(model, data, kRoleArmature);
    if (display == nullptr) {
        engine::logError("startGameLayer: the hero %lld cannot be shown", static_cast<long long>(nid));
        // _roleData is not set yet, so no later release would know this name; whatever was loaded
        // under it is dropped here.
        factory.removeData(data);
        return;
    }
    _roleData = data;
    display->play(kRoleIdle, -1);
    // Mirrored, at the size the layout gives it (a long main weapon must stay inside the panel).
    heroNode->setScaleX(-std::abs(heroNode->getScaleX()));

    // The worn main weapon, else the hero's own.
    std::int64_t weapon = 0;
    // plaza needs no null test here, because a current hero can only have come through it.
    EquipMgr* equipMgr = _context.plaza->getEquipMgr();
    if (const EquipModel* equip = equipMgr != nullptr ? equipMgr->getModel() : nullptr) {
        if (const std::shared_ptr<WeaponRecord> main = equip->getMainGunData(); main != nullptr) {
            weapon = main->nid;
        }
    }
    if (weapon == 0) {
        if (const std::shared_ptr<WeaponRecord> own = heroes->getHeroGuns(); own != nullptr) {
            weapon = own->nid;
        }
    }
    // With no weapon id, no such slot or no picture file, the slot is left as the armature came.
    if (weapon != 0 && display->hasSlot(kWeaponSlot)) {
        if (const std::optional<std::string> file = ResMgr::getLocalRes(config, ResType::WEAPON_BIG_RES, weapon)) {
            display->setSlotDisplay(kWeaponSlot, engine::Sprite::create(*file));
        }
    }
    // The weapon is set before this line because the move hands the display to heroNode;
    // afterwards it is reached through role.
    role = heroNode->addChild(std::move(display));
}

std::vector<rewardBoxNode*> startGameLayer::getBoxes() const
{
    std::vector<rewardBoxNode*> boxes;
    if (engine::Node* row = find("/boxList")) {
        for (engine::Node* child : row->getChildren()) {
            if (auto* box = dynamic_cast<rewardBoxNode*>(child)) {
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

void startGameLayer::fillBoxes()
{
    engine::Node* row = find("/boxList");
    if (row == nullptr) {
        return;
    }
    // Emptied before the chapter is tested, so a chapter that can't be read leaves no outdated
    // chests on show.
    row->removeAllChildren();
    if (!_stageData) {
        return;
    }
    const std::vector<ChapterItem::Chest>& chests = _stageData->stageReward;
    for (std::size_t j = 0; j < chests.size(); ++j) {
        auto box = std::make_unique<rewardBoxNode>(_context, chests[j], *_stageData, static_cast<int>(j + 1));
        // The box is anchored at its centre, hence the half cell: the third chest (j = 2) sits at
        // x = 119 * 2.5 = 297.5, y = 50.
        box->setPosition({kChestCellWidth * (static_cast<float>(j) + 0.5F), kChestCellHeight / 2});
        // Rebuilt while the pop-up is open: draw at its order, above the backdrop beneath it.
        UIUTIL::setGlobalZOrder(row->addChild(std::move(box)), getGlobalZOrder());
    }
}

void startGameLayer::placeHint()
{
    auto* bubble = find<engine::Node>("/tipBubble");
    if (bubble == nullptr) {
        return;
    }
    // Hidden up front, so each early return below leaves no bubble; it is shown again only once
    // its text and place are set.
    bubble->setVisible(false);
    if (!_stageData) {
        return;
    }
    // Chest 1 when it is locked, else the first locked chest after an unlocked one.
    const std::vector<ChapterItem::Chest>& chests = _stageData->stageReward;
    std::optional<std::size_t> hint;
    for (std::size_t j = 0; j < chests.size(); ++j) {
        // States 2, 1, 0, 0 give index 2, and a locked first chest gives 0. When no chest is
        // locked there is no hint.
        if (chests[j].bpick == 0 && (j == 0 || chests[j - 1].bpick != 0)) {
            hint = j;
            break;
        }
    }
    engine::Node* row = find("/boxList");
    if (!hint || row == nullptr) {
        return;
    }
    if (auto* text = find<engine::Text>("/tipBubble/tipText")) {
        text->setString(DEFINE::fillFormat(Language::text(Language::chinese, "stage_pass_id"),
                                           static_cast<std::int64_t>(_stageIndex),
                                           static_cast<std::int64_t>(*hint + 1)));
    }
    // The bubble is placed from the row's own position, in the same coordinates. For index 2 that
    // is 297.5 to the right of the row's origin and 130 above it.
    engine::Vec2 cell = row->getPosition() +
                        engine::Vec2{kChestCellWidth * (static_cast<float>(*hint) + 0.5F), kChestCellHeight + 30.0F};
    // Over an end chest the bubble would reach past the chest frame onto the hero panel: keep it
    // inside the frame, still over its chest.
    if (const engine::Node* frame = find("/boxBg")) {
        const engine::Rect bounds = frame->getBoundingBox();
        const float half = bubble->getBoundingBox().size.width / 2;
        // std::clamp requires the lower bound not to exceed the upper, which fails when the bubble
        // is wider than the frame; then x stays over the chest. With a frame from 20 to 620 and a
        // bubble 200 wide, x is held between 120 and 520.
        if (bounds.size.width >= 2 * half) {
            cell.x = std::clamp(cell.x, bounds.getMinX() + half, bounds.getMaxX() - half);
        }
    }
    bubble->setPosition(cell);
    bubble->setVisible(true);
}

void startGameLayer::fillGoods()
{
    engine::Node* row = find("/rewardList");
    const StageModel* model = stageModelOf(_context);
    if (row == nullptr || model == nullptr || !_stageData || _context.config == nullptr) {
        return;
    }
    row->removeAllChildren();
    // Counts cells, including those whose icon file isn't found: such an item leaves a gap instead
    // of shifting the ones after it. The third cell starts at x = 230.
    std::size_t k = 0;
    for (const std::int64_t id : model->getStageDrop(_stageData->stageId)) {
        auto cell = engine::Node::create();
        cell->setContentSize({kGoodsCellWidth, kGoodsCellHeight});
        cell->setPosition({kGoodsCellWidth * static_cast<float>(k), 0.0F});
        if (const std::optional<std::string> file = ResMgr::getLocalRes(*_context.config, ResType::ITEM_ICON, id)) {
            std::unique_ptr<engine::Sprite> icon = engine::Sprite::create(*file);
            icon->setPosition({kGoodsCellWidth / 2, kGoodsCellHeight / 2});
            const engine::Size size = icon->getContentSize();
            // Guards the division below against an icon with no size.
            if (size.width > 0 && size.height > 0) {
                // Shrinks the longer side to 90 (105 - 15) and never enlarges: a 180 by 120 icon
                // gets 0.5, a 60 by 60 one keeps 1.
                icon->setScale(std::min(1.0F, (kGoodsCellHeight - 15.0F) / std::max(size.width, size.height)));
            }
            cell->addChild(std::move(icon));
        }
        row->addChild(std::move(cell));
        ++k;
    }
}

void startGameLayer::showRecord()
{
    auto* text = find<engine::Text>("/record");
    if (text == nullptr || !_stageData) {
        return;
    }
    const std::vector<ChapterItem::Chest>& chests = _stageData->stageReward;
    std::size_t reached = 0;
    // Counts the unlocked chests from the start and stops at the first locked one, so states 2, 1,
    // 0, 2 show "2/4" after the label. An opened chest behind a locked one doesn't count.
    while (reached < chests.size() && chests[reached].bpick != 0) {
        ++reached;
    }
    text->setString(Language::text(Language::chinese, "record_max") + std::to_string(reached) + "/" +
                    std::to_string(chests.size()));
}
