/*
 * Builds the shop screen from its layout files and keeps it in step with the mall model. The
 * constructor swaps two placeholder nodes for table views whose handlers read the model and the
 * selected tab whenever the tables reload, so a change shows only after a reload. Cells are
 * reused; a map keyed by cell address keeps each cell's layout, timeline and current offer id,
 * which buy buttons and late picture downloads look up when they fire. The play state is set
 * around each reload to decide whether rows animate in or stand finished. Account updates are
 * listened to from construction, guide questions only while the screen is in the scene.
 */
#include "app/UI/Plaza/ShopLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/MallMgr.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/BasicActions.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <array>

KIND_DEFINE_NODE(ShopLayer, "Layer", IScript, IPop)

namespace {

// The index is the offer's quality: 0 is blueNode, 1 purpleNode, 2 yellowNode. The order must
// match the model's quality values, and the array size is also the upper bound checked in
// fillOffer.
constexpr std::array<const char*, 3> kFrames = {"blueNode", "purpleNode", "yellowNode"};
// The alternative price elements inside a buy button. fillOffer hides the whole set before showing
// one, so an element missing here could stay visible on a reused cell.
constexpr std::array<const char*, 5> kPriceNodes = {"priceNode", "diamondNode", "keyNode", "videoNode", "exchangeNode"};
// Added to the row height in the vertical tab list and to the cell width in the horizontal offer
// list.
constexpr float kRowGap = 8.0F;
// Longest side a goods picture may have on a cell; larger ones are scaled down to it, smaller ones
// keep their size.
constexpr float kIconSide = 150.0F;

engine::Node* findIn(engine::Node* root, std::string_view path) { return UIUTIL::find(engine::NodeRef<engine::Node>(root), path); }

template <typename T>
T* findIn(engine::Node* root, std::string_view path)
{
    // A node of another type gives null, just like a missing one, so callers need a single check.
    return dynamic_cast<T*>(findIn(root, path));
}

void setText(engine::Node* root, std::string_view path, const std::string& text)
{
    if (auto* label = findIn<engine::Text>(root, path)) {
        label->setString(text);
    }
}

void setShown(engine::Node* root, std::string_view path, bool shown)
{
    if (engine::Node* node = findIn(root, path)) {
        node->setVisible(shown);
    }
}

// A value that is absent is shown as 0.
std::string number(const std::optional<std::int64_t>& value) { return std::to_string(value.value_or(0)); }

// A downloaded picture lies outside the resource folders: it is read from its full path.
const engine::Texture* downloadedTexture(const std::string& file)
{
    // The counter gives every load its own texture name, so loading the same file twice yields two
    // names and the lookup at the end finds the texture added by this very call.
    static unsigned loads = 0;
    const std::string name = "shop:" + file + "#" + std::to_string(++loads);
    engine::ResourceProvider& provider = engine::ResourceProvider::instance();
    std::string error;
    std::optional<engine::Image> image = provider.media().loadPicture(file, error);
    std::unique_ptr<engine::Texture> texture = image ? engine::Texture::fromImage(std::move(*image), name) : nullptr;
    if (!texture) {
        engine::logError("ShopLayer: the goods picture %s cannot be read", file.c_str());
        return nullptr;
    }
    // Ownership passes to the provider here, so the pointer handed back is borrowed from it and
    // must not be deleted by the caller.
    provider.addTexture(name, std::move(texture));
    return provider.texture(name);
}

} // namespace

