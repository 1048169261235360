/*
 * Shows the bag as a scrolling table with several item slots to a row, and a tip for the tapped
 * item. The constructor gathers plain item ids and prop batches into ndata, loads the screen and
 * builds the table, which then asks for rows and has refreshItem() fill their slots. A tap takes
 * two steps: the slot's handler stores the entry and place, then the table's touch handler turns
 * them into the tip. Table index 0 is the bottom row, so rows are converted wherever screen order
 * matters. Slots showing a timed prop run their own countdown.
 */
#include "app/UI/Plaza/packageLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <array>

KIND_DEFINE_NODE(packageLayer, "Layer", IScript, IPop)

namespace {

constexpr float kSlotY = 90.0F;
constexpr float kSlotLeft = 15.0F;
constexpr float kSlotGap = 20.0F;
constexpr float kTipOffsetX = 50.0F;
constexpr int kTipZOrder = 2;
constexpr const char* kRowPlayKey = "packageLayer_rowPlay";

std::unique_ptr<engine::Node> loadOrEmpty(const char* file, const char* who)
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(file);
    if (layout == nullptr) {
        engine::logError("%s: the layout %s cannot be loaded", who, file);
        layout = engine::Node::create();
    }
    return layout;
}

const PacketModel* bagOf(const PlazaUiContext& context)
{
    // Gives null when any link from the plaza to the model is missing; the screen then opens with
    // no entries.
    PacketMgr* bag = context.plaza != nullptr ? context.plaza->getContainerMgr() : nullptr;
    return bag != nullptr ? bag->getModel() : nullptr;
}

std::int64_t itemIdOf(const PackageEntry& entry)
{
    // An entry is either a plain item id or a shared batch. A null batch yields 0.
    if (const auto* id = std::get_if<std::int64_t>(&entry)) {
        return *id;
    }
    const auto& batch = std::get<std::shared_ptr<WarPropBatch>>(entry);
    return batch != nullptr ? batch->nid : 0;
}

} // namespace

// ---- itemNode

itemNode::itemNode(const PlazaUiContext& context, const PacketModel* model)
    : engine::Node("itemNode"), _context(context), _model(model)
{
    _layout = addChild(loadOrEmpty(DEFINE::res::sutdio::plaza_packet_item, "itemNode"));
}

engine::Node* itemNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

engine::Size itemNode::getSize() const
{
    const engine::Node* background = find("/di_lanse_1");
    // Without a background the size is zero, and addItemNode() then spaces the slots by the gap
    // alone.
    return background != nullptr ? background->getContentSize() : engine::Size{};
}

void itemNode::stopCountdown()
{
    // The timer hangs on the time background, not on the slot, so it has to be removed from there.
    if (engine::Node* timeBg = find("/shijiandi_4")) {
        timeBg->unschedule(kCountdownKey);
    }
}

