/*
 * Shows one hero in a pop-up: figure with weapon, name, skill, attributes and either the ways to
 * unlock it or the buttons to select it. The constructor looks up the owned record from the given
 * row and builds the view from it; no record means locked, a record with time left means a timed
 * trial, and one without means owned for good. An unlock button sends a request, and the reply
 * arrives as an event that is listened for between onEnter and onExit. A successful reply swaps
 * the row and record and rebuilds the parts that depend on them. Closing hands back the figure and
 * its skeleton data before the node leaves its parent.
 */
#include "app/UI/Plaza/EquipHoreDetailsNode.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Role/RoleAniData.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/HeroProxy.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EquipSucceNode.h"
#include "app/UI/Plaza/EquipTips.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <array>
#include <cstdio>
#include <map>

KIND_DEFINE_NODE(EquipHoreDetailsNode, "Layer", IScript)

namespace {

constexpr const char* kArmature = "Armature";
constexpr const char* kIdle = "Positive_Idle";
constexpr const char* kUnlockAnimation = "animation1";
// Names the one timer of this node, so schedule and unschedule must use the same key.
constexpr const char* kTickKey = "trialCountdown";
// The unlock buttons' pictures, by name.
constexpr const char* kButtonImage = "img/equip/heroDetails/%s.png";
constexpr const char* kFont = "font/cuyuan.ttf";
// The result and error pop-ups stand over everything of the pop-up.
constexpr int kPopupOrder = 100;
constexpr float kWayFontSize = 24.0F;
// Stands between two neighbouring labels of a line, not before the first or after the last.
constexpr float kWayLabelGap = 6.0F;
const engine::Color4B kWayColor{234, 242, 248, 255};
const engine::Color4B kWayValueColor{245, 176, 65, 255};

// The attribute texts: key, and whether the value is in ten-thousandths.
constexpr std::array<std::pair<const char*, bool>, 5> kAttributes{
    {{"admg", false}, {"cri", true}, {"rdr", true}, {"eva", true}, {"hp", false}}};

// A missing key, a value that is not a number and a row that is not an object all give the
// fallback. Callers therefore choose a fallback that means "nothing", such as 0 for an id or -1
// for a result code.
std::int64_t intOf(const nlohmann::json& row, const char* key, std::int64_t fallback = 0)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<std::int64_t>() : fallback;
}

// Gives an empty text for a missing key or a value of another type, so get is not reached with a
// type it would throw on.
std::string textOf(const nlohmann::json& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The hero's own skill: the second entry of its skill list.
std::int64_t ownSkillOf(const nlohmann::json& row)
{
    // The size is tested before the second entry is read. A list [101, 205] gives 205, while [101]
    // or a missing list gives 0.
    const auto it = row.find("skill_active");
    return it != row.end() && it->is_array() && it->size() > 1 && (*it)[1].is_number() ? (*it)[1].get<std::int64_t>()
                                                                                       : 0;
}

// Never returns null: a layout that fails to load is logged and replaced by an empty node, so
// callers can add and size the result without a test. Lookups inside it then find nothing.
std::unique_ptr<engine::Node> loadOrEmpty(const char* file)
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(file);
    if (layout == nullptr) {
        engine::logError("EquipHoreDetailsNode: the layout %s cannot be loaded", file);
        layout = engine::Node::create();
    }
    return layout;
}

// Takes the timeline from the layout's own file and runs it as an action of the node. The node
// owns the timeline; the returned pointer only borrows it and is null when the node or the
// timeline is missing.
engine::Timeline* runTimeline(engine::Node* node, const char* file)
{
    std::unique_ptr<engine::Timeline> loaded = node != nullptr ? engine::LayoutLoader::loadTimeline(file) : nullptr;
    return loaded != nullptr ? static_cast<engine::Timeline*>(node->runAction(std::move(loaded))) : nullptr;
}

