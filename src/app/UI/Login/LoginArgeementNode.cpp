/*
 * Shows one of two long texts in a scrolling list, with a tab for each and a control that closes
 * the viewer. The constructor finds the widgets, connects their handlers and opens the text chosen
 * by the mode. Both tabs lead to show, which updates the tabs and rebuilds the list from the
 * paragraphs of Context.
 */
#include "app/UI/Login/LoginArgeementNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/UI/Login/Context.h"
#include "app/UI/Login/ILoginScreenContext.h"
#include "app/UI/Login/LoginUi.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

KIND_DEFINE_NODE(LoginArgeementNode, "Node", IScript, IPop)

namespace {

constexpr float kFontSize = 22.0F;
constexpr float kWrapWidth = 500.0F;
constexpr float kLineHeight = 30.0F;
constexpr engine::Color4B kTextColor{173, 216, 255, 255};
constexpr engine::Color4B kOutlineColor{16, 40, 96, 255};
constexpr int kOutlineWidth = 2;
constexpr engine::Color3B kBright{255, 255, 255};
constexpr engine::Color3B kDimmed{110, 110, 110};

// The tab of the text shown is lit and takes no touch; the other is dimmed and opens its text.
void setTab(engine::Widget* tab, bool onShow)
{
    if (tab == nullptr) {
        return;
    }
    // The lit tab takes no touch, so the text already on show is not rebuilt by touching it again.
    tab->setTouchEnabled(!onShow);
    tab->setColor(onShow ? kBright : kDimmed);
}

} // namespace

LoginArgeementNode::LoginArgeementNode(int mode) : LoginArgeementNode(mode, ILoginScreenContext::registry()) {}

LoginArgeementNode::LoginArgeementNode(int mode, ILoginScreenContext& context)
    : engine::Node("LoginArgeementNode"), _context(context)
{
    setContentSize(login_ui::screenSize());
    engine::Timeline* timeline = nullptr;
    _layout = addChild(login_ui::loadLayout(DEFINE::res::sutdio::plaza_login_argeement, &timeline));
    // The timeline is filled in by loadLayout and stays null if the layout brings none; the viewer
    // then appears without its entry animation.
    if (timeline != nullptr) {
        timeline->play("play", false);
    }
    _buttonSever = UIUTIL::find<engine::Widget>(_layout, "/Node_1/tipBg_20/Button_4");
    _buttonSecret = UIUTIL::find<engine::Widget>(_layout, "/Node_1/tipBg_20/Button_3");
    _scrollViewTxt = UIUTIL::find<engine::ListView>(_layout, "/Node_1/tipBg_20/ListView_4");
    _imageClose = UIUTIL::find<engine::Widget>(_layout, "/Node_1/tipBg_20/Image_close");
    // A missing list is logged but not fatal: the tabs still switch and the close control still
    // works, while show leaves the texts out.
    if (!_scrollViewTxt) {
        engine::logError("LoginArgeementNode:ctor the layout has no text list");
    }
    AudioMgr* audio = _context.getAudioMgr();
    login_ui::addTouchEvent(_buttonSever.get(), [this](engine::Widget*) { getServerInfo(); }, audio);
    login_ui::addTouchEvent(_buttonSecret.get(), [this](engine::Widget*) { getSecretInfo(); }, audio);
    // Removal may destroy this node, so it must stay the last thing the handler does.
    login_ui::addTouchEvent(_imageClose.get(), [this](engine::Widget*) { removeFromParent(); }, audio, true);
    if (mode == kSecretMode) {
        getSecretInfo();
    } else {
        getServerInfo();
    }
}

void LoginArgeementNode::getServerInfo() { show(Context::getServerTexts(), false); }

void LoginArgeementNode::getSecretInfo() { show(Context::getSecretTexts(), true); }

// Sets the flag and the tabs before looking for the list, so isShowingSecret is right even without
// one. The old items are removed first; otherwise each switch would add its text below the
// previous one.
void LoginArgeementNode::show(const std::vector<std::string>& paragraphs, bool secret)
{
    _showingSecret = secret;
    setTab(_buttonSever.get(), !secret);
    setTab(_buttonSecret.get(), secret);
    engine::ListView* list = _scrollViewTxt.get();
    if (list == nullptr) {
        return;
    }
    list->jumpToTop();
    list->removeAllItems();
    for (const std::string& paragraph : paragraphs) {
        auto label = engine::Text::create(paragraph, login_ui::kFont, kFontSize);
        label->setTextColor(kTextColor);
        label->enableOutline(kOutlineColor, kOutlineWidth);
        label->setLineHeight(kLineHeight);
        label->setTextAreaSize({kWrapWidth, 0});
        label->setAnchorPoint({0, 0});
        label->setPosition({0, 0});
        // Measured only after the font, outline, line height and wrap width are set, because the
        // item panel takes this size. A size read earlier would not match the wrapped paragraph.
        const engine::Size size = label->getContentSize();
        auto item = engine::Panel::create(size);
        // The label sits with its lower left corner on the panel's, so a panel of the same size
        // encloses it exactly.
        item->addChild(std::move(label));
        list->pushBackCustomItem(std::move(item));
    }
    // Repeated now that the list has its new content, so the reader starts at the title.
    list->jumpToTop();
    list->setScrollBarEnabled(false);
}
