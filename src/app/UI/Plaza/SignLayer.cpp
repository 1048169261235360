/*
 * Shows the sign-in rewards as a wheel of day cells in a TableView and sends the sign request for
 * today. The constructor copies the rewards from the model and builds the table; its handlers then
 * fill cells, restyle them as the wheel scrolls and snap the nearest day to kLine when a touch
 * ends. Styling and snapping both record the day on the line in _selectCell, which decides whether
 * the sign button shows. The answer to a request comes back as SIGN_RETURN, heard between
 * onEnter() and onExit(). Cell indices run against the days, and index 0 is an empty cell past the
 * last day.
 */
#include "app/UI/Plaza/SignLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PlazaManager/SignMgr.h"
#include "app/PlazaManager/SignMgrProxy.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

KIND_DEFINE_NODE(SignLayer, "Layer", IScript, IPop)

namespace {

constexpr const char* kItemName = "cell_item";
constexpr const char* kEnterKey = "SignLayer.enter";
constexpr int kSelectedZ = 99;
constexpr double kEnterStagger = 0.05;

std::unique_ptr<engine::Node> loadLayout(const char* file)
{
    // A layout that fails to load becomes an empty node, so callers can add it and search it
    // without a null check; their lookups inside it then find nothing.
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(file);
    if (layout == nullptr) {
        engine::logError("SignLayer: the layout %s cannot be loaded", file);
        layout = engine::Node::create();
    }
    return layout;
}

engine::Node* findIn(engine::Node* root, std::string_view path)
{
    // Accepts a null root, so the result of itemOf() can be passed straight in.
    return root != nullptr ? UIUTIL::find(engine::NodeRef<engine::Node>(root), path) : nullptr;
}

} // namespace

SignLayer::SignLayer(PlazaUiContext context) : engine::Node("SignLayer"), _context(std::move(context))
{
    SignMgr* sign = _context.plaza != nullptr ? _context.plaza->getSignMgr() : nullptr;
    _model = sign != nullptr ? sign->getModel() : nullptr;
    _proxy = sign != nullptr ? sign->getProxy() : nullptr;
    if (_model != nullptr) {
        // The layer keeps its own copy of the days. dayCount() therefore stays the same for the
        // layer's whole life, which the table's cell count and offset range rely on.
        _signRewardInfo = _model->getSignedRewardInfo();
    } else {
        engine::logError("SignLayer: there is no sign-in unit");
    }

    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    _layout = addChild(loadLayout(DEFINE::res::sutdio::sign_layer));

    _closeBT = find<engine::Widget>("/close_btn");
    UIUTIL::addTouchEvent(
        _closeBT, [this](engine::Widget*, const EventValue&) { onClose(); }, {}, true, true);
    if (std::unique_ptr<engine::Timeline> timeline =
            engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::sign_layer)) {
        auto* enter = static_cast<engine::Timeline*>(_layout->runAction(std::move(timeline)));
        enter->play("enter", false);
    }
    // Looked up before createTableView(), because the snap at the end of that call already sets
    // the button's visibility, and setSignBtnStatus() does nothing while this pointer is null.
    _signBtn = find<engine::Widget>("/Button_sign");
    createTableView();
    UIUTIL::addTouchEvent(
        _signBtn, [this](engine::Widget*, const EventValue&) { onSign(); }, {}, true, true);
}

SignLayer::~SignLayer() { unregisterEvents(); }

engine::Node* SignLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void SignLayer::onEnter()
{
    engine::Node::onEnter();
    registerEvents();
}

void SignLayer::onExit()
{
    unregisterEvents();
    engine::Node::onExit();
}

void SignLayer::setMyGlobalZOrder(int z)
{
    // Stored as well as applied: cells and goods built later, while the wheel scrolls, take their
    // draw order from _globalZ in tableCellAtIndex().
    _globalZ = static_cast<float>(z);
    UIUTIL::setGlobalZOrder(this, _globalZ);
}