// Null when the plaza, its hero manager or the model is missing. Callers treat that as "no data"
// and fall back to 0 or to nothing owned.
HeroModel* heroesOf(const PlazaUiContext& context)
{
    HeroMgr* heroes = context.plaza != nullptr ? context.plaza->getHeroMgr() : nullptr;
    return heroes != nullptr ? heroes->getModel() : nullptr;
}

HeroProxy* heroProxyOf(const PlazaUiContext& context)
{
    HeroMgr* heroes = context.plaza != nullptr ? context.plaza->getHeroMgr() : nullptr;
    return heroes != nullptr ? heroes->getProxy() : nullptr;
}

// Sets the enabled state and the touch state together, so that a disabled button also stops taking
// touches. A null node or one that is not a widget is left alone.
void setButtonOn(engine::Node* node, bool on)
{
    if (auto* button = dynamic_cast<engine::Widget*>(node)) {
        button->setEnabled(on);
        button->setTouchEnabled(on);
    }
}

} // namespace

// Turns texts of the form kind:value:count into ways, in list order. An entry that does not fit is
// logged and dropped, so the later ones move up an index; a value that is not an array gives an
// empty list.
std::vector<EquipHoreDetailsNode::UnlockWay> EquipHoreDetailsNode::parseUnlockWays(const nlohmann::json& list)
{
    std::vector<UnlockWay> ways;
    if (!list.is_array()) {
        return ways;
    }
    for (const nlohmann::json& entry : list) {
        // An entry that is not a string becomes an empty text, which the format test below rejects
        // like any other bad entry.
        const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
        std::array<long long, 3> fields{};
        int used = 0;
        // %n stores how many characters were read and does not add to the return value, so 3 means
        // that the three numbers were found. Comparing it with the length rejects trailing text:
        // "1:500:1" reads 7 of 7 characters and passes, "1:500:1x" reads 7 of 8 and fails.
        if (std::sscanf(text.c_str(), "%lld:%lld:%lld%n", &fields[0], &fields[1], &fields[2], &used) != 3 ||
            static_cast<std::size_t>(used) != text.size()) {
            engine::logError("EquipHoreDetailsNode: the unlock way \"%s\" is not kind:value:count", text.c_str());
            continue;
        }
        ways.push_back({static_cast<int>(fields[0]), fields[1], fields[2]});
    }
    return ways;
}

// Drops everything above the last four digits, then splits those into two pairs. For 10203 the
// rest is 203, which gives "2-3"; for 20112 it is 112, which gives "1-12".
std::string EquipHoreDetailsNode::stageText(std::int64_t stageId)
{
    const std::int64_t inChapter = stageId % 10000;
    return std::to_string(inChapter / 100) + "-" + std::to_string(inChapter % 100);
}

std::string EquipHoreDetailsNode::formatShortTime(std::int64_t seconds) { return UIUTIL::shortTimeLeft(seconds); }

// A percent value comes in ten-thousandths, so dividing by 100 turns it into percent: 1250 becomes
// 12.5 before the sign is added.
std::string EquipHoreDetailsNode::attrText(double value, bool percent)
{
    return percent ? DEFINE::fillFormat("%s", value / 100.0) + "%" : DEFINE::fillFormat("%s", value);
}

