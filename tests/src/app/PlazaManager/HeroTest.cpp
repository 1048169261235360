/*
 * Exercises the list of owned heroes, first on a HeroModel with a clock the test can move, then
 * through a connected plaza. Each list replaces the one before it, and the current hero, each
 * hero's worn weapon and the remaining trial time are worked out from it. The proxy tests cover
 * selecting and unlocking: a reply is announced whether or not it succeeded, but the current hero
 * moves only on success. An unlock reply by itself adds no hero to the list.
 */
#include "PlazaFixture.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/HeroModel.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace plaza_test {
namespace {

json weapon(std::int64_t nid, std::int64_t uid, std::int64_t level = 1, std::int64_t alive = 0)
{
    return {{"nid", nid}, {"nuniqueid", uid}, {"nlevel", level}, {"nalivesec", alive}};
}

// worn is not checked against weapons, which lets a test build a hero whose worn id matches
// nothing. weapons has to be a JSON array: size() of an object counts its keys, so a bare weapon()
// would claim 4 weapons.
json hero(std::int64_t nid, std::int64_t uid, std::int64_t worn, const json& weapons, std::int64_t alive = 0)
{
    return {{"nid", nid},       {"nuniqueid", uid},           {"nalivesec", alive},
            {"nweaponuniqueid", worn}, {"nnumweapon", weapons.size()}, {"nweapons", weapons}};
}

json heroList(std::int64_t current, const json& heroes)
{
    return {{"nherouniqueid", current}, {"nnumhero", heroes.size()}, {"nheros", heroes}};
}

// Three heroes, the second current; the third's worn weapon is none of its own.
json threeHeroes()
{
    // The current hero is second in the list and wears the second of its two weapons, so code that
    // simply took the first entry would be caught. Uid 13 alone has a time limit, 600 seconds.
    return heroList(12, json::array({hero(1001, 11, 101, json::array({weapon(5001, 101)})),
                                     hero(1003, 12, 202, json::array({weapon(5001, 201), weapon(5003, 202, 4)})),
                                     hero(1005, 13, 999, json::array({weapon(5005, 301)}), 600)}));
}

class HeroModelTest : public ::testing::Test {
protected:
    ConfigMgr config;
    // The model's clock lambda reads this field at each call, so a test moves time forward by
    // adding to it after the list is loaded.
    std::int64_t now = 1767225600;
    HeroModel model{config, [this] { return now; }};
};

TEST_F(HeroModelTest, BeforeTheFirstListThereIsNoCurrentHero)
{
    // 0 stands for no hero here, while the record lookups return null and the list lookups return
    // empty lists.
    EXPECT_EQ(model.getCurHeroId(), 0);
    EXPECT_EQ(model.getCurHeroInfo(), nullptr);
    EXPECT_EQ(model.getHeroGuns(), nullptr);
    EXPECT_TRUE(model.getCurHeroList().empty());
    EXPECT_TRUE(model.getHeroWeapon(12).empty());
    EXPECT_EQ(model.getHeroWeaponData(12, 202), nullptr);
    EXPECT_EQ(model.getTryTime(1001), 0);
}

TEST_F(HeroModelTest, TheListGivesTheCurrentHeroAndEachHerosWornWeapon)
{
    model.setHeroData(threeHeroes());
    ASSERT_EQ(model.getCurHeroList().size(), 3U);
    const std::shared_ptr<HeroRecord> current = model.getCurHeroInfo();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->nid, 1003);
    // The message has no skillid field, so the model has to supply this value itself.
    EXPECT_EQ(current->skillid, 10103);
    // Each record keeps the clock value from the moment its list was taken in, here the unchanged
    // now.
    EXPECT_EQ(current->ncountdate, now);
    ASSERT_NE(current->wearweapon, nullptr);
    EXPECT_EQ(current->wearweapon->nuniqueid, 202);
    EXPECT_EQ(current->wearweapon->nlevel, 4);
    // The worn weapon is the hero's own entry, by id or without one.
    EXPECT_EQ(model.getHeroGuns(1003), current->wearweapon);
    EXPECT_EQ(model.getHeroGuns(), current->wearweapon);
    // The worn weapon is the same object as the entry in the hero's list, not a copy, so a level
    // patched in one shows in the other.
    EXPECT_EQ(current->wearweapon, current->nweapons[1]);
    EXPECT_EQ(model.getHeroWeaponData(12, 201), current->nweapons[0]);
    // No weapon of its own matches: no worn weapon.
    EXPECT_EQ(model.getHeroGuns(1005), nullptr);
    // Uid 13 does own weapon 301, but its worn id is 999. The model must not fall back to a weapon
    // the hero is not wearing.
    EXPECT_EQ(model.getHeroByUniqueid(13)->wearweapon, nullptr);
    // Not owned: a picture record of the default weapon only.
    const std::shared_ptr<WeaponRecord> picture = model.getHeroGuns(1004);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->nid, config.getClientInt("unit_hero", 1004, "weapon_default").value_or(-1));
    // A unique id of 0 tells this stand-alone record apart from an owned weapon.
    EXPECT_EQ(picture->nuniqueid, 0);
}

