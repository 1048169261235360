/*
 * Encodes server messages with the client's codec, hands the bytes straight to
 * PlazaInitProxy::onRecv and checks what they change. The first test follows account, bag, hero
 * and stage data into the models of the scene world's PlazaMgr. The others check which scene
 * follows an init-complete message, depending on the scene shown and on btreson, and what happens
 * to bytes that do not decode. Scene changes are only requested by the message and take effect
 * with the next frame, so the tests run a frame before they look at the current scene.
 */
#include "app/PlazaManager/PlazaInitProxy.h"

#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "app/UI/Game/TransLayer.h"
#include "app/UI/Scences/PlazaScene.h"
#include "src/app/UI/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The stand-in fed with messages encoded by the client's own rules, as the server sends them.
class PlazaInitProxyTest : public ::testing::Test {
protected:
    // The facade already exists when this body runs, as its member initializer comes first. The
    // NetMgr has to be made before the proxy, which is given its socket proxy.
    PlazaInitProxyTest()
    {
        NetMgr::Options options;
        options.writableRoot = world.harness.writableDir();
        net = std::make_unique<NetMgr>(*facade, options);
        proxy = std::make_unique<PlazaInitProxy>(net->getSocketProxy(), *facade, world.plazaMgr, *world.sceneMgr,
                                                 world.eventMgr);
    }

    // Encodes the message and hands it to the stand-in by its ids.
    void receive(const std::string& name, const json& values)
    {
        // A fatal assertion in this helper leaves only the helper and the calling test goes on, so
        // the message name is added to the failure text.
        const auto ids = facade->findIds(name);
        ASSERT_TRUE(ids.has_value()) << name;
        std::vector<std::uint8_t> bytes;
        // The bytes are copied inside the callback, so onRecv below does not depend on how long
        // the encoder keeps its buffer.
        ASSERT_TRUE(facade->encode(name, values, [&](const std::uint8_t* buffer, std::size_t length) {
            bytes.assign(buffer, buffer + length);
        })) << name;
        // No connection is involved: the proxy is called directly with the ids found for the name.
        proxy->onRecv(ids->root, ids->main, ids->sub, bytes.data(), bytes.size());
    }

    // The members stand in order of dependence. The proxy is built from the three above it, and
    // destruction in reverse order removes it first.
    scene_testing::SceneWorld world;
    std::unique_ptr<ProtoMsgUtil> facade = ProtoAllMsgUtil::create(ProtoAllMsgUtil::defaultOptions());
    std::unique_ptr<NetMgr> net;
    std::unique_ptr<PlazaInitProxy> proxy;
};

TEST_F(PlazaInitProxyTest, InitialDataFillsTheModelsWithListsOfOneAndOfMany)
{
    // The id is too large for a double, whose steps are 128 at this size: 1000000000000000007
    // would come back without its final 7. It has to stay a 64-bit integer through encoding,
    // decoding and the model.
    receive("GS_ActorPrivateInfo", {{"nactordbid", 1000000000000000007LL},
                                    {"szname", "player7"},
                                    {"i64gold", 1234},
                                    {"i64power", 20},
                                    {"szfaceurl", "http://icons/7.png"}});
    const ActorModel& actor = *world.plazaMgr.getPlazaActorMgr()->getModel();
    EXPECT_EQ(actor.getDBID(), 1000000000000000007LL);
    EXPECT_EQ(actor.getName(), "player7");
    EXPECT_EQ(actor.getGold(), 1234);
    EXPECT_EQ(actor.getPower(), 20);
    EXPECT_EQ(actor.getHeadURL(), "http://icons/7.png");

    // One gun (a list of one decodes as the record itself), three props, no equipment.
    receive("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
            {{"ncoin", 50},
             {"ndiamond", 7},
             {"nguncount", 1},
             {"nnormalpropcount", 3},
             {"data1", json::array({{{"nid", 5001}, {"nuniqueid", 1}, {"nlevel", 3}}})},
             {"data4", json::array({{{"nid", 1}, {"ncounter", 2}},
                                    {{"nid", 2}, {"ncounter", 4}},
                                    {{"nid", 3}, {"ncounter", 6}}})}});
    const PacketModel& bag = *world.plazaMgr.getPacketMgr()->getModel();
    ASSERT_EQ(bag.getGuns().size(), 1U);
    EXPECT_EQ(bag.getGuns()[0].nid, 5001);
    EXPECT_EQ(bag.getGuns()[0].level, 3);
    // The message names neither an equipment count nor equipment records, and the bag ends up with
    // none.
    EXPECT_TRUE(bag.getEquips().empty());
    ASSERT_EQ(bag.getNormalProps().size(), 3U);
    // The third record of data4, which shows that the list is taken to its end and in order.
    EXPECT_EQ(bag.getNormalProps()[2].count, 6);
    EXPECT_EQ(bag.getCoin(), 50);

    // Fixed-length arrays: only the first nnumhero / nnumstage entries count.
    receive("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST",
            {{"nherouniqueid", 2},
             {"nnumhero", 2},
             {"nheros", json::array({{{"nid", 1001}, {"nuniqueid", 1}}, {{"nid", 1002}, {"nuniqueid", 2}}})}});
    const HeroModel& heroes = *world.plazaMgr.getHeroMgr()->getModel();
    ASSERT_EQ(heroes.getHeroList().size(), 2U);
    ASSERT_TRUE(heroes.getCurHeroInfo().has_value());
    // The current hero is found by unique id: nherouniqueid 2 matches the second record, whose nid
    // is 1002.
    EXPECT_EQ(heroes.getCurHeroInfo()->nid, 1002);

    // The stage arrays run in parallel and are joined by position: position 1 gives stage 102 with
    // substage 10201 and 0 stars.
    receive("GS_NOR_S2C_STAGE_INFO", {{"nnumstage", 2},
                                      {"nopenstageindex", 1},
                                      {"nstageids", json::array({101, 102})},
                                      {"nsubstageids", json::array({10101, 10201})},
                                      {"nstagestars", json::array({3, 0})},
                                      {"btnewuserstate", 1},
                                      {"btequipteachstate", 0},
                                      {"btchestteachstate", 1}});
    const StageModel& stages = *world.plazaMgr.getStageMgr()->getModel();
    ASSERT_EQ(stages.getStageItems().size(), 2U);
    EXPECT_EQ(stages.getStageItems()[1].stageId, 102);
    EXPECT_EQ(stages.getStageItems()[1].subStageId, 10201);
    EXPECT_EQ(stages.getStageItems()[0].stars, 3);
    EXPECT_EQ(stages.getOpenStageIndex(), 1);
    // The guide flags read inverted: a state of 1 means the guide does not start, and 0 means it
    // does. Only btequipteachstate is 0 here.
    EXPECT_FALSE(stages.isStartNoviceGuide());
    EXPECT_TRUE(stages.isStartEquipGuide());
    EXPECT_FALSE(stages.isStartBoxGuide());
    // Covers all four messages above, as the log is not cleared between them.
    EXPECT_TRUE(world.harness.log().errors().empty());
}