// The order matters: the record decides what is shown, and find works on _layout, so the layout
// must be added before any control is looked up.
EquipHoreDetailsNode::EquipHoreDetailsNode(const PlazaUiContext& context, nlohmann::json heroRow)
    : engine::Node("EquipHoreDetailsNode"), _context(context), _row(std::move(heroRow))
{
    // A. 1: the owned record.
    _hero = ownedRecord();
    // 0 stands for "not owned"; onSelect refuses to send a request with it.
    _uniqueId = _hero != nullptr ? _hero->nuniqueid : 0;

    // A. 2: layout and frame.
    engine::SpriteFrameCache& frames = engine::ResourceProvider::instance().spriteFrames();
    (void)frames.addSpriteFramesWithFile(DEFINE::res::equip::resplist);
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = loadOrEmpty(DEFINE::res::sutdio::plaza_equipHoreDetailsNode);
    layout->setContentSize(screen);
    // Lays the controls out again for the screen size just set, before anything reads their
    // positions or sizes.
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));
    if (auto* title = find<engine::ImageView>("/bg/title")) {
        title->loadTexture(DEFINE::fillFormat(DEFINE::res::equip::popLayer, "titleHero"), engine::TextureResType::Frame);
    }
    if (engine::Timeline* opening = runTimeline(_layout.get(), DEFINE::res::sutdio::plaza_equipHoreDetailsNode)) {
        opening->play("play", false);
    }
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/closeBtn"), [this](engine::Widget*, const EventValue&) { onClose(); },
                          {}, true, true);
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/centerBtn"),
                          [this](engine::Widget*, const EventValue&) { onSelect(); }, {}, true, true);
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/rightBtn"), [this](engine::Widget*, const EventValue&) { onSelect(); },
                          {}, true, true);
    UIUTIL::setShown(find("/bg/unlockPanel"), _hero == nullptr);
    refreshDiamonds();
    // Starts with the buttons and the countdown hidden. buildUnlockWays and buildBottomButtons
    // then show the ones the hero's state needs, so both must run after this loop.
    for (const char* path : {"/bg/leftBtn", "/bg/centerBtn", "/bg/rightBtn", "/bg/trialNode"}) {
        UIUTIL::setShown(find(path), false);
    }
    // A trial hero is owned but can still be unlocked for good, so it gets the unlock buttons too,
    // although its panel was hidden above.
    if (_hero == nullptr || _hero->nalivesec > 0) {
        buildUnlockWays();
    }

    // A. 3: the figure and its weapon, and the unlock display's look.
    buildFigure();
    if (engine::Node* display = find("/bg/unlockDisplay")) {
        engine::Node* look = display->addChild(loadOrEmpty(DEFINE::res::sutdio::plaza_equipherounlock), 2,
                                               std::string("unlockNode"));
        _unlockLook = runTimeline(look, DEFINE::res::sutdio::plaza_equipherounlock);
        if (_unlockLook != nullptr && _unlockLook->play(kUnlockAnimation, false)) {
            // The animation is held on its last frame for an owned hero and on its first for a
            // locked one. onUnlockReply later plays it through from the start.
            _unlockLook->gotoFrameAndPause(_hero != nullptr ? _unlockLook->getEndFrame() : _unlockLook->getStartFrame());
        }
    }

    // A. 4 to 6.
    buildNameAndSkill();
    buildBottomButtons();
    buildAttributes();
}

EquipHoreDetailsNode::~EquipHoreDetailsNode()
{
    // Does nothing when onExit has already unregistered, because _listening is then false.
    unregisterEvents();
    // Taken away with its parent, not closed: its skeleton data goes all the same.
    if (!_figureData.empty()) {
        engine::ArmatureFactory::shared().removeData(_figureData);
    }
}

engine::Node* EquipHoreDetailsNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

engine::Armature* EquipHoreDetailsNode::getFigure() const { return _figure.get(); }

// Follows _row, so after a trial copy is unlocked it gives the base hero's id and no longer the
// copy's.
std::int64_t EquipHoreDetailsNode::rowId() const { return intOf(_row, "id"); }

// Looks the hero up by its row id and gives null when the player does not have it or there is no
// hero model.
std::shared_ptr<HeroRecord> EquipHoreDetailsNode::ownedRecord() const
{
    const HeroModel* heroes = heroesOf(_context);
    return heroes != nullptr ? heroes->getHeroByid(rowId()) : nullptr;
}

// Runs at the start and again after an unlock, since the unlock may have been paid in diamonds.
// Without a bag model it shows 0.
void EquipHoreDetailsNode::refreshDiamonds()
{
    PacketMgr* bag = _context.plaza != nullptr ? _context.plaza->getContainerMgr() : nullptr;
    const PacketModel* model = bag != nullptr ? bag->getModel() : nullptr;
    UIUTIL::setText(find("/bg/moneyNode/diamondText"), std::to_string(model != nullptr ? model->getDiamondNum() : 0));
}

