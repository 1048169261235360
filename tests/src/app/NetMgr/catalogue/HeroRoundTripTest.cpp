// The hero family: the owned heroes with their weapons, choosing and unlocking a hero.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using HeroRoundTrip = CatalogueRoundTrip;

json weapon(int id, int unique, int level, std::int64_t aliveSec)
{
    return {{"nID", id}, {"nUniqueID", unique}, {"nLevel", level}, {"nAliveSec", aliveSec}};
}

TEST_F(HeroRoundTrip, Messages)
{
    const std::vector<RoundTripCase> cases = {
        {"ask for the list", "GS_PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST", json::object()},
        {"two heroes", "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST",
         {{"nHeroUniqueID", 21},
          {"nNumHero", 2},
          {"nHeros",
           {{{"nid", 1}, {"nuniqueid", 21}, {"nalivesec", 0}, {"nweaponuniqueid", 31}, {"nnumweapon", 2},
             {"nweapons", {weapon(1001, 31, 3, 0), weapon(1002, 32, 1, 9223372036854775807LL)}}},
            {{"nid", 2}, {"nuniqueid", 22}, {"nalivesec", 120}, {"nweaponuniqueid", 0}, {"nnumweapon", 0}}}}}},
        {"choose a hero", "GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", {{"nHeroUniqueID", 22}}},
        {"hero chosen", "GS_PLAZA_HERO_ACK_S2C_SELECT_HERO", {{"nRes", 0}, {"nHeroID", 2}, {"nHeroUniqueID", 22}}},
        {"unlock a hero", "GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", {{"nHeroID", 3}}},
        {"hero unlock refused", "GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", {{"nres", 2}, {"nheroid", 3}, {"nuniqueid", 0}}},
        {"new hero", "GS_PLAZA_HERO_NOR_S2C_UNLOCK_NEW_HERO", json::object()},
    };
    runAll(cases);
}

TEST_F(HeroRoundTrip, TheReaderTakesOnlyTheValidEntries)
{
    const auto data =
        run({"list", "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST",
             {{"nherouniqueid", 21},
              {"nnumhero", 2},
              {"nheros",
               {{{"nid", 1}, {"nuniqueid", 21}, {"nweaponuniqueid", 32}, {"nnumweapon", 2},
                 {"nweapons", {weapon(1001, 31, 3, 0), weapon(1002, 32, 4, -1)}}},
                {{"nid", 2}, {"nuniqueid", 22}, {"nalivesec", 120}, {"nnumweapon", 1},
                 {"nweapons", {weapon(1003, 33, 1, 600)}}}}}}});
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ((*data)["nheros"].size(), 32u);
    const auto heroes = readFixed(*data, "nheros", (*data)["nnumhero"].get<std::size_t>());
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[1]["nalivesec"], 120);
    ASSERT_EQ(heroes[0]["nweapons"].size(), 8u);
    const auto weapons = readFixed(heroes[0], "nweapons", heroes[0]["nnumweapon"].get<std::size_t>());
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[1]["nuniqueid"], heroes[0]["nweaponuniqueid"]);
    EXPECT_EQ(weapons[1]["nalivesec"], -1);
    // Entries past the count are zeros.
    EXPECT_EQ((*data)["nheros"][2]["nid"], 0);
}

TEST_F(HeroRoundTrip, MoreHeroesThanTheListHoldsAreRefused)
{
    EXPECT_TRUE(server.send("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", {{"nheros", json::array({json::object()})}})
                    .has_value());
    json tooMany = json::array();
    for (int i = 0; i < 33; ++i) {
        tooMany.push_back({{"nid", i}});
    }
    EXPECT_FALSE(server.send("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", {{"nheros", tooMany}}).has_value());
    EXPECT_EQ(log.errors().size(), 1u);
    log.clear();
}

} // namespace
} // namespace catalogue_test