void SignLayer::registerEvents()
{
    // _listening makes the pair idempotent, so entering twice registers one handler, and the
    // destructor may call unregisterEvents() again after onExit(). The handler captures this and
    // is keyed by it, so it has to be removed before the layer is gone.
    if (_listening || _context.events == nullptr) {
        return;
    }
    _listening = true;
    _context.events->registerEventByID(
        MyEvent::SIGN_EVENT::SIGN_RETURN, [this](const EventTarget&, const EventArgs&) { updateCellStatus(); }, this);
}

void SignLayer::unregisterEvents()
{
    if (!_listening || _context.events == nullptr) {
        return;
    }
    _listening = false;
    _context.events->unregisterEventByID(MyEvent::SIGN_EVENT::SIGN_RETURN, this);
}

void SignLayer::onClose()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->popCustomPop(this);
    }
}

void SignLayer::onSign()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    // No guard against a second tap: the server answers each request with the state.
    if (_model != nullptr && _proxy != nullptr && !_model->isSigned()) {
        _proxy->sign();
    }
}

int SignLayer::dayOfCell(const engine::TableViewCell& cell) const
{
    // With seven days, index 7 is day 1, index 1 is day 7, and index 0 gives 8, the empty cell.
    // tableCellAtIndex() uses the same formula, and the two must stay in step.
    return dayCount() - static_cast<int>(cell.getIdx()) + 1;
}

float SignLayer::placeOf(const engine::TableViewCell& cell) const
{
    engine::TableView* table = _rewardList.get();
    return table != nullptr ? table->offsetFromCell(cell).y : 0.0F;
}

engine::Node* SignLayer::itemOf(const engine::TableViewCell& cell) { return cell.getChildByName(kItemName); }

void SignLayer::createTableView()
{
    engine::Node* holder = find("/Node_List");
    engine::Node* placeholder = find("/Node_List/ListView_1");
    if (holder == nullptr || placeholder == nullptr) {
        engine::logError("SignLayer: the layout has no /Node_List/ListView_1");
        return;
    }
    // Size and position are copied out before the placeholder leaves the tree; the pointer is not
    // used after that.
    const engine::Size size = placeholder->getContentSize();
    const engine::Vec2 at = placeholder->getPosition();
    placeholder->removeFromParent();

    {
        // This item is loaded just to be measured and is dropped at the end of the block. The
        // table needs the cell size before it asks for its first cell.
        std::unique_ptr<engine::Node> item = loadLayout(DEFINE::res::sutdio::sign_item);
        if (engine::Node* background = findIn(item.get(), "/Node_1/Sprite_1")) {
            _cellWidth = background->getContentSize().width;
            _cellHeight = background->getContentSize().height;
        }
    }
    // Keeps step() positive. If the background is missing, the height is 0 and becomes 81, which
    // leaves a step of 1 instead of -80.
    if (_cellHeight <= kOverlap) {
        engine::logError("SignLayer: a day cell of height %.0f leaves no step between cells", _cellHeight);
        _cellHeight = kOverlap + 1.0F;
    }

    auto table = engine::TableView::create({size.width + 100.0F, size.height});
    table->setPosition(at);
    table->setDeaccelerateScrolling(false);
    const long n = dayCount();
    // The limits mirror the start offset computed below. With seven days and a step of 100 they
    // are -650 and 50: day 1 rests at -600, day 7 at 0, and 50 is the half step allowed beyond
    // each.
    if (n > 0) {
        // Day 1 and the last day both reach the line, and no drag carries the wheel further
        // than half a step past them.
        table->setOffsetRangeY(-static_cast<float>(n - 1) * step() - step() / 2, step() / 2);
    }
    table->setScrollHandler([this](engine::TableView&) { transformCells(); });
    // The table spaces cells by step(), not by their full height, and this is what makes
    // neighbouring pictures overlap by kOverlap.
    table->setCellSizeHandler([this](engine::TableView&, long) { return engine::Size{_cellWidth, step()}; });
    table->setCellAtIndexHandler([this](engine::TableView& view, long index) { return tableCellAtIndex(view, index); });
    table->setNumberOfCellsHandler([n](engine::TableView&) { return n + 1; });
    table->setTouchEndedHandler([this](engine::TableView&) { setCellPosition(); });
    // _rewardList has to be set before the wheel is loaded and moved, since transformCells() and
    // setCellPosition() reach the table through it and return at once while it is empty.
    _rewardList = holder->addChild(std::move(table));

    _rewardList->reloadData();
    const int today = _model != nullptr ? _model->getSignedIndex() : 0;
    // Puts today on the line. With seven days, a step of 100 and today at 3, the offset is -(7 -
    // 3) * 100 = -400. The snap that follows then selects the cell and sets the button.
    _rewardList->setContentOffset({0.0F, -static_cast<float>(n - today) * step()});
    setCellPosition();
    setCellAni();
}

