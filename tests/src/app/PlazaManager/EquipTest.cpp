/*
 * Exercises worn equipment at two levels: an EquipModel wired directly to a bag and a hero model,
 * then the same model behind a connected plaza that is fed named server messages. The direct tests
 * pass reply-shaped JSON to the model and read the slots, the bag and the hero's weapon, because
 * one reply may have to change several of them. The plaza tests add what the proxy is responsible
 * for: which event follows a reply, in what order, and which requests are held back. Both fixtures
 * load the bag before the equipment info, and the worn unique ids refer to entries of that bag.
 */
#include "PlazaFixture.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketModel.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace plaza_test {
namespace {

// A bag of two weapons 5001 (uids 1 and 2) and pieces: helmets 6111 (uid 10, level 1; uid 11,
// level 5), 6111024 (uid 12, level 0), shirts 6121 (uids 20, 21, 22).
json bagMessage()
{
    // The counts are written by hand and must stay equal to the lengths of data1 and data2. Tests
    // below compute their expected values from these levels, so changing one here changes the
    // arithmetic there.
    return {{"nguncount", 2},
            {"data1", json::array({{{"nid", 5001}, {"nuniqueid", 1}, {"nlevel", 3}},
                                   {{"nid", 5001}, {"nuniqueid", 2}, {"nlevel", 1}}})},
            {"nequipcount", 6},
            {"data2", json::array({{{"nid", 6111}, {"nuniqueid", 10}, {"nlevel", 1}, {"nquelity", 1}},
                                   {{"nid", 6111}, {"nuniqueid", 11}, {"nlevel", 5}, {"nquelity", 1}},
                                   {{"nid", 6111024}, {"nuniqueid", 12}, {"nlevel", 0}, {"nquelity", 1}},
                                   {{"nid", 6121}, {"nuniqueid", 20}, {"nlevel", 1}, {"nquelity", 1}},
                                   {{"nid", 6121}, {"nuniqueid", 21}, {"nlevel", 1}, {"nquelity", 1}},
                                   {{"nid", 6121}, {"nuniqueid", 22}, {"nlevel", 1}, {"nquelity", 1}}})}};
}

// Main weapon uid 1 at level 3, helmet uid 10, shirt uid 20.
json equipInfo()
{
    // The unique ids and levels repeat entries of bagMessage(), so the two messages have to be
    // changed together. Pants and shoes are sent as records full of zeros instead of being left
    // out.
    return {{"nguninfo", {{"nid", 5001}, {"nuniqueid", 1}, {"nlevel", 3}}},
            {"nhelmet", {{"nid", 6111}, {"nuniqueid", 10}, {"nlevel", 1}}},
            {"nvest", {{"nid", 6121}, {"nuniqueid", 20}, {"nlevel", 1}}},
            {"npants", {{"nid", 0}, {"nuniqueid", 0}}},
            {"nshoes", {{"nid", 0}, {"nuniqueid", 0}}},
            {"nwarpropid", 7001},
            {"nwarpropnum", 2}};
}

// The hero's own weapon has the same nid as the bag's weapons but its own unique id 50 and level
// 9, so a mix-up between the two shows in the numbers. The nested braces build single JSON
// objects, not arrays, for nheros and nweapons; the model has to read each as a list of one.
json heroList()
{
    return {{"nherouniqueid", 5},
            {"nnumhero", 1},
            {"nheros",
             {{"nid", 1001},
              {"nuniqueid", 5},
              {"nweaponuniqueid", 50},
              {"nnumweapon", 1},
              {"nweapons", {{"nid", 5001}, {"nuniqueid", 50}, {"nlevel", 9}}}}}};
}

// Runs the model without a socket or events. Members are built before the constructor body, so the
// three loads there act on fully wired models, and each test starts again from the same worn set.
class EquipModelTest : public ::testing::Test {
protected:
    EquipModelTest()
    {
        bag.setPacketData(bagMessage());
        heroes.setHeroData(heroList());
        model.genEquipInfo(equipInfo());
    }