ShopLayer::ShopLayer(PlazaUiContext context, const EventValue& /*data*/)
    : engine::Node("ShopLayer"), _context(std::move(context))
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::shop_layer);
    if (layout == nullptr) {
        engine::logError("ShopLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::shop_layer);
        // An empty node stands in for the missing layout so that the steps below still have a root
        // to attach to and search in.
        layout = engine::Node::create();
    }
    layout->setContentSize(screen);
    engine::Node* root = addChild(std::move(layout));
    // Must be set before the first find(), which searches from _layout; the list builders and the
    // corner groups below depend on it.
    _layout = root;
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::shop_layer)) {
        // The root takes ownership of the running timeline; _timeline only borrows it.
        _timeline = static_cast<engine::Timeline*>(root->runAction(std::move(timeline)));
    }
    if (MallMgr* mall = _context.plaza != nullptr ? _context.plaza->getMallMgr() : nullptr) {
        _model = mall->getModel();
        _proxy = mall->getProxy();
    }

    buildTagList();
    buildContentList();

    // The corner groups stick to the corners of the visible screen, whatever its shape.
    const engine::Vec2 centre{screen.width / 2, screen.height / 2};
    // Offsets are measured from the screen centre. On a 1280 x 720 screen the centre is (640,
    // 360), so /leftTop with offset (-640, 360) lands at (0, 720) and /rightDownNode with (640,
    // -360) at (1280, 0).
    const std::array<std::pair<const char*, engine::Vec2>, 4> corners = {{
        {"/leftTop", {-screen.width / 2, screen.height / 2}},
        {"/rightTop", {screen.width / 2, screen.height / 2}},
        {"/rightDownNode", {screen.width / 2, -screen.height / 2}},
        {"/leftDownNode", {-screen.width / 2, -screen.height / 2}},
    }};
    for (const auto& [path, offset] : corners) {
        if (engine::Node* group = find(path)) {
            group->setPosition(centre + offset);
        }
    }

    _closeBT = find("/leftTop/closeBT");
    UIUTIL::addTouchEvent(find<engine::Widget>("/leftTop/closeBT"), [this](engine::Widget*, const EventValue&) { onClose(); });
    _diamondTxt = find<engine::Text>("/rightTop/diamondBG/txt");
    _coinTxt = find<engine::Text>("/rightTop/coinBG/txt");
    _exchangePaper = find<engine::Text>("/rightTop/exchangeBG/txt");

    // These come last: updatePrivetInfo writes to the labels found above, and beginPlayAnimation
    // reloads the tables built above.
    listenRoleInfo(true);
    updatePrivetInfo();
    beginPlayAnimation();
}

// The registered handlers capture this, so both must be gone before the object is. If an earlier
// exit already removed them, the flags turn these calls into no-ops.
ShopLayer::~ShopLayer()
{
    listenRoleInfo(false);
    answerGuide(false);
}

engine::Node* ShopLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

engine::TableView* ShopLayer::getTagList() const { return _tagList.get(); }

engine::TableView* ShopLayer::getContentList() const { return _contentList.get(); }

// ---- the two lists

void ShopLayer::buildTagList()
{
    // This layout is loaded only to measure a row and is dropped at the end of the block. If it
    // cannot be loaded, the row size keeps its default.
    if (std::unique_ptr<engine::Node> sample = engine::LayoutLoader::load(DEFINE::res::sutdio::shop_tagItem_layer)) {
        if (engine::Node* selected = findIn(sample.get(), "/item/selected")) {
            _tagRowSize = engine::Size{selected->getContentSize().width, selected->getContentSize().height + kRowGap};
        }
    }
    engine::Node* holder = find("/leftDownNode/tagList");
    if (holder == nullptr || holder->getParent() == nullptr) {
        engine::logError("ShopLayer: the layout has no tab list");
        return;
    }
    auto table = engine::TableView::create(holder->getContentSize());
    table->setPosition(holder->getPosition());
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    // Asked again on each reload. Without a model the list is simply empty.
    table->setNumberOfCellsHandler([this](engine::TableView&) {
        return _model != nullptr ? static_cast<long>(_model->getTagList().size()) : 0L;
    });
    table->setCellSizeHandler([this](engine::TableView&, long) { return _tagRowSize; });
    table->setCellAtIndexHandler([this](engine::TableView& t, long index) { return tagCell(t, index); });
    table->setCellTouchedHandler([this](engine::TableView&, engine::TableViewCell& cell) {
        const int index = static_cast<int>(cell.getIdx());
        // Touching the tab that is already open does nothing, so its offers do not replay their
        // entry.
        if (index == _selectTagIndex) {
            return;
        }
        // The index has to change first, because both reloads read it: the tabs for their
        // highlight, the offers for their contents.
        selectTagItem(index);
        updateTagList();
        updateContentList();
    });
    // Parent and draw order are read before the holder is removed, since it may not outlive its
    // removal. The table then takes over its place, order and name.
    engine::Node* parent = holder->getParent();
    const int z = holder->getLocalZOrder();
    holder->removeFromParent();
    _tagList = parent->addChild(std::move(table), z, std::string("tagList"));
}

