/*
 * Checks that what the server sends and stores for a new player fits the client's design tables.
 * The fixture logs in and keeps the first answers in `initial`, while `config` gives the table
 * rows to hold them against. Tests that need another starting point edit the stored state, and log
 * in again when the login messages themselves are under test. The last test stands apart and
 * checks the text cutting on its own, without a server.
 */
#include "LobbyFlowFixture.h"

#include "testserver/ItemText.h"

#include "app/ConfigMgr/ConfigMgr.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// What a new player hears in the lobby must agree with the client's own design tables: the
// client draws names, pictures and slots from them.
class StartingDataTest : public testserver_test::LobbyFlowFixture {
protected:
    std::string account() const override { return "newcomer"; }

    static nlohmann::json asList(const nlohmann::json& part)
    {
        return part.is_array() ? part : nlohmann::json::array({part});
    }

    // Returns nullptr both for an unknown table and for an unknown id, so a test can report either
    // as a missing row. The pointer leads into the tables of `config` and must not outlive it.
    const nlohmann::json* clientRow(std::string_view table, std::int64_t id) const
    {
        const ConfigTable* rows = config.getClientTable(table);
        // Without a table there is nothing to search, so a default iterator fills the place. The
        // return line tests `rows` first and therefore never compares or follows that iterator.
        const auto found = rows != nullptr ? rows->find(id) : ConfigTable::const_iterator();
        return rows != nullptr && found != rows->end() ? &found->second : nullptr;
    }

    bool inBag(std::int64_t id)
    {
        const nlohmann::json state = player();
        for (const nlohmann::json& item : state["bag"]) {
            if (item["id"] == id) {
                return true;
            }
        }
        return false;
    }

    ConfigMgr config;
};

TEST_F(StartingDataTest, TheStartingHeroesAreOnesTheClientTablesHave)
{
    const nlohmann::json heroes = initial.at("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST");
    ASSERT_GE(heroes["nnumhero"].get<int>(), 1);
    const nlohmann::json list = asList(heroes["nheros"]);
    // The loop goes by the count in the message, not by the length of the list, so the list must
    // hold at least that many heroes.
    for (int i = 0; i < heroes["nnumhero"].get<int>(); ++i) {
        EXPECT_NE(clientRow("unit_hero", list[i]["nid"].get<std::int64_t>()), nullptr) << list[i]["nid"];
    }
}

TEST_F(StartingDataTest, TheMainWeaponSlotHoldsAMainWeaponAndTheHeroItsOwn)
{
    const nlohmann::json hero = asList(initial.at("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST")["nheros"])[0];
    // The main-weapon slot holds a main weapon (kind 2); the hero carries its own (kind 1).
    const nlohmann::json main = initial.at("GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO")["nguninfo"];
    const nlohmann::json* mainRow = clientRow("item_weapon", main["nid"].get<std::int64_t>());
    ASSERT_NE(mainRow, nullptr) << main;
    EXPECT_EQ((*mainRow)["type"], 2);
    const nlohmann::json carried = asList(hero["nweapons"])[0];
    // The hero names its weapon by unique id, which marks the one owned piece, while `nid` is the
    // row in the weapon table. Both links must lead to the same weapon.
    EXPECT_EQ(carried["nuniqueid"], hero["nweaponuniqueid"]);
    const nlohmann::json* ownRow = clientRow("item_weapon", carried["nid"].get<std::int64_t>());
    ASSERT_NE(ownRow, nullptr) << carried;
    EXPECT_EQ((*ownRow)["type"], 1);
    EXPECT_EQ(carried["nid"], (*clientRow("unit_hero", hero["nid"].get<std::int64_t>()))["weapon_default"]);

    // A battle is fought with the worn main weapon and the hero's own one.
    const auto reply = harness.server().battle().enterStageReply(player(), 10101, 1);
    ASSERT_TRUE(reply);
    // The battle reply names weapons by table id, so it is compared with `nid` and not with the
    // unique ids.
    EXPECT_EQ((*reply)["nmainweaponid"], main["nid"]);
    EXPECT_EQ((*reply)["nsubweaponid"], carried["nid"]);

    // The hero's own weapon does not go into the main-weapon slot.
    send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nmodifytype", 1}, {"nequiptype", 0}, {"nuniqueid", carried["nuniqueid"]}});
    const nlohmann::json ack = expect("GS_PLAZA_EQUIP_ACK_C2S_MODIFY");
    // The refusal is still answered: the reply carries the unique id of the main weapon that stays
    // worn, not the one that was asked for.
    EXPECT_EQ(ack["nuniqueid"], main["nuniqueid"]);
    EXPECT_TRUE(log.contains("cannot be worn in slot 0"));
}