// Loads the skeleton under a name made from the hero's id and hangs the figure in the display. A
// missing holder, an empty model name or a failed load is logged and leaves the pop-up without a
// figure.
void EquipHoreDetailsNode::buildFigure()
{
    _selectedId = rowId();
    engine::Node* holder = find("/bg/unlockDisplay/heroNode");
    const std::string model = textOf(_row, "model");
    if (holder == nullptr || model.empty()) {
        engine::logError("EquipHoreDetailsNode: the hero %lld has no figure", static_cast<long long>(_selectedId));
        return;
    }
    const std::string data = kRoleDataPrefix + std::to_string(_selectedId);
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    std::unique_ptr<engine::Armature> figure = UIUTIL::loadBigRole(model, data, kArmature);
    if (figure == nullptr) {
        engine::logError("EquipHoreDetailsNode: the figure %s of the hero %lld cannot be shown", model.c_str(),
                         static_cast<long long>(_selectedId));
        // Gives up whatever was loaded under this name, because _figureData is not set yet and
        // neither recycleFigure nor the destructor would do it.
        factory.removeData(data);
        return;
    }
    // From here on the node is responsible for this data; recycleFigure or the destructor releases
    // it and relies on the name kept here.
    _figureData = data;
    // The negative x scale mirrors the figure.
    figure->setScale(-kFigureScale, kFigureScale);
    figure->setPosition({0.0F, -kFigureDrop});
    figure->play(kIdle, 0);
    // Must come before addChild, which takes the figure over and leaves the local pointer empty.
    buildWeapon(*figure);
    _figure = holder->addChild(std::move(figure));
}

// Puts a weapon picture into the figure's weapon slot. The main gun worn now comes first, then the
// hero's own gun; with neither, or when the figure has no such slot, its display stays as it was
// loaded.
void EquipHoreDetailsNode::buildWeapon(engine::Armature& figure)
{
    if (_context.config == nullptr) {
        return;
    }
    const ConfigMgr& config = *_context.config;
    // A timed trial copy has no animation row of its own: it takes its base hero's.
    RoleAniData names(config, _selectedId);
    if (names.getPositiveName().empty() && intOf(_row, "turn_id") != 0) {
        names = RoleAniData(config, intOf(_row, "turn_id"));
    }
    // The slot's name is the animation name followed by the slot name, both from the row chosen
    // above, so a trial copy has to switch rows before this line.
    const std::string slot = names.getPositiveName() + names.getWeaponSlotName();
    std::int64_t weapon = 0;
    EquipMgr* equip = _context.plaza != nullptr ? _context.plaza->getEquipMgr() : nullptr;
    if (const EquipModel* worn = equip != nullptr ? equip->getModel() : nullptr) {
        if (const std::shared_ptr<WeaponRecord> main = worn->getMainGunData(); main != nullptr) {
            weapon = main->nid;
        }
    }
    if (weapon == 0) {
        const HeroModel* heroes = heroesOf(_context);
        if (const std::shared_ptr<WeaponRecord> own = heroes != nullptr ? heroes->getHeroGuns(_selectedId) : nullptr) {
            weapon = own->nid;
        }
    }
    if (weapon == 0 || !figure.hasSlot(slot)) {
        return;
    }
    if (const std::optional<std::string> file = ResMgr::getLocalRes(config, ResType::WEAPON_BIG_RES, weapon)) {
        figure.setSlotDisplay(slot, engine::Sprite::create(*file));
    }
}

// The name comes from the row and needs no configuration; without one the function stops there and
// leaves the skill's icon and text untouched.
void EquipHoreDetailsNode::buildNameAndSkill()
{
    UIUTIL::setText(find("/bg/nameText"), textOf(_row, "name"));
    const std::int64_t skill = ownSkillOf(_row);
    if (_context.config == nullptr) {
        return;
    }
    if (auto* icon = find<engine::Sprite>("/bg/skillIcon")) {
        if (const std::optional<std::string> path = ResMgr::getLocalRes(*_context.config, ResType::SKILL_ICON, skill)) {
            icon->setTexture(*path);
        } else {
            engine::logError("EquipHoreDetailsNode: the skill %lld has no icon", static_cast<long long>(skill));
        }
        icon->setScale(kSkillIconScale);
    }
    UIUTIL::setText(find("/bg/skillText"),
                    _context.config->getClientString("skill_active", skill, "description").value_or(""));
}

