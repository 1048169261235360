/*
 * Runs the victory screen as a small state machine over one settlement record. The constructor
 * fills the stars, the requirements and the reward row, and taps count once `_bPlay` is 2. The
 * first tap starts the chests: openBox shows one and flies its rewards out, relayout folds them
 * into the row, and endBox opens the next or gives the tap back. `_AllBox` is the number of earned
 * stars and `_curGetBox` the last chest opened; once they are equal, a tap asks for the lobby.
 * `rewardItemArr` carries the row's goods and totals from chest to chest.
 */
#include "app/UI/Game/Settlement/SettlementWinNode.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Settlement/SettlementMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Game/Settlement/SettlementItems.h"
#include "engine/base/Log.h"
#include "engine/core/BasicActions.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cstdio>

KIND_DEFINE_NODE(SettlementWinNode, "Node", IScript, IPop)

using json = nlohmann::json;

namespace {
constexpr const char* kPanel = "/di/Panel_Click";
constexpr const char* kRewardRow = "/wuping";
constexpr int kRewardRowZ = 99;
constexpr float kRowGap = 10.0F;
constexpr float kFlyGap = 30.0F;
constexpr float kFlyY = 150.0F;
constexpr float kFlyScale = 1.1F;
constexpr float kBoxY = 200.0F;
// Paired by index with kBoxNames: openBox puts the texture built from name i on the sprite at path
// i, so both arrays must keep the same order and length.
const char* const kBoxPictures[] = {"/baoxiangdonghua/baoxiang_guanbi/baoxiang_1_1",
                                    "/baoxiangdonghua/baoxiang_dakai/baoxiang_2_2",
                                    "/baoxiangdonghua/baoxiang_dakai/baoxiang_4_4",
                                    "/baoxiangdonghua/baoxiang_dakai/baoxiang_5_5"};
const char* const kBoxNames[] = {"baoxiang_1", "baoxiang_2", "baoxiang_4", "baoxiang_5"};

// Reads a missing key, a value that is no number or a record that isn't an object as 0, so a gap
// in the data becomes an unearned star or a count of 0.
std::int64_t numberAt(const json& record, const std::string& key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<std::int64_t>() : 0;
}

void setShown(engine::Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

// The x of entry `index` (1-based) among `count` spaced `step` apart, centred on 0.
float rowX(std::size_t index, std::size_t count, float step)
{
    // Subtracting the middle index centres the row: 4 entries at step 100 have the middle 2.5 and
    // land on -150, -50, 50 and 150; a single entry lands on 0.
    return (static_cast<float>(index) - (static_cast<float>(count) + 1.0F) / 2.0F) * step;
}
} // namespace

SettlementWinNode::SettlementWinNode(SettlementContext context)
    : engine::Node("SettlementWinNode"), _context(std::move(context))
{
    setContentSize(engine::Director::getInstance().getVisibleSize());
    setAnchorPoint({0.5F, 0.5F});
    SettlementMgr* settle = _context.game.getSettleMgr();
    _data = settle != nullptr ? settle->getDataModel()->getCurData() : json();
    if (!_data.is_object()) {
        engine::logError("SettlementWinNode:ctor there is no settlement record; the pop-up closes");
        // Taken off once the manager has finished putting it up.
        scheduleOnce(
            [this](double) {
                if (PopMgr* pops = _context.game.getPopMgr()) {
                    pops->popCustomPop(this);
                }
            },
            0.0, "SettlementWinNode.close");
        return;
    }
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::settlement_win_node);
    std::unique_ptr<engine::Timeline> timeline =
        engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::settlement_win_node);
    _layout = engine::NodeRef<engine::Node>(addChild(std::move(layout)));
    if (timeline != nullptr && timeline->hasAnimation("shengli")) {
        engine::Timeline* played = timeline.get();
        _layout->runAction(std::move(timeline));
        // Stays 1 while the entry animation runs and becomes 2 on its last frame, when the looping
        // one takes over; onTap turns taps away until then.
        _bPlay = 1;
        played->setLastFrameCallFunc([this, played] {
            if (_bPlay != 1) {
                return;
            }
            _bPlay = 2;
            played->clearLastFrameCallFunc();
            played->play("xunhuan", true);
        });
        played->play("shengli", false);
    } else {
        // Without an entry animation no last-frame call will come, so taps are opened here;
        // otherwise the pop-up would ignore them for good.
        _bPlay = 2;
    }
    if (engine::Node* row = getRewardRow()) {
        row->setLocalZOrder(kRewardRowZ);
    }
    initStars();
    initRequirements();
    initRewards();
    UIUTIL::addTouchEvent(
        find<engine::Widget>(kPanel), [this](engine::Widget*, const EventValue&) { onTap(); }, {}, false);
    if (_context.audio != nullptr) {
        _context.audio->playWinSound();
    }
}