TEST_F(PlazaInitProxyTest, InitCompleteOpensTheLobbyFromTheLoginSceneAndLeavesAShownLobbyAlone)
{
    // The request becomes the current scene only with the frame that follows.
    world.sceneMgr->gotoLoginScene();
    world.harness.runFrame();

    receive("GS_NOR_S2C_INIT_COMPALTE", {{"btreson", 0}});
    EXPECT_TRUE(world.harness.log().contains("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE 0"));
    // Looked at before the next frame, while the lobby is still pending. The cast gives null if
    // some other scene was requested.
    auto* lobby = dynamic_cast<PlazaScene*>(world.sceneMgr->getPendingScene());
    ASSERT_NE(lobby, nullptr);
    // The new lobby's curtain got the opening.
    EXPECT_EQ(lobby->getTransLayer()->getState(), TransLayer::STATE::opened);
    world.harness.runFrame();
    ASSERT_TRUE(world.sceneMgr->isInPlazaScene());
    // Kept to compare addresses later: a lobby that was rebuilt would also pass isInPlazaScene.
    BaseScene* shown = world.sceneMgr->getCurScene();

    // A repeated login's init-complete in the lobby changes nothing.
    receive("GS_NOR_S2C_INIT_COMPALTE", {{"btreson", 0}});
    world.harness.runFrame();
    EXPECT_EQ(world.sceneMgr->getCurScene(), shown);
    EXPECT_EQ(world.sceneMgr->getPendingScene(), nullptr);
    // The second message was handled too, so the unchanged scene is a decision and not a lost
    // message.
    EXPECT_EQ(world.harness.log().count("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE 0"), 2U);
}

TEST_F(PlazaInitProxyTest, InitCompleteInTheBattleStaysForAResumedBattleAndLeavesOtherwise)
{
    world.sceneMgr->gotoGameScene();
    world.harness.runFrame();
    // With btreson 1 the battle scene has to survive the frame in which a requested change would
    // take effect.
    receive("GS_NOR_S2C_INIT_COMPALTE", {{"btreson", 1}});
    world.harness.runFrame();
    EXPECT_TRUE(world.sceneMgr->isInGameScene());

    // Same scene, other reason: only btreson differs from the step above, and 0 leads to the
    // lobby.
    receive("GS_NOR_S2C_INIT_COMPALTE", {{"btreson", 0}});
    world.harness.runFrame();
    EXPECT_TRUE(world.sceneMgr->isInPlazaScene());
}

TEST_F(PlazaInitProxyTest, AMessageThatDoesNotDecodeIsLoggedAndChangesNothing)
{
    const auto ids = facade->findIds("GS_ActorPrivateInfo");
    ASSERT_TRUE(ids.has_value());
    // Three bytes are too few for the account message. They go to onRecv directly because the
    // receive helper can only send what the encoder produced.
    const std::vector<std::uint8_t> shortMessage = {1, 2, 3};
    proxy->onRecv(ids->root, ids->main, ids->sub, shortMessage.data(), shortMessage.size());
    EXPECT_TRUE(world.harness.log().contains("PlazaInitProxy:onRecv cannot decode GS_ActorPrivateInfo"));
    // The id is optional and stays unset, which shows that the failed decode wrote nothing into
    // the model.
    EXPECT_FALSE(world.plazaMgr.getPlazaActorMgr()->getModel()->getDBID().has_value());
}

} // namespace
