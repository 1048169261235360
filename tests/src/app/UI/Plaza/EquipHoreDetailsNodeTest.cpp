// The hero details pop-up: the unlock ways with their lines and buttons, the select button of
// an owned hero, a trial hero's countdown, the unlock reply turning a hero into an owned one
// in place, the figure with its weapon, the attribute texts, closing, and how it looks.
#include "src/app/PlazaManager/PlazaFixture.h"

#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EquipHoreDetailsNode.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipSucceNode.h"
#include "app/UI/Plaza/EquipTips.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include "support/NodeChildren.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Tries Text first, then Label. A null pointer or a node of another type gives "<no text>", so a
// missing node shows up as a failed comparison and not as a crash.
std::string textOf(const engine::Node* node)
{
    if (const auto* text = dynamic_cast<const engine::Text*>(node)) {
        return text->getString();
    }
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label != nullptr ? label->getString() : "<no text>";
}

json weapon(std::int64_t nid, std::int64_t uid)
{
    return {{"nid", nid}, {"nuniqueid", uid}, {"nlevel", 1}, {"nalivesec", 0}};
}

// Builds one entry of the hero list. The weapon's unique id is derived as ten times the hero's, so
// hero(1001, 11, 0, 5003) carries weapon 5003 with unique id 110, and nweaponuniqueid names the
// same 110. A weaponId of 0 gives an empty list, a count of 0 and no weapon link.
json hero(std::int64_t nid, std::int64_t uid, std::int64_t alive = 0, std::int64_t weaponId = 0)
{
    const json weapons = weaponId != 0 ? json::array({weapon(weaponId, uid * 10)}) : json::array();
    return {{"nid", nid},
            {"nuniqueid", uid},
            {"nalivesec", alive},
            {"nweaponuniqueid", weaponId != 0 ? uid * 10 : 0},
            {"nnumweapon", weapons.size()},
            {"nweapons", weapons}};
}

