#pragma once

#include "src/app/LoginManager/FakeGameServer.h"
#include "src/app/UI/SceneFixture.h"

#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plaza_test {

// A codec facade that knows every message of the catalogue with its records and variable
// parts, as the game server speaks it.
inline std::unique_ptr<ProtoMsgUtil> serverFacade()
{
    ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    std::unique_ptr<ProtoMsgUtil> facade = ProtoAllMsgUtil::create(std::move(options));
    for (const MsgBinding& binding : MSG_BINDINGS) {
        facade->bind(binding.name, binding.root, binding.main, binding.sub);
    }
    for (const char* record : {"Variable", "PropertyItem", "RewardGoods", "sGunInfo", "sEquip", "sWarProp",
                               "sNormalProp", "GoodsInfo", "sWeaponInfo", "sHeroInfo", "StageItem", "StageWaveItem",
                               "RewardKill", "StageStarItem", "sChestItem", "MallTagItem", "MallGoodsItem",
                               "MallPrivateData", "EmailViewItem", "ViewGoods", "PickGoods", "SignReward"}) {
        facade->buildRule(record);
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        // Only the parts of messages that travel under ids.
        if (!facade->findIds(part.rule)) {
            continue;
        }
        facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
    }
    return facade;
}

// The lobby manager as the registry makes it (scene world, fake clock), connected to a
// loopback game server that decodes what the lobby sends and sends it messages by name.
class PlazaFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = testing_support::FrameHarness::kFrameTime;

    PlazaMgr& plaza() { return world.plazaMgr; }
    SocketProxy& socket() { return world.net->getSocketProxy(); }

    // Connects the lobby's connection to the server.
    void connect()
    {
        socket().connect("127.0.0.1", server.port());
        ASSERT_TRUE(pumpUntil([&] { return socket().isConnected() && server.connected(); }));
        // As after the lobby login: the lobby's messages pass from here on.
        socket().openSession(CMD_ROOT::CMDROOT_PLAZA_MSG);
    }
    // One network frame on both ends.
    void pump()
    {
        server.pump();
        world.net->onUpdate(kFrame);
        server.pump();
    }
    bool pumpUntil(const std::function<bool()>& done, int frames = 400)
    {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            pump();
        }
        return done();
    }
    // Sends the message from the server and pumps until the client has handled it.
    void receive(const std::string& name, const nlohmann::json& values)
    {
        const std::size_t before = world.harness.log().count("onRecv rootID:");
        server.send(name, values);
        ASSERT_TRUE(pumpUntil([&] { return world.harness.log().count("onRecv rootID:") > before; })) << name;
    }
    // The records the server got of one message.
    std::vector<nlohmann::json> sent(const std::string& name)
    {
        pump();
        const MsgBinding* binding = findMsgBinding(name);
        return binding != nullptr ? server.receivedOf(binding->root, binding->main, binding->sub)
                                  : std::vector<nlohmann::json>{};
    }

    scene_testing::SceneWorld world;
    login_test::FakeGameServer server{serverFacade()};
};

} // namespace plaza_test
