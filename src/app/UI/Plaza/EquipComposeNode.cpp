/*
 * Shows the owned pieces in a scrolling grid and lets three of one design be gathered in slots and
 * handed over for merging. Clicking a list cell fills a slot by unique id, and each change to the
 * slots re-evaluates the merge button. Merging only passes the ids on; the outcome arrives later
 * as an event, which either opens a message or rebuilds the pieces, list and slots from the bag.
 * While in the scene the node also answers requests for the guide's anchors. Piece data must be
 * built before the list, whose handlers read it.
 */
#include "app/UI/Plaza/EquipComposeNode.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipProxy.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipSucceNode.h"
#include "app/UI/Plaza/EquipTips.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <string>

KIND_DEFINE_NODE(EquipComposeNode, "Layer", IScript)

namespace {

constexpr const char* kSlotCellName = "slotItem";
constexpr const char* kListCellPrefix = "item";
// The result and error pop-ups stand over everything of the pop-up.
constexpr int kPopupOrder = 100;
// Anchor 1 points into the list's first row.
const engine::Vec2 kListAnchorOffset{200.0F, 200.0F};
const engine::Size kListAnchorSize{400.0F, 100.0F};

// An absent or non-numeric field gives the fallback, so the caller chooses what a missing value
// means.
std::int64_t intOf(const nlohmann::json& row, const char* key, std::int64_t fallback = 0)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<std::int64_t>() : fallback;
}

// Null when the plaza or its container manager is missing; the callers then work as if nothing
// were owned.
PacketModel* bagOf(const PlazaUiContext& context)
{
    PacketMgr* bag = context.plaza != nullptr ? context.plaza->getContainerMgr() : nullptr;
    return bag != nullptr ? bag->getModel() : nullptr;
}

// Slots count from 0 in code but from 1 in the layout: slot 0 is "/bg/slotBtn1".
std::string slotPath(int slot) { return "/bg/slotBtn" + std::to_string(slot + 1); }

} // namespace

EquipComposeNode::EquipComposeNode(const PlazaUiContext& context)
    : engine::Node("EquipComposeNode"), _context(context)
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_equipComposeNode);
    // An empty node stands in for a layout that fails to load, so _layout is set for everything
    // that follows.
    if (layout == nullptr) {
        engine::logError("EquipComposeNode: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_equipComposeNode);
        layout = engine::Node::create();
    }
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));
    if (std::unique_ptr<engine::Timeline> opening =
            engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::plaza_equipComposeNode)) {
        static_cast<engine::Timeline*>(_layout->runAction(std::move(opening)))->play("play", false);
    }
    // All slots start at 0, so there is nothing to merge yet.
    setMergeOn(false);
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/closeBtn"), [this](engine::Widget*, const EventValue&) { onClose(); },
                          {}, true, true);
    UIUTIL::addTouchEvent(find<engine::Widget>("/bg/mergeBtn"), [this](engine::Widget*, const EventValue&) { onMerge(); },
                          {}, true, true);
    for (int i = 0; i < kSlots; ++i) {
        UIUTIL::addTouchEvent(
            find<engine::Widget>(slotPath(i)),
            [this, i](engine::Widget*, const EventValue&) {
                if (_context.audio != nullptr) {
                    _context.audio->playBtSound();
                }
                emptySlot(i);
            },
            {}, true, true);
    }
    buildPieces();
    buildList();
}

// The registered callbacks hold this pointer, so they must be gone before the node is, even if it
// never went through onExit.
EquipComposeNode::~EquipComposeNode() { unregisterEvents(); }

engine::Node* EquipComposeNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

engine::TableView* EquipComposeNode::getList() const { return dynamic_cast<engine::TableView*>(_table.get()); }

// Takes a fresh snapshot of the bag's pieces and counts them by design id. The list keeps showing
// the old snapshot until buildList runs.
void EquipComposeNode::buildPieces()
{
    const PacketModel* bag = bagOf(_context);
    _pieces = bag != nullptr ? bag->getEquipIndex() : std::vector<EquipIndexEntry>{};
    _counts.clear();
    // The counts must be complete before sorting, because the comparison reads them. Designs 7, 9,
    // 9, 9, 7 end up as 9, 9, 9, 7, 7; pieces of one design always stand together, in the bag's
    // order.
    for (const EquipIndexEntry& piece : _pieces) {
        ++_counts[piece.nid];
    }
    // The most held first, so what can be merged leads; then the higher design id.
    std::stable_sort(_pieces.begin(), _pieces.end(), [this](const EquipIndexEntry& a, const EquipIndexEntry& b) {
        const int countA = _counts[a.nid];
        const int countB = _counts[b.nid];
        return countA != countB ? countA > countB : a.nid > b.nid;
    });
}