// Drives the pop-up the way the game does: a test fills the models, opens a hero's row with
// open(), taps buttons through the touch injector, then reads the nodes, the sent requests and the
// recorded close events. The dispatcher, resource provider, armature factory and UIUTIL are
// process-wide, so the constructor sets them up and the destructor resets what must not reach the
// next test.
class EquipHoreDetailsNodeTest : public plaza_test::PlazaFixture {
protected:
    EquipHoreDetailsNodeTest()
    {
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        // The factory gets its skeleton files through the resource provider, so the search paths
        // above must be in place before the first figure is loaded.
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        UIUTIL::setAudioMgr(&world.audioMgr);
        scene = world.harness.startScene();
        world.eventMgr.registerEventByID(
            MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE,
            [this](const EventTarget&, const EventArgs& args) {
                // Adds one entry for each close event, with a null json when the event carries no
                // row, so the size of closedRows is the number of closes.
                closedRows.push_back(args.size() > 0 ? args.opt<json>(0).value_or(json()) : json());
            },
            this);
    }
    // The listener captures this and was registered with this as its key, so it has to be removed
    // before the fixture is gone. The audio manager belongs to the world, so the static helper
    // must let go of it too.
    ~EquipHoreDetailsNodeTest() override
    {
        world.eventMgr.unregisterEventByID(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, this);
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    HeroModel& heroes() { return *world.plazaMgr.getHeroMgr()->getModel(); }
    PacketModel& bag() { return *world.plazaMgr.getContainerMgr()->getModel(); }
    // Here current is the unique id of a hero in the list, not its config id: 11 stands for the
    // hero 1001 in hero(1001, 11). The count is taken from the list, so the two can't disagree.
    void ownHeroes(std::int64_t current, const json& list)
    {
        heroes().setHeroData({{"nherouniqueid", current}, {"nnumhero", list.size()}, {"nheros", list}});
    }
    // Returns a copy of the client row, or an empty object when the table or the id is missing.
    static json row(std::int64_t id)
    {
        const ConfigTable* rows = scene_testing::sharedConfig().getClientTable("unit_hero");
        return rows != nullptr && rows->contains(id) ? rows->at(id) : json::object();
    }
    // Runs 20 frames so that the pop-up has been built and updated before a test looks at it. The
    // returned reference is good only while the pop-up is open; after a close, go through
    // stillOpen() or open another one.
    EquipHoreDetailsNode& open(std::int64_t id)
    {
        details = scene->addChild(EquipHoreDetailsNode::create(world.plazaUiContext(), row(id)), 10);
        world.harness.runFrames(20);
        return *details.get();
    }
    // Taps the middle of the node through the touch system and doesn't call the button's handler,
    // so a node lying on top can take the touch. A node of 100 by 40 is tapped at its local point
    // (50, 20). A failed ASSERT here ends only this helper, and the calling test goes on.
    void tap(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isVisible());
        finger.tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        world.harness.runFrame();
    }
    // The reference reads as null once the node has been destroyed, which is how a test sees that
    // the pop-up really went away.
    bool stillOpen() const { return details.get() != nullptr; }
    // A path that finds nothing counts as not shown, the same as a hidden node. The pop-up must
    // still be open, as details is followed without a check.
    bool shown(const char* path) const { return details->find(path) != nullptr && details->find(path)->isVisible(); }
    // The labels of each way line, top to bottom.
    std::vector<std::vector<std::string>> wayLines() const
    {
        // Keeps each line's height next to its labels, because the order of the children need not
        // be the order on screen.
        std::vector<std::pair<float, std::vector<std::string>>> lines;
        for (engine::Node* line : details->find("/bg/unlockPanel")->getChildren()) {
            if (line->getName() != "wayLine") {
                continue;
            }
            std::vector<std::string> labels;
            // Labels stay in child order, so the expected lists in the tests follow the order in
            // which a line's labels were added.
            for (engine::Node* label : line->getChildren()) {
                labels.push_back(textOf(label));
            }
            lines.emplace_back(line->getPosition().y, labels);
        }
        // Y grows upwards, so the greater y comes first: a line at 80 is listed before one at 40.
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::vector<std::string>> texts;
        for (auto& line : lines) {
            texts.push_back(line.second);
        }
        return texts;
    }
    template <typename T>
    std::vector<T*> popups() const
    {
        // Searches under the details node and not the whole scene, so a hit also shows that the
        // result or the tip was attached to this pop-up.
        return testing_support::childrenOfType<T>(*details.get());
    }
    // Reads the image in the figure's weapon slot. The two placeholder texts tell a figure that
    // was not built from a slot that holds no sprite.
    std::string weaponShown() const
    {
        engine::Armature* figure = details->getFigure();
        if (figure == nullptr) {
            return "<no figure>";
        }
        const auto* sprite = dynamic_cast<const engine::Sprite*>(figure->getSlotDisplay("Positive_weapon"));
        return sprite != nullptr ? sprite->getResourceName() : "<no weapon>";
    }
    // The fallback "?" differs from both placeholders of weaponShown(), so a missing config entry
    // can't match a missing weapon and pass by accident.
    static std::string bigWeapon(std::int64_t id)
    {
        return ResMgr::getLocalRes(scene_testing::sharedConfig(), ResType::WEAPON_BIG_RES, id).value_or("?");
    }

    engine::Scene* scene = nullptr;
    engine::NodeRef<EquipHoreDetailsNode> details;
    engine::TouchInjector finger;
    std::vector<json> closedRows;
};