void ShopLayer::buildContentList()
{
    if (std::unique_ptr<engine::Node> sample = engine::LayoutLoader::load(DEFINE::res::sutdio::shop_goodItem_layer)) {
        // The purple frame's background sets the cell size for offers of all three qualities. The
        // gap goes on the width because this list runs sideways.
        if (engine::Node* bg = findIn(sample.get(), "/purpleNode/bg")) {
            _goodCellSize = engine::Size{bg->getContentSize().width + kRowGap, bg->getContentSize().height};
        }
    }
    engine::Node* holder = find("/rightDownNode/contentList");
    if (holder == nullptr || holder->getParent() == nullptr) {
        engine::logError("ShopLayer: the layout has no offer list");
        return;
    }
    auto table = engine::TableView::create(holder->getContentSize());
    table->setPosition(holder->getPosition());
    table->setDirection(engine::TableView::Direction::Horizontal);
    table->setNumberOfCellsHandler([this](engine::TableView&) {
        const std::vector<std::int64_t>* offers = selectedOffers();
        return offers != nullptr ? static_cast<long>(offers->size()) : 0L;
    });
    table->setCellSizeHandler([this](engine::TableView&, long) { return _goodCellSize; });
    table->setCellAtIndexHandler([this](engine::TableView& t, long index) { return goodCell(t, index); });
    engine::Node* parent = holder->getParent();
    const int z = holder->getLocalZOrder();
    holder->removeFromParent();
    _contentList = parent->addChild(std::move(table), z, std::string("contentList"));
}

const std::vector<std::int64_t>* ShopLayer::selectedOffers() const
{
    // Null means there is nothing to list: no model, no tabs, or an index outside the tabs.
    // selectTagItem stores any index unchecked, so the range is tested here and callers must
    // accept null.
    if (_model == nullptr || _model->getTagList().empty()) {
        return nullptr;
    }
    const auto& tags = _model->getTagList();
    if (_selectTagIndex < 0 || static_cast<std::size_t>(_selectTagIndex) >= tags.size()) {
        return nullptr;
    }
    return _model->getGoodsIDListByTagID(tags[static_cast<std::size_t>(_selectTagIndex)]->getID());
}

ShopLayer::Row& ShopLayer::rowOf(engine::TableView& table, engine::TableViewCell& cell, const char* layoutFile, bool offer)
{
    // A new cell gets an empty entry here; a reused one finds its layout in place and returns at
    // once, which keeps the buttons from being wired twice. Adding entries to a std::map does not
    // move existing ones, so references to other rows stay valid.
    Row& row = _rows[&cell];
    if (row.layout.get() != nullptr) {
        return row;
    }
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(layoutFile);
    if (layout == nullptr) {
        layout = engine::Node::create();
    }
    engine::Node* node = cell.addChild(std::move(layout), 0, std::string("layout"));
    row.layout = node;
    // A row made after the pop-up manager gave the shop its draw order (another tab, a scroll)
    // draws at that order too, not under the shop's own backdrop.
    UIUTIL::setGlobalZOrder(node, getGlobalZOrder());
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(layoutFile)) {
        row.timeline = static_cast<engine::Timeline*>(node->runAction(std::move(timeline)));
    }
    if (offer) {
        // The buttons live as long as the cell; they buy whatever offer it shows then.
        const engine::TableViewCell* key = &cell;
        // The buttons of all three frames are wired up front, because a reused cell may later show
        // an offer of another quality. The id is looked up at the moment of the press; -1 means
        // the cell shows no offer, and the press is ignored.
        for (const char* frame : kFrames) {
            UIUTIL::addTouchEvent(findIn<engine::Widget>(node, std::string("/") + frame + "/buyBT"),
                                  [this, key](engine::Widget*, const EventValue&) {
                                      const auto found = _rows.find(key);
                                      if (found != _rows.end() && found->second.rid >= 0) {
                                          onBuy(found->second.rid);
                                      }
                                  });
        }
    }
    (void)table;
    return row;
}