void EquipComposeNode::buildList()
{
    engine::Node* panel = find("/bg/listPanel");
    if (panel == nullptr) {
        engine::logError("EquipComposeNode: the layout has no list panel");
        return;
    }
    // A rebuild after a merge replaces the whole table, so the former one has to leave the panel
    // first.
    if (_table) {
        _table->removeFromParent();
    }
    const engine::Size size = panel->getContentSize();
    // Six cells wide, centred in the panel.
    const float width = kRowHeight * kCellsPerRow;
    // The side margin is also used above and below. A panel 700 wide leaves (700 - 672) / 2 = 14
    // on each side, and the table is 28 lower than the panel. A panel narrower than 672 gets no
    // margin and a table of its own width.
    const float inset = std::max(0.0F, (size.width - width) / 2);
    auto table = engine::TableView::create({std::min(width, size.width), std::max(0.0F, size.height - 2 * inset)});
    table->setPosition({inset, inset});
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setSwallowTouches(false);
    table->setNumberOfCellsHandler([this](engine::TableView&) {
        // Rounds up so that a partly filled last row counts: 13 pieces give (13 + 5) / 6 = 3 rows,
        // and none give 0.
        return static_cast<long>((_pieces.size() + kCellsPerRow - 1) / kCellsPerRow);
    });
    table->setCellSizeHandler(
        [](engine::TableView& view, long) { return engine::Size{view.getContentSize().width, kRowHeight}; });
    table->setCellAtIndexHandler([this](engine::TableView& view, long index) { return cellAt(view, index); });
    engine::TableView* view = panel->addChild(std::move(table), 1, std::string("pieceList"));
    _table = view;
    UIUTIL::setGlobalZOrder(view, getGlobalZOrder());
    view->reloadData();
}

// Builds the data an item node is drawn from: a copy of the design's config row plus the unique id
// of this one piece. Writing to the copy leaves the shared table as it was. A design missing from
// the table still gets a row with its id, so the piece keeps its place in the grid.
nlohmann::json EquipComposeNode::rowOf(const EquipIndexEntry& piece) const
{
    const ConfigTable* rows = _context.config != nullptr ? _context.config->getClientTable("item_equip") : nullptr;
    nlohmann::json row;
    if (rows != nullptr && rows->contains(piece.nid)) {
        row = rows->at(piece.nid);
    } else {
        engine::logError("EquipComposeNode: the piece %lld is not in item_equip", static_cast<long long>(piece.nid));
        row = {{"id", piece.nid}};
    }
    row["nuniqueid"] = piece.nuniqueid;
    return row;
}

engine::TableViewCell* EquipComposeNode::cellAt(engine::TableView& table, long index)
{
    engine::TableViewCell* cell = table.dequeueCell();
    if (cell == nullptr) {
        cell = table.newCell();
    }
    // A reused cell still holds the pieces of the row it showed before.
    cell->removeAllChildren();
    // With 14 pieces, row 2 starts at entry 12 and gets two items, named "item1" and "item2";
    // getListCell relies on these names.
    const std::size_t first = static_cast<std::size_t>(index) * static_cast<std::size_t>(kCellsPerRow);
    for (std::size_t j = 0; j < static_cast<std::size_t>(kCellsPerRow) && first + j < _pieces.size(); ++j) {
        // Copied, because the click handler keeps the piece while _pieces may be rebuilt.
        const EquipIndexEntry piece = _pieces[first + j];
        auto item = EquipItemNode::create(_context, rowOf(piece), EquipItemNode::EQUIP);
        item->setScale(kListCellScale);
        item->setPosition({kRowHeight / 2 + kRowHeight * static_cast<float>(j), kRowHeight / 2});
        // A grey item still gets its click handler; putIntoSlot is what turns the click away.
        if (_counts[piece.nid] < kNeeded) {
            item->setGray();
        }
        item->addClickEvent([this, piece] { putIntoSlot(piece); }, false);
        cell->addChild(std::move(item), 0, kListCellPrefix + std::to_string(j + 1));
    }
    // Rows made after the pop-up took its draw order would fall under its backdrop.
    UIUTIL::setGlobalZOrder(cell, getGlobalZOrder());
    return cell;
}

// Reverses the numbering used in cellAt: entry 8 is in row 8 / 6 = 1 under the name "item3". Null
// when the table has no cell for that row.
EquipItemNode* EquipComposeNode::getListCell(std::size_t index) const
{
    const engine::TableView* table = getList();
    const engine::TableViewCell* cell =
        table != nullptr ? table->cellAtIndex(static_cast<long>(index / kCellsPerRow)) : nullptr;
    return cell != nullptr ? cell->getChildByName<EquipItemNode>(kListCellPrefix + std::to_string(index % kCellsPerRow + 1))
                           : nullptr;
}

