/*
 * Checks PlazaMgr as the owner of the lobby's features: before init its getters answer null, after
 * it they give the managers, whose models work together. Most tests use the fixture's ready-made
 * manager; the one on pop-up registration builds a second one with its own screen table. The
 * message proxy is tested from both sides, by the login record a loopback server receives and by
 * its reaction to connection events in different scenes. The last test fills the models and checks
 * which logins empty them.
 */
#include "PlazaFixture.h"

#include "app/PopMgr/PopDefine.h"
#include "app/UI/SceneMgr.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using nlohmann::json;

namespace plaza_test {
namespace {

// A pop-up that notes which registration made it.
class MarkedPop : public engine::Node, public IScript, public IPop {
    KIND_CLASS(MarkedPop)
    USE_SCRIPT_LOOKUP()
public:
    explicit MarkedPop(std::string made) : mark(std::move(made)) {}
    // Tells the tests which registration answered a push, as the class is the same for each.
    std::string mark;
};
KIND_DEFINE_NODE(MarkedPop, "Node", IScript, IPop)

PopMgr::PopFactory marked(const std::string& mark)
{
    // The mark is captured by value because the factory is kept and called long after the argument
    // is gone. Each call makes a new node.
    return [mark](const EventValue&) -> std::unique_ptr<engine::Node> { return std::make_unique<MarkedPop>(mark); };
}

TEST(PlazaMgrBeforeInit, EveryGetterAnswersNothing)
{
    // Constructed without init, which is the state under test.
    PlazaMgr plaza;
    EXPECT_FALSE(plaza.isInitDone());
    EXPECT_EQ(plaza.getPopMgr(), nullptr);
    EXPECT_EQ(plaza.getMsgProxy(), nullptr);
    EXPECT_EQ(plaza.getMallMgr(), nullptr);
    EXPECT_EQ(plaza.getPlazaActorMgr(), nullptr);
    EXPECT_EQ(plaza.getEquipMgr(), nullptr);
    EXPECT_EQ(plaza.getStageMgr(), nullptr);
    EXPECT_EQ(plaza.getSignMgr(), nullptr);
    EXPECT_EQ(plaza.getTipMgr(), nullptr);
    EXPECT_EQ(plaza.getEmailMgr(), nullptr);
    EXPECT_EQ(plaza.getGoodsMgr(), nullptr);
    EXPECT_EQ(plaza.getContainerMgr(), nullptr);
    EXPECT_EQ(plaza.getTaskMgr(), nullptr);
    EXPECT_EQ(plaza.getHeroMgr(), nullptr);
    plaza.clearModels(); // nothing to clear, nothing breaks
}

class PlazaMgrTest : public PlazaFixture {};

TEST_F(PlazaMgrTest, InitMakesEveryFeatureAndTheContainerIsTheBagTheAccountMirrorsInto)
{
    ASSERT_TRUE(plaza().isInitDone());
    // The managers have unrelated types, so their addresses are gathered as const void* to check
    // them in one loop.
    for (const void* feature : std::array<const void*, 13>{
             plaza().getPopMgr(), plaza().getMsgProxy(), plaza().getMallMgr(), plaza().getPlazaActorMgr(),
             plaza().getEquipMgr(), plaza().getStageMgr(), plaza().getSignMgr(), plaza().getTipMgr(),
             plaza().getEmailMgr(), plaza().getGoodsMgr(), plaza().getContainerMgr(), plaza().getTaskMgr(),
             plaza().getHeroMgr()}) {
        EXPECT_NE(feature, nullptr);
    }
    EXPECT_NE(plaza().getTaskMgr()->getModel(), nullptr);
    // Compares addresses: the task proxy has to work on the very model the manager hands out, not
    // on a copy.
    EXPECT_EQ(&plaza().getTaskMgr()->getProxy()->getModel(), plaza().getTaskMgr()->getModel());
    EXPECT_NE(plaza().getGoodsMgr()->getModel(), nullptr);
    EXPECT_TRUE(plaza().getGoodsMgr()->getModel()->getUpdateMaterial().empty());

    // Set on the account, read from the container: the bag follows without a message of its own.
    plaza().getPlazaActorMgr()->getModel()->setCoinNum(321);
    EXPECT_EQ(plaza().getContainerMgr()->getModel()->getCoinNum(), 321);
}

TEST_F(PlazaMgrTest, FeaturesRegisterTheirScreensAndARepeatedIdKeepsTheFirst)
{
    PlazaMgr lobby;
    // The scene is passed as a function and not as a pointer, since the lobby scene is entered
    // only after init. The values are matched to the fields by position, so their order matters.
    PlazaMgr::Services services{[this] { return world.sceneMgr->getCurScene(); },
                                socket(),
                                ProtoAllMsgUtil::global(),
                                world.eventMgr,
                                *world.sceneMgr,
                                {},
                                {},
                                {{std::string(PopDefine::PLAZA_PACKAGE), marked("bag")},
                                 {std::string(PopDefine::PLAZA_SETTING), marked("settings")}},
                                [] { return std::int64_t{0}; },
                                &scene_testing::sharedConfig()};
    // Registers the two screens of the table. The extra registration has to come after it to be
    // the repeated one.
    lobby.init(std::move(services));
    lobby.getPopMgr()->registerCustomPopLayer(PopDefine::PLAZA_PACKAGE, marked("second"));
    EXPECT_TRUE(world.harness.log().contains(
        "function PopMgr:registerCustomPopLayer already has ID[PopDefine_PLAZA_PACKAGE]"));

    // The lobby has to be the current scene before anything is pushed, hence the frame.
    world.sceneMgr->gotoPlazaScene();
    world.harness.runFrame();
    auto* bag = dynamic_cast<MarkedPop*>(lobby.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_PACKAGE));
    ASSERT_NE(bag, nullptr);
    // The repeated id was logged and ignored; had it replaced the first, the mark would be
    // "second".
    EXPECT_EQ(bag->mark, "bag");
    auto* settings = dynamic_cast<MarkedPop*>(lobby.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_SETTING));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->mark, "settings");
    // A feature without a screen in the table registered nothing.
    EXPECT_EQ(lobby.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_MALL), nullptr);
}

