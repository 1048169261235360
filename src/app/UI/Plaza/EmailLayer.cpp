/*
 * Shows the mailbox as a list of titles and the body of the selected mail. The constructor builds
 * both areas and asks the proxy for the mails; later events redraw from the model, so nothing here
 * waits for an answer. The list and the body share _curSelectIndex, which counts from the first
 * mail, while the table counts its rows from the bottom, so the two are converted into each other.
 * _bPlay holds the stage of the entry animation and decides on which frame a redrawn row stands.
 * Events are heard between onEnter() and onExit().
 */
#include "app/UI/Plaza/EmailLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/EmailMgr.h"
#include "app/PlazaManager/EmailModel.h"
#include "app/PlazaManager/EmailProxy.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <algorithm>

KIND_DEFINE_NODE(EmailLayer, "Layer", IScript, IPop)

namespace {

constexpr const char* kItemName = "tag_item";
constexpr const char* kEnterKey = "EmailLayer.enter";
constexpr double kEnterStagger = 0.05;

// The result is never null: a layout that fails to load is logged and replaced by a bare node, so
// callers can attach it unchecked and their lookups in it find nothing.
std::unique_ptr<engine::Node> loadLayout(const char* file)
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(file);
    if (layout == nullptr) {
        engine::logError("EmailLayer: the layout %s cannot be loaded", file);
        layout = engine::Node::create();
    }
    return layout;
}

engine::Node* findIn(engine::Node* root, std::string_view path)
{
    return root != nullptr ? UIUTIL::find(engine::NodeRef<engine::Node>(root), path) : nullptr;
}

// A child of a scroll view's content by name.
template <typename T> T* contentOf(engine::ScrollView* view, std::string_view name)
{
    // A child of another type gives null, just like a missing one.
    return view != nullptr ? dynamic_cast<T*>(view->getInnerContainer()->getChildByName(name)) : nullptr;
}

// The row's timeline, run on its item node when the row was made.
engine::Timeline* timelineOf(engine::Node& item)
{
    // Null when the row's timeline could not be loaded; drawRow() then leaves out the animation
    // part.
    return dynamic_cast<engine::Timeline*>(item.getActionByTag(EmailLayer::kRowTimelineTag));
}

} // namespace

EmailLayer::EmailLayer(PlazaUiContext context, const EventValue&)
    : engine::Node("EmailLayer"), _context(std::move(context))
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    // Comes before the list and the body are set up, because find() searches under this node.
    _layout = addChild(loadLayout(DEFINE::res::sutdio::email_layer));
    // Without a mail unit the model and the proxy stay null and the screen opens empty; the
    // methods that use them check for that.
    EmailMgr* mail = _context.plaza != nullptr ? _context.plaza->getEmailMgr() : nullptr;
    _nextProxy = mail != nullptr ? mail->getProxy() : nullptr;
    _model = mail != nullptr ? mail->getModel() : nullptr;
    if (mail == nullptr) {
        engine::logError("EmailLayer: there is no mail unit");
    }

    initTilteList();
    initContent();
    if (_nextProxy != nullptr) {
        _nextProxy->getEmailView();
    }
    // playEnterAnimation() acts only in this stage, so the animation can start once per screen.
    _bPlay = kMade;
    _closeBT = find<engine::Widget>("/bg/close");
    UIUTIL::addTouchEvent(
        _closeBT, [this](engine::Widget*, const EventValue&) { onClose(); }, {}, true, true);
    _curSelectIndex = 0;
}

EmailLayer::~EmailLayer() { unregisterEvents(); }

engine::Node* EmailLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void EmailLayer::onEnter()
{
    engine::Node::onEnter();
    registerEvents();
}

void EmailLayer::onExit()
{
    unregisterEvents();
    engine::Node::onExit();
}

void EmailLayer::setMyGlobalZOrder(int z)
{
    // Kept because rows and reward cells made later need the same order.
    _globalZ = static_cast<float>(z);
    UIUTIL::setGlobalZOrder(this, _globalZ);
}