void itemNode::refreshUI(const PackageEntry& content)
{
    // The entry is kept for the click handler, which passes on whatever the slot shows at the time
    // of the tap.
    data = content;
    // Slots are reused as rows scroll. A timer left from the former entry would go on counting and
    // write its time over the new one.
    stopCountdown();
    _secondsLeft = 0;
    engine::Node* corner = find("/jiaobiao_xianshi_3");
    engine::Node* timeBg = find("/shijiandi_4");
    auto* icon = find<engine::Sprite>("/Sprite_2");
    const ConfigMgr* config = _context.config;

    std::optional<std::string> picture;
    float iconScale = 1.0F;
    std::int64_t count = 0;
    bool timed = false;
    // A plain id takes its count from the model, while a batch carries its own count and time
    // limit. A null batch matches neither branch, so the slot shows 0, untimed, and the missing
    // icon is logged with id 0.
    if (const auto* id = std::get_if<std::int64_t>(&content)) {
        if (config != nullptr) {
            picture = ResMgr::getLocalRes(*config, ResType::ITEM_ICON, *id);
        }
        iconScale = kItemIconScale;
        count = _model != nullptr ? _model->getGoodsNum(*id) : 0;
    } else if (const auto& batch = std::get<std::shared_ptr<WarPropBatch>>(content)) {
        if (config != nullptr) {
            picture = ResMgr::getLocalRes(*config, ResType::TOOLS_ICON, batch->nid);
        }
        count = batch->ncounter;
        // A batch whose nvalidsec is 0 has no time limit: the corner mark and time field stay
        // hidden and no timer starts.
        timed = batch->nvalidsec != 0;
        _secondsLeft = timed && _model != nullptr ? _model->getPropTryTime(batch->ncountdate, *batch) : 0;
    }
    UIUTIL::setShown(corner, timed);
    UIUTIL::setShown(timeBg, timed);
    if (icon != nullptr) {
        if (picture) {
            icon->setTexture(*picture);
        } else {
            engine::logError("itemNode:refreshUI item %lld has no icon", static_cast<long long>(itemIdOf(content)));
        }
        // Set on each refresh, since a reused slot may still have the scale of the other kind of
        // entry.
        icon->setScale(iconScale);
    }
    UIUTIL::setText(find<engine::Text>("/Text_2"), std::to_string(count));
    if (!timed) {
        return;
    }
    // Written at once, so the first second is not blank. An expired batch shows the out_time text
    // and gets no timer.
    setTryTime(_secondsLeft);
    if (timeBg != nullptr && _secondsLeft > 0) {
        timeBg->schedule(
            [this](double) {
                // Counts timer ticks instead of reading a clock. From 2 the text shows 2, then 1,
                // then out_time, and the timer stops itself at 0.
                _secondsLeft = std::max<std::int64_t>(0, _secondsLeft - 1);
                setTryTime(_secondsLeft);
                if (_secondsLeft <= 0) {
                    stopCountdown();
                }
            },
            1.0, kCountdownKey);
    }
}

void itemNode::setTryTime(std::int64_t seconds)
{
    UIUTIL::setText(find<engine::Text>("/shijiandi_4/Text_1"), packageLayer::formatTryTime(seconds));
}

void itemNode::addClickEvent(std::function<void(const std::optional<PackageEntry>&)> callback)
{
    auto* background = find<engine::Widget>("/di_lanse_1");
    UIUTIL::addTouchEvent(
        background, [this, callback = std::move(callback)](engine::Widget*, const EventValue&) {
            // data is read when the tap happens, not when the handler is added, because the slot
            // will have been refilled by then. It is empty until the first refreshUI().
            if (callback) {
                callback(data);
            }
        },
        {}, false);
    if (background != nullptr) {
        // The touch has to go on to the table below, whose cell-touched handler shows the tip.
        background->setSwallowTouches(false);
    }
}

// ---- packageLayer

std::string packageLayer::formatTryTime(std::int64_t seconds)
{
    // Besides giving expired props their text, this return guarantees that one of the values below
    // is above zero.
    if (seconds <= 0) {
        return Language::text(Language::chinese, "out_time");
    }
    // Splits into days, hours, minutes and seconds: 93784 becomes 1, 2, 3 and 4.
    const std::array<std::int64_t, 4> values{seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60,
                                             seconds % 60};
    const std::array<const char*, 4> words{"time_d", "time_h", "time_min", "time_s"};
    std::size_t first = 0;
    // Finds the largest unit in use. It needs no bounds check, since a positive number of seconds
    // leaves at least one value nonzero.
    while (values[first] == 0) {
        ++first;
    }
    std::string text;
    // Covers the largest unit and the two after it, skipping zeros. 93784 shows 1 day, 2 hours and
    // 3 minutes without its seconds; 3605 shows 1 hour and 5 seconds.
    for (std::size_t i = first; i < values.size() && i <= first + 2; ++i) {
        if (values[i] != 0) {
            text += std::to_string(values[i]) + Language::text(Language::common, words[i]);
        }
    }
    return text;
}