// Writes one numbered line per way into the panel and sets up buttons for at most the first two
// ways. The panel and the buttons are handled apart, so a missing panel does not stop the buttons.
void EquipHoreDetailsNode::buildUnlockWays()
{
    engine::Node* panel = find("/bg/unlockPanel");
    const std::vector<UnlockWay> ways = parseUnlockWays(_row.contains("unlock") ? _row["unlock"] : nlohmann::json());
    if (panel != nullptr) {
        // Each call takes away one child of that name, so the loop runs until none is left and
        // lines from an earlier call cannot stay under the new ones.
        while (panel->removeChildByName("wayLine")) {
        }
        const engine::Size size = panel->getContentSize();
        for (std::size_t i = 0; i < ways.size(); ++i) {
            const UnlockWay& way = ways[i];
            const std::string number = std::to_string(i + 1) + ".";
            std::vector<std::pair<std::string, bool>> parts; // text, highlighted
            if (way.kind == DIAMOND) {
                parts = {{number + Language::text(Language::chinese, "cost"), false},
                         {std::to_string(way.value), true},
                         {Language::text(Language::chinese, "diamond"), false}};
            } else if (way.kind == STAGE) {
                parts = {{number + Language::text(Language::chinese, "pass") + Language::text(Language::chinese, "stage"),
                          false},
                         {stageText(way.value), true},
                         {Language::text(Language::chinese, "unlock"), false}};
            } else if (way.kind == ITEM) {
                const std::string item =
                    _context.config != nullptr ? _context.config->getClientString("item", way.value, "item").value_or("")
                                               : std::string();
                parts = {{number + Language::text(Language::chinese, "cost") + item, false},
                         {std::to_string(way.count), true}};
            } else {
                // A kind that is not known here still gets its number, so the numbering of the
                // lines below it stays in step with the list.
                parts = {{number, false}};
            }
            auto line = engine::Node::create();
            float width = 0.0F;
            std::vector<engine::Node*> labels;
            for (const auto& [text, highlighted] : parts) {
                auto label = UIUTIL::createLabel(text, kFont, kWayFontSize, highlighted ? kWayValueColor : kWayColor);
                label->setAnchorPoint({0.0F, 0.5F});
                // Adds up the label widths and the gaps between them. Labels of 40 and 60 give 40
                // + 6 + 60 = 106.
                width += (labels.empty() ? 0.0F : kWayLabelGap) + label->getContentSize().width;
                labels.push_back(line->addChild(std::move(label)));
            }
            // Starts half the width left of the line's origin, which centres the row. With the 106
            // above, the labels start at -53 and at -53 + 40 + 6 = -7, and the last one ends at
            // 53.
            float x = -width / 2;
            for (engine::Node* label : labels) {
                label->setPosition({x, 0.0F});
                x += label->getContentSize().width + kWayLabelGap;
            }
            // Places the first line's middle half a step below the panel's top edge and each later
            // one a full step lower.
            line->setPosition({size.width / 2, size.height - kWayLineStep / 2 - kWayLineStep * static_cast<float>(i)});
            panel->addChild(std::move(line), 0, std::string("wayLine"));
        }
    }

    // F. 3: the buttons; passing a stage has none.
    engine::Node* left = find("/bg/leftBtn");
    engine::Node* centre = find("/bg/centerBtn");
    engine::Node* right = find("/bg/rightBtn");
    // Also protects the reads of ways[0] and ways[1] below, which count on at least one way being
    // there.
    if (ways.empty() || left == nullptr) {
        return;
    }
    // The way is captured by value, because the list it comes from is local and gone by the time
    // the button is touched.
    const auto wire = [this](engine::Node* button, const UnlockWay& way) {
        UIUTIL::addTouchEvent(dynamic_cast<engine::Widget*>(button),
                              [this, way](engine::Widget*, const EventValue&) { onUnlockWay(way); }, {}, true, true);
        styleWayButton(dynamic_cast<engine::Widget*>(button), way);
        UIUTIL::setShown(button, true);
    };
    // The size is tested first, so ways[1] is read only when it exists. With one button to show,
    // the left one moves to the centre's place; otherwise the centre one moves to the right's
    // place.
    if (ways.size() == 1 || ways[1].kind == STAGE) {
        if (centre != nullptr) {
            left->setPosition(centre->getPosition());
        }
        wire(left, ways[0]);
    } else {
        wire(left, ways[0]);
        if (centre != nullptr) {
            if (right != nullptr) {
                centre->setPosition(right->getPosition());
            }
            wire(centre, ways[1]);
        }
    }
}