SettlementWinNode::~SettlementWinNode() = default;

engine::Node* SettlementWinNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

engine::Node* SettlementWinNode::getRewardRow() const { return find(kRewardRow); }

// Shows one of two sprites per star and adds up the earned ones in `_AllBox`, which fixes how many
// chests will open: statuses 1, 0, 1 give 2.
void SettlementWinNode::initStars()
{
    for (int i = 1; i <= 3; ++i) {
        engine::NodeRef<engine::Node> star(find("/xingxing" + std::to_string(i)));
        const bool earned = numberAt(_data, "nstarstatus" + std::to_string(i)) > 0;
        setShown(UIUTIL::find(star, "/shengli_2"), earned);
        setShown(UIUTIL::find(star, "/shengli_1"), !earned);
        _AllBox += earned ? 1 : 0;
    }
}

// Shows the state before the chests: `Sprite_1` for an earned star, `Sprite_3` for an unearned
// one, with `Sprite_2` and `gou_29` hidden until openBox swaps them in.
void SettlementWinNode::initRequirements()
{
    const ConfigMgr& config = _context.game.getServices().configMgr;
    for (int i = 1; i <= 3; ++i) {
        engine::NodeRef<engine::Node> row(find("/renwu" + std::to_string(i)));
        const bool earned = numberAt(_data, "nstarstatus" + std::to_string(i)) > 0;
        auto* text = dynamic_cast<engine::Text*>(UIUTIL::find(row, "/rtext"));
        const std::int64_t goal = numberAt(_data, "nstarrequire" + std::to_string(i));
        if (const json* desc = config.getClientProp("stars_require", goal, "description");
            text != nullptr && desc != nullptr && desc->is_string()) {
            text->setString(desc->get<std::string>());
        }
        setShown(UIUTIL::find(row, "/gou_29"), false);
        setShown(UIUTIL::find(row, "/shengli_2"), earned);
        setShown(UIUTIL::find(row, "/shengli_1"), !earned);
        setShown(UIUTIL::find(row, "/Node_7/Sprite_1"), earned);
        setShown(UIUTIL::find(row, "/Node_7/Sprite_2"), false);
        setShown(UIUTIL::find(row, "/Node_7/Sprite_3"), !earned);
        if (!earned && text != nullptr) {
            text->enableOutline(engine::Color4B{51, 51, 51, 255}, 2);
        }
    }
}

std::unique_ptr<engine::Node> SettlementWinNode::makeItem(std::int64_t nid, std::int64_t nnum, float& width) const
{
    const ConfigMgr& config = _context.game.getServices().configMgr;
    return settlement_items::makeItem(config, ResMgr::getResType(config, nid), nid, nnum, true, width);
}