void EmailLayer::registerEvents()
{
    // Keeps a second onEnter() from registering the handlers twice.
    if (_listening || _context.events == nullptr) {
        return;
    }
    _listening = true;
    EventMgr& events = *_context.events;
    events.registerEventByID(
        MyEvent::HALL_EMAIL_EVENT::BEGIN_ENTER, [this](const EventTarget&, const EventArgs&) { playEnterAnimation(); },
        this);
    events.registerEventByID(
        MyEvent::HALL_EMAIL_EVENT::UPDATE_CONTENT_DATA,
        [this](const EventTarget&, const EventArgs&) { updateContent(); }, this);
    events.registerEventByID(
        MyEvent::HALL_EMAIL_EVENT::UPDATE_TAG_DATA,
        [this](const EventTarget&, const EventArgs& args) {
            // True means a new list has come and the first mail is to be selected. A missing
            // argument counts as false, which keeps the selection and the scroll position.
            updateTitleList(args.size() > 0 ? args.opt<bool>(0).value_or(false) : false);
        },
        this);
}

void EmailLayer::unregisterEvents()
{
    if (!_listening || _context.events == nullptr) {
        return;
    }
    _listening = false;
    // Must name the same events as registerEvents(), or a handler holding this stays behind.
    for (std::string_view id : {MyEvent::HALL_EMAIL_EVENT::BEGIN_ENTER, MyEvent::HALL_EMAIL_EVENT::UPDATE_CONTENT_DATA,
                                MyEvent::HALL_EMAIL_EVENT::UPDATE_TAG_DATA}) {
        _context.events->unregisterEventByID(id, this);
    }
}

void EmailLayer::onClose()
{
    if (_context.audio != nullptr) {
        _context.audio->playBtSound();
    }
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        // Kept last, since popping the screen may destroy it.
        pop->popCustomPop(this);
    }
}

// Without a list the count is 0, so the table asks for no rows.
long EmailLayer::rowCount() const
{
    EmailTitles* titles = _model != nullptr ? _model->getEmailList() : nullptr;
    // A list answer that counts more mails than it carries shows the mails it carries.
    return titles != nullptr ? static_cast<long>(titles->getRowCount()) : 0;
}

// With 5 mails, row 4 is position 0 and row 0 is position 4.
int EmailLayer::positionOf(const engine::TableViewCell& row) const
{
    // The view stacks row 0 at the bottom; the first mail stands at the top.
    return static_cast<int>(rowCount() - 1 - row.getIdx());
}

// The reverse of positionOf(): with 5 mails, position 0 asks for row 4. The result is null when
// there is no table.
engine::TableViewCell* EmailLayer::rowAt(int position) const
{
    engine::TableView* table = _tagListView.get();
    return table != nullptr ? table->cellAtIndex(rowCount() - 1 - position) : nullptr;
}

engine::Node* EmailLayer::itemOf(const engine::TableViewCell& row) { return row.getChildByName(kItemName); }

void EmailLayer::initTilteList()
{
    engine::Node* placeholder = find("/ListView_1");
    if (placeholder == nullptr || placeholder->getParent() == nullptr) {
        engine::logError("EmailLayer: the layout has no /ListView_1");
        return;
    }
    engine::Node* parent = placeholder->getParent();
    // The size, the position and the parent are read before the placeholder is removed, because
    // removal may destroy it. The table then takes its place.
    const engine::Size size = placeholder->getContentSize();
    const engine::Vec2 at = placeholder->getPosition();
    placeholder->removeFromParent();
    {
        // One row is loaded just to be measured and is dropped at the end of the block. A
        // background 92 high gives rows of 100, which leaves a gap of 8. If the background is not
        // found, the preset row size stays.
        std::unique_ptr<engine::Node> row = loadLayout(DEFINE::res::sutdio::email_tag_item);
        if (engine::Node* read = findIn(row.get(), "/row/ReadBG")) {
            _rowWidth = read->getContentSize().width;
            _rowHeight = read->getContentSize().height + 8.0F;
        }
    }
    auto table = engine::TableView::create(size);
    table->setPosition(at);
    table->setCellSizeHandler([this](engine::TableView&, long) { return engine::Size{_rowWidth, _rowHeight}; });
    table->setNumberOfCellsHandler([this](engine::TableView&) { return rowCount(); });
    table->setCellAtIndexHandler([this](engine::TableView& view, long index) { return tableCellAtIndex(view, index); });
    table->setCellTouchedHandler([this](engine::TableView&, engine::TableViewCell& row) {
        // The selection changes first, because the redraw after it reads _curSelectIndex to place
        // the highlight.
        selectEmail(positionOf(row));
        updateTitleList(false);
    });
    _tagListView = parent->addChild(std::move(table));
}