TEST_F(StartingDataTest, AStateWithoutAWornWeaponWearsItsFirstMainWeapon)
{
    nlohmann::json state = player();
    // The weapon in first place, 5001, must be passed over and 5103 worn, so the choice goes by
    // weapon kind and not by position. The different levels show that the level comes from the
    // chosen entry too.
    state["weapons"] = nlohmann::json::array({{{"id", 5001}, {"level", 1}}, {{"id", 5103}, {"level", 2}}});
    state.erase("worn");
    state.erase("nextUid");
    setPlayer(state);
    // The equipment message belongs to the login, so a new login is needed before `initial` shows
    // the edited state.
    logIn();
    const nlohmann::json main = initial.at("GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO")["nguninfo"];
    EXPECT_EQ(main["nid"], 5103);
    EXPECT_EQ(main["nlevel"], 2);
}

TEST_F(StartingDataTest, TheSignInRewardIsTheGoldOfTheItemTable)
{
    const nlohmann::json day = asList(initial.at("GS_SignConfig")["reward"])[0];
    const std::int64_t goods = asList(day["ngoodsids"])[0].get<std::int64_t>();
    const nlohmann::json* row = clientRow("item", goods);
    ASSERT_NE(row, nullptr);
    // The reward is identified by the name in its table row, so a reward id that pointed to
    // another item would fail here even if some gold were paid.
    EXPECT_EQ((*row)["item"], "金币");
    const std::int64_t gold = stored("gold");
    const std::int64_t diamonds = stored("diamonds");

    send("GS_SignCheck");
    auto got = answer("GS_SignPrivateInfo");
    const nlohmann::json tip = asList(got["GS_RewardTips"]["goodslist"])[0];
    EXPECT_EQ(tip["sgoodsid"], goods);
    // The purse must grow by the amount shown in the tip. Unchanged diamonds and a bag without the
    // item show that the reward was booked once and in the right place.
    EXPECT_EQ(stored("gold"), gold + tip["sgoodsnum"].get<std::int64_t>());
    EXPECT_EQ(stored("diamonds"), diamonds);
    EXPECT_FALSE(inBag(goods));
}

TEST_F(StartingDataTest, CurrencyGoodsGoToTheAccountByTheirItemKind)
{
    // Diamonds (1), gold (20) and stamina (30) rows of the item table, and a tool (11).
    nlohmann::json state = player();
    const std::int64_t gold = state["gold"], diamonds = state["diamonds"], power = state["power"];
    // The new mail replaces all others and has a gold field of 0, so the 7 gold expected below can
    // only come from its goods. The numbers 1, 20, 30 and 11 are item ids here, each with its own
    // count to tell the bookings apart.
    state["mails"] = nlohmann::json::array({{{"id", 7}, {"state", 0}, {"type", 0}, {"sendTime", 1767225600},
                                             {"title", "t"}, {"text", "x"}, {"gold", 0},
                                             {"goods", {{{"id", 1}, {"count", 5}}, {{"id", 20}, {"count", 7}},
                                                        {{"id", 30}, {"count", 2}}, {{"id", 11}, {"count", 1}}}}}});
    setPlayer(state);
    send("GS_EmailPick", {{"nemailid", 7}});
    auto got = answer("GS_EmailPickReturn");
    ASSERT_TRUE(got.contains("GS_ActorVariable"));
    EXPECT_EQ(stored("diamonds"), diamonds + 5);
    EXPECT_EQ(stored("gold"), gold + 7);
    // Both stamina points are expected in full.
    EXPECT_EQ(stored("power"), power + 2);
    // Currency must not also land in the bag, while the tool, which has no balance of its own,
    // must be there.
    for (std::int64_t id : {1, 20, 30}) {
        EXPECT_FALSE(inBag(id)) << id;
    }
    EXPECT_TRUE(inBag(11));
}