void SettlementWinNode::initRewards()
{
    engine::Node* row = getRewardRow();
    const auto picks = _data.find("npickarr");
    if (row == nullptr || picks == _data.end() || !picks->is_array()) {
        return;
    }
    // The declared size is bounded by the list actually sent.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(0, numberAt(_data, "npickarrsize"))),
                                                picks->size());
    for (std::size_t i = 0; i < n; ++i) {
        const json& pick = (*picks)[i];
        const std::int64_t nid = numberAt(pick, "nid");
        const std::int64_t nnum = numberAt(pick, "nnum");
        float width = 0.0F;
        std::unique_ptr<engine::Node> item = makeItem(nid, nnum, width);
        // Keeps the latest item's width. relayout spaces the whole row with this one value, so it
        // relies on the items sharing a background width.
        _itemWidth = width;
        item->setPosition(rowX(i + 1, n, kRowGap + width), 0.0F);
        engine::Node* added = row->addChild(std::move(item));
        rewardItemArr.push_back({nid, engine::NodeRef<engine::Node>(added), nnum});
    }
}

void SettlementWinNode::setPanelTouch(bool enabled)
{
    if (auto* panel = find<engine::Widget>(kPanel)) {
        panel->setTouchEnabled(enabled);
    }
}

// Starts the chest sequence or leaves, depending on how many chests are still closed. With 2 stars
// the first tap calls openBox(1), endBox goes on to chest 2 by itself, and the next accepted tap
// finds 2 >= 2 and asks for the lobby; with no stars the first tap does so.
void SettlementWinNode::onTap()
{
    // Taps during the entry animation or the chest sequence are not taken.
    if (_bPlay != 2 || _opening || _asked) {
        return;
    }
    setPanelTouch(false);
    if (_curGetBox >= _AllBox) {
        if (_context.reqGotoPlaza) {
            _asked = _context.reqGotoPlaza();
            if (!_asked) {
                // It never went out (no connection): the next tap asks again.
                setPanelTouch(true);
            }
        } else {
            _asked = true;
            engine::logError("SettlementWinNode:onTap there is no way back to the lobby");
        }
        return;
    }
    openBox(_curGetBox + 1);
}