void ShopLayer::drawRow(engine::TableViewCell& cell, Row& row, long index)
{
    // A reused cell may still have a delayed entry pending from the row it showed before; left
    // running, it would restart the animation on the new contents.
    cell.stopAllActions();
    if (row.timeline == nullptr) {
        return;
    }
    // Only the kRowsEnter state animates. In the other two states, such as when a row scrolls into
    // view later, the row jumps straight to its final frame.
    if (_bPlay != kRowsEnter) {
        row.timeline->gotoFrameAndPause(kRowEndFrame);
        return;
    }
    row.timeline->gotoFrameAndPause(0);
    if (index >= kEnteringRows) {
        return;
    }
    engine::Timeline* timeline = row.timeline;
    auto play = [timeline] { timeline->play("enter", false); };
    if (index == 0) {
        play();
    } else {
        // The entries are staggered by index: row 0 starts at once, row 1 after 0.05 s, row 3
        // after 0.15 s, and row 7, the last to be animated, after 0.35 s.
        cell.runAction(engine::Sequence::create(engine::DelayTime::create(kRowDelay * static_cast<double>(index)),
                                                engine::CallFunc::create(play)));
    }
}

// Supplies the cell for one tab. A cell taken from the reuse queue still shows its former tab, so
// the name, the highlight and the animation state are all set again.
engine::TableViewCell* ShopLayer::tagCell(engine::TableView& table, long index)
{
    engine::TableViewCell* cell = table.dequeueCell();
    if (cell == nullptr) {
        cell = table.newCell();
    }
    Row& row = rowOf(table, *cell, DEFINE::res::sutdio::shop_tagItem_layer, false);
    engine::logTagged("cell", "idx is %ld", index);
    engine::Node* layout = row.layout.get();
    if (_model != nullptr && static_cast<std::size_t>(index) < _model->getTagList().size()) {
        const std::string name = _model->getTagList()[static_cast<std::size_t>(index)]->getName().value_or("");
        // Both versions of the tab carry the name, as the highlight below only switches which of
        // them is visible.
        setText(layout, "/item/normal/txt", name);
        setText(layout, "/item/selected/txt", name);
    }
    const bool selected = index == _selectTagIndex;
    setShown(layout, "/item/selected", selected);
    setShown(layout, "/item/normal", !selected);
    drawRow(*cell, row, index);
    return cell;
}