    // Must stay the first member: heroes and model are constructed with it, and members are built
    // in declaration order and destroyed in reverse.
    ConfigMgr config;
    PacketModel bag{[] { return std::int64_t{0}; }};
    HeroModel heroes{config, [] { return std::int64_t{0}; }};
    // The lambdas hand out the addresses of this fixture's bag and heroes, so tests can compare
    // record pointers across the models and see a patch made through one of them in the other.
    EquipModel model{config, {[this] { return &bag; }, [this] { return &heroes; }}};
};

TEST_F(EquipModelTest, TheEquipmentInfoFillsTheSlotsAndTheWarProp)
{
    ASSERT_NE(model.getMainGunData(), nullptr);
    EXPECT_EQ(model.getMainGunData()->nuniqueid, 1);
    EXPECT_EQ(model.getHelmetData()->nuniqueid, 10);
    EXPECT_EQ(model.getShirtData()->nuniqueid, 20);
    // A record of nid 0 is an empty slot.
    EXPECT_EQ(model.getPantsData(), nullptr);
    EXPECT_EQ(model.getPropInfo(), (EquipModel::PropInfo{7001, 2}));
    const std::map<int, WornItem> worn = model.getAllEquips();
    // The four entries are the main weapon, the helmet, the shirt and, under GUN2, the current
    // hero's own weapon. The empty pants and shoes slots get no entry at all.
    EXPECT_EQ(worn.size(), 4U);
    ASSERT_TRUE(worn.contains(EquipModel::GUN2));
    EXPECT_EQ(worn.at(EquipModel::GUN2).weapon, heroes.getHeroGuns());
    EXPECT_TRUE(model.isInUse(1, 1));
    // The second argument selects the kind, 1 for weapons and 2 for pieces. Uid 10 is the worn
    // helmet, so it matches as a piece but not as a weapon.
    EXPECT_FALSE(model.isInUse(10, 1));
    EXPECT_TRUE(model.isInUse(10, 2));
    EXPECT_FALSE(model.isInUse(0, 2)); // empty slots never match
}

TEST_F(EquipModelTest, AttributesAreBasePlusTheUpgradeTimesTheLevelsAboveOne)
{
    struct Case {
        std::int64_t uniqueId;
        int slot;
        const char* key;
        double value;
    };
    // Each expected value is base + upgrade * (level - 1). Uid 1 at level 3 gives 36 + 13 * 2 =
    // 62, and uid 11 at level 5 gives 13 + 5 * 4 = 33. Uid 12 is stored with level 0, which would
    // subtract 5 if used as it stands; taken as level 3 it gives 23.
    const Case cases[] = {
        {1, EquipModel::MAiNGUN, "rdmg", 36 + 13 * 2}, // level 3
        {2, EquipModel::MAiNGUN, "rdmg", 36},          // level 1
        {10, EquipModel::HELMET, "def", 13},
        {11, EquipModel::HELMET, "def", 13 + 5 * 4},   // level 5
        {12, EquipModel::HELMET, "def", 13 + 5 * 2},   // level 0 counts as its level_default 3
    };
    for (const Case& c : cases) {
        // The unique id is streamed because all rows share this one expectation, and a failure
        // would otherwise not tell which row it was.
        EXPECT_EQ(model.getEquipAttr(c.uniqueId, c.slot)[c.key], c.value) << c.uniqueId;
    }
    // Uid 99 is not in the bag, and the answer is an empty set, not a set of zeros.
    EXPECT_TRUE(model.getEquipAttr(99, EquipModel::HELMET).empty());
    // Without a slot the bag's piece is read.
    EXPECT_EQ(model.getEquipAttr(11)["def"], 33);
}

TEST_F(EquipModelTest, TheWornSumLeavesTheHerosOwnWeaponOut)
{
    // A modify type of 0 takes the piece off. With the shirt gone the helmet is the only piece
    // left, so the def sum below is its 13 alone.
    model.setEquipData({{"nmodifytype", 0}, {"nequiptype", EquipModel::SHIRT}, {"nuniqueid", 20}});
    const EquipModel::Attributes sum = model.getAllEquipAttr();
    // 62 is the main weapon alone. The hero's weapon, nid 5001 at level 9, would add 36 + 13 * 8 =
    // 140 if it were counted.
    EXPECT_EQ(sum.at("rdmg"), 62);
    EXPECT_EQ(sum.at("def"), 13);
}

TEST_F(EquipModelTest, WeaponValuesOfAWeaponNotOwnedHaveNoLevelBonus)
{
    // The lookup goes by nid, and the bag does hold a 5001 at level 3. Still the plain base of 36
    // is expected: a level counts only when the caller passes a record, as with levelFour below,
    // which gives 36 + 13 * 3 = 75.
    const EquipModel::Attributes base = model.getGunAttr(5001);
    EXPECT_EQ(base.at("ammo"), 30);
    EXPECT_EQ(base.at("range"), 400);
    EXPECT_EQ(base.at("ammo_limit"), -1);
    EXPECT_EQ(base.at("rdmg"), 36);
    WeaponRecord levelFour{5001, 1, 4};
    EXPECT_EQ(model.getGunAttr(5001, &levelFour).at("rdmg"), 36 + 13 * 3);
    EXPECT_EQ(model.getEquipAttrByNid(6111).at("def"), 13);
}

TEST_F(EquipModelTest, TheUpgradeMaterialIsTheItemOfThePart)
{
    // The second argument chooses the part: for helmet 6111, part 1 leads to item 8001. A part
    // with no material, such as 9, gives null, so callers have to check before they dereference.
    const json* weaponStone = model.getUpdateMaterial(5001, 5);
    ASSERT_NE(weaponStone, nullptr);
    EXPECT_EQ((*weaponStone)["id"], 8005);
    EXPECT_EQ((*model.getUpdateMaterial(6111, 1))["id"], 8001);
    EXPECT_EQ(model.getUpdateMaterial(6111, 9), nullptr);
}

TEST_F(EquipModelTest, TakingOffEmptiesTheSlotAndAnUpgradeThenPatchesOnlyTheBag)
{
    model.setEquipData({{"nmodifytype", 0}, {"nequiptype", EquipModel::MAiNGUN}, {"nuniqueid", 1}});
    EXPECT_EQ(model.getMainGunData(), nullptr);
    EXPECT_FALSE(model.isInUse(1, 1));
    EXPECT_FALSE(model.getAllEquips().contains(EquipModel::MAiNGUN));
    // The key itself must be missing, not present with 0: neither helmet nor shirt brings rdmg,
    // and the hero's weapon stays out of the sum.
    EXPECT_FALSE(model.getAllEquipAttr().contains("rdmg"));
    model.updateGun({{"nres", 0}, {"nuniqueid", 1}, {"nlevel", 7}});
    // Uid 1 is no longer worn but still owned, so the upgrade has to reach the bag even though no
    // slot matches.
    EXPECT_EQ(bag.getGunData(1)->nlevel, 7);

    // Wearing takes the bag's own record: later patches show in the slot.
    model.setEquipData({{"nmodifytype", 1}, {"nequiptype", EquipModel::MAiNGUN}, {"nuniqueid", 2}});
    // Compares pointers, not contents: a copy with equal fields would pass a field check but miss
    // later patches to the bag.
    EXPECT_EQ(model.getMainGunData(), bag.getGunData(2));
    // A unique id the bag does not hold leaves the slot empty; slot numbers past 4 change nothing.
    model.setEquipData({{"nmodifytype", 1}, {"nequiptype", EquipModel::HELMET}, {"nuniqueid", 99}});
    // Helmet uid 10 was worn until now. A failed lookup clears the slot and does not keep the
    // previous piece.
    EXPECT_EQ(model.getHelmetData(), nullptr);
    model.setEquipData({{"nmodifytype", 0}, {"nequiptype", 5}, {"nuniqueid", 2}});
    EXPECT_NE(model.getMainGunData(), nullptr);
}

TEST_F(EquipModelTest, UpgradesPatchTheBagTheSlotAndTheHerosWeapon)
{
    model.updateGun({{"nres", 0}, {"nuniqueid", 1}, {"nlevel", 4}});
    EXPECT_EQ(bag.getGunData(1)->nlevel, 4);
    // The worn weapon is read through the slot as well as the bag, so one reply has to show in
    // both; otherwise the two would report different levels for the same uid.
    EXPECT_EQ(model.getMainGunData()->nlevel, 4);
    model.updateEquip({{"nres", 0}, {"nuniqueid", 10}, {"nlevel", 2}});
    EXPECT_EQ(bag.getEquipData(10)->nlevel, 2);
    EXPECT_EQ(model.getHelmetData()->nlevel, 2);
    // This reply names its weapon by the hero's unique id plus the weapon's, because the weapon
    // sits in the hero's record and not in the bag.
    model.updateGun2({{"nres", 0}, {"nherouid", 5}, {"nweaponuid", 50}, {"nlevel", 10}});
    EXPECT_EQ(heroes.getHeroGuns()->nlevel, 10);
    // A hero not owned: nothing.
    model.updateGun2({{"nres", 0}, {"nherouid", 6}, {"nweaponuid", 50}, {"nlevel", 11}});
    EXPECT_EQ(heroes.getHeroGuns()->nlevel, 10);

    // A failure patches nothing.
    model.updateGun({{"nres", 3}, {"nuniqueid", 1}, {"nlevel", 9}});
    model.updateEquip({{"nres", 1}, {"nuniqueid", 10}, {"nlevel", 9}});
    model.updateGun2({{"nres", 2}, {"nherouid", 5}, {"nweaponuid", 50}, {"nlevel", 12}});
    // The levels are still 4, 2 and 10 from the successful replies above. The three failures use
    // nres 3, 1 and 2, so a check for one particular error code would not be enough.
    EXPECT_EQ(bag.getGunData(1)->nlevel, 4);
    EXPECT_EQ(model.getHelmetData()->nlevel, 2);
    EXPECT_EQ(heroes.getHeroGuns()->nlevel, 10);
}

TEST_F(EquipModelTest, AMergeReplacesTheThreePiecesAndAWornOneLeavesItsSlot)
{
    // Three shirts of nid 6121 go in and one piece with a new unique id, 30, comes out. Uid 20 is
    // among the consumed ones and is also the shirt being worn.
    model.composeEquip({{"nres", 0}, {"ncfgid", 6221}, {"nuniqueid", 30}, {"nlevel", 1}, {"nquelity", 2},
                        {"nvalidsec", 0}, {"nremoveuid1", 20}, {"nremoveuid2", 21}, {"nremoveuid3", 22}});
    ASSERT_NE(bag.getEquipData(30), nullptr);
    EXPECT_EQ(bag.getEquipData(30)->nid, 6221);
    for (std::int64_t gone : {20, 21, 22}) {
        EXPECT_EQ(bag.getEquipData(gone), nullptr) << gone;
    }
    // The product does not take over the slot: the worn shirt was used up, so the slot is empty
    // until something is put on again.
    EXPECT_EQ(model.getShirtData(), nullptr);
    EXPECT_FALSE(model.isInUse(20, 2));
    // A failed merge keeps every piece.
    model.composeEquip({{"nres", 3}, {"ncfgid", 6321}, {"nuniqueid", 31}, {"nremoveuid1", 10},
                        {"nremoveuid2", 11}, {"nremoveuid3", 12}});
    // The failed reply still lists uids to remove and a product, so nres has to be checked before
    // either side of the merge is applied.
    EXPECT_NE(bag.getEquipData(10), nullptr);
    EXPECT_EQ(bag.getEquipData(31), nullptr);
}

// Drives the same model through the plaza's message path and records what is announced. The
// handlers append to fired and overwrite lastRecord, so fired gives the whole order while
// lastRecord shows the latest event only.
class EquipProxyTest : public PlazaFixture {
protected:
    EquipProxyTest()
    {
        namespace E = MyEvent::HALL_EQUIP_EVENT;
        // Registration comes before connect() and the two setup messages, so an event raised while
        // they are handled would be recorded as well. The check for an empty fired in the first
        // test relies on this order.
        for (std::string_view event : {E::CHANGE_EQUIPDATA, E::UPDATE_GUN, E::UPDATE_COMPOSE, E::UNLOCK_WEAPON,
                                       E::SET_PROP_INFO}) {
            world.eventMgr.registerEventByID(
                event, [this, event](const EventTarget&, const EventArgs& args) {
                    fired.emplace_back(event);
                    // Relies on each of these five events carrying the reply as JSON in its first
                    // argument.
                    lastRecord = args.get<json>(0);
                    // The hook runs inside the event, so a test can look at the models at the
                    // moment of the announcement instead of after receive() has returned.
                    if (onEvent) {
                        onEvent();
                    }
                    return EventArgs{};
                },
                EventTarget(this));
            events.emplace_back(event);
        }
        connect();
        receive("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", bagMessage());
        receive("GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO", equipInfo());
    }
    // The handlers capture this and must be gone before the fixture is. A derived destructor runs
    // before the base one, so world can still be used here.
    ~EquipProxyTest() override
    {
        for (const std::string& event : events) {
            world.eventMgr.unregisterEventByID(event, EventTarget(this));
        }
    }

