/*
 * Shows the player's account data, two volume sliders, the agreement texts and the log-out button
 * as a lobby pop-up. The constructor loads the layout, binds the buttons and calls fill, which
 * reads the account model once and sets the sliders from the audio manager. Slider changes go to
 * the audio manager at once, while saving its configuration waits for onExit. Closing goes through
 * the pop-up manager, and logging out restarts the connection before it changes to the login
 * scene.
 */
#include "app/UI/Plaza/SettingLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "app/HeadMgr/HeadMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "app/UI/HeadNode.h"
#include "app/UI/Login/LoginArgeementNode.h"
#include "app/UI/SceneMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <string>

KIND_DEFINE_NODE(SettingLayer, "Node", IScript, IPop)

namespace {

constexpr const char* kClose = "/dikuang1_2/Image_close";
constexpr const char* kHeadFrame = "/dikuang1_2/huangdi_3/touxiangkuang_4";
constexpr const char* kName = "/dikuang1_2/huangdi_3/Text_name";
constexpr const char* kId = "/dikuang1_2/huangdi_3/Text_id";
constexpr const char* kPhone = "/dikuang1_2/huangdi_3/Text_phone";
constexpr const char* kMusic = "/dikuang1_2/Image_rightBg/Node_music/Image_music/Slider_music";
// Only the Node_sound part differs from kMusic; the nodes below it carry the same names in both
// branches, music ones included.
constexpr const char* kSound = "/dikuang1_2/Image_rightBg/Node_sound/Image_music/Slider_music";
constexpr const char* kAgreement = "/dikuang1_2/Image_rightBg/Image_xieyi";
constexpr const char* kPrivacy = "/dikuang1_2/Image_rightBg/Image_ys";
constexpr const char* kLogOut = "/dikuang1_2/Image_loginout";

// Null when either manager is missing; fill then shows empty values.
const ActorModel* actorModelOf(const PlazaUiContext& ui)
{
    PlazaActorMgr* actors = ui.plaza != nullptr ? ui.plaza->getPlazaActorMgr() : nullptr;
    return actors != nullptr ? actors->getModel() : nullptr;
}

} // namespace

// _model and _audio are initialised from _services, not from the parameter, which has been moved
// from. Members are initialised in declaration order, so _services has to be declared before both.
// The event value is not used.
SettingLayer::SettingLayer(Services services, const EventValue&)
    : engine::Node("SettingLayer"), _services(std::move(services)), _model(actorModelOf(_services.ui)),
      _audio(_services.ui.audio)
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_setting);
    if (layout == nullptr) {
        engine::logError("SettingLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_setting);
        // With an empty root the lookups have no controls to find, and the screen still comes up
        // without its picture.
        layout = engine::Node::create();
    }
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));

    UIUTIL::addTouchEvent(find<engine::Widget>(kClose), [this](engine::Widget*, const EventValue&) { onClose(); });
    UIUTIL::addTouchEvent(find<engine::Widget>(kAgreement),
                          [this](engine::Widget*, const EventValue&) { onAgreement(); });
    UIUTIL::addTouchEvent(find<engine::Widget>(kPrivacy), [this](engine::Widget*, const EventValue&) { onPrivacy(); });
    UIUTIL::addTouchEvent(find<engine::Widget>(kLogOut), [this](engine::Widget*, const EventValue&) { onLogOut(); });
    fill();
}

engine::Node* SettingLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