engine::TableViewCell* ShopLayer::goodCell(engine::TableView& table, long index)
{
    engine::TableViewCell* cell = table.dequeueCell();
    if (cell == nullptr) {
        cell = table.newCell();
    }
    Row& row = rowOf(table, *cell, DEFINE::res::sutdio::shop_goodItem_layer, true);
    // Cleared before the lookup so that a reused cell never keeps its former offer: if no offer is
    // found, its button buys nothing and a picture still on its way is dropped.
    row.rid = -1;
    const std::vector<std::int64_t>* offers = selectedOffers();
    std::shared_ptr<GoodItem> good;
    if (offers != nullptr && static_cast<std::size_t>(index) < offers->size() && _model != nullptr) {
        good = _model->getGoodsInfoById((*offers)[static_cast<std::size_t>(index)]);
    }
    engine::Node* layout = row.layout.get();
    if (good != nullptr) {
        // Must be set before fillOffer, which requests the picture; an arriving picture is
        // accepted only if its offer id matches the row's.
        row.rid = good->getRid();
        for (std::size_t q = 0; q < kFrames.size(); ++q) {
            // Shows the one frame whose index equals the quality: quality 1 shows purpleNode and
            // hides the other two. A quality outside 0 to 2 hides them all.
            setShown(layout, std::string("/") + kFrames[q], good->getQuality() == static_cast<std::int64_t>(q));
        }
        fillOffer(row, *good);
    } else {
        for (const char* frame : kFrames) {
            setShown(layout, std::string("/") + frame, false);
        }
    }
    drawRow(*cell, row, index);
    return cell;
}

void ShopLayer::fillOffer(Row& row, const GoodItem& good)
{
    const std::int64_t quality = good.getQuality();
    // Checked before the quality is used as an array index below. The cell then stays without a
    // frame, and the log names the offer.
    if (quality < 0 || quality >= static_cast<std::int64_t>(kFrames.size())) {
        engine::logError("ShopLayer: the offer %lld has quality %lld, which has no frame",
                         static_cast<long long>(good.getRid()), static_cast<long long>(quality));
        return;
    }
    engine::Node* frame = findIn(row.layout.get(), std::string("/") + kFrames[static_cast<std::size_t>(quality)]);
    if (frame == nullptr) {
        return;
    }
    // Optional parts are set to shown or hidden explicitly each time, since the cell may carry the
    // state of its former offer.
    setShown(frame, "/hotSale", good.getLabelFlag() == MALL_FLAG::MALL_FLAG_HOT);
    setShown(frame, "/recommend", good.getLabelFlag() == MALL_FLAG::MALL_FLAG_TOP);
    setText(frame, "/descTxt", good.getDesc().value_or(""));
    setText(frame, "/nameTxt", good.getTitle().value_or(""));
    // A count of 5 reads "x5"; with zero or less the label is hidden.
    const bool counted = good.getBoundCount() > 0;
    setShown(frame, "/numTxt", counted);
    if (counted) {
        setText(frame, "/numTxt", "x" + std::to_string(good.getBoundCount()));
    }

    // Free offers tell how many free takes are left in their period.
    setShown(frame, "/littleDescTxt", false);
    // Limit types 1 to 3 pick the day, week or month wording, shifted by one for the array. Type 2
    // with a limit count of 3 gives "本周剩余免费次数：3". An absent or other limit type leaves the label
    // hidden.
    if (good.getPriceType() == MALL_PRICETYPE::MALL_PRICETYPE_FREEVIDEO) {
        static constexpr std::array<const char*, 3> kPeriods = {"今日剩余免费次数：", "本周剩余免费次数：",
                                                                "本月剩余免费次数："};
        const std::int64_t period = good.getLimitType().value_or(0);
        if (period >= 1 && period <= 3) {
            setText(frame, "/littleDescTxt", kPeriods[static_cast<std::size_t>(period - 1)] + number(good.getLimitCount()));
            setShown(frame, "/littleDescTxt", true);
        }
    }

    // Start with no price element visible, so that the switch only has to show the one that fits.
    for (const char* price : kPriceNodes) {
        setShown(frame, std::string("/buyBT/") + price, false);
    }
    const std::string price = std::to_string(good.getPriveNum());
    switch (good.getPriceType()) {
    case MALL_PRICETYPE::MALL_PRICETYPE_FREEVIDEO:
        setShown(frame, "/buyBT/videoNode", true);
        setText(frame, "/buyBT/videoNode/txt", "获取钥匙");
        break;
    case MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS:
        setShown(frame, "/buyBT/diamondNode", true);
        setText(frame, "/buyBT/diamondNode/txt", "x" + price);
        break;
    case MALL_PRICETYPE::MALL_PRICETYPE_RMB:
        setShown(frame, "/buyBT/priceNode", true);
        setText(frame, "/buyBT/priceNode/txt", price + "元");
        break;
    case MALL_PRICETYPE::MALL_PRICETYPE_EXCHANGE:
        setShown(frame, "/buyBT/exchangeNode", true);
        setText(frame, "/buyBT/exchangeNode/txt", "x" + price);
        break;
    case MALL_PRICETYPE::MALL_PRICETYPE_BOX_KEY: {
        setShown(frame, "/buyBT/keyNode", true);
        const std::optional<std::int64_t> key = good.getPriceID();
        if (!key) {
            engine::logError("pricid is null");
            break;
        }
        if (_context.config != nullptr) {
            if (const std::optional<std::string> icon = ResMgr::getShopKeyIcon(*_context.config, *key)) {
                if (auto* sprite = findIn<engine::Sprite>(frame, "/buyBT/keyNode/key")) {
                    sprite->setTexture(*icon);
                }
            }
        }
        PacketMgr* bag = _context.plaza != nullptr ? _context.plaza->getContainerMgr() : nullptr;
        // Shown as owned/price: with 2 keys in the bag and a price of 5 the button reads "2/5". A
        // missing bag or bag model counts as 0 owned. The number is read when the cell is filled,
        // so it changes only when the cell is drawn again.
        const std::int64_t owned = bag != nullptr && bag->getModel() != nullptr ? bag->getModel()->getGoodsNum(*key) : 0;
        setText(frame, "/buyBT/keyNode/txt", std::to_string(owned) + "/" + price);
        break;
    }
    default: // coins have no price element on the cell
        break;
    }
    showPicture(frame, good);
}