engine::TableViewCell* SignLayer::tableCellAtIndex(engine::TableView& table, long index)
{
    engine::TableViewCell* cell = table.dequeueCell();
    engine::Node* item = nullptr;
    if (cell == nullptr) {
        cell = table.newCell();
        std::unique_ptr<engine::Node> layout = loadLayout(DEFINE::res::sutdio::sign_item);
        layout->setName(kItemName);
        layout->setPosition({_cellWidth / 2, _cellHeight / 2 - 20.0F});
        item = cell->addChild(std::move(layout));
    } else {
        item = itemOf(*cell);
    }
    auto* background = dynamic_cast<engine::Sprite*>(findIn(item, "/Node_1/Sprite_1"));
    if (background != nullptr) {
        background->setTexture(kCellBackground);
    }
    // A reused cell may have served as the empty one and still be hidden.
    cell->setVisible(true);
    const int n = dayCount();
    const int day = n - static_cast<int>(index) + 1;
    if (day > n) {
        // Only there so that the last day can reach the line.
        cell->setVisible(false);
        UIUTIL::setGlobalZOrder(cell, _globalZ);
        return cell;
    }
    if (background == nullptr) {
        return cell;
    }
    // A reused cell still holds the goods of its former day. Clearing them also keeps the goods
    // nodes as the background's children, which setCellGoodsRecive() walks through.
    background->removeAllChildren();
    if (auto* picture = dynamic_cast<engine::ImageView*>(findIn(item, "/Node_1/Image_1"))) {
        picture->loadTexture(DEFINE::fillFormat(kDayPicture, day, 1));
    }
    // The index runs from 0 to n, and index 0 has returned above, so day lies between 1 and n here
    // and day - 1 is a valid position.
    const std::vector<SignModel::Goods>& goods = _signRewardInfo[static_cast<std::size_t>(day - 1)].goodsIDList;
    // The state covers a week: a configuration of more days has no state for the rest.
    const bool received =
        _model != nullptr && day <= SignModel::kDays && _model->getSinedInfo()[static_cast<std::size_t>(day - 1)] == 1;
    const engine::Size bg = background->getContentSize();
    const float m = static_cast<float>(goods.size());
    for (std::size_t k = 1; k <= goods.size(); ++k) {
        const SignModel::Goods& entry = goods[k - 1];
        std::unique_ptr<engine::Node> node = loadLayout(DEFINE::res::sutdio::sign_item_good);
        if (auto* icon = dynamic_cast<engine::Sprite*>(findIn(node.get(), "/Sprite_1"));
            icon != nullptr && _context.config) {
            if (std::optional<std::string> file = ResMgr::getLocalRes(*_context.config, ResType::ITEM_ICON, entry.id)) {
                icon->setTexture(*file);
            } else {
                engine::logError("SignLayer: the goods %lld of day %d has no icon", static_cast<long long>(entry.id),
                                 day);
            }
            icon->setScale(0.9F);
        }
        if (auto* name = dynamic_cast<engine::Text*>(findIn(node.get(), "/Name"))) {
            const std::string goodsName =
                _context.config != nullptr ? ResMgr::getGoodsNameById(*_context.config, entry.id).value_or("") : "";
            // Without a configuration or a known name the text is just the amount, such as "x5".
            name->setString(goodsName + "x" + std::to_string(entry.num));
        }
        if (engine::Node* mark = findIn(node.get(), "/Image_2")) {
            mark->setVisible(received);
        }
        const engine::Node* frame = findIn(node.get(), "/Image_1");
        const float fw = frame != nullptr ? frame->getContentSize().width : 0.0F;
        // Centres the row of goods on the background, each a frame's width less 10 from the next.
        // With three goods and frames 100 wide the offsets are -90, 0 and 90; with two they are
        // -45 and 45.
        node->setPosition({bg.width / 2 + (static_cast<float>(k) - (m + 1) / 2) * (fw - 10.0F), bg.height / 2});
        background->addChild(std::move(node));
    }
    UIUTIL::setGlobalZOrder(cell, _globalZ);
    return cell;
}

