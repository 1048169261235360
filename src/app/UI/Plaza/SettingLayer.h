#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/Slider.h"

#include <string_view>

class ActorModel;
class HeadMgr;
class SceneMgr;
class SocketProxy;

// The lobby's settings pop-up: the player's head picture, name, id and phone number, the
// music and sound-effect volumes (saved to the device when the screen leaves the scene), the
// service agreement and privacy policy viewers, and logging out to the login screen.
class SettingLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(SettingLayer)
public:
    struct Services {
        PlazaUiContext ui;
        HeadMgr* heads = nullptr;
        SocketProxy* socket = nullptr;
        SceneMgr* scenes = nullptr;
    };
    static constexpr float kHeadInset = 20.0F;

    // The pop-up manager's data is not read.
    SettingLayer(Services services, const EventValue& data = {});

    void onExit() override;

    void onClose();
    void onAgreement();
    void onPrivacy();
    void onLogOut();
    void onMusicSlider(int percent);
    void onSoundSlider(int percent);

    engine::Slider* getMusicSlider() const { return _musicSlider.get(); }
    engine::Slider* getSoundSlider() const { return _soundSlider.get(); }
    engine::Node* getHead() const { return _head.get(); }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void fill();
    void bindSlider(engine::NodeRef<engine::Slider>& slot, std::string_view path, float volume,
                    void (SettingLayer::*handler)(int));

    Services _services;
    const ActorModel* _model = nullptr;
    AudioMgr* _audio = nullptr;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Node> _head;
    engine::NodeRef<engine::Slider> _musicSlider;
    engine::NodeRef<engine::Slider> _soundSlider;
};