void EmailLayer::initContent()
{
    _contentNode = find("/content");
    _smallContent = find("/content/small");
    _bigContent = find("/content/big");
    _titleNode = find("/content/title");
    // Logged but not fatal: the code that uses these nodes checks each for null, so an incomplete
    // layout still opens with the parts it has.
    if (_contentNode == nullptr || _smallContent == nullptr || _bigContent == nullptr || _titleNode == nullptr) {
        engine::logError("EmailLayer: the layout's body area is incomplete");
    }
    UIUTIL::addTouchEvent(
        find<engine::Widget>("/content/small/bt"), [this](engine::Widget*, const EventValue&) { onClaim(); }, {}, true);
    resetContent();
}

// A cell taken from the table's pool keeps its item and timeline from an earlier mail, so the
// layout is loaded for new cells only, and drawRow() has to set whatever depends on the mail.
engine::TableViewCell* EmailLayer::tableCellAtIndex(engine::TableView& table, long index)
{
    engine::TableViewCell* cell = table.dequeueCell();
    engine::Node* item = nullptr;
    if (cell == nullptr) {
        cell = table.newCell();
        std::unique_ptr<engine::Node> layout = loadLayout(DEFINE::res::sutdio::email_tag_item);
        layout->setName(kItemName);
        item = cell->addChild(std::move(layout));
        if (std::unique_ptr<engine::Timeline> timeline =
                engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::email_tag_item)) {
            // timelineOf() finds the timeline again by this tag.
            timeline->setTag(EmailLayer::kRowTimelineTag);
            item->runAction(std::move(timeline));
        }
    } else {
        item = itemOf(*cell);
    }
    // The same conversion as positionOf(), done from the index because a new cell has not been
    // placed yet.
    const int position = static_cast<int>(rowCount() - 1 - index);
    engine::logTagged("cell", "idx is %d", position);
    if (item != nullptr) {
        drawRow(*item, position);
    }
    // Applied to reused cells too, so they follow the screen's current order.
    UIUTIL::setGlobalZOrder(cell, _globalZ);
    return cell;
}