TEST_F(StartingDataTest, ShopOffersAreNamedFromTheItemTableAndWarPropsAreSold)
{
    const nlohmann::json offers = asList(initial.at("GS_MallGoodsList")["data2"]);
    std::vector<nlohmann::json> warProps;
    for (const nlohmann::json& offer : offers) {
        EXPECT_FALSE(offer["sztitle"].get<std::string>().empty()) << offer;
        EXPECT_FALSE(offer["szdes"].get<std::string>().empty()) << offer;
        const std::int64_t goods = offer["ngoodsid"].get<std::int64_t>();
        if (goods == 0) {
            continue; // the real-money offer gives nothing here
        }
        const nlohmann::json* row = clientRow("item", goods);
        ASSERT_NE(row, nullptr) << offer;
        EXPECT_EQ(offer["sztitle"], (*row)["item"]);
        EXPECT_EQ(offer["szdes"], (*row)["description"]);
        // This 11 is the item type of war props, not the item id 11 used in the mail test.
        if ((*row)["type"] == 11) {
            warProps.push_back(offer);
        }
    }
    // Every war prop that never runs out is on sale, for diamonds, as the prop pop-up wants.
    for (const auto& [id, row] : *config.getClientTable("item")) {
        if (row["type"] == 11) {
            // The init-capture copies the id, because a structured binding cannot be captured by
            // name before C++20.
            const bool sold = std::any_of(warProps.begin(), warProps.end(),
                                          [id = id](const nlohmann::json& offer) { return offer["ngoodsid"] == id; });
            // The comparison works both ways: a prop with `time` -1 must be on sale, and one with
            // any other time must not be.
            EXPECT_EQ(sold, row["time"] == -1) << id;
        }
    }
    // Guards front() below, and also fails the test if the table had no war props and the loop had
    // checked nothing.
    ASSERT_FALSE(warProps.empty());
    const nlohmann::json& offer = warProps.front();
    EXPECT_EQ(offer["btpricetype"], MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS);
    // The purchase succeeds only if the new player's diamonds cover the price of this first war
    // prop.
    const std::int64_t diamonds = stored("diamonds");
    send("GS_MallBuy", {{"nrid", offer["nrid"]}});
    EXPECT_EQ(answer("GS_MallTips")["GS_MallTips"]["stipsid"], 0);
    EXPECT_EQ(stored("diamonds"), diamonds - offer["npricenums"].get<std::int64_t>());
    EXPECT_TRUE(inBag(offer["ngoodsid"].get<std::int64_t>()));
}

TEST_F(StartingDataTest, AnOverlongNameIsSentCutAndTheLoginGoesOn)
{
    struct Case {
        std::string name;
        std::string sent;
    };
    const std::string chinese11 = "一二三四五六七八九十百"; // 33 bytes
    // The limit is 32 bytes, not characters. Ten Chinese characters take 30 bytes and an eleventh
    // would make 33, so ten are sent; with a leading "a" it is 31 bytes, and the next character
    // would make 34. A name of exactly 32 bytes passes whole.
    const Case cases[] = {
        {std::string(40, 'a'), std::string(32, 'a')},
        {chinese11, "一二三四五六七八九十"},
        {"a" + chinese11, "a一二三四五六七八九十"},
        {std::string(32, 'b'), std::string(32, 'b')},
    };
    for (const Case& c : cases) {
        nlohmann::json state = player();
        state["name"] = c.name;
        setPlayer(state);
        // Each case needs its own login, since the name and the greeting are sent there. An open
        // connection afterwards shows that the long name did not break the login.
        logIn();
        EXPECT_FALSE(client->closed) << c.name;
        EXPECT_EQ(initial.at("GS_ActorPrivateInfo")["szname"], c.sent) << c.name;
        EXPECT_EQ(initial.at("GS_Tips")["szdes"], "欢迎回来，" + c.sent);
        EXPECT_EQ(player()["name"], c.name) << "the state keeps the whole name";
    }
    // The 40 bytes are those of the first case; the log names the full length, not the length
    // after the cut.
    EXPECT_TRUE(log.contains("name of 40 bytes is longer than 32"));
}

TEST(FitText, CutsOnlyBetweenCharacters)
{
    struct Case {
        std::string text;
        std::size_t bytes;
        std::string cut;
    };
    // The limits fall before, inside and after characters of one to four bytes. "中文" is 6 bytes: a
    // limit of 5 or 4 leaves only the first character, and 2 leaves nothing. "x😀" needs 1 + 4 = 5
    // bytes and just fits, whereas 3 bytes cannot hold the emoji, and the "x" behind it is not
    // pulled forward.
    const Case cases[] = {
        {"abc", 3, "abc"},     {"abcd", 3, "abc"},      {"", 0, ""},     {"中文", 6, "中文"},
        {"中文", 5, "中"},     {"中文", 4, "中"},       {"中文", 2, ""}, {"a中", 3, "a"},
        {"ä中", 4, "ä"},       {"😀x", 3, ""},          {"x😀", 5, "x😀"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testserver::fitText(c.text, c.bytes), c.cut) << c.text << " " << c.bytes;
    }
}

} // namespace
