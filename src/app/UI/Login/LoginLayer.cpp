/*
 * Builds the login screen, keeps the agreement tick in the settings and passes a login press to
 * the login proxy, or to a tips popup while the box is unticked. The start-up configuration adds
 * two optional parts: the fields that start a stage by its numbers, and a test panel for choosing
 * server and channel. A chosen server goes to the configuration manager, the socket and the
 * settings, from where the next test panel restores it. Managers come from the context and may be
 * null, so each use is checked. preExit releases the login animation.
 */
#include "app/UI/Login/LoginLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "app/Define/ServerList.h"
#include "app/GameManager/GameMgr.h"
#include "app/Define/DistributionChannel.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/UI/Login/ILoginScreenContext.h"
#include "app/UI/Login/LoginTipsLayer.h"
#include "app/UI/Login/LoginUi.h"
#include "app/UI/Login/registLayer.h"
#include "app/UI/SceneMgr.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <optional>

KIND_DEFINE_NODE(LoginLayer, "Layer", IScript)

namespace {

constexpr engine::Color3B kBoxGrey{128, 128, 128};
constexpr float kBoxPadding = 6.0F;
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kCyan{0, 255, 255, 255};

// A grey box with a centred text, as the test panel draws them.
LoginLayer::TestBox makeBox(engine::Node& parent, const engine::Size& size, const engine::Vec2& position,
                            const std::string& text, float fontSize)
{
    auto box = engine::Panel::create(size);
    box->setBackGroundColorEnabled(true);
    box->setBackGroundColor(kBoxGrey);
    box->setAnchorPoint({0.5F, 0.5F});
    box->setPosition(position);
    auto label = engine::Text::create(text, login_ui::kFont, fontSize);
    label->setTextHorizontalAlignment(engine::TextHAlign::Center);
    label->setPosition({size.width / 2, size.height / 2});
    // A long host name is drawn smaller, so the text stays inside its box.
    const engine::Size drawn = label->getContentSize();
    // The smaller ratio wins so that both sides fit. In a 200 by 80 box, 194 by 74 is left for the
    // text: a label of 388 by 37 gives 0.5 and 2, so it is drawn at half size. The lower bound of
    // 1 avoids a division by zero for an empty text.
    const float fit = std::min((size.width - kBoxPadding) / std::max(drawn.width, 1.0F),
                               (size.height - kBoxPadding) / std::max(drawn.height, 1.0F));
    // Text is only ever shrunk. A box smaller than its padding would give a negative factor, which
    // is raised to 0.
    if (fit < 1.0F) {
        label->setScale(std::max(fit, 0.0F));
    }
    LoginLayer::TestBox result;
    // The label goes in while the local pointer still owns the box; after the next step that
    // pointer is empty.
    result.label = box->addChild(std::move(label));
    result.box = parent.addChild(std::move(box), LoginLayer::kTestPanelZ);
    return result;
}

// Accepts only text that is a number from start to end: "12" gives 12 and "-3" gives -3, while
// "12a", " 12", "+5", an empty text and a value too large for int give nothing.
std::optional<int> wholeNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

LoginLayer::LoginLayer() : LoginLayer(ILoginScreenContext::registry()) {}

// The order matters in two places: the stored tick is read before the check box is set from it,
// and the layout is loaded before the widgets are looked up. A missing widget costs only its own
// function.
LoginLayer::LoginLayer(ILoginScreenContext& context) : engine::Node("LoginLayer"), _context(context)
{
    const StartupConfig& config = StartupConfig::get();
    const engine::Size screen = login_ui::screenSize();
    setContentSize(screen);

    std::unique_ptr<engine::Node> layout = login_ui::loadLayout(DEFINE::res::sutdio::login_mainlayer);
    _layout = addChild(std::move(layout));

    // The second argument is the default, so without a stored choice the value is 1 and the box
    // starts ticked.
    checkBoxData = _context.getSettings().getIntegerForKey(agreement, 1);

    if (auto* login = UIUTIL::find<engine::Button>(_layout, "/Button_1")) {
        login->addClickEventListener([this](engine::Widget*) { onLogin(); });
    } else {
        engine::logError("LoginLayer:ctor the layout has no login button");
    }

    _btnYinsi = UIUTIL::find<engine::CheckBox>(_layout, "/Image_3/CheckBox_2");
    if (engine::CheckBox* box = _btnYinsi.get()) {
        box->setSelected(checkBoxData == 1);
    }

    if (auto* version = UIUTIL::find<engine::Text>(_layout, "/Text_3")) {
        version->setString(DEFINE::fillFormat(Language::text(Language::chinese, "version"), config.VERSION));
    }

    _textRootID = UIUTIL::find<engine::TextField>(_layout, "/TextField_1");
    _textGateID = UIUTIL::find<engine::TextField>(_layout, "/TextField_1_0");
    _textMapID = UIUTIL::find<engine::TextField>(_layout, "/TextField_1_0_1");
    auto* genMap = UIUTIL::find<engine::Button>(_layout, "/Button_2");
    if (genMap != nullptr) {
        genMap->addClickEventListener([this](engine::Widget*) { onGenMap(); });
    }
    // The three fields and their button are shown or hidden together; those the layout lacks are
    // skipped.
    const bool generator = config.CREATE_GPS == 1;
    for (engine::Node* node : {static_cast<engine::Node*>(_textRootID.get()), static_cast<engine::Node*>(_textGateID.get()),
                               static_cast<engine::Node*>(_textMapID.get()), static_cast<engine::Node*>(genMap)}) {
        if (node != nullptr) {
            node->setVisible(generator);
        }
    }

    buildLoginAni();

    // Connected after the box has taken its stored state. The handler keeps checkBoxData in step
    // with the box, and onLogin reads that value rather than the box.
    if (engine::CheckBox* box = _btnYinsi.get()) {
        box->addEventListener([this](engine::CheckBox*, engine::CheckBox::EventType type) {
            checkBoxData = type == engine::CheckBox::EventType::Selected ? 1 : 0;
            engine::UserDefault& settings = _context.getSettings();
            settings.setIntegerForKey(agreement, checkBoxData);
            // Written out at once, so the choice does not depend on a later save; a failure is
            // logged and the new value still holds for this screen.
            if (!settings.flush()) {
                engine::logError("LoginLayer:agreement the setting cannot be written");
            }
        });
    }

    if (config.TEST_SELECT) {
        buildTestPanel();
    }
}

LoginLayer::~LoginLayer() = default;

void LoginLayer::buildLoginAni()
{
    engine::Node* center = UIUTIL::find(_layout, "/center");
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    std::unique_ptr<engine::Armature> display;
    // The atlas is tried only after the skeleton has loaded, and a failure of either leaves the
    // display null.
    if (factory.loadSkeletonData(kAniSkeleton, kAniData) && factory.loadTextureAtlas(kAniAtlas, kAniData)) {
        display = factory.buildArmatureDisplay(kAniArmature, kAniData);
    }
    // Without the centre node there is nowhere to hang the animation; a display already built is
    // then destroyed on return, and the screen works without it.
    if (display == nullptr || center == nullptr) {
        engine::logError("LoginLayer:ctor the login animation %s cannot be shown", kAniData);
        return;
    }
    // Started before the display is moved into the centre node, since the local pointer is empty
    // afterwards.
    display->play(kAniName, -1);
    _loginAni = center->addChild(std::move(display));
}

// An unticked box stops the login here: the tips popup is placed over the screen's centre and the
// proxy is not called.
void LoginLayer::onLogin()
{
    login_ui::playBtSound(_context.getAudioMgr());
    if (checkBoxData == 0) {
        auto tips = std::make_unique<LoginTipsLayer>(_context);
        tips->setAnchorPoint({0.5F, 0.5F});
        const engine::Size screen = login_ui::screenSize();
        tips->setPosition({screen.width / 2, screen.height / 2});
        addChild(std::move(tips), kPopZ);
        return;
    }
    if (LoginProxy* proxy = _context.getLoginProxy()) {
        proxy->reLogin();
    } else {
        engine::logError("LoginLayer:onLogin there is no login proxy");
    }
}

void LoginLayer::onGenMap()
{
    if (SceneMgr* scenes = _context.getSceneMgr()) {
        scenes->gotoGameScene();
    } else {
        engine::logError("LoginLayer:onGenMap there is no scene manager");
    }
    const auto read = [](const engine::NodeRef<engine::TextField>& field) {
        // A field missing from the layout reads the same as one that holds no whole number.
        return field ? wholeNumber(field->getString()) : std::nullopt;
    };
    const std::optional<int> rootID = read(_textRootID);
    const std::optional<int> gateID = read(_textGateID);
    const std::optional<int> mapID = read(_textMapID);
    // All three numbers are needed before a stage is started. Only their form is tested here, so
    // zero and negative values are passed on.
    if (!rootID || !gateID || !mapID) {
        engine::logError("LoginLayer:onGenMap the stage main id, gate id and map index must be whole numbers");
        return;
    }
    engine::logInfo("LoginLayer:onGenMap rootID%d gateID%d mapID%d", *rootID, *gateID, *mapID);
    if (GameMgr* game = _context.getGameMgr()) {
        game->startGateByID(*rootID, *gateID, 0, 0, *mapID);
    } else {
        engine::logError("LoginLayer:onGenMap there is no battle manager");
    }
}

// The animation is released here and not in the destructor, so the layer's owner has to call this
// before dropping the layer.
void LoginLayer::preExit()
{
    _preExited = true;
    recycleDBAni();
}

void LoginLayer::recycleDBAni()
{
    // The reference is handed over before it is reset; the other way round, the factory clean-up
    // would receive an empty one.
    UIUTIL::clearDBFactory({_loginAni});
    _loginAni.reset();
}

// Adds the entry box in the centre, a column of servers on the left and a row of channels at the
// top. The handlers capture an index instead of a reference to a box, because the vectors may move
// their elements as they grow.
void LoginLayer::buildTestPanel()
{
    const engine::Size screen = login_ui::screenSize();
    AudioMgr* audio = _context.getAudioMgr();

    TestBox regist = makeBox(*this, {200, 80}, {screen.width / 2, screen.height / 2}, "Login", 30);
    _registEntry = regist.box;
    login_ui::addTouchEvent(
        _registEntry.get(),
        [this](engine::Widget*) {
            // Each touch makes a new panel, which this layer owns as a child above the test boxes.
            auto panel = std::make_unique<registLayer>(_context);
            addChild(std::move(panel), kPopZ);
        },
        audio);

    // Must come before the server boxes are made: their colours are taken from the selected
    // server, which this call may change.
    switchToLastServer();

    const std::vector<ServerEntry> servers = ServerList::serverList();
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const ServerInfo& info = servers[i].info;
        // The boxes run down from the top in steps of 120: on a screen 720 high, the first three
        // are centred at 680, 560 and 440.
        const engine::Vec2 position{70, screen.height - 40 - 120 * static_cast<float>(i)};
        TestBox box = makeBox(*this, {100, 40}, position, info.name + "\n" + info.ipAddr, 15);
        // The box keeps its own copy of the server, as the list is local to this method.
        box.server = info;
        box.label->setTextColor(isSelected(info) ? kBlack : kWhite);
        _serverBoxes.push_back(box);
        login_ui::addTouchEvent(box.box.get(), [this, i](engine::Widget*) { onServerBox(i); }, audio);
    }

