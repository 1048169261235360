/*
 * Plays lobby requests against a test server and checks both the replies and the player state
 * stored behind them. Each test starts from the state written in SetUp, often changes it with
 * player() and setPlayer(), then sends a request and takes the answers in the order the server
 * gives them. Most refusals are checked by their result code and by what must stay unpaid or
 * unchanged. Where a client would see the change in a later message, the lobby's own view of the
 * stored state, or a fresh stage info, is checked as well.
 */
#include "LobbyFlowFixture.h"

#include <gtest/gtest.h>

namespace {

// A lobby player with three helmets 6111 (uids 50, 51, 52; 50 level 1), a shirt 6121 (53), a
// top-quality helmet 6511 (54), gold, helmet stones (8001) and no hero stones.
class EquipFlowTest : public testserver_test::LobbyFlowFixture {
protected:
    std::string account() const override { return "equipflow"; }

    // The base is set up first; the state it leaves is then read, altered and stored back whole,
    // so fields not named here keep their values.
    void SetUp() override
    {
        LobbyFlowFixture::SetUp();
        nlohmann::json state = player();
        state["equips"] = nlohmann::json::array({{{"id", 6111}, {"level", 1}, {"quality", 1}, {"uid", 50}},
                                                 {{"id", 6111}, {"level", 1}, {"quality", 1}, {"uid", 51}},
                                                 {{"id", 6111}, {"level", 1}, {"quality", 1}, {"uid", 52}},
                                                 {{"id", 6121}, {"level", 1}, {"quality", 1}, {"uid", 53}},
                                                 {{"id", 6511}, {"level", 1}, {"quality", 5}, {"uid", 54}}});
        // New pieces and weapons take their uid from here. It lies above every uid in the list,
        // and tests below expect 60 for the first thing gained.
        state["nextUid"] = 60;
        state["gold"] = 1000;
        state["diamonds"] = 500;
        state["bag"] = nlohmann::json::array({{{"id", 8001}, {"count", 1}}});
        setPlayer(state);
    }