// Plays chest `n`, counted from 1: shows it, marks its requirement, flies out its rewards and arms
// the two timers that carry the sequence on. A missing row skips the chest and its items, but the
// timers still run, so the sequence reaches endBox and taps come back.
void SettlementWinNode::openBox(int n)
{
    _opening = true;
    if (_context.audio != nullptr) {
        _context.audio->getSettlementOpenBoxSound();
    }
    engine::Node* row = getRewardRow();
    const float halfHeight = engine::Director::getInstance().getVisibleSize().height * 0.5F;
    if (row != nullptr) {
        std::unique_ptr<engine::Node> box = engine::LayoutLoader::load(DEFINE::res::sutdio::settlement_reward_Box);
        std::unique_ptr<engine::Timeline> timeline =
            engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::settlement_reward_Box);
        engine::NodeRef<engine::Node> boxRef(box.get());
        for (std::size_t i = 0; i < 4; ++i) {
            if (auto* picture = dynamic_cast<engine::Sprite*>(UIUTIL::find(boxRef, kBoxPictures[i]))) {
                char path[128];
                std::snprintf(path, sizeof(path), DEFINE::res::settlement::res,
                              (std::to_string(n) + kBoxNames[i]).c_str());
                picture->setTexture(std::string(path));
            }
        }
        box->setPosition(0.0F, kBoxY - halfHeight);
        engine::Node* added = row->addChild(std::move(box));
        UIUTIL::setGlobalZOrder(added, static_cast<float>(DEFINE::renderOder::UIPOP));
        if (timeline != nullptr && timeline->hasAnimation("play")) {
            engine::Timeline* played = timeline.get();
            engine::NodeRef<engine::Node> shown(added);
            played->setLastFrameCallFunc([shown] {
                if (engine::Node* node = shown.get()) {
                    node->removeFromParent();
                }
            });
            added->runAction(std::move(timeline));
            played->play("play", false);
        } else {
            // Without an animation no last frame would come to take the chest down, so it is
            // removed right away.
            added->removeFromParent();
        }
    }

    _curGetBox = n;
    engine::NodeRef<engine::Node> requirement(find("/renwu" + std::to_string(n)));
    setShown(UIUTIL::find(requirement, "/Node_7/Sprite_1"), false);
    setShown(UIUTIL::find(requirement, "/Node_7/Sprite_2"), true);
    setShown(UIUTIL::find(requirement, "/gou_29"), true);
    if (n == _AllBox) {
        if (auto* bottom = find<engine::Text>("/di/Text_1")) {
            bottom->setString(DEFINE::res::settlement::Tips);
        }
    }

    // The chest's rewards: goods already in the row first, in the row's order, then the others.
    std::vector<std::pair<std::int64_t, std::int64_t>> rewards;
    // `nstarpool` is a list of lists with chest n at index n - 1. A pool that is too short, or an
    // entry that is no array, gives no rewards and the chest still plays.
    const auto pool = _data.find("nstarpool");
    if (pool != _data.end() && pool->is_array() && static_cast<std::size_t>(n) <= pool->size() &&
        (*pool)[static_cast<std::size_t>(n - 1)].is_array()) {
        std::vector<std::pair<std::int64_t, std::int64_t>> known;
        std::vector<std::pair<std::int64_t, std::int64_t>> fresh;
        for (const json& reward : (*pool)[static_cast<std::size_t>(n - 1)]) {
            const std::pair<std::int64_t, std::int64_t> entry{numberAt(reward, "nid"), numberAt(reward, "nnum")};
            const bool inRow = std::any_of(rewardItemArr.begin(), rewardItemArr.end(),
                                           [&](const RewardEntry& e) { return e.nid == entry.first; });
            (inRow ? known : fresh).push_back(entry);
        }
        // Sorted by first place in the row: with ids 5 and 8 there, a chest of 9, 8, 5 comes out
        // as 5, 8, 9. The stable sort keeps equal ids in the chest's order.
        std::stable_sort(known.begin(), known.end(), [this](const auto& a, const auto& b) {
            const auto place = [this](std::int64_t nid) {
                return std::find_if(rewardItemArr.begin(), rewardItemArr.end(),
                                    [nid](const RewardEntry& e) { return e.nid == nid; }) -
                       rewardItemArr.begin();
            };
            return place(a.first) < place(b.first);
        });
        rewards = known;
        rewards.insert(rewards.end(), fresh.begin(), fresh.end());
    }
    const std::size_t m = rewards.size();
    for (std::size_t j = 0; j < m && row != nullptr; ++j) {
        const auto [nid, nnum] = rewards[j];
        float width = 0.0F;
        std::unique_ptr<engine::Node> item = makeItem(nid, nnum, width);
        _itemWidth = width;
        // Starts at scale 0 on the row's origin, then after the delay grows to 1.1 while moving to
        // y 150. With 2 rewards of width 90 the step is 120, so they stop at x -60 and 60.
        item->setPosition(0.0F, 0.0F);
        item->setScale(0.0F);
        engine::Node* added = row->addChild(std::move(item));
        engine::NodeRef<engine::Node> itemRef(added);
        added->runAction(engine::Sequence::create(
            engine::DelayTime::create(kFlyDelay),
            engine::Spawn::create(engine::MoveTo::create(kMoveTime, {rowX(j + 1, m, kFlyGap + width), kFlyY}),
                                  engine::ScaleTo::create(kMoveTime, kFlyScale)),
            engine::CallFunc::create([itemRef] {
                if (engine::Node* node = itemRef.get()) {
                    node->stopAllActions();
                }
            })));
        // Looked up anew for each reward, because a new id sent twice in one chest is added on its
        // first pass and has to merge on the second. The init-capture is needed as a C++17 lambda
        // can't capture a structured binding by name.
        auto same = std::find_if(rewardItemArr.begin(), rewardItemArr.end(),
                                 [nid = nid](const RewardEntry& e) { return e.nid == nid; });
        if (same != rewardItemArr.end()) {
            // The total grows at once while the label waits for relayout: 3 in the row and 2 from
            // the chest make 5, shown as "x5" when the items have come together.
            same->nnum += nnum;
            _mergeCopies.emplace_back(nid, itemRef);
        } else {
            rewardItemArr.push_back({nid, itemRef, nnum});
        }
    }
    // Both timers are armed even for a chest without rewards, since endBox is what goes on to the
    // next chest or reopens the panel.
    scheduleOnce([this](double) { relayout(); }, kRelayoutAt, "SettlementWinNode.relayout");
    scheduleOnce([this](double) { endBox(); }, kNextBoxAt, "SettlementWinNode.next");
}