void EmailLayer::drawRow(engine::Node& item, int position)
{
    EmailTitles* titles = _model != nullptr ? _model->getEmailList() : nullptr;
    const EmailTitles::Title* record = nullptr;
    // A position outside the list leaves the record null; the row is then drawn with empty texts
    // and counts as not unread.
    if (titles != nullptr && titles->getViewList() && position >= 0 &&
        static_cast<std::size_t>(position) < titles->getViewList()->size()) {
        record = &(*titles->getViewList())[static_cast<std::size_t>(position)];
    }
    // One of the three backgrounds shows at a time: selected goes before unread, and unread before
    // read. A selected mail that is still new therefore shows the selected background.
    const bool selected = position == _curSelectIndex;
    const bool unread = record != nullptr && EmailTitles::getViewListDataState(*record) == EMAILSTATE::EMAILSTATE_NEW;
    if (engine::Node* bg = findIn(&item, "/row/selectBG")) {
        bg->setVisible(selected);
    }
    if (engine::Node* bg = findIn(&item, "/row/unReadBG")) {
        bg->setVisible(!selected && unread);
    }
    if (engine::Node* bg = findIn(&item, "/row/ReadBG")) {
        bg->setVisible(!selected && !unread);
    }
    if (auto* title = dynamic_cast<engine::Text*>(findIn(&item, "/row/title"))) {
        title->setString(record != nullptr ? EmailTitles::getViewListDataTitle(*record) : "");
    }
    if (auto* date = dynamic_cast<engine::Text*>(findIn(&item, "/row/date"))) {
        date->setString(record != nullptr ? EmailTitles::getViewListDataSendTime(*record) : "");
    }

    // A reused item may still have a start pending from its earlier position; left in place, it
    // would play on the wrong mail.
    item.unschedule(kEnterKey);
    engine::Timeline* timeline = timelineOf(item);
    if (timeline == nullptr) {
        return;
    }
    switch (_bPlay) {
    case kMade:
    case kEntering:
        // The row waits on frame 0 for its turn: position 0 starts at 0 s, position 3 at 0.15 s.
        // Positions from kStaggeredRows on get no start of their own.
        timeline->gotoFrameAndPause(0);
        if (position >= 0 && position < kStaggeredRows) {
            item.scheduleOnce([timeline](double) { timeline->play("enter", false); }, kEnterStagger * position,
                              kEnterKey);
        }
        break;
    case kEntered: timeline->gotoFrameAndPause(kEnteredFrame); break;
    // Used while updateTitleList() redraws for a changed selection, so rows do not play their
    // entry again.
    case kReselected: timeline->gotoFrameAndPause(kReselectedFrame); break;
    default: break;
    }
}

void EmailLayer::selectEmail(int index)
{
    // Clears the old body first, so it does not stand under the new selection while the new one is
    // being fetched.
    waitUpdateContent();
    _curSelectIndex = index;
    EmailTitles* titles = _model != nullptr ? _model->getEmailList() : nullptr;
    // With no mails the whole body area is hidden. The index is already stored by then.
    if (titles == nullptr || !titles->getViewList() || titles->getViewList()->empty()) {
        hideContent();
        return;
    }
    showContent();
    const std::int64_t id = selectedMailId();
    // An id of 0 can mean no mail or a record that carries 0, so the range check tells them apart:
    // with 3 mails, index 3 returns here.
    if (id == 0 && (index < 0 || static_cast<std::size_t>(index) >= titles->getViewList()->size())) {
        return;
    }
    // A body the model does not hold yet is requested and drawn later by the UPDATE_CONTENT_DATA
    // handler. One it already holds is drawn at once without a request.
    if (_model->getEmailContentByID(id) == nullptr) {
        if (_nextProxy != nullptr) {
            _nextProxy->getEmailDetailByID(id);
        }
        return;
    }
    updateContent();
}

// Returns 0 when nothing valid is selected, and onClaim() sends nothing for 0.
std::int64_t EmailLayer::selectedMailId() const
{
    EmailTitles* titles = _model != nullptr ? _model->getEmailList() : nullptr;
    if (titles == nullptr || !titles->getViewList() || _curSelectIndex < 0 ||
        static_cast<std::size_t>(_curSelectIndex) >= titles->getViewList()->size()) {
        return 0;
    }
    return EmailTitles::getViewListDataID((*titles->getViewList())[static_cast<std::size_t>(_curSelectIndex)]);
}

void EmailLayer::hideContent()
{
    if (_contentNode != nullptr) {
        _contentNode->setVisible(false);
    }
}

void EmailLayer::showContent()
{
    if (_contentNode != nullptr) {
        _contentNode->setVisible(true);
    }
}

void EmailLayer::waitUpdateContent() { resetContent(); }

// Brings the body area back to blank before a redraw. The reward cells have to go too, since
// updateContent() adds new ones and would otherwise pile them up. The visibility of the area
// itself is left to showContent() and hideContent().
void EmailLayer::resetContent()
{
    if (_smallContent != nullptr) {
        _smallContent->setVisible(false);
    }
    if (_bigContent != nullptr) {
        _bigContent->setVisible(false);
    }
    if (auto* title = dynamic_cast<engine::Text*>(_titleNode)) {
        title->setString("");
    }
    if (engine::Node* cells = find("/content/small/rewardNode")) {
        cells->removeAllChildren();
    }
}