void ShopLayer::showPicture(engine::Node* frame, const GoodItem& good)
{
    auto* icon = findIn<engine::Sprite>(frame, "/icon");
    if (icon == nullptr) {
        return;
    }
    // Hidden until the right picture has been loaded, so that a reused cell does not show its
    // former offer's picture.
    icon->setVisible(false);
    if (_context.res == nullptr) {
        return;
    }
    // The cell may be showing another offer, or be gone, when a download arrives.
    const engine::NodeRef<engine::Sprite> sprite(icon);
    const engine::NodeRef<ShopLayer> self(this);
    const engine::TableViewCell* cell = nullptr;
    // Climbs from the frame to the enclosing table cell, whose address is the key into _rows. The
    // download callback uses this pointer only as a key and never dereferences it.
    for (engine::Node* up = frame; up != nullptr && cell == nullptr; up = up->getParent()) {
        cell = dynamic_cast<const engine::TableViewCell*>(up);
    }
    const std::int64_t rid = good.getRid();
    _context.res->getRemoteRes(good.getPicID(), [sprite, self, cell, rid](const std::string&, const std::string& path,
                                                                          std::int64_t) -> EventValue {
        engine::Sprite* target = sprite.get();
        // The layer is checked before its _rows is touched, because the download may finish after
        // the shop has closed.
        ShopLayer* layer = self.get();
        if (target == nullptr || layer == nullptr) {
            return {};
        }
        const auto row = layer->_rows.find(cell);
        // The sprite can outlive the offer it was requested for: after a scroll or a tab change
        // the row holds another id, and the picture is discarded.
        if (row == layer->_rows.end() || row->second.rid != rid) {
            return {};
        }
        if (const engine::Texture* texture = downloadedTexture(path)) {
            target->setTexture(texture);
            // Measured after the texture is set, as the size should be that of the new picture. At
            // 300 x 200 the scale is 150 / 300 = 0.5, giving 150 x 100; at 100 x 80 it stays 1.
            const engine::Size size = target->getContentSize();
            const float side = std::max(size.width, size.height);
            target->setScale(side > kIconSide ? kIconSide / side : 1.0F);
            target->setVisible(true);
        }
        return {};
    });
}