TEST_F(EquipHoreDetailsNodeTest, WaysStagesTimesAndValuesReadAsTheyShow)
{
    // An entry is kept when it is a string of three numbers, read as kind, value and count:
    // "4:9003:30" gives 4, 9003 and 30. The word, the entry with two parts and the bare number 7
    // are dropped without an error, which leaves three of six.
    const std::vector<EquipHoreDetailsNode::UnlockWay> ways =
        EquipHoreDetailsNode::parseUnlockWays(json::array({"1:50:0", "2:10105:0", "4:9003:30", "bad", "1:2", 7}));
    ASSERT_EQ(ways.size(), 3U);
    EXPECT_EQ(ways[0].kind, 1);
    EXPECT_EQ(ways[0].value, 50);
    EXPECT_EQ(ways[1].value, 10105);
    EXPECT_EQ(ways[2].kind, 4);
    EXPECT_EQ(ways[2].count, 30);
    EXPECT_TRUE(EquipHoreDetailsNode::parseUnlockWays(json()).empty());

    // In both examples the last two digits are the stage and the two before them the chapter,
    // without leading zeros: 10212 splits into 1, 02 and 12 and reads "2-12".
    EXPECT_EQ(EquipHoreDetailsNode::stageText(10105), "1-5");
    EXPECT_EQ(EquipHoreDetailsNode::stageText(10212), "2-12");

    // Zero and negative times read as expired. Units that are zero are left out, and small units
    // disappear next to larger ones: 90061 s is a day, an hour, a minute and a second but shows
    // only day and hour. With 86461 s the hour is zero, so minute and second stay.
    const std::pair<std::int64_t, const char*> times[] = {
        {0, "已到期"},        {-3, "已到期"},          {59, "59秒"},        {86400 + 3600 + 60 + 1, "1天1时"},
        {86400 + 61, "1天1分1秒"}, {3600 * 2 + 5, "2时5秒"}, {86400 * 2, "2天"}, {3600 + 60 * 30, "1时30分"}};
    for (const auto& [seconds, text] : times) {
        EXPECT_EQ(EquipHoreDetailsNode::formatShortTime(seconds), text) << seconds;
    }

    // A percent value is stored in hundredths of a percent, so 1250 reads 12.5% and 1000 reads 10%
    // with no trailing decimals. Without the percent flag the number is shown as it is.
    EXPECT_EQ(EquipHoreDetailsNode::attrText(1000, true), "10%");
    EXPECT_EQ(EquipHoreDetailsNode::attrText(1250, true), "12.5%");
    EXPECT_EQ(EquipHoreDetailsNode::attrText(0, true), "0%");
    EXPECT_EQ(EquipHoreDetailsNode::attrText(252, false), "252");
}

TEST_F(EquipHoreDetailsNodeTest, AHeroNotOwnedShowsItsWaysAndOneUnlockButtonWhenTheSecondWayIsAStage)
{
    connect();
    bag().setDiamondNum(320);
    EquipHoreDetailsNode& view = open(1007);
    EXPECT_TRUE(shown("/bg/unlockPanel"));
    EXPECT_TRUE(shown("/bg/unlockDisplay/unlockNode/lock")) << "the locked look";
    const std::vector<std::vector<std::string>> expected{{"1.消耗", "50", "钻石"}, {"2.通过关卡", "1-5", "解锁"}};
    EXPECT_EQ(wayLines(), expected);
    EXPECT_EQ(textOf(view.find("/bg/nameText")), "夜莺");
    EXPECT_EQ(textOf(view.find("/bg/moneyNode/diamondText")), "320");
    // One button, in the centre place, styled by the diamond way.
    EXPECT_TRUE(shown("/bg/leftBtn"));
    EXPECT_FALSE(shown("/bg/centerBtn"));
    EXPECT_FALSE(shown("/bg/rightBtn"));
    EXPECT_FALSE(shown("/bg/trialNode"));
    // The hidden centre button still has its place from the layout, so it serves as the measure
    // for where the single left button was moved.
    EXPECT_EQ(view.find("/bg/leftBtn")->getPosition(), view.find("/bg/centerBtn")->getPosition());
    EXPECT_EQ(textOf(view.find("/bg/leftBtn/numberText")), "x50");
    EXPECT_TRUE(shown("/bg/leftBtn/numberText"));
    EXPECT_EQ(view.find<engine::Button>("/bg/leftBtn")->getRendererNormal()->getResourceName(),
              "img/equip/heroDetails/anniu_jiesuo.png");

    // An unlock only sends the request and waits for the server's reply, so the pop-up has to stay
    // open, unlike after a select.
    tap(view.find("/bg/leftBtn"));
    const std::vector<json> unlocks = sent("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO");
    ASSERT_EQ(unlocks.size(), 1U);
    EXPECT_EQ(unlocks[0].value("nheroid", 0), 1007);
    EXPECT_TRUE(stillOpen());
    EXPECT_TRUE(sent("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO").empty());
}