EquipItemNode* EquipComposeNode::getSlotCell(int slot) const
{
    const engine::Node* button = find(slotPath(slot));
    return button != nullptr ? button->getChildByName<EquipItemNode>(kSlotCellName) : nullptr;
}

// Fills the lowest free slot, so a slot emptied in the middle is the next one used. Designs may be
// mixed here; whether the three match is decided in checkMerge.
void EquipComposeNode::putIntoSlot(const EquipIndexEntry& piece)
{
    const auto counted = _counts.find(piece.nid);
    if (counted == _counts.end() || counted->second < kNeeded) {
        return;
    }
    // Compared by unique id, not design id, so the same piece cannot take two slots while two
    // pieces of one design can.
    if (std::find(_slots.begin(), _slots.end(), piece.nuniqueid) == _slots.end()) {
        const auto empty = std::find(_slots.begin(), _slots.end(), 0);
        if (empty != _slots.end()) {
            *empty = piece.nuniqueid;
            // The slot is already taken in _slots at this point; the button only receives the
            // picture.
            if (engine::Node* button = find(slotPath(static_cast<int>(empty - _slots.begin())))) {
                auto item = EquipItemNode::create(_context, rowOf(piece), EquipItemNode::EQUIP);
                item->setScale(kSlotCellScale);
                const engine::Size size = button->getContentSize();
                item->setPosition({size.width / 2, size.height / 2});
                // Touches go to the slot button under it.
                if (auto* background = item->find<engine::Widget>("/bigItemTextBg")) {
                    background->setTouchEnabled(false);
                }
                UIUTIL::setGlobalZOrder(button->addChild(std::move(item), 1, std::string(kSlotCellName)),
                                        getGlobalZOrder());
            }
        }
    } else {
        return;
    }
    checkMerge();
}

// Clears both the picture and the stored id. Fewer than three pieces remain afterwards, so the
// merge button goes off without a further check. An index outside 0 to 2 is ignored.
void EquipComposeNode::emptySlot(int slot)
{
    if (slot < 0 || slot >= kSlots) {
        return;
    }
    if (engine::Node* button = find(slotPath(slot))) {
        button->removeChildByName(kSlotCellName);
    }
    _slots[static_cast<std::size_t>(slot)] = 0;
    setMergeOn(false);
}

void EquipComposeNode::clearSlots()
{
    for (int i = 0; i < kSlots; ++i) {
        emptySlot(i);
    }
}

void EquipComposeNode::setMergeOn(bool on)
{
    if (auto* button = find<engine::Widget>("/bg/mergeBtn")) {
        button->setEnabled(on);
        button->setTouchEnabled(on);
    }
}

// Enables merging once all three slots are filled with one design. Designs 9, 9, 9 switch the
// button on; 9, 9, 7 leave it off, as it has been since a slot was last empty.
void EquipComposeNode::checkMerge()
{
    if (std::find(_slots.begin(), _slots.end(), 0) != _slots.end()) {
        setMergeOn(false);
        return;
    }
    const PacketModel* bag = bagOf(_context);
    std::array<std::int64_t, kSlots> ids{};
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        // The slots hold unique ids, so the design of each piece has to be looked up in the bag.
        const std::shared_ptr<PieceRecord> piece = bag != nullptr ? bag->getEquipData(_slots[i]) : nullptr;
        if (piece == nullptr) {
            engine::logError("EquipComposeNode: the piece %lld is not in the bag", static_cast<long long>(_slots[i]));
            return;
        }
        ids[i] = piece->nid;
    }
    if (ids[0] == ids[1] && ids[1] == ids[2]) {
        setMergeOn(true);
        if (_context.events != nullptr) {
            (void)_context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::CLICK_MERGE);
        }
    }
}

// Passes on the slots as they are, without checking them again; the button is enabled only after
// checkMerge has found three of a kind. Slots and list stay unchanged until the reply event
// arrives.
void EquipComposeNode::onMerge()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    EquipMgr* equip = _context.plaza != nullptr ? _context.plaza->getEquipMgr() : nullptr;
    if (EquipProxy* proxy = equip != nullptr ? equip->getProxy() : nullptr) {
        (void)proxy->composeEquip(_slots[0], _slots[1], _slots[2]);
    }
}

void EquipComposeNode::onComposeReply(const nlohmann::json& reply)
{
    // A reply without "nres" reads as -1 and so counts as failed. A failure leaves the slots
    // filled and the list as it was.
    if (intOf(reply, "nres", -1) != 0) {
        if (_context.audio != nullptr) {
            _context.audio->playComposeSound();
        }
        openTips(reply);
        return;
    }
    // The pieces are read from the bag again, so the bag must already reflect the merge when this
    // event is fired. Emptying the slots drops the ids of the pieces used and turns the merge
    // button off.
    buildPieces();
    buildList();
    clearSlots();
    openSucceNode(reply);
}