// Picks the picture by the way's kind and writes the price on it: the value for diamonds, the
// count for an item, whose value is the item's id. For other kinds the number is hidden and the
// button keeps its look.
void EquipHoreDetailsNode::styleWayButton(engine::Widget* button, const UnlockWay& way)
{
    auto* picture = dynamic_cast<engine::Button*>(button);
    engine::Node* number = button != nullptr ? button->getChildByName("numberText") : nullptr;
    const char* image = way.kind == DIAMOND ? "anniu_jiesuo" : way.kind == ITEM ? "anniu_jiesuolv2" : nullptr;
    UIUTIL::setShown(number, image != nullptr);
    if (picture == nullptr || image == nullptr) {
        return;
    }
    picture->loadTextureNormal(DEFINE::fillFormat(kButtonImage, image));
    picture->loadTexturePressed(DEFINE::fillFormat(kButtonImage, std::string(image) + "_pressed"));
    picture->setTitleText("");
    UIUTIL::setText(number, "x" + std::to_string(way.kind == DIAMOND ? way.value : way.count));
}

// Leaves a locked hero to buildUnlockWays. An owned one gets the select button, and a trial also
// gets the left button and the countdown.
void EquipHoreDetailsNode::buildBottomButtons()
{
    engine::Node* right = find("/bg/rightBtn");
    engine::Node* left = find("/bg/leftBtn");
    if (_hero == nullptr) {
        return;
    }
    if (_hero->nalivesec <= 0) {
        UIUTIL::setShown(right, true);
    } else {
        UIUTIL::setShown(right, true);
        UIUTIL::setShown(left, true);
        startCountdown();
    }
    const HeroModel* heroes = heroesOf(_context);
    const std::shared_ptr<HeroRecord> current = heroes != nullptr ? heroes->getCurHeroInfo() : nullptr;
    // Turns the select button off for the hero already in use. The unique ids are compared, so
    // this is about the owned record and not about the kind of hero.
    setButtonOn(right, current == nullptr || current->nuniqueid != _hero->nuniqueid);
}

// Writes a text for each entry of kAttributes, in the controls attrText1 to attrText5. The same
// key finds both the value and its label; a value that is missing is shown as 0.
void EquipHoreDetailsNode::buildAttributes()
{
    const HeroModel* heroes = heroesOf(_context);
    const std::map<std::string, double> values = heroes != nullptr ? heroes->getHeroAttr(rowId())
                                                                   : std::map<std::string, double>{};
    for (std::size_t i = 0; i < kAttributes.size(); ++i) {
        const auto [key, percent] = kAttributes[i];
        const auto it = values.find(key);
        const double value = it != values.end() ? it->second : 0.0;
        UIUTIL::setText(find("/bg/attrText" + std::to_string(i + 1)),
                        Language::text(Language::attr, key) + ": " + attrText(value, percent));
    }
}

