/*
 * Loads the prompt's layout, plays its timeline once and ties four touch targets to the handlers,
 * which reach sound, settings and the login proxy through the screen context. Closing and refusing
 * both just remove the prompt. Agreeing stores the setting first, then asks the proxy to log in,
 * and leaves the prompt in place.
 */
#include "app/UI/Login/LoginTipsLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/UI/Login/ILoginScreenContext.h"
#include "app/UI/Login/LoginArgeementNode.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/Login/LoginUi.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

KIND_DEFINE_NODE(LoginTipsLayer, "Node", IScript, IPop)

LoginTipsLayer::LoginTipsLayer() : LoginTipsLayer(ILoginScreenContext::registry()) {}

LoginTipsLayer::LoginTipsLayer(ILoginScreenContext& context) : engine::Node("LoginTipsLayer"), _context(context)
{
    setContentSize(login_ui::screenSize());
    engine::Timeline* timeline = nullptr;
    _layout = addChild(login_ui::loadLayout(DEFINE::res::sutdio::plaza_login_tips, &timeline));
    if (timeline != nullptr) {
        timeline->play("play", false);
    }
    // A button the layout lacks is logged and skipped, so the others still get their handlers.
    const auto click = [this](const char* path, void (LoginTipsLayer::*handler)()) {
        if (auto* button = UIUTIL::find<engine::Widget>(_layout, path)) {
            button->setTouchEnabled(true);
            button->addClickEventListener([this, handler](engine::Widget*) { (this->*handler)(); });
        } else {
            engine::logError("LoginTipsLayer:ctor the layout has no %s", path);
        }
    };
    click("/AniNode/tipPanel/Button_3", &LoginTipsLayer::onClose);
    click("/AniNode/tipPanel/Button_1", &LoginTipsLayer::onRefuse);
    click("/AniNode/tipPanel/Button_1_0", &LoginTipsLayer::onAgree);
    // This target uses the shared touch helper, which shrinks it while pressed and plays the
    // button sound on touch-down, so onTips plays none; the three click handlers play their own.
    login_ui::addTouchEvent(
        UIUTIL::find<engine::Widget>(_layout, "/AniNode/tipPanel/Image_6"), [this](engine::Widget*) { onTips(); },
        _context.getAudioMgr(), true);
}

void LoginTipsLayer::onClose()
{
    login_ui::playBtSound(_context.getAudioMgr());
    removeFromParent();
}

void LoginTipsLayer::onRefuse()
{
    login_ui::playBtSound(_context.getAudioMgr());
    removeFromParent();
}

void LoginTipsLayer::onAgree()
{
    login_ui::playBtSound(_context.getAudioMgr());
    engine::UserDefault& settings = _context.getSettings();
    settings.setIntegerForKey(LoginLayer::agreement, 1);
    // A failed write is only logged: the login below goes on, with the value already set before
    // reLogin runs.
    if (!settings.flush()) {
        engine::logError("LoginTipsLayer:onAgree the setting cannot be written");
    }
    if (LoginProxy* proxy = _context.getLoginProxy()) {
        proxy->reLogin();
    } else {
        engine::logError("LoginTipsLayer:onAgree there is no login proxy");
    }
}

void LoginTipsLayer::onTips()
{
    // As a child of the prompt the viewer leaves the scene with it, and its draw order of 100 puts
    // it over the prompt's layout.
    auto viewer = std::make_unique<LoginArgeementNode>(LoginArgeementNode::kServerMode, _context);
    addChild(std::move(viewer), LoginLayer::kPopZ);
}