    EquipModel& model() { return *plaza().getEquipMgr()->getModel(); }
    EquipProxy& proxy() { return *plaza().getEquipMgr()->getProxy(); }
    PacketModel& bag() { return *plaza().getContainerMgr()->getModel(); }

    std::vector<std::string> events;
    std::vector<std::string> fired;
    json lastRecord;
    std::function<void()> onEvent;
};

TEST_F(EquipProxyTest, TheEquipmentInfoArrivesThroughTheCodec)
{
    EXPECT_EQ(model().getMainGunData()->nuniqueid, 1);
    EXPECT_EQ(model().getHelmetData()->nuniqueid, 10);
    EXPECT_EQ(model().getPropInfo(), (EquipModel::PropInfo{7001, 2}));
    EXPECT_TRUE(fired.empty());
}

TEST_F(EquipProxyTest, EveryUpgradeReplyIsAnnouncedAsUpdateGunAFailureWithoutPatching)
{
    namespace E = MyEvent::HALL_EQUIP_EVENT;
    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE", {{"nres", 3}, {"nuniqueid", 1}, {"nlevel", 9}});
    // The reply carried level 9 with nres 3, so the bag keeps level 3 while the event still goes
    // out, with the error code in its record for the listener to read.
    EXPECT_EQ(bag().getGunData(1)->nlevel, 3);
    EXPECT_EQ(lastRecord["nres"], 3);
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE", {{"nres", 0}, {"nuniqueid", 10}, {"nlevel", 2}});
    receive("GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE", {{"nres", 0}, {"nherouid", 5}, {"nweaponuid", 50}, {"nlevel", 2}});
    // Weapon, piece and hero weapon replies share one event name, and the failed reply counts too,
    // hence three equal entries.
    EXPECT_EQ(fired, (std::vector<std::string>(3, std::string(E::UPDATE_GUN))));
    EXPECT_EQ(model().getHelmetData()->nlevel, 2);
}

TEST_F(EquipProxyTest, TheMergeIsInTheBagBeforeItIsAnnounced)
{
    bool productSeen = false;
    bool consumedGone = false;
    // Takes its readings during the event. Looking at the bag only after receive() would pass even
    // if the announcement went out before the merge was applied.
    onEvent = [&] {
        productSeen = bag().getEquipData(30) != nullptr;
        consumedGone = bag().getEquipData(20) == nullptr && bag().getEquipData(21) == nullptr &&
                       bag().getEquipData(22) == nullptr;
    };
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE",
            {{"nres", 0}, {"ncfgid", 6221}, {"nuniqueid", 30}, {"nlevel", 1}, {"nquelity", 2}, {"nvalidsec", 0},
             {"nremoveuid1", 20}, {"nremoveuid2", 21}, {"nremoveuid3", 22}});
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(MyEvent::HALL_EQUIP_EVENT::UPDATE_COMPOSE)}));
    EXPECT_TRUE(productSeen);
    EXPECT_TRUE(consumedGone);
}