void SignLayer::transformCells()
{
    engine::TableView* table = _rewardList.get();
    if (table == nullptr) {
        return;
    }
    for (engine::TableViewCell* cell : table->getAllUseCell()) {
        engine::Node* item = itemOf(*cell);
        if (item == nullptr) {
            continue;
        }
        const float o = placeOf(*cell);
        // The item moves sideways by its distance from the line, in full on the near side and by a
        // third beyond it: place 180 gives 60, place 300 gives -20.
        const float dx = o < kLine ? kLine - o : (kLine - o) / 3;
        // The scale drops from 1 on the line by 1/720 for each unit of distance, so a cell 72 away
        // is drawn at 0.9. The shade below follows the same number.
        const float s = 1.0F - std::abs(o - kLine) / (3 * kLine);
        const float lift = s < 0.85F ? 0.65F - s : 0.0F;
        item->setScale(s);
        item->setPosition({_cellWidth / 2 + dx, _cellHeight / 2 + 20.0F + 200.0F * lift});
        // Clamped before the cast, because s is negative for a cell more than 720 from the line,
        // and a negative float does not fit an unsigned char.
        const auto grey = static_cast<unsigned char>(std::clamp(255.0F * s, 0.0F, 255.0F));
        item->setColor({grey, grey, grey});
        setCellOpacity(*item, o);
        // kSelectScale corresponds to a distance of about 59 units: (1 - 0.918) * 720. The
        // selection thus follows the wheel during a drag, before any snap.
        if (s > kSelectScale) {
            select(*cell);
        } else {
            // A higher index is an earlier day, so where two unselected cells overlap, the earlier
            // day is on top. kSelectedZ lifts the selected one over them.
            cell->setLocalZOrder(static_cast<int>(cell->getIdx()) + 1);
        }
    }
}

void SignLayer::select(engine::TableViewCell& cell)
{
    cell.setLocalZOrder(kSelectedZ);
    _selectCell = engine::NodeRef<engine::TableViewCell>(&cell);
    if (engine::Node* arrow = find("/jiantou")) {
        // Index 1 is the last day, so the arrow shows while at least one later day remains.
        arrow->setVisible(cell.getIdx() >= 2);
    }
    setSignBtnStatus(cell);
}