TEST_F(EquipHoreDetailsNodeTest, TwoPayingWaysGiveTheLeftAndTheCentreButtonEachWithItsOwnStyle)
{
    connect();
    EquipHoreDetailsNode& view = open(1004);
    const std::vector<std::vector<std::string>> expected{{"1.消耗", "300", "钻石"}, {"2.消耗雷诺碎片", "40"}};
    EXPECT_EQ(wayLines(), expected);
    EXPECT_TRUE(shown("/bg/leftBtn"));
    EXPECT_TRUE(shown("/bg/centerBtn"));
    EXPECT_FALSE(shown("/bg/rightBtn"));
    // With two buttons the centre one moves to the place of the hidden right one, while the left
    // one keeps a place of its own.
    EXPECT_EQ(view.find("/bg/centerBtn")->getPosition(), view.find("/bg/rightBtn")->getPosition());
    EXPECT_NE(view.find("/bg/leftBtn")->getPosition(), view.find("/bg/centerBtn")->getPosition());
    EXPECT_EQ(textOf(view.find("/bg/leftBtn/numberText")), "x300");
    EXPECT_EQ(textOf(view.find("/bg/centerBtn/numberText")), "x40");
    EXPECT_EQ(view.find<engine::Button>("/bg/centerBtn")->getRendererNormal()->getResourceName(),
              "img/equip/heroDetails/anniu_jiesuolv2.png");
    // The item way sends the same request: the way is not part of it.
    tap(view.find("/bg/centerBtn"));
    const std::vector<json> unlocks = sent("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO");
    ASSERT_EQ(unlocks.size(), 1U);
    EXPECT_EQ(unlocks[0].value("nheroid", 0), 1004);
    EXPECT_TRUE(sent("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO").empty());
}

TEST_F(EquipHoreDetailsNodeTest, TheCurrentHerosSelectButtonIsDisabledAnotherOwnedHerosSelectsAndCloses)
{
    connect();
    // The current hero is named by unique id 11, so 1001 is the one in use and 1003 is owned but
    // not selected.
    ownHeroes(11, json::array({hero(1001, 11), hero(1003, 12)}));
    EquipHoreDetailsNode& current = open(1001);
    EXPECT_FALSE(shown("/bg/unlockPanel"));
    EXPECT_FALSE(shown("/bg/unlockDisplay/unlockNode/lock")) << "the unlocked look";
    EXPECT_TRUE(shown("/bg/rightBtn"));
    EXPECT_FALSE(shown("/bg/leftBtn"));
    EXPECT_FALSE(shown("/bg/centerBtn"));
    EXPECT_FALSE(current.find<engine::Button>("/bg/rightBtn")->isEnabled());
    EXPECT_FALSE(current.find<engine::Button>("/bg/rightBtn")->isTouchEnabled());
    // Closes directly, without a tap; one frame later the node must be gone and the event must
    // have carried the row of the hero shown.
    current.onClose();
    world.harness.runFrame();
    EXPECT_FALSE(stillOpen());
    ASSERT_EQ(closedRows.size(), 1U);
    EXPECT_EQ(closedRows[0].value("id", 0), 1001);

    EquipHoreDetailsNode& other = open(1003);
    const std::string data = std::string(EquipHoreDetailsNode::kRoleDataPrefix) + "1003";
    // Checked while the pop-up is open, so that its absence after the close proves a release and
    // not that the data was never loaded.
    EXPECT_TRUE(engine::ArmatureFactory::shared().hasSkeletonData(data));
    EXPECT_TRUE(other.find<engine::Button>("/bg/rightBtn")->isEnabled());
    tap(other.find("/bg/rightBtn"));
    // Sent and closed at once, before any reply; the figure's data goes with it.
    const std::vector<json> selects = sent("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO");
    ASSERT_EQ(selects.size(), 1U);
    // The request names the owned copy by its unique id 12, not by the config id 1003.
    EXPECT_EQ(selects[0].value("nherouniqueid", 0), 12);
    EXPECT_FALSE(stillOpen());
    EXPECT_FALSE(engine::ArmatureFactory::shared().hasSkeletonData(data));
    ASSERT_EQ(closedRows.size(), 2U);
    EXPECT_EQ(closedRows[1].value("id", 0), 1003);
}

