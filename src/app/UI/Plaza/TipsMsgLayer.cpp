/*
 * Builds a message dialog from a MsgTipsData record and reports the player's choice through the
 * record's callbacks. The constructor does all the setup: it copies the record, loads and lays out
 * the panel, draws the text and wires the buttons. Each button runs its callback, if there is one,
 * and then close() asks the pop-up manager to remove the dialog.
 */
#include "app/UI/Plaza/TipsMsgLayer.h"

#include "app/Define/DEFINE.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

KIND_DEFINE_NODE(TipsMsgLayer, "Layer", IScript, IPop)

namespace {

constexpr const char* kPanel = "/AniNode/tipPanel";
constexpr const char* kText = "/AniNode/tipPanel/TipText";
// Agree and refuse differ by the suffix alone: Image_12_0 agrees, Image_12 refuses.
constexpr const char* kAgree = "/AniNode/tipPanel/Image_12_0";
constexpr const char* kRefuse = "/AniNode/tipPanel/Image_12";
constexpr const char* kClose = "/AniNode/tipPanel/Btn_close";
constexpr engine::Color4B kTextColor{234, 242, 248, 255};
constexpr engine::Color4B kOutlineColor{27, 38, 49, 255};
// The text wraps inside the panel with this margin on each side.
constexpr float kTextMargin = 60.0F;

MsgTipsData recordOf(const EventValue& data)
{
    // No data and data of another type both end in a default record, so the dialog still opens;
    // the second case is also logged.
    if (data.is<MsgTipsData>()) {
        return data.get<MsgTipsData>();
    }
    if (!data.isNil()) {
        engine::logError("TipsMsgLayer: the dialog's data is not a message record");
    }
    return {};
}

} // namespace

TipsMsgLayer::TipsMsgLayer(PlazaUiContext context, const EventValue& data)
    : engine::Node("TipsMsgLayer"), _context(std::move(context)), _record(recordOf(data))
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_TipsMsgLayer);
    if (layout == nullptr) {
        engine::logError("TipsMsgLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_TipsMsgLayer);
        layout = engine::Node::create();
    }
    // The layout is stretched to the screen and laid out before the panel's size is read below for
    // the text's width and the centred button.
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::plaza_TipsMsgLayer)) {
        auto* running = static_cast<engine::Timeline*>(_layout->runAction(std::move(timeline)));
        running->play("play", false);
    }

    // The layout's own text node receives the message but stays hidden. The outlined label made
    // below is the one the player sees.
    if (auto* own = find<engine::Text>(kText)) {
        own->setString(_record.info);
        own->setVisible(false);
    }
    engine::Node* panel = find(kPanel);
    if (panel != nullptr) {
        const engine::Size size = panel->getContentSize();
        std::unique_ptr<engine::Label> label =
            UIUTIL::createLabel(_record.info, kFont, kFontSize, kTextColor, kOutlineColor, kOutlineWidth,
                                engine::TextHAlign::Center);
        // A panel 600 wide wraps the text at 480. A panel of 120 or less would leave no positive
        // width, so the label then keeps its own.
        if (size.width > 2 * kTextMargin) {
            label->setDimensions(size.width - 2 * kTextMargin, 0.0F);
        }
        label->setPosition({size.width / 2, size.height / 2 + kTextRise});
        _label = panel->addChild(std::move(label), 1, std::string("msgLabel"));
    } else {
        engine::logError("TipsMsgLayer: the layout has no %s", kPanel);
    }

    UIUTIL::addTouchEvent(find<engine::Widget>(kClose), [this](engine::Widget*, const EventValue&) { onClose(); });
    UIUTIL::addTouchEvent(find<engine::Widget>(kRefuse), [this](engine::Widget*, const EventValue&) { onRefuse(); });
    UIUTIL::addTouchEvent(find<engine::Widget>(kAgree), [this](engine::Widget*, const EventValue&) { onSure(); });
    // The close button is untouched here, so closeCb can still run for this type.
    if (_record.type == 1) {
        if (engine::Node* refuse = find(kRefuse)) {
            refuse->setVisible(false);
        }
        if (engine::Node* agree = find(kAgree); agree != nullptr && panel != nullptr) {
            // The agree button is a child of the panel, so half the panel's width is the centre in
            // its own coordinates.
            agree->setPositionX(panel->getContentSize().width / 2);
        }
    }
}

engine::Node* TipsMsgLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void TipsMsgLayer::onSure()
{
    // The callback runs first, while the dialog is still open; close() follows whether or not one
    // was given.
    if (_record.sureCb) {
        _record.sureCb();
    }
    close();
}

void TipsMsgLayer::onRefuse()
{
    if (_record.closeCb) {
        _record.closeCb();
    }
    close();
}

// Closing counts as refusing, so closeCb runs here too.
void TipsMsgLayer::onClose() { onRefuse(); }

void TipsMsgLayer::close()
{
    // Without a plaza or a pop-up manager nothing happens and the dialog stays.
    if (PopMgr* pop = _context.plaza != nullptr ? _context.plaza->getPopMgr() : nullptr) {
        pop->popCustomPop(this);
    }
}