packageLayer::packageLayer(PlazaUiContext context, const EventValue& /*data*/)
    : engine::Node("packageLayer"), _context(std::move(context)), _model(bagOf(_context))
{
    // ndata is filled before initTbView() because the table asks for its row count and contents
    // while loading. Its order is the order on screen: plain items first, then prop batches.
    if (_model != nullptr) {
        for (std::int64_t id : _model->getPacketIndex()) {
            ndata.emplace_back(id);
        }
        for (const std::shared_ptr<WarPropBatch>& batch : _model->getPropIndex()) {
            ndata.emplace_back(batch);
        }
    } else {
        engine::logError("packageLayer: there is no bag");
    }

    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = loadOrEmpty(DEFINE::res::sutdio::plaza_packet, "packageLayer");
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));
    if (std::unique_ptr<engine::Timeline> loaded = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::plaza_packet)) {
        auto* timeline = static_cast<engine::Timeline*>(_layout->runAction(std::move(loaded)));
        // _bPlay turns 2 when the entrance ends, and addItemNode() staggers new rows while it is
        // 0. If there is no timeline or it does not start, the last frame would not be reached, so
        // the value is set directly.
        timeline->setLastFrameCallFunc([this] { _bPlay = 2; });
        if (!timeline->play("play", false)) {
            _bPlay = 2;
        }
    } else {
        _bPlay = 2;
    }

    _tip = find("/Node_5/Panel_1/xiaotishi_3");
    if (engine::Node* tip = _tip.get()) {
        // The table is added to the same panel at order 1, so the tip at 2 is drawn over it.
        tip->setLocalZOrder(kTipZOrder);
    }
    UIUTIL::addTouchEvent(find<engine::Widget>("/Node_5/Node_1/closeBtn"),
                          [this](engine::Widget*, const EventValue&) { onClose(); });
    auto* click = find<engine::Widget>("/Panel_Click");
    UIUTIL::addTouchEvent(click, [this](engine::Widget*, const EventValue&) { hideTip(); }, {}, false, true);
    if (click != nullptr) {
        // A touch anywhere on this panel hides the tip, yet still passes on to what lies below,
        // such as the list.
        click->setSwallowTouches(false);
    }
    initTbView();
}

packageLayer::~packageLayer() = default;

engine::Node* packageLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

// Null when initTbView() found no panel, so callers check the result.
engine::TableView* packageLayer::getTable() const { return dynamic_cast<engine::TableView*>(_table.get()); }

engine::Node* packageLayer::getTip() const { return _tip.get(); }

void packageLayer::setMyGlobalZOrder(int z) { UIUTIL::setGlobalZOrder(this, static_cast<float>(z)); }

void packageLayer::initTbView()
{
    engine::Node* panel = find("/Node_5/Panel_1");
    if (panel == nullptr) {
        engine::logError("packageLayer: the layout has no list panel");
        return;
    }
    const engine::Size size = panel->getContentSize();
    // Leaves an even margin in the panel: 25 on the left and right, 10 at the top and bottom.
    auto table = engine::TableView::create({size.width - 50.0F, size.height - 20.0F});
    table->setPosition({25.0F, 10.0F});
    table->setSwallowTouches(false);
    table->setNumberOfCellsHandler([this](engine::TableView&) { return numberOfCellsInTableView(); });
    table->setCellSizeHandler([this](engine::TableView&, long) { return cellSizeForTable(); });
    table->setCellAtIndexHandler([this](engine::TableView& view, long index) { return tableCellAtIndex(view, index); });
    table->setCellTouchedHandler([this](engine::TableView&, engine::TableViewCell&) { tableCellTouched(); });
    engine::TableView* view = panel->addChild(std::move(table), 1);
    // Stored before reloadData(), because cellSizeForTable() finds the table through _table and
    // would otherwise report a width of 0.
    _table = view;
    view->reloadData();
    // The table lays row 0 at the bottom; the first entries are shown at the top.
    view->setContentOffset(view->minContainerOffset());
}

long packageLayer::numberOfCellsInTableView() const
{
    // Rounds up, so a part-filled last row still counts. With 4 slots to a row, 9 entries give (9
    // + 3) / 4 = 3 rows, and an empty bag gives 0.
    return static_cast<long>((ndata.size() + kSlotsPerRow - 1) / kSlotsPerRow);
}