    // Reads the stored state afresh on each call and returns a copy of the entry, or a null value
    // when no piece has the uid.
    nlohmann::json piece(std::int64_t uid)
    {
        const nlohmann::json state = player();
        for (const nlohmann::json& entry : state["equips"]) {
            if (entry["uid"] == uid) {
                return entry;
            }
        }
        return nlohmann::json();
    }
};

TEST_F(EquipFlowTest, AWornPieceIsInTheNextEquipmentInfoAndTakingItOffEmptiesTheSlot)
{
    // In this request nmodifytype 1 puts a piece on and 0 takes it off; nequiptype 1 is the helmet
    // slot and 2 the shirt slot.
    send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nmodifytype", 1}, {"nequiptype", 1}, {"nuniqueid", 50}});
    nlohmann::json ack = expect("GS_PLAZA_EQUIP_ACK_C2S_MODIFY");
    EXPECT_EQ(ack["nmodifytype"], 1);
    EXPECT_EQ(ack["nuniqueid"], 50);
    EXPECT_EQ(harness.server().lobby().equipment(player())["nhelmet"]["nuniqueid"], 50);

    // A helmet does not go into the shirt slot: the reply tells the slot is still empty.
    send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nmodifytype", 1}, {"nequiptype", 2}, {"nuniqueid", 51}});
    ack = expect("GS_PLAZA_EQUIP_ACK_C2S_MODIFY");
    EXPECT_EQ(ack["nmodifytype"], 0);
    EXPECT_EQ(ack["nuniqueid"], 0);

    send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nmodifytype", 0}, {"nequiptype", 1}, {"nuniqueid", 50}});
    ack = expect("GS_PLAZA_EQUIP_ACK_C2S_MODIFY");
    EXPECT_EQ(ack["nmodifytype"], 0);
    // An empty slot is left out of the equipment info altogether, so the test is for the key and
    // not for a uid of 0.
    EXPECT_FALSE(harness.server().lobby().equipment(player()).contains("nhelmet"));
}

TEST_F(EquipFlowTest, AnUpgradePaysItsCoinsAndMaterialAndEachShortageHasItsCode)
{
    send("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", {{"nuniqueid", 50}});
    // The changed bag and the actor's values come before the reply, so they have to be taken in
    // that order. The upgrade costs 300 coins: 1000 - 300 = 700.
    const nlohmann::json bag = expect("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS");
    EXPECT_EQ(bag["ncoin"], 700);
    expect("GS_ActorVariable");
    nlohmann::json ack = expect("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE");
    EXPECT_EQ(ack["nres"], 0);
    EXPECT_EQ(ack["nlevel"], 2);
    EXPECT_EQ(piece(50)["level"], 2);
    EXPECT_EQ(stored("gold"), 700);
    EXPECT_TRUE(player()["bag"].empty()); // the one stone is spent

    struct Case {
        const char* what;
        std::int64_t uid;
        std::int64_t level, gold, stones;
        int code;
    };
    // Each row lacks one thing. Piece 50 is at level 2 by now, so a level 1 player is too low for
    // it; piece 51 is still at level 1, where 299 coins are one short of the price; uid 99 does
    // not exist.
    const Case cases[] = {
        {"player level below the row's", 50, 1, 100000, 10, 2},
        {"too few coins", 51, 1, 299, 10, 1},
        {"too few stones", 51, 1, 1000, 0, 3},
        {"no such piece", 99, 1, 1000, 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level, gold and stones are written anew for each row, so the rows do not depend on each
        // other.
        nlohmann::json state = player();
        state["level"] = c.level;
        state["gold"] = c.gold;
        state["bag"] = nlohmann::json::array({{{"id", 8001}, {"count", c.stones}}});
        setPlayer(state);
        send("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", {{"nuniqueid", c.uid}});
        ack = expect("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE");
        EXPECT_EQ(ack["nres"], c.code);
        // A refusal must not take the coins, even when the stones are what is missing.
        EXPECT_EQ(stored("gold"), c.gold);
    }
    EXPECT_EQ(piece(51)["level"], 1);
}

TEST_F(EquipFlowTest, ThreeLikePiecesMergeIntoTheNextQualityAndAWornOneLeavesItsSlot)
{
    // The second of the three pieces is worn, so the slot must be cleared for whichever piece is
    // used up, not just the first.
    send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nmodifytype", 1}, {"nequiptype", 1}, {"nuniqueid", 51}});
    expect("GS_PLAZA_EQUIP_ACK_C2S_MODIFY");
    send("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE", {{"nuniqueid1", 50}, {"nuniqueid2", 51}, {"nuniqueid3", 52}});
    const nlohmann::json ack = expect("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE");
    EXPECT_EQ(ack["nres"], 0);
    // The merge turns 6111 of quality 1 into 6211 of quality 2 under the new uid 60.
    EXPECT_EQ(ack["ncfgid"], 6211);
    EXPECT_EQ(ack["nquelity"], 2);
    EXPECT_EQ(ack["nuniqueid"], 60);
    EXPECT_EQ(ack["nremoveuid2"], 51);
    EXPECT_EQ(piece(60)["id"], 6211);
    EXPECT_TRUE(piece(50).is_null());
    EXPECT_FALSE(harness.server().lobby().equipment(player()).contains("nhelmet"));

    struct Case {
        std::int64_t a, b, c;
        int code;
    };
    // Unlike pieces give code 2. Code 1 covers pieces that cannot be used as given: one uid named
    // three times, or a repeated uid together with one that does not exist.
    const Case refused[] = {{53, 60, 54, 2}, {60, 60, 60, 1}, {54, 54, 99, 1}};
    for (const Case& c : refused) {
        send("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE", {{"nuniqueid1", c.a}, {"nuniqueid2", c.b}, {"nuniqueid3", c.c}});
        EXPECT_EQ(expect("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE")["nres"], c.code) << c.a << c.b << c.c;
    }
    // Three pieces of the top quality have no next row.
    nlohmann::json state = player();
    for (std::int64_t uid : {70, 71}) {
        state["equips"].push_back({{"id", 6511}, {"level", 1}, {"quality", 5}, {"uid", uid}});
    }
    setPlayer(state);
    send("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE", {{"nuniqueid1", 54}, {"nuniqueid2", 70}, {"nuniqueid3", 71}});
    EXPECT_EQ(expect("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE")["nres"], 3);
    // The refused merge uses nothing up: the five pieces at the start became three after the first
    // merge (53, 54, 60), and 70 and 71 make five again.
    EXPECT_EQ(player()["equips"].size(), 5U);
}

TEST_F(EquipFlowTest, HeroesAreSelectedByTheirUniqueIdAndUnlockedByAWayThePlayerCanPay)
{
    nlohmann::json start = player();
    start["heroes"] = nlohmann::json::array({1001, 1005});
    setPlayer(start);
    // A hero's unique id is its place in the list counted from 1, so id 2 means heroes[1], and 9
    // lies past the end and is refused without changing the current hero.
    send("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", {{"nherouniqueid", 2}});
    nlohmann::json ack = expect("GS_PLAZA_HERO_ACK_S2C_SELECT_HERO");
    EXPECT_EQ(ack["nres"], 0);
    EXPECT_EQ(player()["currentHero"], player()["heroes"][1]);
    send("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", {{"nherouniqueid", 9}});
    EXPECT_EQ(expect("GS_PLAZA_HERO_ACK_S2C_SELECT_HERO")["nres"], 3);
    EXPECT_EQ(player()["currentHero"], player()["heroes"][1]);

    // 1003 takes 30 hero stones 9003, which the player lacks.
    send("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", {{"nheroid", 1003}});
    EXPECT_EQ(expect("GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO")["nres"], 2);
    // 1004 takes 300 diamonds: the hero list with the new hero comes before the reply.
    send("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", {{"nheroid", 1004}});
    const nlohmann::json heroes = expect("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST");
    // Read after the unlock, so it counts the new hero. Unique ids follow the list order, and the
    // hero just added has the last one, equal to the size.
    const std::size_t owned = player()["heroes"].size();
    EXPECT_EQ(heroes["nnumhero"], owned);
    until("GS_ActorVariable");
    ack = expect("GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO");
    EXPECT_EQ(ack["nres"], 0);
    EXPECT_EQ(ack["nuniqueid"], static_cast<std::int64_t>(owned));
    // 500 - 300 = 200 diamonds are left. The two requests after this get code 1 for a hero already
    // owned and code 3 for an unknown one.
    EXPECT_EQ(stored("diamonds"), 200);
    send("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", {{"nheroid", 1004}});
    EXPECT_EQ(expect("GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO")["nres"], 1);
    send("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", {{"nheroid", 4242}});
    EXPECT_EQ(expect("GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO")["nres"], 3);
}

TEST_F(EquipFlowTest, AWeaponUnlocksByTheWayAskedAndEachRefusalHasItsCode)
{
    // 5102 costs 200 diamonds; 5104 30 rifle pieces 9104; 5107 800 diamonds.
    send("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK", {{"nweaponid", 5102}, {"nunlocktype", 0}, {"nitemid", 0}});
    const nlohmann::json bag = expect("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS");
    EXPECT_EQ(bag["ndiamond"], 300);
    expect("GS_ActorVariable");
    nlohmann::json ack = expect("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK");
    EXPECT_EQ(ack["nres"], 0);
    EXPECT_EQ(ack["nweaponid"], 5102);
    EXPECT_EQ(ack["nuniqueid"], 60);
    // The bag before the reply already holds the weapon the reply names.
    bool inBag = false;
    for (const nlohmann::json& gun : bag["data1"]) {
        inBag = inBag || (gun["nid"] == 5102 && gun["nuniqueid"] == 60);
    }
    EXPECT_TRUE(inBag);
    // Taken after the successful unlock as the baseline that none of the refusals below may
    // change.
    const std::size_t owned = player()["weapons"].size();

    struct Case {
        const char* what;
        std::int64_t weapon, type, item;
        int code;
    };
    // Eight refusals with a code each. They separate a way the player cannot afford (5104 without
    // pieces, 5107 at 800 diamonds against 300) from a way the weapon does not offer, and pieces
    // of the wrong weapon from a weapon that does not exist.
    const Case refused[] = {
        {"already owned", 5102, 0, 0, 1},        {"too few pieces", 5104, 1, 9104, 2},
        {"unknown unlock type", 5104, 7, 0, 3},  {"too few diamonds", 5107, 0, 0, 4},
        {"no diamond way", 5104, 0, 0, 5},       {"no piece way", 5107, 1, 9107, 6},
        {"another weapon's pieces", 5104, 1, 9106, 7}, {"no such weapon", 4242, 0, 0, 8},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        send("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK", {{"nweaponid", c.weapon}, {"nunlocktype", c.type}, {"nitemid", c.item}});
        ack = expect("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK");
        EXPECT_EQ(ack["nres"], c.code);
        EXPECT_EQ(ack["nuniqueid"], 0);
        EXPECT_EQ(stored("diamonds"), 300);
    }
    EXPECT_EQ(player()["weapons"].size(), owned);

    nlohmann::json state = player();
    // Added beside the helmet stone with exactly the 30 pieces needed, so the entry is used up and
    // must vanish from the bag instead of staying with a count of 0.
    state["bag"].push_back({{"id", 9104}, {"count", 30}});
    setPlayer(state);
    send("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK", {{"nweaponid", 5104}, {"nunlocktype", 1}, {"nitemid", 9104}});
    until("GS_ActorVariable");
    ack = expect("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK");
    EXPECT_EQ(ack["nres"], 0);
    EXPECT_EQ(ack["ntype"], 1);
    EXPECT_EQ(player()["bag"].size(), 1U); // the pieces are spent, the helmet stone stays
}

TEST_F(EquipFlowTest, AHerosOwnWeaponUpgradesAtTheWeaponCostsAndOnlyForAnOwnedHeroAndItsWeapon)
{
    nlohmann::json state = player();
    state["weapons"] = nlohmann::json::array({{{"id", 5001}, {"level", 1}, {"uid", 40}},
                                              {{"id", 5002}, {"level", 1}, {"uid", 41}}});
    // The key is the hero's place in the list counted from 0, as text, and the value is the
    // weapon's uid. Hero unique id 1 therefore carries weapon 40, while 41 is owned but carried by
    // nobody.
    state["worn"] = {{"0", 40}};
    state["bag"] = nlohmann::json::array({{{"id", 8005}, {"count", 1}}});
    setPlayer(state);

    struct Case {
        const char* what;
        std::int64_t hero, weapon;
        int code;
    };
    // All three share code 4. Hero 0 is below the first unique id and must not be taken for a list
    // place.
    const Case refused[] = {{"hero not owned", 9, 40, 4}, {"not the hero's weapon", 1, 41, 4}, {"no hero", 0, 40, 4}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        send("GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE", {{"nherouid", c.hero}, {"nweaponuid", c.weapon}});
        EXPECT_EQ(expect("GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE")["nres"], c.code);
    }

    send("GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE", {{"nherouid", 1}, {"nweaponuid", 40}});
    until("GS_ActorVariable");
    const nlohmann::json ack = expect("GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE");
    EXPECT_EQ(ack["nres"], 0);
    EXPECT_EQ(ack["nherouid"], 1);
    EXPECT_EQ(ack["nweaponuid"], 40);
    EXPECT_EQ(ack["nlevel"], 2);
    EXPECT_EQ(player()["weapons"][0]["level"], 2);
    // The price matches a piece of equipment at the same level: 1000 - 300 = 700.
    EXPECT_EQ(stored("gold"), 700);
    EXPECT_EQ(harness.server().lobby().heroes(player())["nheros"][0]["nweapons"][0]["nlevel"], 2);

    // The weapon stone is spent: the next level is refused and nothing is paid.
    state = player();
    // The weapon is at level 2 now. The player is raised with it so that the missing stone, code
    // 3, is the reason for the refusal and not the player's level.
    state["level"] = 2;
    setPlayer(state);
    send("GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE", {{"nherouid", 1}, {"nweaponuid", 40}});
    EXPECT_EQ(expect("GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE")["nres"], 3);
    EXPECT_EQ(stored("gold"), 700);
}

TEST_F(EquipFlowTest, TheCarriedWarPropIsOneInTheBagAndTheEquipmentInfoTellsIt)
{
    nlohmann::json state = player();
    state["bag"] = nlohmann::json::array({{{"id", 8001}, {"count", 1}}, {{"id", 3000}, {"count", 5}}});
    setPlayer(state);

    send("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP", {{"npropid", 3000}, {"ntimelimit", 0}});
    nlohmann::json ack = expect("GS_PLAZA_EQUIP_ACK_SET_WAR_PROP");
    EXPECT_EQ(ack["nwarpropid"], 3000);
    EXPECT_EQ(ack["nwarpropnum"], 3); // five in the bag, three carried (`carry_num`)
    EXPECT_EQ(harness.server().lobby().equipment(player())["nwarpropid"], 3000);

    // Not a war prop, or none in the bag: the reply tells the prop still carried.
    for (std::int64_t prop : {8001, 3001, 0}) {
        send("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP", {{"npropid", prop}, {"ntimelimit", prop == 3001 ? 1 : 0}});
        ack = expect("GS_PLAZA_EQUIP_ACK_SET_WAR_PROP");
        EXPECT_EQ(ack["nwarpropid"], 3000) << prop;
    }
    EXPECT_EQ(player()["warProp"], 3000);

    state = player();
    state["bag"] = nlohmann::json::array({{{"id", 3000}, {"count", 1}}});
    setPlayer(state);
    // The number carried is worked out from the bag when asked for: one in the bag gives 1,
    // although up to three could be carried.
    EXPECT_EQ(harness.server().lobby().equipment(player())["nwarpropnum"], 1);
    state["bag"] = nlohmann::json::array();
    setPlayer(state);
    // With none left in the bag the info shows no prop, even though no request has put it down.
    EXPECT_EQ(harness.server().lobby().equipment(player())["nwarpropid"], 0);
}

TEST_F(EquipFlowTest, AGuideDoneReportSetsItsFlagForTheNextStageInfo)
{
    // Asks for the stage info and also takes the init-complete message that follows, so nothing is
    // left waiting to upset the next expectation. Gives the equipment flag first and the chest
    // flag second.
    const auto flags = [this] {
        send("GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO");
        const nlohmann::json info = expect("GS_NOR_S2C_STAGE_INFO");
        expect("GS_NOR_S2C_INIT_COMPALTE");
        return std::pair{info["btequipteachstate"].get<int>(), info["btchestteachstate"].get<int>()};
    };
    EXPECT_EQ(flags(), std::pair(0, 0));
    // An unknown kind changes nothing; the report itself has no reply.
    send("GS_PLAZA_C2S_NOR_TEACH_COMPLATE", {{"btteachtype", 7}});
    EXPECT_EQ(flags(), std::pair(0, 0));
    send("GS_PLAZA_C2S_NOR_TEACH_COMPLATE", {{"btteachtype", 1}});
    EXPECT_EQ(flags(), std::pair(1, 0));
    send("GS_PLAZA_C2S_NOR_TEACH_COMPLATE", {{"btteachtype", 2}});
    EXPECT_EQ(flags(), std::pair(1, 1));
    // The two reports set only their own flags; the new-user guide is ended elsewhere.
    EXPECT_EQ(player()["guide"]["novice"], 0);
}

// The guide stage ends the new-user guide whichever way it ends: left early (the scene tip
// takes the client back, after a stage info that says so) or played to its settlement.
TEST_F(EquipFlowTest, TheGuideStageLeftOrSettledEndsTheNewUserGuide)
{
    struct Case {
        const char* what;
        const char* request;
        const char* answer;
    };
    for (const Case& c : {Case{"left", "GS_PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE", "GS_PLAZA_SCENE_NOR_S2C_TIPS"},
                          Case{"lost", "GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE", "GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS"}}) {
        SCOPED_TRACE(c.what);
        nlohmann::json state = player();
        // Cleared on each round, because the first way of leaving sets it and would hide a failure
        // of the second.
        state["guide"]["novice"] = 0;
        setPlayer(state);
        send("GS_REQ_C2S_ENTER_STAGE", {{"nstageid", 20101}});
        EXPECT_EQ(until("GS_ACK_S2C_ENTER_STAGE")["nstagetype"], 1);
        send(c.request);
        // Wrapped in std::string because comparing two char pointers would compare addresses. Only
        // leaving early sends a stage info ahead of its answer.
        if (std::string(c.answer) == "GS_PLAZA_SCENE_NOR_S2C_TIPS") {
            EXPECT_EQ(expect("GS_NOR_S2C_STAGE_INFO")["btnewuserstate"], 1);
        }
        until(c.answer);
        EXPECT_EQ(player()["guide"]["novice"], 1);
    }
    // A normal stage leaves the flag as it is.
    nlohmann::json state = player();
    state["guide"]["novice"] = 0;
    setPlayer(state);
    send("GS_REQ_C2S_ENTER_STAGE", {{"nstageid", 10101}});
    until("GS_ACK_S2C_ENTER_STAGE");
    send("GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE");
    until("GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS");
    EXPECT_EQ(player()["guide"]["novice"], 0);
}

TEST_F(EquipFlowTest, AReachedChestWithItsBitSetOpensOnceAndGivesItsSubStagesRewards)
{
    nlohmann::json state = player();
    state["openChapter"] = 1; // chapter 1 complete
    // Bit n stands for chest n, so 0b00100 makes only chest 2 available.
    state["chapters"][0]["chests"] = 0b00100;
    state["chapters"][1]["chests"] = 0b11111; // chapter 2 open, no sub-stage reached
    setPlayer(state);
    const std::int64_t chapter = state["chapters"][0]["id"];
    const std::int64_t gold = stored("gold");

    send("GS_PLAZA_C2S_REQ_OPEN_CHEST", {{"nmainstageid", chapter}, {"nchestindex", 2}});
    until("GS_NOR_S2C_STAGE_INFO");
    const nlohmann::json ack = expect("GS_PLAZA_C2S_ACK_OPEN_CHEST");
    EXPECT_EQ(ack["nres"], 0);
    EXPECT_GT(ack["nitemarrsize"].get<int>(), 0);
    // Opening clears the chest's bit, 0b00100 to 0, and that is what makes a second opening fail
    // below.
    EXPECT_EQ(player()["chapters"][0]["chests"], 0);
    EXPECT_GT(stored("gold"), gold);

    struct Case {
        std::int64_t chapter, index;
    };
    // In order: the chest just opened, one whose bit was never set, one with its bit set in a
    // chapter where no sub-stage is reached, and a chapter that does not exist. Every one gets
    // code 1.
    const Case refused[] = {{chapter, 2}, {chapter, 0}, {state["chapters"][1]["id"].get<std::int64_t>(), 0}, {9999, 0}};
    for (const Case& c : refused) {
        send("GS_PLAZA_C2S_REQ_OPEN_CHEST", {{"nmainstageid", c.chapter}, {"nchestindex", c.index}});
        EXPECT_EQ(expect("GS_PLAZA_C2S_ACK_OPEN_CHEST")["nres"], 1) << c.chapter << " " << c.index;
    }
}

TEST_F(EquipFlowTest, AWonOpenChapterCompletesOpensTheNextAndTheWayBackShowsIt)
{
    nlohmann::json state = player();
    const std::int64_t first = state["chapters"][0]["id"];
    const std::int64_t second = state["chapters"][1]["id"];
    // Only the open chapter moves the progress on.
    testserver::EquipService::recordWin(state, second);
    EXPECT_EQ(state["openChapter"], 0);
    testserver::EquipService::recordWin(state, first);
    EXPECT_EQ(state["openChapter"], 1);
    EXPECT_EQ(state["chapterProgress"], 0);
    // 0x1F is 0b11111: completing the chapter makes all five of its chests available.
    EXPECT_EQ(state["chapters"][0]["chests"], 0x1F);
    // The first chapter is no longer the open one, so winning it again must not push the progress
    // past chapter index 1.
    testserver::EquipService::recordWin(state, first);
    EXPECT_EQ(state["openChapter"], 1);
    setPlayer(state);

    send("GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO");
    const nlohmann::json info = expect("GS_NOR_S2C_STAGE_INFO");
    EXPECT_EQ(info["nopenstageindex"], 1);
    EXPECT_EQ(info["nboxusetags"][0], 0x1F);
    EXPECT_EQ(expect("GS_NOR_S2C_INIT_COMPALTE")["btreson"], 0);
}

} // namespace