TEST_F(EquipHoreDetailsNodeTest, AnOwnedHeroHoldsItsOwnWeaponAndOneNotOwnedTheWornMainWeaponElseItsDefault)
{
    ownHeroes(11, json::array({hero(1001, 11, 0, 5003)}));
    open(1001);
    EXPECT_EQ(weaponShown(), bigWeapon(5003));
    EXPECT_EQ(details->getFigure()->getCurrentAnimation(), "Positive_Idle");
    // The negative x scale mirrors the figure; its size is 0.65.
    EXPECT_FLOAT_EQ(details->getFigure()->getScaleX(), -0.65F);
    EXPECT_FLOAT_EQ(details->getFigure()->getPositionY(), -175.0F);
    details->onClose();

    // Hero 1006 is not in the owned list and no main gun has been set yet, so the weapon can come
    // only from the hero's config row.
    open(1006);
    const std::int64_t defaultWeapon =
        scene_testing::sharedConfig().getClientInt("unit_hero", 1006, "weapon_default").value_or(0);
    EXPECT_EQ(weaponShown(), bigWeapon(defaultWeapon));
    details->onClose();

    EquipModel& worn = *world.plazaMgr.getEquipMgr()->getModel();
    // The same gun, with unique id 7, goes into the bag and into the worn set; the other slots are
    // left at 0. The assertion below makes sure the model knows a main gun, since otherwise the
    // pop-up would fall back to the default weapon again.
    bag().setPacketData({{"nguncount", 1}, {"data1", json::array({{{"nid", 5101}, {"nuniqueid", 7}, {"nlevel", 2}}})}});
    worn.genEquipInfo({{"nguninfo", {{"nid", 5101}, {"nuniqueid", 7}, {"nlevel", 2}}},
                       {"nhelmet", {{"nid", 0}, {"nuniqueid", 0}}},
                       {"nvest", {{"nid", 0}, {"nuniqueid", 0}}},
                       {"npants", {{"nid", 0}, {"nuniqueid", 0}}},
                       {"nshoes", {{"nid", 0}, {"nuniqueid", 0}}},
                       {"nwarpropid", 0},
                       {"nwarpropnum", 0}});
    ASSERT_NE(worn.getMainGunData(), nullptr);
    open(1006);
    EXPECT_EQ(weaponShown(), bigWeapon(5101));
}

TEST_F(EquipHoreDetailsNodeTest, AttributesShowTheirLabelAndValueWithPercentForChances)
{
    ConfigMgr& config = scene_testing::sharedConfig();
    const std::int64_t cri = config.getServerInt("unit_hero", 1001, "cri").value_or(0);
    // A round value is put into the shared config so that the percent text is known: 1000 reads
    // 10%.
    config.setServerProp1("unit_hero", 1001, "cri", 1000);
    EquipHoreDetailsNode& view = open(1001);
    // Restored right after opening, since the texts are already made and other tests use the same
    // config. Doing it before the checks means a failed check can't leave the changed value
    // behind.
    config.setServerProp1("unit_hero", 1001, "cri", cri);
    const std::int64_t admg = config.getServerInt("unit_hero", 1001, "admg").value_or(-1);
    const std::int64_t hp = config.getServerInt("unit_hero", 1001, "hp").value_or(-1);
    EXPECT_EQ(textOf(view.find("/bg/attrText1")), "攻   击: " + std::to_string(admg));
    EXPECT_EQ(textOf(view.find("/bg/attrText2")), "暴   击: 10%");
    EXPECT_EQ(textOf(view.find("/bg/attrText3")), "子弹减伤: 0%");
    EXPECT_EQ(textOf(view.find("/bg/attrText4")), "闪   避: 0%");
    EXPECT_EQ(textOf(view.find("/bg/attrText5")), "生   命: " + std::to_string(hp));
    EXPECT_EQ(textOf(view.find("/bg/skillText")),
              config.getClientString("skill_active", 10101, "description").value_or("?"));
    EXPECT_EQ(view.find<engine::Sprite>("/bg/skillIcon")->getResourceName(),
              ResMgr::getLocalRes(config, ResType::SKILL_ICON, 10101).value_or("?"));
    EXPECT_FLOAT_EQ(view.find("/bg/skillIcon")->getScaleX(), 0.4F);
}