engine::Size packageLayer::cellSizeForTable() const
{
    const engine::TableView* table = getTable();
    return {table != nullptr ? table->getContentSize().width : 0.0F, kRowHeight};
}

engine::TableViewCell* packageLayer::tableCellAtIndex(engine::TableView& table, long index)
{
    engine::TableViewCell* cell = table.dequeueCell();
    // A row is built when there is none to reuse or the reused cell lacks its row node. In both
    // cases refreshItem() then fills it, so building and filling stay separate.
    if (cell == nullptr || cell->getChildByName(kCellName) == nullptr) {
        cell = addItemNode(table, index);
    }
    refreshItem(*cell, index);
    return cell;
}

engine::TableViewCell* packageLayer::addItemNode(engine::TableView& table, long index)
{
    engine::TableViewCell* cell = table.newCell();
    std::unique_ptr<engine::Node> rowLayout = loadOrEmpty(DEFINE::res::sutdio::plaza_packet_TableNode, "packageLayer");
    engine::Node* row = cell->addChild(std::move(rowLayout), 0, std::string(kCellName));
    engine::Node* slots = UIUTIL::find(row, "/Node_2");
    if (slots == nullptr) {
        engine::logError("packageLayer: the row layout has no Node_2");
        slots = row;
    }
    for (int i = 1; i <= kSlotsPerRow; ++i) {
        auto slot = std::make_unique<itemNode>(_context, _model);
        const float w = slot->getSize().width;
        // Places slots by their centres. With a background 100 wide the first is at x = 65 and the
        // second at 185, one width and one gap further.
        slot->setPosition({kSlotLeft + w / 2 + static_cast<float>(i - 1) * (w + kSlotGap), kSlotY});
        itemNode* added = slots->addChild(std::move(slot), 0, kSlotName + std::to_string(i));
        // The handler needs both nodes, as the tip's x comes from the slot and its y from the
        // cell. The slot's contents are not captured, since they change with each reuse.
        added->addClickEvent([this, added, cell](const std::optional<PackageEntry>& content) {
            onSlotTapped(*added, *cell, content);
        });
    }
    if (std::unique_ptr<engine::Timeline> loaded =
            engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::plaza_packet_TableNode)) {
        auto* timeline = static_cast<engine::Timeline*>(row->runAction(std::move(loaded)));
        // Rows made after the entrance skip this, so they do not slide in while the player
        // scrolls.
        if (_bPlay == 0) {
            // The rows made with the screen come in one after another.
            timeline->gotoFrameAndPause(0);
            // Counted from the top of the screen: the top row starts without delay, and each lower
            // one starts kRowDelay later.
            const long shown = numberOfCellsInTableView() - 1 - index;
            row->scheduleOnce([timeline](double) { timeline->play("play", false); },
                              static_cast<double>(shown) * kRowDelay, kRowPlayKey);
        }
    }
    // A row made after the pop-up manager gave the screen its draw order (scrolled into view)
    // draws at that order too, not under the screen's own backdrop.
    UIUTIL::setGlobalZOrder(cell, getGlobalZOrder());
    return cell;
}

void packageLayer::refreshItem(engine::TableViewCell& cell, long index)
{
    engine::Node* row = cell.getChildByName(kCellName);
    engine::Node* slots = row != nullptr ? UIUTIL::find(row, "/Node_2") : nullptr;
    if (slots == nullptr) {
        return;
    }
    // Row 0 of the screen is the table's last index.
    const long shown = numberOfCellsInTableView() - 1 - index;
    // Slots are named from 1, entries are counted from 0. With 3 rows of 4, table index 0 is
    // screen row 2, and its slot 2 shows entry 2 * 4 + 2 - 1 = 9.
    for (int i = 1; i <= kSlotsPerRow; ++i) {
        auto* slot = dynamic_cast<itemNode*>(slots->getChildByName(kSlotName + std::to_string(i)));
        if (slot == nullptr) {
            continue;
        }
        const std::size_t entry = static_cast<std::size_t>(shown * kSlotsPerRow + i - 1);
        if (entry < ndata.size()) {
            slot->setVisible(true);
            slot->refreshUI(ndata[entry]);
        } else {
            // Past the last entry the slot is hidden, not removed, because the row may be reused
            // for a full one.
            slot->setVisible(false);
        }
    }
}