// The box is a path prefix: "/content/big" leads to the scroll view "/content/big/view" and the
// label "text" in its content. If either is missing, nothing is changed.
void EmailLayer::layoutText(std::string_view box, const std::string& text)
{
    auto* view = find<engine::ScrollView>(std::string(box) + "/view");
    auto* label = contentOf<engine::Text>(view, "text");
    if (label == nullptr) {
        return;
    }
    // The label keeps its width and grows to its lines; the scroll content follows it.
    const float width = label->getContentSize().width;
    // The width is read before this line, because a new string may change the label's size.
    label->setString(text);
    label->setTextAreaSize({width, 0.0F});
    view->setInnerContainerSize(label->getContentSize());
    label->setAnchorPoint({0.0F, 1.0F});
    // The height is read back from the view and not from the label, so a short text still starts
    // at the top if the content area stays taller than the text.
    label->setPosition({0.0F, view->getInnerContainerSize().height});
}

// Draws whichever mail is selected now, not the one an answer was for, so a late answer cannot put
// another mail's body under the current selection.
void EmailLayer::updateContent()
{
    resetContent();
    EmailTitles* titles = _model != nullptr ? _model->getEmailList() : nullptr;
    if (titles == nullptr || !titles->getViewList() || _curSelectIndex < 0 ||
        static_cast<std::size_t>(_curSelectIndex) >= titles->getViewList()->size()) {
        return;
    }
    const EmailTitles::Title& record = (*titles->getViewList())[static_cast<std::size_t>(_curSelectIndex)];
    const EmailDetail* body = _model->getEmailContentByID(EmailTitles::getViewListDataID(record));
    // The body has not come yet; the area stays blank until the next update.
    if (body == nullptr) {
        return;
    }
    if (auto* title = dynamic_cast<engine::Text*>(_titleNode)) {
        title->setString(body->getTitle().value_or(""));
    }
    const std::string text = body->getStrContent().value_or("");
    // This state puts the mask over the rewards and hides the claim button.
    const bool claimed = body->getState() == EMAILSTATE::EMAILSTATE_CLOSE;
    // Value 1 uses the small text box with a reward row, and 0 the big box with text alone. For
    // other values just the title shows, because resetContent() has hidden both boxes.
    switch (EmailTitles::getViewListDataAttachment(record)) {
    case 1: {
        if (_smallContent != nullptr) {
            _smallContent->setVisible(true);
        }
        layoutText("/content/small", text);
        engine::Node* row = find("/content/small/rewardNode");
        if (row == nullptr) {
            break;
        }
        // The cells are collected first, because centring the row needs their final number.
        std::vector<std::unique_ptr<engine::Node>> cells;
        auto makeCell = [&](const std::string& picture, const std::string& count) {
            std::unique_ptr<engine::Node> cell = loadLayout(DEFINE::res::sutdio::email_good_item);
            // With an empty picture name the cell keeps the image from its layout.
            if (auto* img = dynamic_cast<engine::ImageView*>(findIn(cell.get(), "/img"));
                img != nullptr && !picture.empty()) {
                img->loadTexture(picture);
            }
            if (auto* num = dynamic_cast<engine::Text*>(findIn(cell.get(), "/numText"))) {
                num->setString(count);
            }
            if (engine::Node* mask = findIn(cell.get(), "/mask")) {
                mask->setVisible(claimed);
            }
            cells.push_back(std::move(cell));
        };
        // Gold comes before the goods, and 250 of it reads "x250". No cell is made for zero.
        if (body->getGoldNum() > 0) {
            // The gold cell tells its amount like the goods cells.
            makeCell(ResMgr::getGoldRes(), "x" + std::to_string(body->getGoldNum()));
        }
        for (const EmailDetail::Goods& goods : body->getGoodsList()) {
            // The id and the count are read as whole numbers and may each fail. Without a usable
            // id or icon the goods are logged and still get a cell; without a usable count the raw
            // value is shown after the "x".
            const std::optional<std::int64_t> id = PlazaRecord::wholeOf(EmailDetail::getGoodID(goods));
            const std::optional<std::int64_t> num = PlazaRecord::wholeOf(EmailDetail::getGoodNum(goods));
            std::optional<std::string> picture;
            if (id && _context.config != nullptr) {
                picture = ResMgr::getLocalRes(*_context.config, ResType::ITEM_ICON, *id);
            }
            if (!picture) {
                engine::logError("EmailLayer:updateContent the goods %s of mail %lld has no icon",
                                 EmailDetail::getGoodID(goods).dump().c_str(), static_cast<long long>(body->getID()));
            }
            makeCell(picture.value_or(""), "x" + (num ? std::to_string(*num) : EmailDetail::getGoodNum(goods).dump()));
        }
        const float n = static_cast<float>(cells.size());
        float j = 1.0F;
        for (std::unique_ptr<engine::Node>& cell : cells) {
            // Centres the row on the reward node, with j counting from 1. Three cells stand at
            // minus one spacing, 0 and plus one spacing; two stand half a spacing to either side;
            // a single one stands at 0.
            cell->setPosition({-kCellSpacing / 2 * (n - 1) + kCellSpacing * (j - 1), 0.0F});
            UIUTIL::setGlobalZOrder(row->addChild(std::move(cell)), _globalZ);
            j += 1.0F;
        }
        if (engine::Node* claim = find("/content/small/bt")) {
            // Set in both directions, because a claimed mail shown earlier may have left the
            // button hidden.
            claim->setVisible(!claimed);
        }
        break;
    }
    case 0:
        if (_bigContent != nullptr) {
            _bigContent->setVisible(true);
        }
        layoutText("/content/big", text);
        break;
    default: break;
    }
}