TEST_F(PlazaMgrTest, TheLobbyLoginCarriesTheKeyTheWholeActorIdAndZeroesElsewhere)
{
    connect();
    const std::int64_t actorId = 1000000000000000123LL;
    plaza().getMsgProxy()->sendPlazaLogin("0123456789abcdef0123456789abcdef", actorId);
    // Each check through sent() also pumps a network frame, so the wait itself moves the message
    // along.
    ASSERT_TRUE(pumpUntil([&] { return !sent("GS_Login").empty(); }));
    const json login = sent("GS_Login").front();

    // Compared as text so that every digit counts. A double would round the id, ending in 123, to
    // one ending in 128.
    EXPECT_EQ(login["nactordbid"].dump(), "1000000000000000123");
    EXPECT_EQ(login["szloginkey"], "0123456789abcdef0123456789abcdef");
    for (const char* key : {"btlogintype", "btsystemtype", "nplazaversion", "btsoftware"}) {
        EXPECT_EQ(login[key], 0) << key;
    }
    // These fields are strings and carry the character 0, unlike the numeric zeroes above.
    for (const char* key : {"szclientversion", "szchannel", "szidfa", "machinename", "sysversion", "mac", "buffhd",
                            "buffbios", "buffcpu"}) {
        EXPECT_EQ(login[key], "0") << key;
    }
    // The id and the key, 4 numbers and 9 strings make 15, so a field added to the message shows
    // up here.
    EXPECT_EQ(login.size(), 15U);
}

TEST_F(PlazaMgrTest, ALostConnectionIsTakenUpOnlyInTheLobby)
{
    struct Case {
        const char* scene;
        bool acts;
    };
    // The lobby comes last because its reconnect leaves connect data in the socket, which nothing
    // here takes away. Before another scene it would break that scene's check for none.
    for (const Case& c : {Case{"login", false}, Case{"battle", false}, Case{"lobby", true}}) {
        SCOPED_TRACE(c.scene);
        if (std::string(c.scene) == "login") {
            world.sceneMgr->gotoLoginScene();
        } else if (std::string(c.scene) == "battle") {
            world.sceneMgr->gotoGameScene();
        } else {
            world.sceneMgr->gotoPlazaScene();
        }
        world.harness.runFrame();
        // The log is emptied for each case so that the reconnect lines can be counted, while the
        // login counter keeps running and is compared with its earlier value.
        world.harness.log().clear();
        const int reLoginsBefore = world.reLogins;

        plaza().getMsgProxy()->onClosed();
        plaza().getMsgProxy()->onConnectedErr("refused");
        // Both events, the close and the failed attempt, start a reconnect of their own, which
        // makes 2 in the lobby.
        EXPECT_EQ(world.harness.log().count("PlazaMsgProxy:reconnect"), c.acts ? 2U : 0U);
        EXPECT_EQ(socket().getConnectData().has_value(), c.acts);
        plaza().getMsgProxy()->onConnected();
        // A connection that comes up leads to one new login in the lobby and to none elsewhere.
        EXPECT_EQ(world.reLogins - reLoginsBefore, c.acts ? 1 : 0);
    }
    // Aimed at the selected entry.
    ASSERT_TRUE(socket().getConnectData().has_value());
    EXPECT_EQ(socket().getConnectData()->host, "127.0.0.1");
    EXPECT_EQ(socket().getConnectData()->port, 47001);
}