void EquipComposeNode::openSucceNode(const nlohmann::json& reply)
{
    addChild(EquipSucceNode::create(_context, reply), kPopupOrder);
}

void EquipComposeNode::openTips(const nlohmann::json& reply)
{
    addChild(EquipTips::create(_context, reply, EquipTips::COMPOSE), kPopupOrder);
}

// For a button, the rectangle has its scaled size: 200 by 80 at scale 0.5, with its world point at
// (640, 100), gives a rectangle from (590, 80) that is 100 by 40. The list uses a fixed offset and
// size instead of its own.
std::optional<std::pair<engine::Vec2, engine::Rect>> EquipComposeNode::getUIPosAndRect(int k) const
{
    const engine::Node* node = nullptr;
    engine::Vec2 offset;
    engine::Size size;
    switch (k) {
    case 1:
        node = _table.get();
        offset = kListAnchorOffset;
        size = kListAnchorSize;
        break;
    case 2:
        node = find("/bg/mergeBtn");
        break;
    case 3:
        node = find("/bg/closeBtn");
        break;
    default:
        engine::logError("EquipComposeNode: no guide anchor %d", k);
        return std::nullopt;
    }
    // The position is relative to the parent, so without one there is no world point to give.
    if (node == nullptr || node->getParent() == nullptr) {
        return std::nullopt;
    }
    if (k != 1) {
        const engine::Size own = node->getContentSize();
        size = {own.width * node->getScaleX(), own.height * node->getScaleY()};
    }
    const engine::Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition()) + offset;
    return std::pair{point, engine::Rect{point.x - size.width / 2, point.y - size.height / 2, size.width, size.height}};
}

void EquipComposeNode::onEnter()
{
    engine::Node::onEnter();
    adoptParentOrder();
    registerEvents();
    // Sent after registering, so a listener can ask for the anchors while handling this event.
    if (_context.events != nullptr) {
        (void)_context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::OPEN_COMPOSE);
    }
}

// Only ever raises the order. It runs on entering because there is no parent to read during
// construction.
void EquipComposeNode::adoptParentOrder()
{
    if (const engine::Node* parent = getParent(); parent != nullptr && parent->getGlobalZOrder() > getGlobalZOrder()) {
        UIUTIL::setGlobalZOrder(this, parent->getGlobalZOrder());
    }
}

// Runs however the node leaves the scene, not just through onClose, so the screens listening hear
// of each departure. Its own handlers are removed before that event goes out.
void EquipComposeNode::onExit()
{
    unregisterEvents();
    if (_context.events != nullptr) {
        _context.events->fireAllEventByIDWithoutTarget(MyEvent::HALL_EQUIP_EVENT::CLOSR_COMPOSE_NODE);
    }
    engine::Node::onExit();
}

void EquipComposeNode::registerEvents()
{
    // The flag keeps a repeated call from registering the handlers twice.
    if (_listening || _context.events == nullptr) {
        return;
    }
    _listening = true;
    _context.events->registerEventByID(
        MyEvent::HALL_EQUIP_EVENT::UPDATE_COMPOSE,
        [this](const EventTarget&, const EventArgs& args) {
            // An event without a usable reply becomes an empty object, which onComposeReply treats
            // as a failure.
            onComposeReply(args.size() > 0 ? args.opt<nlohmann::json>(0).value_or(nlohmann::json::object())
                                           : nlohmann::json::object());
            return EventArgs{};
        },
        this);
    _context.events->registerEventByID(
        MyEvent::NOVICE_GUIDE::COMPOSE_POSUI,
        [this](const EventTarget&, const EventArgs& args) -> EventArgs {
            // A missing anchor number becomes 0, which matches no anchor, so the asker gets empty
            // arguments back.
            const auto anchor = getUIPosAndRect(static_cast<int>(args.opt<std::int64_t>(0).value_or(0)));
            return anchor ? EventArgs{EventValue(anchor->first), EventValue(anchor->second)} : EventArgs{};
        },
        this);
}

// Called from both onExit and the destructor; the flag makes the second call do nothing. The
// handlers are found by the same owner pointer they were registered with.
void EquipComposeNode::unregisterEvents()
{
    if (!_listening || _context.events == nullptr) {
        return;
    }
    _listening = false;
    _context.events->unregisterEventByID(MyEvent::HALL_EQUIP_EVENT::UPDATE_COMPOSE, this);
    _context.events->unregisterEventByID(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI, this);
}

void EquipComposeNode::onClose()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    stopAllActions();
    if (_layout) {
        _layout->stopAllActions();
    }
    // Kept last, because leaving the parent may destroy this node and no member may be touched
    // after that.
    removeFromParent();
}