TEST_F(HeroModelTest, ACurrentIdThatIsNotInTheListGivesNoCurrentHero)
{
    json list = threeHeroes();
    // The list holds uids 11, 12 and 13. An id outside it must give null, not the first hero or
    // one left from before.
    list["nherouniqueid"] = 77;
    model.setHeroData(list);
    EXPECT_EQ(model.getCurHeroInfo(), nullptr);
    EXPECT_EQ(model.getHeroGuns(), nullptr);
}

TEST_F(HeroModelTest, AShorterListLeavesNoHeroOfTheLongerOneBehind)
{
    model.setHeroData(threeHeroes());
    model.setHeroData(heroList(11, json::array({hero(1001, 11, 101, json::array({weapon(5001, 101)})),
                                                 hero(1003, 12, 202, json::array({weapon(5003, 202)}))})));
    EXPECT_EQ(model.getCurHeroList().size(), 2U);
    EXPECT_EQ(model.getHeroByUniqueid(13), nullptr);
    // Hero 1005 still had trial time in the first list. Once it is dropped, it answers 0 like a
    // hero that was never owned.
    EXPECT_EQ(model.getTryTime(1005), 0);
}

TEST_F(HeroModelTest, CountsPastTheArraysAreBounded)
{
    json list = threeHeroes();
    // The message claims 200 heroes where 3 are present, and 50 weapons where the first hero has
    // 1. The loops have to stop at the real array sizes, since reading a JSON array past its end
    // is undefined.
    list["nnumhero"] = 200;
    list["nheros"][0]["nnumweapon"] = 50;
    model.setHeroData(list);
    EXPECT_EQ(model.getCurHeroList().size(), 3U);
    EXPECT_EQ(model.getHeroWeapon(11).size(), 1U);
}

TEST_F(HeroModelTest, TrialTimeRunsDownOnTheDeviceClock)
{
    model.setHeroData(threeHeroes());
    EXPECT_EQ(model.getTryTime(1001), -1); // owned for good
    EXPECT_EQ(model.getTryTime(1004), 0);  // not owned
    now += 100;
    // 600 seconds were granted when the list came in and 100 have passed, which leaves 500.
    EXPECT_EQ(model.getTryTime(1005), 500);
    now += 600;
    // By now 700 of the 600 seconds are gone. The result stops at 0 and does not go negative,
    // which matters because -1 already means owned for good.
    EXPECT_EQ(model.getTryTime(1005), 0);
}

TEST_F(HeroModelTest, AttributesComeFromTheServerHeroRowWithZeroForAbsentKeys)
{
    const std::map<std::string, double> attributes = model.getHeroAttr(1001);
    EXPECT_EQ(attributes.at("hp"), 1320);
    EXPECT_EQ(attributes.at("chd"), 5000);
    // The hero's row has no hp_p, yet the key is there with 0, so callers can read it without
    // testing for it.
    EXPECT_EQ(attributes.at("hp_p"), 0);
    // An unknown hero id gives zeros under the usual keys, not an empty map.
    EXPECT_EQ(model.getHeroAttr(424242).at("hp"), 0);
}