TEST_F(EquipHoreDetailsNodeTest, ATrialHeroCountsDownAndAfterItsUnlockIsOwnedForGoodInPlace)
{
    connect();
    // A timed copy of the hero 1007, received 100 s ago with 2 h 100 s of trial.
    ownHeroes(11, json::array({hero(1001, 11), hero(1007072, 21, 7300, 5007)}));
    // The clock moves after the list was received, so 7300 - 100 = 7200 s are left, which reads as
    // exactly two hours.
    world.clockSeconds += 100;
    EquipHoreDetailsNode& view = open(1007072);
    EXPECT_FALSE(shown("/bg/unlockPanel"));
    EXPECT_FALSE(shown("/bg/unlockDisplay/unlockNode/lock"));
    EXPECT_TRUE(shown("/bg/trialNode"));
    EXPECT_TRUE(shown("/bg/leftBtn"));
    EXPECT_TRUE(shown("/bg/rightBtn"));
    EXPECT_TRUE(view.find<engine::Button>("/bg/rightBtn")->isEnabled());
    // The copy has no animation row of its own: its weapon goes into its base hero's slot.
    EXPECT_EQ(weaponShown(), bigWeapon(5007));
    EXPECT_EQ(textOf(view.find("/bg/trialNode/timeText")), "2时");
    // A little over one second of frames, with two spare for rounding. Just under two hours are
    // then left, and the seconds are dropped from the text.
    world.harness.runFrames(static_cast<int>(1.0 / kFrame) + 2);
    EXPECT_EQ(textOf(view.find("/bg/trialNode/timeText")), "1时59分");

    // The server sends the new list, then its reply.
    ownHeroes(11, json::array({hero(1001, 11), hero(1007, 31)}));
    // The reply names the trial copy 1007072, yet the pop-up must switch to the row of the base
    // hero 1007. The unique id 31 matches the new list entry and is what the later select has to
    // send.
    receive("GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", {{"nres", 0}, {"nheroid", 1007072}, {"nuniqueid", 31}});
    world.harness.runFrame();
    ASSERT_TRUE(stillOpen());
    EXPECT_TRUE(shown("/bg/unlockDisplay/unlockNode/lock")) << "the unlock plays from its first frame";
    EXPECT_EQ(view.getRow().value("id", 0), 1007);
    EXPECT_FALSE(shown("/bg/trialNode"));
    EXPECT_FALSE(shown("/bg/leftBtn"));
    EXPECT_FALSE(shown("/bg/unlockPanel"));
    EXPECT_TRUE(shown("/bg/rightBtn"));
    const std::vector<EquipSucceNode*> results = popups<EquipSucceNode>();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0]->getKind(), EquipItemNode::HERO);
    EXPECT_EQ(results[0]->getRecord().value("nid", 0), 1007);
    // The text can still be read while the trial node is hidden, so an unchanged value after two
    // more seconds shows that the timer stopped and was not merely out of sight.
    const std::string before = textOf(view.find("/bg/trialNode/timeText"));
    world.harness.runFrames(static_cast<int>(2.0 / kFrame));
    EXPECT_EQ(textOf(view.find("/bg/trialNode/timeText")), before) << "the countdown stopped";
    EXPECT_FALSE(shown("/bg/unlockDisplay/unlockNode/lock")) << "the unlock played through";
    // A tap takes the result away; select then picks the hero the reply named.
    tap(view.find("/bg/rightBtn"));
    EXPECT_TRUE(popups<EquipSucceNode>().empty());
    // The result lies over the button, so the first tap must not reach it; only the second one
    // selects.
    EXPECT_TRUE(sent("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO").empty());
    tap(view.find("/bg/rightBtn"));
    const std::vector<json> selects = sent("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO");
    ASSERT_EQ(selects.size(), 1U);
    EXPECT_EQ(selects[0].value("nherouniqueid", 0), 31);
    ASSERT_EQ(closedRows.size(), 1U);
    EXPECT_EQ(closedRows[0].value("id", 0), 1007);
}