std::int64_t ShopLayer::getCellOffer(const engine::TableViewCell& cell) const
{
    const auto found = _rows.find(&cell);
    // Returns -1 for an unknown cell and for one without an offer. Tab cells give -1 too, since
    // their rows never receive an id.
    return found != _rows.end() ? found->second.rid : -1;
}

// ---- actions

void ShopLayer::selectTagItem(int index) { _selectTagIndex = index; }

void ShopLayer::updateTagList()
{
    engine::TableView* table = _tagList.get();
    if (table == nullptr) {
        return;
    }
    const int state = _bPlay;
    // For the length of the reload the rows count as entered, so the tabs change their highlight
    // without replaying their entry. The former state is put back afterwards.
    _bPlay = kScreenEntered;
    // The scroll position is saved and restored around the reload so that the list does not jump
    // under the player's finger.
    const engine::Vec2 offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(offset);
    _bPlay = state;
}

void ShopLayer::updateContentList()
{
    // Rows drawn during this reload play their staggered entry. The state moves on right
    // afterwards, so cells that scroll into view later are drawn finished.
    _bPlay = kRowsEnter;
    if (engine::TableView* table = _contentList.get()) {
        table->reloadData();
    }
    _bPlay = kScreenEntering;
}

void ShopLayer::updatePrivetInfo()
{
    PlazaActorMgr* actor = _context.plaza != nullptr ? _context.plaza->getPlazaActorMgr() : nullptr;
    const ActorModel* account = actor != nullptr ? actor->getModel() : nullptr;
    // Without account data the labels keep their present text. When the account is there but a
    // value is absent, that label shows 0.
    if (account == nullptr) {
        return;
    }
    if (engine::Text* text = _diamondTxt.get()) {
        text->setString(number(account->getDiamondNum()));
    }
    if (engine::Text* text = _coinTxt.get()) {
        text->setString(number(account->getCoinNum()));
    }
    if (engine::Text* text = _exchangePaper.get()) {
        text->setString(number(account->getExchangeCard()));
    }
}

void ShopLayer::beginPlayAnimation()
{
    // Plays the opening once: this method leaves the state at kScreenEntering, and the other
    // methods do not leave it at kRowsEnter when they return, so a later call ends here.
    if (_bPlay != kRowsEnter) {
        return;
    }
    if (_timeline != nullptr && _timeline->play("enter", false)) {
        _timeline->setLastFrameCallFunc([this] { _bPlay = kScreenEntered; });
    }
    // Both reloads must run while the state is still kRowsEnter, or the first rows would be drawn
    // finished. The state is advanced only after them.
    if (engine::TableView* table = _tagList.get()) {
        table->reloadData();
    }
    if (engine::TableView* table = _contentList.get()) {
        table->reloadData();
    }
    _bPlay = kScreenEntering;
}

void ShopLayer::onClose()
{
    // Closing goes through the pop-up manager instead of detaching the node directly; without a
    // manager nothing happens.
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->popCustomPop(this);
    }
}

void ShopLayer::onBuy(std::int64_t rid)
{
    // The offer is looked up anew by its id, so one that the model no longer holds sends nothing.
    const std::shared_ptr<GoodItem> good = _model != nullptr ? _model->getGoodsInfoById(rid) : nullptr;
    if (good == nullptr || _proxy == nullptr) {
        return;
    }
    // Real-money offers use a request of their own. Everything else except free videos, coins
    // included, goes out through sendMallBuy.
    switch (good->getPriceType()) {
    case MALL_PRICETYPE::MALL_PRICETYPE_RMB:
        _proxy->sendMallRmbBuy(rid);
        break;
    case MALL_PRICETYPE::MALL_PRICETYPE_FREEVIDEO: // no video on the device
        break;
    default:
        _proxy->sendMallBuy(rid);
        break;
    }
}

// ---- the guide and the lifecycle

