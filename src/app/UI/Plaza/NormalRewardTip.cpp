/*
 * Builds the whole reward pop-up in its constructor: it copies the goods from the tip model, loads
 * the layout, wires the OK button, starts the entry animation and then lays out one entry for each
 * of the goods. The entries belong to the layout's holder node, while this class keeps references
 * to them in list order. Entering and leaving the scene fire guide events, and the OK button hands
 * closing over to the pop-up manager. A null manager or model leaves an empty list or a button
 * without effect.
 */
#include "app/UI/Plaza/NormalRewardTip.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <string>

KIND_DEFINE_NODE(NormalRewardTip, "Node", IScript, IPop)

namespace {

// Never returns null: a failed load is logged and gives an empty node, so callers use the result
// without a check.
std::unique_ptr<engine::Node> loadLayout(const char* file)
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(file);
    if (layout == nullptr) {
        engine::logError("NormalRewardTip: the layout %s cannot be loaded", file);
        layout = engine::Node::create();
    }
    return layout;
}

// Plays the layout's animation on its root; false when it has none.
bool play(engine::Node& root, const char* file, const char* name, bool loop)
{
    std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(file);
    if (timeline == nullptr) {
        return false;
    }
    // The root takes ownership of the timeline through runAction, and the pointer it returns is
    // the one to play. The cast holds because the action passed in is a Timeline.
    return static_cast<engine::Timeline*>(root.runAction(std::move(timeline)))->play(name, loop);
}

} // namespace

NormalRewardTip::NormalRewardTip(PlazaUiContext context, const EventValue&)
    : engine::Node("NormalRewardTip"), _context(std::move(context))
{
    if (TipsMgr* tips = _context.plaza != nullptr ? _context.plaza->getTipMgr() : nullptr) {
        _model = tips->getRewardTipModel();
    }
    if (_model != nullptr) {
        _goodsList = _model->getData();
    }

    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = loadLayout(DEFINE::res::sutdio::normalRewardTip);
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));

    // With these two hidden, okBT is the one button of the three that this pop-up uses.
    for (const char* hidden : {"/btNode/rewardBT", "/btNode/videoBT"}) {
        if (engine::Node* button = find(hidden)) {
            button->setVisible(false);
        }
    }
    UIUTIL::addTouchEvent(find<engine::Widget>("/btNode/okBT"), [this](engine::Widget*, const EventValue&) { onOk(); },
                          {}, true, true);
    // The result is ignored: a layout without a timeline just appears at once. The goods come last
    // because buildGoods looks up its holder through _layout.
    play(*_layout.get(), DEFINE::res::sutdio::normalRewardTip, "enter", false);
    buildGoods();
}

engine::Node* NormalRewardTip::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

std::vector<engine::Node*> NormalRewardTip::getGoodsNodes() const
{
    std::vector<engine::Node*> out;
    // Entries whose node is gone are left out, so the result can be shorter than the goods list
    // and its indexes may then differ.
    for (const auto& node : _goodsNodes) {
        if (node.get() != nullptr) {
            out.push_back(node.get());
        }
    }
    return out;
}

void NormalRewardTip::onEnter()
{
    // The base class enters first and the event follows; onExit does it the other way round. Both
    // events are therefore fired between the base class's enter and exit.
    engine::Node::onEnter();
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::BUY_BOX);
    }
}

void NormalRewardTip::onExit()
{
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::CLOSE_BOX);
    }
    engine::Node::onExit();
}

void NormalRewardTip::onOk()
{
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        // Closing goes through the pop-up manager instead of removing the node here, so the
        // manager takes its own entry off as well.
        pop->popCustomPop(this);
    }
}

void NormalRewardTip::buildGoods()
{
    engine::Node* holder = find("/goodsNode");
    if (holder == nullptr) {
        engine::logError("NormalRewardTip: the layout has no /goodsNode");
        return;
    }
    const float n = static_cast<float>(_goodsList.size());
    for (std::size_t k = 0; k < _goodsList.size(); ++k) {
        std::unique_ptr<engine::Node> entry = makeGoods(_goodsList[k]);
        const engine::NodeRef<engine::Node> root(entry.get());
        const engine::Node* bg = UIUTIL::find(root, "/bg");
        // The width as drawn, with the background's scale included. Without a /bg the entries are
        // spaced by the gap alone.
        const float w = bg != nullptr ? bg->getContentSize().width * bg->getScaleX() : 0.0F;
        const float i = static_cast<float>(k + 1);
        // Centres the row on the holder for any count. With w = 100 the pitch is 120: three goods
        // land at -120, 0 and 120, two at -60 and 60, and a single one at 0.
        entry->setPosition({(i - (n + 1.0F) / 2.0F) * (kGoodsGap + w), 0.0F});
        // The holder takes over the entry here, so `entry` is empty afterwards; the background is
        // measured and the position set before this.
        _goodsNodes.emplace_back(holder->addChild(std::move(entry)));
    }
}

std::unique_ptr<engine::Node> NormalRewardTip::makeGoods(const RewardTipModel::Goods& goods)
{
    std::unique_ptr<engine::Node> entry = loadLayout(DEFINE::res::sutdio::rewardGoods);
    entry->setName("rewardGoods");
    const engine::NodeRef<engine::Node> root(entry.get());
    // Name and icon are looked up independently: goods without a name still show their count, and
    // goods without an icon still show their text.
    std::optional<std::string> name;
    std::optional<std::string> icon;
    if (_context.config != nullptr) {
        name = ResMgr::getGoodsNameById(*_context.config, goods.goodsID);
        icon = ResMgr::getLocalRes(*_context.config, ResType::ITEM_ICON, goods.goodsID);
    }
    if (!name) {
        engine::logError("NormalRewardTip: goods %lld is not in the item table", static_cast<long long>(goods.goodsID));
    }
    if (auto* picture = UIUTIL::find<engine::ImageView>(root, "/icon")) {
        if (icon) {
            // The holder's size must be read before loadTexture, which changes the content size to
            // that of the picture.
            const engine::Size box = picture->getContentSize();
            picture->loadTexture(*icon);
            // The icon keeps the size the layout gives its holder.
            const engine::Size size = picture->getContentSize();
            // The checks keep the divisions away from zero. The smaller ratio fits the whole
            // picture without distortion: a 160 by 100 texture in an 80 by 80 holder gives
            // min(0.5, 0.8) = 0.5.
            if (box.width > 0 && box.height > 0 && size.width > 0 && size.height > 0) {
                picture->setScale(std::min(box.width / size.width, box.height / size.height));
            }
        } else {
            picture->setVisible(false);
        }
    }
    if (auto* text = UIUTIL::find<engine::Text>(root, "/txt")) {
        text->setString(name.value_or("") + Language::text(Language::common, "str_mult") + std::to_string(goods.goodsNum));
    }
    play(*entry, DEFINE::res::sutdio::rewardGoods, "play", true);
    return entry;
}