TEST_F(PlazaMgrTest, ALoginAsAnotherPlayerOrAfterLoggingOutStartsFromEmptyModels)
{
    connect();
    world.sceneMgr->gotoPlazaScene();
    world.harness.runFrame();
    // These references are used across all the logins below, so clearing has to empty the models
    // in place. Replacing the objects would leave the references dangling.
    ActorModel& actor = *plaza().getPlazaActorMgr()->getModel();
    PacketModel& bag = *plaza().getContainerMgr()->getModel();
    // Puts something into each model that has to be cleared. It runs again before the logout case,
    // since the login of another actor has emptied them.
    const auto fill = [&] {
        actor.setNickName("first player");
        actor.setCoinNum(500);
        bag.addEquip(PieceRecord{2001, 7, 1, 1, 0});
        plaza().getTipMgr()->getRewardTipModel()->genBoxReward(
            json{{"nitemarrsize", 1}, {"nitemarr", json::array({{{"nid", 1}, {"nnum", 2}}})}});
        MallModel& mall = *plaza().getMallMgr()->getModel();
        // The offer has nrid 101, the same number the buy record below uses as its nid.
        mall.genGoodsList(json{{"utagcount", 1}, {"ugoodscount", 1}, {"data1", {{"uid", 1}, {"usortid", 1}}},
                               {"data2", {{"utagid", 1}, {"nrid", 101}, {"ngoodsid", 5}}}});
        mall.updatePrivateInfo(json{{"nid", 101}, {"nbuycount", 1}});
        mall.genMoneyOrder(json{{"nrid", 900}, {"szorder", "A-1"}, {"nrmb", 6}});
        EmailModel& mail = *plaza().getEmailMgr()->getModel();
        // Titles and bodies of mail are stored separately, so both are filled and both are
        // checked.
        mail.genEmailViewData(json{{"nemallcount", 1}, {"nitemcount", 1}, {"viewitem", {{"nemaillid", 3}}}});
        mail.genEmailTextData(json{{"nemailid", 3}, {"data2", "first player's mail"}});
    };
    const auto mallAndMailEmpty = [&] {
        const MallModel& mall = *plaza().getMallMgr()->getModel();
        EmailModel& mail = *plaza().getEmailMgr()->getModel();
        return mall.getTagList().empty() && mall.getGoodsInfoById(101) == nullptr &&
               mall.getPrivateInfo().records().empty() && mall.getOrders().empty() &&
               mail.getEmailList() == nullptr && mail.getEmailContentByID(3) == nullptr;
    };
    // The first login of the run, then the lobby's own repeated login as the same actor,
    // which keeps everything.
    plaza().getMsgProxy()->sendPlazaLogin("key", 1000000000000000001LL);
    // Filled after the first login, so that the repeated one is the login being tested.
    fill();
    plaza().getMsgProxy()->sendPlazaLogin("key", 1000000000000000001LL);
    EXPECT_EQ(actor.getNickName(), "first player");
    EXPECT_EQ(bag.getEquipIndex().size(), 1U);
    // Shows only that something is left in the shop or mail, as the helper is true only when every
    // part is empty.
    EXPECT_FALSE(mallAndMailEmpty());

    // Another actor: nothing of the first one stays.
    plaza().getMsgProxy()->sendPlazaLogin("key", 1000000000000000002LL);
    EXPECT_FALSE(actor.getNickName().has_value());
    // Empty looks different in the two models: the account's coins are optional and become unset,
    // the bag's are a plain number and go back to 0.
    EXPECT_FALSE(actor.getCoinNum().has_value());
    EXPECT_EQ(bag.getCoinNum(), 0);
    EXPECT_TRUE(bag.getEquipIndex().empty());
    EXPECT_TRUE(plaza().getTipMgr()->getRewardTipModel()->getData().empty());
    EXPECT_TRUE(mallAndMailEmpty()) << "shop, buy records, orders, mail titles and bodies all go";

    // Logged out to the login scene, then in again as the same actor.
    fill();
    // The actor id is the same as in the login before, so comparing ids would keep the data. The
    // visit to the login scene is what makes the next login start empty.
    world.sceneMgr->gotoLoginScene();
    world.harness.runFrame();
    plaza().getMsgProxy()->sendPlazaLogin("key", 1000000000000000002LL);
    EXPECT_FALSE(actor.getNickName().has_value());
    EXPECT_TRUE(bag.getEquipIndex().empty());
}

} // namespace
} // namespace plaza_test