// Only sends the request; the mask and the button change when a later event redraws the body.
void EmailLayer::onClaim()
{
    const std::int64_t id = selectedMailId();
    if (_nextProxy != nullptr && id != 0) {
        _nextProxy->getEmailRewardByID(id);
    }
}

void EmailLayer::updateTitleList(bool fromList)
{
    engine::TableView* table = _tagListView.get();
    if (fromList) {
        // Selects before the reload, because the rows read _curSelectIndex as they are drawn.
        selectEmail(0);
        if (table != nullptr) {
            table->reloadData();
            // The first mail at the top of the list.
            table->setContentOffset(table->minContainerOffset());
        }
        return;
    }
    // The stage is swapped for the length of the reload and then put back, so rows drawn now stand
    // on the reselected frame while an entry animation still running keeps its own stage.
    const int kept = _bPlay;
    _bPlay = kReselected;
    if (table != nullptr) {
        // Taken before the reload and restored after it, so the list does not jump when a mail is
        // tapped.
        const engine::Vec2 offset = table->getContentOffset();
        table->reloadData();
        table->setContentOffset(offset);
    }
    _bPlay = kept;
}

void EmailLayer::playEnterAnimation()
{
    // A repeated BEGIN_ENTER finds a later stage and is ignored.
    if (_bPlay != kMade) {
        return;
    }
    _bPlay = kEntering;
    std::unique_ptr<engine::Timeline> loaded = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::email_layer);
    // Without a timeline there is no last frame to report the end, so the stage moves straight to
    // entered.
    if (loaded == nullptr) {
        _bPlay = kEntered;
        return;
    }
    auto* timeline = static_cast<engine::Timeline*>(_layout->runAction(std::move(loaded)));
    // Set before play(), so the end is not missed. From then on, rows that are scrolled in stand
    // on the entered frame and no longer wait for a staggered start.
    timeline->setLastFrameCallFunc([this] { _bPlay = kEntered; });
    timeline->play("enter", false);
}