// Reads the time left from the hero model and shows it at once, so the text is right before the
// first tick comes a second later.
void EquipHoreDetailsNode::startCountdown()
{
    const HeroModel* heroes = heroesOf(_context);
    _timeLeft = heroes != nullptr ? heroes->getTryTime(rowId()) : 0;
    engine::Node* trial = find("/bg/trialNode");
    UIUTIL::setShown(trial, true);
    if (trial != nullptr) {
        trial->setLocalZOrder(100);
    }
    showTime();
    // Ends a countdown that may still run, so that a second start does not leave two timers
    // counting the same value down.
    stopCountdown();
    if (_timeLeft <= 0) {
        return;
    }
    _counting = true;
    schedule(
        [this](double) {
            // With 2 seconds left the ticks show 1 and then 0, and the second one ends the timer.
            // The count is kept here and not read again from the model.
            --_timeLeft;
            showTime();
            if (_timeLeft <= 0) {
                stopCountdown();
            }
        },
        1.0, kTickKey);
}

// The flag makes repeated calls harmless, as happens when the countdown ran out before the pop-up
// is closed.
void EquipHoreDetailsNode::stopCountdown()
{
    if (_counting) {
        unschedule(kTickKey);
        _counting = false;
    }
}

void EquipHoreDetailsNode::showTime() { UIUTIL::setText(find("/bg/trialNode/timeText"), formatShortTime(_timeLeft)); }

// Asks for the hero to be used and closes without waiting for the answer. A hero that is not owned
// is logged, and the pop-up closes all the same.
void EquipHoreDetailsNode::onSelect()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    if (HeroProxy* proxy = heroProxyOf(_context); proxy != nullptr && _uniqueId != 0) {
        proxy->useHero(_uniqueId);
    } else {
        engine::logError("EquipHoreDetailsNode: the hero %lld is not owned and cannot be selected",
                         static_cast<long long>(_selectedId));
    }
    close();
}

// Sends a request for diamond and item ways alone; a stage way has nothing to buy. The pop-up
// stays open, and onUnlockReply carries on when the answer comes.
void EquipHoreDetailsNode::onUnlockWay(const UnlockWay& way)
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    if (way.kind != DIAMOND && way.kind != ITEM) {
        return;
    }
    if (HeroProxy* proxy = heroProxyOf(_context)) {
        (void)proxy->unLockHero(rowId());
    }
}

// A failed unlock opens the tips and changes nothing else. On success the row is replaced first,
// because the rebuilding steps below read the hero's id, name and skill from it.
void EquipHoreDetailsNode::onUnlockReply(const nlohmann::json& reply)
{
    // A reply without a result code counts as failed, because the fallback is -1 and success is 0.
    if (intOf(reply, "nres", -1) != 0) {
        openTips(reply);
        return;
    }
    if (_context.config != nullptr) {
        // A trial copy names the hero it turns into. If copy 1005 has turn_id 1001, _row becomes
        // the row of 1001 and rowId() gives 1001 from then on; 0 means the row stays.
        const std::int64_t base = _context.config->getServerInt("unit_hero", rowId(), "turn_id").value_or(0);
        if (base != 0) {
            const ConfigTable* rows = _context.config->getClientTable("unit_hero");
            if (rows != nullptr && rows->contains(base)) {
                _row = rows->at(base);
            } else {
                engine::logError("EquipHoreDetailsNode: the base hero %lld is not in unit_hero",
                                 static_cast<long long>(base));
            }
        }
    }
    refreshDiamonds();
    const HeroModel* heroes = heroesOf(_context);
    const std::int64_t uniqueId = intOf(reply, "nuniqueid");
    _hero = heroes != nullptr ? heroes->getHeroByUniqueid(uniqueId) : nullptr;
    _uniqueId = uniqueId;
    if (_hero == nullptr) {
        // The server sends the new hero list before its reply; without it the hero is shown as owned for good.
        engine::logError("EquipHoreDetailsNode: the unlocked hero %lld is not in the hero list",
                         static_cast<long long>(uniqueId));
        _hero = std::make_shared<HeroRecord>();
        _hero->nid = rowId();
        _hero->nuniqueid = uniqueId;
    }
    // Clears the old state before the rebuild, since buildBottomButtons shows what the new record
    // needs and may start a fresh countdown.
    stopCountdown();
    for (const char* path : {"/bg/leftBtn", "/bg/centerBtn", "/bg/rightBtn", "/bg/trialNode"}) {
        UIUTIL::setShown(find(path), false);
    }
    buildNameAndSkill();
    buildBottomButtons();
    buildAttributes();
    if (_unlockLook != nullptr && _unlockLook->play(kUnlockAnimation, false)) {
        _unlockLook->gotoFrameAndPlay(_unlockLook->getStartFrame());
    }
    UIUTIL::setShown(find("/bg/unlockPanel"), false);
    openSucceNode(*_hero);
}