void SignLayer::setCellPosition()
{
    engine::TableView* table = _rewardList.get();
    if (table == nullptr) {
        return;
    }
    engine::TableViewCell* nearest = nullptr;
    float best = 100000.0F;
    float nearestPlace = 0.0F;
    const std::vector<engine::TableViewCell*> cells = table->getAllUseCell();
    for (engine::TableViewCell* cell : cells) {
        // The empty cell must not be snapped to, or the wheel would rest past the last day.
        if (cell->getIdx() <= 0) {
            continue;
        }
        const float o = placeOf(*cell);
        if (std::abs(o - kLine) < best) {
            best = std::abs(o - kLine);
            nearest = cell;
            nearestPlace = o;
        }
    }
    if (nearest == nullptr) {
        return;
    }
    for (engine::TableViewCell* cell : cells) {
        // Every cell gets its plain order back first, so that the previously selected one does not
        // stay at kSelectedZ beside the new one.
        cell->setLocalZOrder(static_cast<int>(cell->getIdx()) + 1);
    }
    nearest->setLocalZOrder(kSelectedZ);
    _selectCell = engine::NodeRef<engine::TableViewCell>(nearest);
    setSignBtnStatus(*nearest);
    // Moves the wheel by the remaining distance: a nearest cell at place 270 changes the offset by
    // 30, which brings it to 240.
    table->setContentOffset(table->getContentOffset() + engine::Vec2{0.0F, nearestPlace - kLine});
    table->updateCellPositions();
}

void SignLayer::setCellAni()
{
    engine::TableView* table = _rewardList.get();
    if (table == nullptr) {
        return;
    }
    int k = 0;
    for (engine::TableViewCell* cell : table->getAllUseCell()) {
        // k counts cells without a timeline too. The first cell starts after 0.05 seconds, the
        // second after 0.1, and so on.
        ++k;
        engine::Node* item = itemOf(*cell);
        std::unique_ptr<engine::Timeline> loaded =
            item != nullptr ? engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::sign_item) : nullptr;
        if (loaded == nullptr) {
            continue;
        }
        auto* timeline = static_cast<engine::Timeline*>(item->runAction(std::move(loaded)));
        // Holds the item at its first frame until its delayed start.
        timeline->gotoFrameAndPause(0);
        item->scheduleOnce([timeline](double) { timeline->play("enter", false); }, kEnterStagger * k, kEnterKey);
    }
}

void SignLayer::setCellOpacity(engine::Node& item, float place)
{
    float p = 0.0F;
    if (place > kLine) {
        // Beyond the line the two terms together take 60 percent per 240 units, so place 480 has
        // 40 percent left. On the other side the fade is much faster: place 185 is at 50 percent,
        // which rounds to an opacity of 128, and place 130 is at 0.
        p = 100.0F - 40.0F * (place - kLine) / kLine - 20.0F * (place - kLine) / kLine;
    } else {
        p = 100.0F - (kLine - place) / 110.0F * 100.0F;
    }
    p = std::clamp(p, 0.0F, 100.0F);
    item.setOpacity(static_cast<unsigned char>(std::lround(255.0F * p / 100.0F)));
}

void SignLayer::setSignBtnStatus(const engine::TableViewCell& cell)
{
    if (_signBtn == nullptr || _model == nullptr) {
        return;
    }
    // Runs each time a cell is selected. With seven days and today at 3, the button can show for
    // index 5 alone.
    _signBtn->setVisible(dayOfCell(cell) == _model->getSignedIndex() && !_model->isSigned());
}

void SignLayer::setCellGoodsRecive(engine::TableViewCell& cell)
{
    engine::Node* background = findIn(itemOf(cell), "/Node_1/Sprite_1");
    if (background == nullptr) {
        return;
    }
    for (engine::Node* entry : background->getChildren()) {
        if (engine::Node* mark = findIn(entry, "/Image_2")) {
            mark->setVisible(true);
        }
    }
}

void SignLayer::updateCellStatus()
{
    // The reference may be empty, as no cell is selected until the wheel has been built.
    engine::TableViewCell* cell = _selectCell.get();
    if (cell == nullptr || _model == nullptr || _signBtn == nullptr) {
        return;
    }
    // Touches the selected cell only if it is today's and the model already says signed, so an
    // event that leaves today unsigned changes nothing.
    if (dayOfCell(*cell) == _model->getSignedIndex() && _model->isSigned()) {
        _signBtn->setVisible(false);
        setCellGoodsRecive(*cell);
    }
}