// Each value falls back to an empty string when the model or the field is missing, so the labels
// still appear. An id of 42 gives the label, a space and 42; a missing id leaves the part after
// the space blank.
void SettingLayer::fill()
{
    const std::string name = _model != nullptr ? _model->getNickName().value_or("") : std::string();
    const std::optional<std::int64_t> id = _model != nullptr ? _model->getDBID() : std::nullopt;
    UIUTIL::setText(find<engine::Text>(kName), Language::text(Language::chinese, "name") + " " + name);
    UIUTIL::setText(find<engine::Text>(kId), Language::text(Language::chinese, "DBID") + " " + (id ? std::to_string(*id) : ""));
    UIUTIL::setText(find<engine::Text>(kPhone), _model != nullptr ? _model->getPhoneNumber().value_or("") : std::string());

    if (engine::Node* frame = find(kHeadFrame); frame != nullptr && _services.heads != nullptr) {
        const engine::Size size = frame->getContentSize();
        const std::string url = _model != nullptr ? _model->getHeadURL().value_or("") : std::string();
        // The picture is smaller than its frame by kHeadInset in each direction. The clamp keeps a
        // frame smaller than the inset from giving a negative size.
        std::unique_ptr<HeadNode> head = _services.heads->getHead(
            url, engine::Size{std::max(0.0F, size.width - kHeadInset), std::max(0.0F, size.height - kHeadInset)});
        head->setAnchorPoint({0.5F, 0.5F});
        // With the anchor at its middle, half the frame's size centres the picture: a 100 x 80
        // frame puts it at (50, 40).
        head->setPosition({size.width / 2, size.height / 2});
        _head = frame->addChild(std::move(head), 1, std::string("head"));
    }

    bindSlider(_musicSlider, kMusic, _audio != nullptr ? _audio->getMusicVolume() : 0.0F, &SettingLayer::onMusicSlider);
    bindSlider(_soundSlider, kSound, _audio != nullptr ? _audio->getSoundVolume() : 0.0F, &SettingLayer::onSoundSlider);
}

// Shared by both sliders; the member pointer selects which volume a change goes to. A missing
// slider is logged and leaves slot as it was, so the other one still gets bound.
void SettingLayer::bindSlider(engine::NodeRef<engine::Slider>& slot, std::string_view path, float volume,
                              void (SettingLayer::*handler)(int))
{
    auto* slider = find<engine::Slider>(path);
    if (slider == nullptr) {
        engine::logError("SettingLayer: the layout has no %s", std::string(path).c_str());
        return;
    }
    slot = engine::NodeRef<engine::Slider>(slider);
    // Volume 0 to 1 becomes percent 0 to 100, rounded to the nearest: 0.756 gives 76, where a
    // plain cast would give 75. It is set before the listener is attached, so this first value
    // doesn't come back through the handler.
    slider->setPercent(static_cast<int>(std::lround(volume * 100.0F)));
    // The event type is ignored, so each slider event passes the current percent on.
    slider->addEventListener([this, handler](engine::Slider* sender, engine::Slider::EventType) {
        (this->*handler)(sender->getPercent());
    });
}

// The reverse of the conversion in bindSlider: 75 percent becomes 0.75. The division is done in
// float, as integer division would turn values below 100 into 0.
void SettingLayer::onMusicSlider(int percent)
{
    if (_audio != nullptr) {
        _audio->setMusicVolume(static_cast<float>(percent) / 100.0F);
    }
}

void SettingLayer::onSoundSlider(int percent)
{
    if (_audio != nullptr) {
        _audio->setSoundVolume(static_cast<float>(percent) / 100.0F);
    }
}

// Saving here covers each way the screen can leave, not just the close button, and writes once
// instead of at each slider movement.
void SettingLayer::onExit()
{
    if (_audio != nullptr) {
        _audio->saveConfig();
    }
    engine::Node::onExit();
}

// The pop-up manager takes the screen down, so the layer doesn't remove itself. Without a manager
// the tap has no effect.
void SettingLayer::onClose()
{
    if (PopMgr* pop = _services.ui.plaza != nullptr ? _services.ui.plaza->getPopMgr() : nullptr) {
        pop->popCustomPop(this);
    }
}

void SettingLayer::onAgreement() { addChild(std::make_unique<LoginArgeementNode>(), 10, std::string("agreement")); }

// Uses the same node type as onAgreement, switched to the other text by the mode argument.
void SettingLayer::onPrivacy()
{
    addChild(std::make_unique<LoginArgeementNode>(LoginArgeementNode::kSecretMode), 10, std::string("agreement"));
}

// The old connection is closed before a new one is asked for. Without a server entry the socket
// stays closed and the login scene still opens; without a socket only the scene changes. The scene
// change comes last because it may take this layer down, and no member is used after it.
void SettingLayer::onLogOut()
{
    const ServerInfo* entry = _services.ui.config != nullptr ? _services.ui.config->getAddrInfo() : nullptr;
    if (_services.socket != nullptr) {
        _services.socket->close();
        if (entry != nullptr) {
            _services.socket->connect(entry->ipAddr, entry->port);
        } else {
            engine::logError("SettingLayer: no server entry is selected; the connection is not asked again");
        }
    }
    if (_services.scenes != nullptr) {
        _services.scenes->gotoLoginScene();
    }
}