    // There are four places, read with the channel's index, so kChannels may not have more than
    // four entries unless places are added here. On a screen 1280 wide they are 410, 640, 870 and
    // 1170.
    const float xs[] = {screen.width / 2 - 230, screen.width / 2, screen.width / 2 + 230, screen.width - 110};
    for (std::size_t i = 0; i < std::size(kChannels); ++i) {
        const ChannelChoice& choice = kChannels[i];
        TestBox box = makeBox(*this, {200, 80}, {xs[i], screen.height - 60},
                              std::string(choice.title) + "\n" + choice.channel, 30);
        box.channel = choice.channel;
        // At the start the box of kFirstChannel is the lit one; onChannelBox moves the colour
        // later.
        box.label->setTextColor(box.channel == kFirstChannel ? kBlue : kCyan);
        _channelBoxes.push_back(box);
        login_ui::addTouchEvent(box.box.get(), [this, i](engine::Widget*) { onChannelBox(i); }, audio);
    }
}

// Compares the whole server entry, not just its address. Without a configuration manager or a
// selection, no server counts as selected.
bool LoginLayer::isSelected(const ServerInfo& server) const
{
    const ConfigMgr* config = _context.getConfigMgr();
    const ServerInfo* selected = config != nullptr ? config->getAddrInfo() : nullptr;
    return selected != nullptr && *selected == server;
}