// Moves the entries to their places in a row that may have grown, bringing new ones down from
// where they flew to. A merge copy travels to the entry with its id and is removed on arrival.
void SettlementWinNode::relayout()
{
    const std::size_t count = rewardItemArr.size();
    const float step = kRowGap + _itemWidth;
    for (std::size_t k = 0; k < count; ++k) {
        RewardEntry& entry = rewardItemArr[k];
        const engine::Vec2 place{rowX(k + 1, count, step), 0.0F};
        // The callback gets a copy of the text rather than a reference to the entry, since a later
        // push_back can move the vector's elements.
        const std::string text = "x" + std::to_string(entry.nnum);
        if (engine::Node* item = entry.item.get()) {
            engine::NodeRef<engine::Node> itemRef(item);
            item->stopAllActions();
            item->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::MoveTo::create(kMoveTime, place), engine::ScaleTo::create(kMoveTime, 1.0F)),
                engine::CallFunc::create([itemRef, text] {
                    if (auto* label = dynamic_cast<engine::Text*>(UIUTIL::find(itemRef, "/huodewupin/txt"))) {
                        label->setString(text);
                    }
                })));
        }
        for (auto& [nid, copy] : _mergeCopies) {
            engine::Node* node = copy.get();
            if (nid != entry.nid || node == nullptr) {
                continue;
            }
            engine::NodeRef<engine::Node> copyRef(node);
            node->stopAllActions();
            node->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::MoveTo::create(kMoveTime, place), engine::ScaleTo::create(kMoveTime, 1.0F)),
                engine::CallFunc::create([copyRef] {
                    if (engine::Node* gone = copyRef.get()) {
                        gone->removeFromParent();
                    }
                })));
        }
    }
    _mergeCopies.clear();
}

// Chains the chests without further taps: with 3 stars it opens 2 and 3, then finds 3 < 3 false
// and ends the sequence. `_opening` stays true in between.
void SettlementWinNode::endBox()
{
    if (_curGetBox < _AllBox) {
        openBox(_curGetBox + 1);
        return;
    }
    _opening = false;
    setPanelTouch(true);
    // Fired after `_opening` and the panel are reset, so a listener that reacts at once finds the
    // pop-up ready for taps.
    _context.game.getServices().eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::OPEN_BOX);
}

// Anchor 1 is the reward row and 2 the third requirement; another value, or a node that is missing
// or has no parent, gives nullopt. The parent converts because a node's position is in its
// parent's space.
std::optional<engine::Vec2> SettlementWinNode::getUIPos(int anchor) const
{
    const char* path = anchor == 1 ? kRewardRow : anchor == 2 ? "/renwu3" : nullptr;
    engine::Node* child = path != nullptr ? find(path) : nullptr;
    if (child == nullptr || child->getParent() == nullptr) {
        return std::nullopt;
    }
    return child->getParent()->convertToWorldSpace(child->getPosition());
}

void SettlementWinNode::setMyGlobalZOrder(int z) { UIUTIL::setGlobalZOrder(this, static_cast<float>(z)); }

// Also reached when the pop-up closes early for want of a record, so the manager hears of that
// close too.
void SettlementWinNode::onExit()
{
    engine::Node::onExit();
    if (SettlementMgr* settle = _context.game.getSettleMgr()) {
        settle->closeSettleNode();
    }
}