TEST_F(EquipProxyTest, WearAndWarPropRepliesApplyAndAreAnnounced)
{
    namespace E = MyEvent::HALL_EQUIP_EVENT;
    receive("GS_PLAZA_EQUIP_ACK_C2S_MODIFY", {{"nmodifytype", 1}, {"nequiptype", 1}, {"nuniqueid", 11}});
    // Helmet uid 10 was worn before; the reply swaps in the bag's own record of uid 11 without a
    // separate take-off message.
    EXPECT_EQ(model().getHelmetData(), bag().getEquipData(11));
    receive("GS_PLAZA_EQUIP_ACK_SET_WAR_PROP", {{"nwarpropid", 7002}, {"nwarpropnum", 1}});
    EXPECT_EQ(model().getPropInfo(), (EquipModel::PropInfo{7002, 1}));
    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", {{"nres", 4}, {"ntype", 0}, {"nweaponid", 5003}, {"nuniqueid", 0}});
    // The failed unlock, nres 4, is announced like the two replies before it, and the order of the
    // entries is the order of arrival.
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(E::CHANGE_EQUIPDATA), std::string(E::SET_PROP_INFO),
                                               std::string(E::UNLOCK_WEAPON)}));
}

TEST_F(EquipProxyTest, RequestsCarryTheirFieldsAndCostlyOnesGoOnceUntilTheirReply)
{
    proxy().useEquip(1, 0, 2);
    proxy().userProp(7001, 1);
    EXPECT_TRUE(proxy().updateGun(1));
    // Weapon and piece upgrades share one pending state, so a weapon upgrade also blocks a piece
    // upgrade. Merges and unlocks each wait separately, as the accepted calls below show.
    EXPECT_FALSE(proxy().updateEquip(10)); // an upgrade is on its way
    EXPECT_TRUE(proxy().composeEquip(20, 21, 22));
    EXPECT_FALSE(proxy().composeEquip(20, 21, 22));
    EXPECT_TRUE(proxy().unLockGun(5003, 1, "9003"));
    EXPECT_FALSE(proxy().unLockGun(5003, 0, ""));
    const std::vector<json> wear = sent("GS_PLAZA_EQUIP_REQ_C2S_MODIFY");
    ASSERT_EQ(wear.size(), 1U);
    EXPECT_EQ(wear[0], (json{{"nmodifytype", 1}, {"nequiptype", 0}, {"nuniqueid", 2}}));
    EXPECT_EQ(sent("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP").at(0), (json{{"npropid", 7001}, {"ntimelimit", 1}}));
    EXPECT_EQ(sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE").size(), 1U);
    // A refused call must not reach the server; its false result alone would not prove that.
    EXPECT_TRUE(sent("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE").empty());
    EXPECT_EQ(sent("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE").size(), 1U);
    const std::vector<json> unlocks = sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK");
    ASSERT_EQ(unlocks.size(), 1U);
    // The item id is passed as text and sent as a number. Text that is no number, like "x" further
    // down, is sent as 0.
    EXPECT_EQ(unlocks[0]["nitemid"], 9003);

    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE", {{"nres", 1}, {"nuniqueid", 1}, {"nlevel", 3}});
    // The reply above was a failure, nres 1, and still ends the wait; otherwise one refused
    // upgrade would block all later ones.
    EXPECT_TRUE(proxy().updateEquip(10));
    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", {{"nres", 0}, {"ntype", 0}, {"nweaponid", 5003}, {"nuniqueid", 8}});
    EXPECT_TRUE(proxy().unLockGun(5004, 0, "x"));
    EXPECT_EQ(sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK").back()["nitemid"], 0);
    // A new equipment info (a new lobby login) frees what had no reply.
    receive("GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO", equipInfo());
    // The first merge request has had no reply, so this call succeeds only because the equipment
    // info cleared the wait.
    EXPECT_TRUE(proxy().composeEquip(20, 21, 22));
}

} // namespace
} // namespace plaza_test