// Listens to the two hero events while messages go through the plaza. firedArgs keeps the argument
// count of the latest event only, so it has to be read before the next reply arrives.
class HeroProxyTest : public PlazaFixture {
protected:
    HeroProxyTest()
    {
        for (std::string_view event : {MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO,
                                       MyEvent::HALL_EQUIP_EVENT::UNLOCK_HERO_ASK}) {
            world.eventMgr.registerEventByID(
                event, [this, event](const EventTarget&, const EventArgs& args) {
                    fired.emplace_back(event);
                    firedArgs = args.size();
                    return EventArgs{};
                },
                EventTarget(this));
        }
        connect();
        receive("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", threeHeroes());
    }
    // The names have to match those registered in the constructor; a handler left behind would
    // still point at this destroyed fixture.
    ~HeroProxyTest() override
    {
        world.eventMgr.unregisterEventByID(MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO, EventTarget(this));
        world.eventMgr.unregisterEventByID(MyEvent::HALL_EQUIP_EVENT::UNLOCK_HERO_ASK, EventTarget(this));
    }

    HeroModel& model() { return *plaza().getHeroMgr()->getModel(); }
    HeroProxy& proxy() { return *plaza().getHeroMgr()->getProxy(); }

    std::vector<std::string> fired;
    std::size_t firedArgs = 0;
};

TEST_F(HeroProxyTest, TheListArrivesThroughTheCodec)
{
    ASSERT_EQ(model().getCurHeroList().size(), 3U);
    EXPECT_EQ(model().getCurHeroInfo()->nid, 1003);
    EXPECT_EQ(model().getHeroGuns()->nuniqueid, 202);
}

TEST_F(HeroProxyTest, ASelectChangesTheCurrentHeroOnlyOnSuccessAndIsAlwaysAnnounced)
{
    // Selecting goes by the owned hero's unique id, 11, and not by its nid 1001.
    proxy().useHero(11);
    const std::vector<json> selects = sent("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO");
    ASSERT_EQ(selects.size(), 1U);
    EXPECT_EQ(selects[0]["nherouniqueid"], 11);

    receive("GS_PLAZA_HERO_ACK_S2C_SELECT_HERO", {{"nres", 1}, {"nheroid", 1001}, {"nherouniqueid", 11}});
    // The failed reply names hero 11 as well, so applying it without looking at nres would show
    // here as 11 instead of 12.
    EXPECT_EQ(model().getCurHeroId(), 12);
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO)}));
    EXPECT_EQ(firedArgs, 0U);

    receive("GS_PLAZA_HERO_ACK_S2C_SELECT_HERO", {{"nres", 0}, {"nheroid", 1001}, {"nherouniqueid", 11}});
    EXPECT_EQ(model().getCurHeroId(), 11);
    EXPECT_EQ(fired.size(), 2U);
}

TEST_F(HeroProxyTest, AnUnlockSendsTheDesignIdOnceUntilItsReply)
{
    // Unlocking goes by nid because a hero that is not owned yet has no unique id.
    EXPECT_TRUE(proxy().unLockHero(1004));
    EXPECT_FALSE(proxy().unLockHero(1004));
    std::vector<json> unlocks = sent("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO");
    ASSERT_EQ(unlocks.size(), 1U);
    EXPECT_EQ(unlocks[0], (json{{"nheroid", 1004}}));

    receive("GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", {{"nres", 2}, {"nheroid", 1004}, {"nuniqueid", 0}});
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(MyEvent::HALL_EQUIP_EVENT::UNLOCK_HERO_ASK)}));
    EXPECT_EQ(firedArgs, 1U);
    EXPECT_EQ(model().getCurHeroList().size(), 3U); // the model waits for the next list
    // The failed reply has ended the wait, so the same hero can be asked for again and a second
    // request goes out.
    EXPECT_TRUE(proxy().unLockHero(1004));
    EXPECT_EQ(sent("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO").size(), 2U);
}

} // namespace
} // namespace plaza_test
