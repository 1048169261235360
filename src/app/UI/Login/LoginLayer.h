#pragma once

#include "app/Define/ServerInfo.h"
#include "app/GameManager/IScript.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ILoginScreenContext;

// The login scene's one screen: the login button, the agreement box and the version text
// over the login animation; test builds add a server picker, channel buttons and the phone
// registration; the path-network generator mode adds a panel that opens a battle offline.
class LoginLayer : public engine::Node, public IScript {
    KIND_CLASS(LoginLayer)
    USE_SCRIPT_LOOKUP()
public:
    // Setting of the agreement box (the agreement prompt writes it too).
    static constexpr const char* agreement = "LoginLayer_agreement";
    // Setting of the test server picker: the chosen entry's game host.
    static constexpr const char* lastIp = "lastIp";

    static constexpr const char* kAniData = "denglu";
    static constexpr const char* kAniSkeleton = "img/login/denglu_ske.json";
    static constexpr const char* kAniAtlas = "img/login/denglu_tex.json";
    static constexpr const char* kAniArmature = "denglu";
    static constexpr const char* kAniName = "jiemiandonghua";

    // Draw orders of what stands over the layout.
    static constexpr int kTestPanelZ = 10;
    static constexpr int kPopZ = 100;

    // The channel buttons of test builds: the text shown over the channel it sets.
    struct ChannelChoice {
        const char* title;
        const char* channel;
    };
    static constexpr ChannelChoice kChannels[] = {
        {"测试渠道", "test02"}, {"开发渠道", "test04"}, {"策划渠道", "test01"}, {"稳定渠道", "test03"}};
    static constexpr const char* kFirstChannel = "test04";

    // A box of the test panel.
    struct TestBox {
        engine::NodeRef<engine::Panel> box;
        engine::NodeRef<engine::Text> label;
        ServerInfo server;   // server picker only
        std::string channel; // channel buttons only
    };

    // With the registry's managers.
    LoginLayer();
    explicit LoginLayer(ILoginScreenContext& context);
    ~LoginLayer() override;

    void onLogin();
    void onGenMap();
    // Called by the login scene before the next scene is made.
    virtual void preExit();
    void recycleDBAni();

    int getCheckBoxData() const { return checkBoxData; }
    bool hasPreExited() const { return _preExited; }
    engine::Node* getLayout() const { return _layout.get(); }
    engine::CheckBox* getAgreementBox() const { return _btnYinsi.get(); }
    engine::Armature* getLoginAni() const { return _loginAni.get(); }
    engine::Panel* getRegistEntry() const { return _registEntry.get(); }
    const std::vector<TestBox>& getServerBoxes() const { return _serverBoxes; }
    const std::vector<TestBox>& getChannelBoxes() const { return _channelBoxes; }

private:
    void buildLoginAni();
    void buildTestPanel();
    void switchToLastServer();
    void onServerBox(std::size_t index);
    void onChannelBox(std::size_t index);
    void connectTo(const ServerInfo& server);
    bool isSelected(const ServerInfo& server) const;

    ILoginScreenContext& _context;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::CheckBox> _btnYinsi;
    engine::NodeRef<engine::TextField> _textRootID;
    engine::NodeRef<engine::TextField> _textGateID;
    engine::NodeRef<engine::TextField> _textMapID;
    engine::NodeRef<engine::Armature> _loginAni;
    engine::NodeRef<engine::Panel> _registEntry;
    std::vector<TestBox> _serverBoxes;
    std::vector<TestBox> _channelBoxes;
    int checkBoxData = 1;
    bool _preExited = false;
};