itemNode* packageLayer::slotAt(long row, int slot) const
{
    const engine::TableView* table = getTable();
    if (table == nullptr) {
        return nullptr;
    }
    // Takes a row counted from the top of the screen and a slot counted from 1. The result is null
    // if the table has no cell there.
    engine::TableViewCell* cell = table->cellAtIndex(numberOfCellsInTableView() - 1 - row);
    engine::Node* node = cell != nullptr ? cell->getChildByName(kCellName) : nullptr;
    engine::Node* slots = node != nullptr ? UIUTIL::find(node, "/Node_2") : nullptr;
    return slots != nullptr ? dynamic_cast<itemNode*>(slots->getChildByName(kSlotName + std::to_string(slot))) : nullptr;
}

void packageLayer::onSlotTapped(itemNode& slot, engine::TableViewCell& cell, const std::optional<PackageEntry>& content)
{
    const engine::TableView* table = getTable();
    const float offsetY = table != nullptr ? table->getContentOffset().y : 0.0F;
    // The cell's y is its place in the scrolled content, and adding the offset turns it into a
    // place in the table's view: y 300 with an offset of -200 gives 100. Nothing is shown yet;
    // tableCellTouched() uses the stored values.
    pos = {slot.getPositionX() + kTipOffsetX, cell.getPositionY() + offsetY};
    clickdata = content;
}

void packageLayer::tableCellTouched()
{
    // Relies on the slot's handler having run first. A touch on a row but beside its slots leaves
    // clickdata empty and shows no tip.
    if (!clickdata) {
        return;
    }
    const std::int64_t id = itemIdOf(*clickdata);
    // Cleared after one use, so a later touch beside the slots does not bring up the old item
    // again. The id has to be read before this.
    clickdata.reset();
    engine::Node* tip = _tip.get();
    if (tip == nullptr) {
        return;
    }
    // The tip lives in the list panel, the table's parent: the place is the table's, moved by
    // the table's place in the panel, and kept inside the panel.
    const engine::TableView* table = getTable();
    engine::Vec2 at = pos + (table != nullptr ? table->getPosition() : engine::Vec2{});
    if (const engine::Node* panel = tip->getParent()) {
        const engine::Size tipSize = tip->getContentSize();
        const engine::Vec2 anchor = tip->getAnchorPoint();
        // The limits allow for the anchor. A tip 200 wide with anchor 0.5 in a panel 800 wide may
        // have its x between 100 and 700.
        const float maxX = panel->getContentSize().width - tipSize.width * (1.0F - anchor.x);
        const float maxY = panel->getContentSize().height - tipSize.height * (1.0F - anchor.y);
        // If the tip is larger than the panel, the upper limit would fall below the lower one,
        // which std::clamp does not permit. std::max raises it to the lower limit, and the tip is
        // pinned there.
        at.x = std::clamp(at.x, tipSize.width * anchor.x, std::max(tipSize.width * anchor.x, maxX));
        at.y = std::clamp(at.y, tipSize.height * anchor.y, std::max(tipSize.height * anchor.y, maxY));
    }
    tip->setPosition(at);
    const ConfigMgr* config = _context.config;
    // Both texts are written on every tap, even if empty, so an item without a name or description
    // does not show those of the previous one.
    UIUTIL::setText(UIUTIL::find<engine::Text>(_tip, "/Text_title"),
            config != nullptr ? config->getClientString("item", id, "item").value_or("") : "");
    UIUTIL::setText(UIUTIL::find<engine::Text>(_tip, "/Text_info"),
            config != nullptr ? config->getClientString("item", id, "description").value_or("") : "");
    tip->setVisible(true);
}

void packageLayer::hideTip()
{
    if (engine::Node* tip = _tip.get()) {
        tip->setVisible(false);
    }
}

void packageLayer::onClose()
{
    // Removal is left to the pop-up manager; without one the screen stays open.
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->popCustomPop(this);
    }
}