std::pair<engine::Vec2, engine::Rect> ShopLayer::getUIPosAndRect(int k) const
{
    struct Anchor {
        const engine::Node* node;
        engine::Vec2 offset;
        engine::Size size;
    };
    // The offsets and sizes below are fixed per anchor and do not follow the node's own size. An
    // unknown k, or a node that is missing or detached, yields a default-constructed pair.
    Anchor anchor{nullptr, {}, {}};
    switch (k) {
    case 1:
        anchor = {_tagList.get(), {50, 500}, {120, 90}};
        break;
    case 2:
        anchor = {_contentList.get(), {120, 60}, {150, 90}};
        break;
    case 3:
        anchor = {_closeBT.get(), {30, -30}, {80, 40}};
        break;
    default:
        engine::logError("ShopLayer: no guide anchor %d", k);
        return {};
    }
    if (anchor.node == nullptr || anchor.node->getParent() == nullptr) {
        return {};
    }
    // A node's position is relative to its parent, hence the conversion through the parent. The
    // rectangle is centred on the point: a close button at world (40, 700) gives point (70, 670)
    // and a rectangle from (30, 650), 80 wide and 40 high.
    const engine::Vec2 point = anchor.node->getParent()->convertToWorldSpace(anchor.node->getPosition()) + anchor.offset;
    return {point, engine::Rect{point.x - anchor.size.width / 2, point.y - anchor.size.height / 2, anchor.size.width,
                                anchor.size.height}};
}

void ShopLayer::onEnter()
{
    engine::Node::onEnter();
    // The answer handler is registered before the event is fired, so that a guide reacting to the
    // opening can already ask for anchor positions.
    answerGuide(true);
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::OPEN_SHOP);
    }
}

void ShopLayer::onExit()
{
    // Undoes onEnter: position questions stop being answered before the guide is told to end, and
    // the base class goes last.
    answerGuide(false);
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::ENDGUIDE);
    }
    engine::Node::onExit();
}

void ShopLayer::exit() { listenRoleInfo(false); }

// The lobby is being left: no account update may reach this screen once it is gone.
void ShopLayer::preExit() { listenRoleInfo(false); }

// Applies to the nodes that exist now; rows created later pick the order up in rowOf.
void ShopLayer::setMyGlobalZOrder(int z) { UIUTIL::setGlobalZOrder(this, static_cast<float>(z)); }

void ShopLayer::listenRoleInfo(bool on)
{
    // The flag makes repeated calls harmless: the constructor, exit, preExit and the destructor
    // may call this in any combination, yet the handler is registered and removed once per change.
    // Without an event manager the flag stays as it is.
    if (_context.events == nullptr || on == _roleInfoListening) {
        return;
    }
    _roleInfoListening = on;
    if (on) {
        _context.events->registerEventByID(
            MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE, [this](const EventTarget&, const EventArgs&) { updatePrivetInfo(); },
            this);
    } else {
        // The handler is found again by the event id together with this, the same owner that was
        // passed on registration.
        _context.events->unregisterEventByID(MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE, this);
    }
}

void ShopLayer::answerGuide(bool on)
{
    if (_context.events == nullptr || on == _guideListening) {
        return;
    }
    _guideListening = on;
    if (on) {
        _context.events->registerEventByID(
            MyEvent::NOVICE_GUIDE::BOX_UIPOS,
            [this](const EventTarget&, const EventArgs& args) -> EventArgs {
                // The anchor number is the event's first argument. If it is absent it reads as 0,
                // which getUIPosAndRect logs as unknown. The reply carries the point first and the
                // rectangle second.
                const auto [point, rect] = getUIPosAndRect(static_cast<int>(args.opt<std::int64_t>(0).value_or(0)));
                return EventArgs{EventValue(point), EventValue(rect)};
            },
            this);
    } else {
        _context.events->unregisterEventByID(MyEvent::NOVICE_GUIDE::BOX_UIPOS, this);
    }
}