// Restores the server stored by onServerBox. Nothing happens if no address is stored, if that
// server is already selected, or if the address is no longer in the server list, so a running
// connection is replaced only for a real change.
void LoginLayer::switchToLastServer()
{
    const std::string ip = _context.getSettings().getStringForKey(lastIp, "");
    ConfigMgr* config = _context.getConfigMgr();
    if (ip.empty() || config == nullptr) {
        return;
    }
    const ServerInfo* selected = config->getAddrInfo();
    if (selected != nullptr && selected->ipAddr == ip) {
        return;
    }
    const std::optional<ServerInfo> entry = ServerList::findByIpAddr(ip);
    if (!entry) {
        return;
    }
    // The selection is set before connecting, and it stays set even when connectTo finds no socket
    // proxy.
    config->setAddrInfo(*entry);
    connectTo(*entry);
}

void LoginLayer::connectTo(const ServerInfo& server)
{
    SocketProxy* socket = _context.getSocketProxy();
    if (socket == nullptr) {
        engine::logError("LoginLayer:connect there is no connection");
        return;
    }
    // The old connection is closed first, so the proxy does not start a second one while still
    // connected to the previous server.
    socket->close();
    socket->connect(server.ipAddr, server.port);
}

// Switches in a fixed order: close the old connection, record the new server, connect, recolour
// the boxes, store the address. Touching the server already selected leaves its connection alone.
void LoginLayer::onServerBox(std::size_t index)
{
    if (index >= _serverBoxes.size()) {
        return;
    }
    const ServerInfo server = _serverBoxes[index].server;
    ConfigMgr* config = _context.getConfigMgr();
    if (config == nullptr || isSelected(server)) {
        return;
    }
    if (SocketProxy* socket = _context.getSocketProxy()) {
        socket->close();
    }
    config->setAddrInfo(server);
    // The proxy is fetched again instead of being kept across setAddrInfo. Without one, the choice
    // is still recorded, shown and stored.
    if (SocketProxy* socket = _context.getSocketProxy()) {
        socket->connect(server.ipAddr, server.port);
    }
    // All labels are turned white first, so the previously lit box need not be remembered.
    for (TestBox& box : _serverBoxes) {
        if (box.label) {
            box.label->setTextColor(kWhite);
        }
    }
    if (_serverBoxes[index].label) {
        _serverBoxes[index].label->setTextColor(kBlack);
    }
    engine::UserDefault& settings = _context.getSettings();
    // Only the address is stored; switchToLastServer uses it to find the full entry, port
    // included, in the server list.
    settings.setStringForKey(lastIp, server.ipAddr);
    if (!settings.flush()) {
        engine::logError("LoginLayer:lastIp the setting cannot be written");
    }
}

// Sets the channel and lights the touched box alone. Unlike the server's address, the choice is
// not written to the settings here.
void LoginLayer::onChannelBox(std::size_t index)
{
    if (index >= _channelBoxes.size()) {
        return;
    }
    setChannel(_channelBoxes[index].channel);
    for (std::size_t i = 0; i < _channelBoxes.size(); ++i) {
        if (_channelBoxes[i].label) {
            _channelBoxes[i].label->setTextColor(i == index ? kBlue : kCyan);
        }
    }
}