TEST_F(EquipHoreDetailsNodeTest, ATrialThatRanOutShowsExpiredAndDoesNotCount)
{
    // The trial of 600 s is overrun by 100 s once the clock moves on by 700, so the time left is
    // negative and must read as expired, both at once and after two more seconds.
    ownHeroes(11, json::array({hero(1001, 11), hero(1007024, 21, 600)}));
    world.clockSeconds += 700;
    EquipHoreDetailsNode& view = open(1007024);
    EXPECT_EQ(textOf(view.find("/bg/trialNode/timeText")), "已到期");
    world.harness.runFrames(static_cast<int>(2.0 / kFrame));
    EXPECT_EQ(textOf(view.find("/bg/trialNode/timeText")), "已到期");
}

TEST_F(EquipHoreDetailsNodeTest, ARefusedUnlockLeavesThePopUpAsItWas)
{
    connect();
    // Over a screen that draws at the pop-up order it was given.
    auto host = engine::Node::create();
    // The order is set on the host before the pop-up is added, because the pop-up has to take it
    // over from its parent. This is why the test adds the node itself and doesn't use open(),
    // which puts it straight into the scene.
    UIUTIL::setGlobalZOrder(host.get(), 40);
    engine::Node* screen = scene->addChild(std::move(host));
    details = screen->addChild(EquipHoreDetailsNode::create(world.plazaUiContext(), row(1004)));
    world.harness.runFrames(5);
    EquipHoreDetailsNode& view = *details.get();
    EXPECT_FLOAT_EQ(view.find("/bg/unlockPanel")->getGlobalZOrder(), 40.0F);
    // A result other than 0 is a refusal; code 2 brings up the tip about too few diamonds, and no
    // result pop-up may appear.
    receive("GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", {{"nres", 2}, {"nheroid", 1004}, {"nuniqueid", 0}});
    world.harness.runFrame();
    ASSERT_TRUE(stillOpen());
    EXPECT_TRUE(shown("/bg/unlockPanel"));
    EXPECT_TRUE(shown("/bg/leftBtn"));
    EXPECT_TRUE(shown("/bg/centerBtn"));
    EXPECT_FALSE(shown("/bg/rightBtn"));
    EXPECT_EQ(view.getRow().value("id", 0), 1004);
    const std::vector<EquipTips*> tips = popups<EquipTips>();
    ASSERT_EQ(tips.size(), 1U);
    EXPECT_EQ(tips[0]->getText(), "钻石不足");
    // A tip with a lower order than the screen's 40 would be drawn beneath it and never be seen.
    EXPECT_GE(tips[0]->getGlobalZOrder(), 40.0F);
    EXPECT_TRUE(popups<EquipSucceNode>().empty());
}

TEST_F(EquipHoreDetailsNodeTest, LooksLikeAHeroCard)
{
    render_test::OffscreenFrame frame;
    engine::ArmatureFactory::shared().setFileReader(
        [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    ownHeroes(11, json::array({hero(1001, 11, 0, 5001), hero(1005, 12)}));
    bag().setDiamondNum(1200);
    open(1005);
    // Gives the pop-up 30 more frames after the 20 in open() before the picture is taken.
    world.harness.runFrames(30);
    frame.render(*scene, "hero_details_owned");
    // The pixel checks test a colour channel against a limit and not an exact colour, so small
    // drawing differences don't break them.
    EXPECT_GT(frame.at(640, 618).r, 150) << "the gold title";
    EXPECT_GT(frame.at(950, 126).g, 150) << "the green select button";
    EXPECT_LT(frame.at(40, 40).r + frame.at(40, 40).g + frame.at(40, 40).b, 120) << "the dark backdrop";
    details->onClose();
    world.harness.runFrame();

    open(1004);
    world.harness.runFrames(30);
    frame.render(*scene, "hero_details_locked");
    EXPECT_GT(frame.at(640, 618).r, 150) << "the gold title";
    EXPECT_GT(frame.at(670, 126).b, 120) << "the blue diamond unlock button";
    // This is the same point as the select button above: with two ways to pay, the centre button
    // stands in the right button's place.
    EXPECT_GT(frame.at(950, 126).g, 120) << "the green piece unlock button";
}

} // namespace