// The pop-up is a child of this node and not of the layout, so it goes away together with this
// node.
void EquipHoreDetailsNode::openSucceNode(const HeroRecord& hero)
{
    addChild(EquipSucceNode::create(_context, hero), kPopupOrder);
}

void EquipHoreDetailsNode::openTips(const nlohmann::json& reply)
{
    addChild(EquipTips::create(_context, reply, EquipTips::HEROUNLOCK), kPopupOrder);
}

void EquipHoreDetailsNode::onEnter()
{
    engine::Node::onEnter();
    // Draws at least at the order of the screen it was added to.
    if (const engine::Node* parent = getParent(); parent != nullptr && parent->getGlobalZOrder() > getGlobalZOrder()) {
        UIUTIL::setGlobalZOrder(this, parent->getGlobalZOrder());
    }
    registerEvents();
}

// Runs whenever the node leaves the scene, by close or with its parent, so the screens that listen
// are told either way. They get the current row, which is the base hero's after a trial copy was
// unlocked.
void EquipHoreDetailsNode::onExit()
{
    unregisterEvents();
    if (_context.events != nullptr) {
        _context.events->fireAllEventByIDWithoutTarget(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, {EventValue(_row)});
    }
    engine::Node::onExit();
}

// The flag keeps a second onEnter from registering twice. The node itself is the target, which is
// what unregisterEvents later uses to take the handler away.
void EquipHoreDetailsNode::registerEvents()
{
    if (_listening || _context.events == nullptr) {
        return;
    }
    _listening = true;
    _context.events->registerEventByID(
        MyEvent::HALL_EQUIP_EVENT::UNLOCK_HERO_ASK,
        [this](const EventTarget&, const EventArgs& args) {
            // An event without a readable reply becomes an empty object, which onUnlockReply
            // treats as a failed unlock.
            onUnlockReply(args.size() > 0 ? args.opt<nlohmann::json>(0).value_or(nlohmann::json::object())
                                          : nlohmann::json::object());
            return EventArgs{};
        },
        this);
}

void EquipHoreDetailsNode::unregisterEvents()
{
    if (!_listening || _context.events == nullptr) {
        return;
    }
    _listening = false;
    _context.events->unregisterEventByID(MyEvent::HALL_EQUIP_EVENT::UNLOCK_HERO_ASK, this);
}

void EquipHoreDetailsNode::onClose()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    close();
}

// Hands the figure back together with its data name, or drops the data alone when the figure is
// already gone. Clearing the name afterwards keeps the destructor from removing the data a second
// time.
void EquipHoreDetailsNode::recycleFigure()
{
    if (_figure) {
        UIUTIL::recycleDBAni({{_figure, _figureData}});
    } else if (!_figureData.empty()) {
        engine::ArmatureFactory::shared().removeData(_figureData);
    }
    _figure = engine::NodeRef<engine::Armature>();
    _figureData.clear();
}

// The figure is recycled while it still hangs in the tree, and the timer and actions stop next.
// removeFromParent must stay last, because it can destroy this node and no member may be touched
// after it.
void EquipHoreDetailsNode::close()
{
    recycleFigure();
    stopCountdown();
    stopAllActions();
    if (_layout) {
        _layout->stopAllActions();
    }
    // The timeline belongs to a node that is about to go, so the borrowed pointer is dropped
    // first.
    _unlockLook = nullptr;
    removeFromParent();
}
