/*
 * Runs a registration in two round trips. A confirm checks the fields, stores them in userName and
 * pwd and asks for verification; the go-ahead tip then sends the stored pair, and the return event
 * either keeps the account and closes the panel or shows a refusal. The replies arrive over the
 * event bus, so they are heard only between onEnter and onExit.
 */
#include "app/UI/Login/registLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/LoginManager/LoginMsgProxy.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/UI/Login/ILoginScreenContext.h"
#include "app/UI/Login/LoginUi.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "native/storage/ProtectedStorage.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr float kInfoBelowCentre = 63.0F;
constexpr float kInfoSize = 40.0F;
constexpr engine::Color4B kCyan{0, 255, 255, 255};
constexpr int kInfoActionTag = 7001;

// The length is counted in bytes and just the ASCII digits pass, so 11 digits are accepted while
// 10 digits, a leading plus sign or full-width digits are not.
bool isPhoneNumber(const std::string& text)
{
    return text.size() == static_cast<std::size_t>(registLayer::kPhoneLength) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decoded number that may come as a number or as its text.
std::optional<long long> numberOf(const nlohmann::json& value)
{
    // Decimal numbers, booleans and null match neither branch and give no value.
    if (value.is_number_integer()) {
        return value.get<long long>();
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // stoll stops at the first character that is not a digit, so the used length is compared
        // with the whole text: "6" gives 6, "6a" gives nothing. Text without a number or out of
        // range throws, which also ends in no value.
        try {
            std::size_t used = 0;
            const long long number = std::stoll(text, &used);
            if (used == text.size()) {
                return number;
            }
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

} // namespace

registLayer::registLayer() : registLayer(ILoginScreenContext::registry()) {}

registLayer::registLayer(ILoginScreenContext& context) : engine::Node("registLayer"), _context(context)
{
    const engine::Size screen = login_ui::screenSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = login_ui::loadLayout(kLayout);
    layout->setAnchorPoint({0.5F, 0.5F});
    layout->setPosition({screen.width / 2, screen.height / 2});
    _layout = addChild(std::move(layout));

    TextField_Name = UIUTIL::find<engine::TextField>(_layout, "/Image_1/TextField_1");
    TextField_pwd = UIUTIL::find<engine::TextField>(_layout, "/Image_2/TextField_1_0");
    btn_Sure = UIUTIL::find<engine::Widget>(_layout, "/Image_3");
    btn_Close = UIUTIL::find<engine::Widget>(_layout, "/Image_4");
    AudioMgr* audio = _context.getAudioMgr();
    // A widget the layout lacks is passed on as null; the helper logs it and the panel still
    // opens.
    login_ui::addTouchEvent(btn_Sure.get(), [this](engine::Widget*) { clickRegist(); }, audio);
    login_ui::addTouchEvent(btn_Close.get(), [this](engine::Widget*) { removeFromParent(); }, audio);

    auto label = engine::Label::create("", login_ui::kFont, kInfoSize);
    label->setTextColor(kCyan);
    label->setAnchorPoint({0.5F, 0.5F});
    // Inside the dialog, between the password field and the confirm button.
    label->setPosition({screen.width / 2, screen.height / 2 - kInfoBelowCentre});
    infoLabel = addChild(std::move(label), 1);
}

registLayer::~registLayer() = default;

// Both handlers are registered under this object as the owner, the key onExit uses to take them
// off again. An event that carries no record is ignored.
void registLayer::onEnter()
{
    EventMgr* events = _context.getEventMgr();
    if (events == nullptr) {
        engine::logError("registLayer:onEnter there is no event bus");
        return;
    }
    events->registerEventByID(
        MyEvent::LOGIN_EVENT::LOGIN_TIPS_EVENT,
        [this](const EventTarget&, const EventArgs& args) {
            if (const auto record = args.opt<nlohmann::json>(0)) {
                onTips(*record);
            }
        },
        this);
    events->registerEventByID(
        LoginMsgProxy::kRegistReturnEvent,
        [this](const EventTarget&, const EventArgs& args) {
            if (const auto record = args.opt<nlohmann::json>(0)) {
                onRegistReturn(*record);
            }
        },
        this);
    // Set only when both registrations are done, so an onExit after an onEnter without an event
    // bus has nothing to undo.
    _listening = true;
}

void registLayer::onExit()
{
    EventMgr* events = _context.getEventMgr();
    if (events == nullptr || !_listening) {
        return;
    }
    events->unregisterEventByID(MyEvent::LOGIN_EVENT::LOGIN_TIPS_EVENT, this);
    events->unregisterEventByID(LoginMsgProxy::kRegistReturnEvent, this);
    _listening = false;
}

// The first failed check shows its message and ends the confirm, in the order empty phone,
// malformed phone, empty password.
void registLayer::clickRegist()
{
    const std::string phone = TextField_Name ? TextField_Name->getString() : std::string();
    const std::string password = TextField_pwd ? TextField_pwd->getString() : std::string();
    if (phone.empty()) {
        showInfo(kNoName);
        return;
    }
    if (!isPhoneNumber(phone)) {
        showInfo(kBadPhone);
        return;
    }
    if (password.empty()) {
        showInfo(kNoPwd);
        return;
    }
    // The pair is kept here because the server's answer comes later: what is sent and stored then
    // is what was checked now, even if the player has edited the fields meanwhile.
    userName = phone;
    pwd = password;
    if (LoginMsgProxy* proxy = _context.getLoginMsgProxy()) {
        proxy->GetVerification(userName);
    } else {
        engine::logError("registLayer:clickRegist there is no login message proxy");
    }
}

// The record must be a JSON object, since value() throws on other kinds. A type of 6, as a number
// or as text, sends the registration; a missing or different type makes the record a plain
// message.
void registLayer::onTips(const nlohmann::json& record)
{
    const std::optional<long long> type = numberOf(record.value("bttype", nlohmann::json()));
    if (type && *type == kGoAheadTip) {
        if (LoginMsgProxy* proxy = _context.getLoginMsgProxy()) {
            proxy->sendRegistInfo(userName, pwd);
        } else {
            engine::logError("registLayer:onTips there is no login message proxy");
        }
        return;
    }
    const nlohmann::json text = record.value("szdes", nlohmann::json());
    // A description that is missing or not text shows as an empty line, which also clears the
    // message before it.
    showInfo(text.is_string() ? text.get<std::string>() : std::string());
}

void registLayer::onRegistReturn(const nlohmann::json& record)
{
    // A missing or unreadable result counts as a refusal, the same as 0.
    const std::optional<long long> ok = numberOf(record.value("bok", nlohmann::json()));
    if (ok && *ok != 0) {
        registReturn();
    } else {
        showInfo(kRefused);
    }
}

void registLayer::registReturn()
{
    native::ProtectedStorage& storage = _context.getProtectedStorage();
    // The password is not written when the name could not be. Either failure is only logged, and
    // the player still sees the success message.
    if (!storage.setStringForKey(LoginProxy::kUserName, userName) ||
        !storage.setStringForKey(LoginProxy::kPassWard, pwd)) {
        engine::logError("registLayer:registReturn the registered account cannot be kept");
    }
    const engine::NodeRef<engine::Node> self(this);
    // The success text stays for one second before the panel goes. The close button is switched
    // off for that time, and the label's running fade is stopped so that it cannot hide the text.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] {
                                           if (btn_Close) {
                                               btn_Close->setTouchEnabled(false);
                                               btn_Close->setEnabled(false);
                                           }
                                           if (engine::Label* label = infoLabel.get()) {
                                               label->stopAllActions();
                                               label->setString(kRegistered);
                                               label->setOpacity(255);
                                           }
                                       }),
                                       engine::DelayTime::create(1.0),
                                       engine::CallFunc::create([self] {
                                           // The panel may have left the scene during the delay,
                                           // so it is looked up again through the reference.
                                           if (engine::Node* node = self.get()) {
                                               node->removeFromParent();
                                           }
                                       })));
}

void registLayer::showInfo(const std::string& text)
{
    engine::Label* label = infoLabel.get();
    if (label == nullptr) {
        return;
    }
    // Without this the fade-out of an earlier message would go on working on the new text. The new
    // one then appears within 0.1 seconds and is gone after 2.1.
    label->stopAllActions();
    label->setString(text);
    label->setOpacity(0);
    label->runAction(engine::Sequence::create(engine::FadeIn::create(0.1), engine::FadeOut::create(2.0)));
}
