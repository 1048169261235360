/*
 * Steps guns through time by hand and checks their firing, waiting, reloading and ammunition. A
 * shot takes readyFire() and then fire(), which leaves the gun waiting, reloading or empty;
 * onUpdate() runs the wait or reload down until it is ready again. WeaponFixture takes single guns
 * from the factory and records the sounds they ask for, while the last test lets WeaponMgr drive
 * the updates.
 */
#include "app/GameManager/Weapon/Weapon.h"

#include "../Gate/TestTables.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Weapon/WeaponFactory.h"
#include "app/GameManager/Weapon/WeaponMgr.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using STATE = Weapon::STATE;

// A power of two, so frame times add up without rounding: 16 frames are exactly 0.25 s. The exact
// comparisons of shot times rely on this.
constexpr double kDt = 1.0 / 64;

// gap and reload are in milliseconds, so 250 and 750 are read back as 0.25 s and 0.75 s. A limit
// of -1 means unlimited ammunition. The spaces around the fire sound must be trimmed, and the fire
// cell holds an effect id and a bone name separated by a bar.
json gun(int id, int ammo, int limit, int gap, int reload)
{
    return {{"id", id},           {"res", "weapon_" + std::to_string(id)}, {"icon", "weapon_icon_" + std::to_string(id)},
            {"sound_fire", " 5001_f "}, {"sound_reload", "ges_reload"}, {"type", 1}, {"color", 2},
            {"ammo", ammo},       {"ammo_limit", limit},                    {"reload_time", reload},
            {"gap", gap},         {"range", 400},                           {"bullet", 5001},
            {"fire", "50010|zidandian"}};
}

std::unique_ptr<ConfigMgr> weaponTables()
{
    gate_test::TestTables tables;
    // Gun 9001 has 90 rounds in all, 9002 a gap shorter than the shortest wait, and 9003 two
    // rounds and no reload time.
    json rows = json::array({gun(5001, 30, -1, 250, 750), gun(9001, 30, 90, 250, 750), gun(9002, 30, -1, 20, 750),
                             gun(9003, 2, -1, 250, 0)});
    // Gun 9004 has blank sound names and a fire cell whose first part is not a number. It must
    // still be created, with effect id 0.
    json silent = gun(9004, 30, -1, 250, 750);
    silent["sound_fire"] = "  ";
    silent["sound_reload"] = "";
    silent["fire"] = "bad|bone";
    rows.push_back(silent);
    tables.client("item_weapon", rows);
    tables.client("skill_bullet", json::array({{{"id", 5001}, {"res", 5001}}}));
    return tables.load();
}

class WeaponFixture : public ::testing::Test {
protected:
    std::unique_ptr<Weapon> make(std::int64_t id)
    {
        return factory.createWeaponByID(id, [this](const std::string& name, bool loop) {
            // Looping sounds get a suffix, so an expected plain "5001_f" also checks that the
            // sound was asked for without a loop.
            sounds.push_back(name + (loop ? " loop" : ""));
        });
    }

    // Fires whenever the gun lets it over `seconds` of 1/64 s frames; the frame times of the shots.
    static std::vector<double> fireFor(Weapon& weapon, double seconds)
    {
        std::vector<double> shots;
        const int frames = static_cast<int>(seconds / kDt);
        for (int frame = 0; frame < frames; ++frame) {
            // The shot comes before the frame's update. After a shot at frame 0, the updates of
            // frames 0 to 15 use up a gap of 0.25 s, and the next shot falls on frame 16, at
            // exactly 0.25 s.
            if (weapon.canFire()) {
                weapon.readyFire();
                weapon.fire();
                shots.push_back(frame * kDt);
            }
            weapon.onUpdate(kDt);
        }
        return shots;
    }

    // Must stay above factory, whose initializer dereferences it.
    std::unique_ptr<ConfigMgr> config = weaponTables();
    WeaponFactory factory{*config};
    std::vector<std::string> sounds;
};

TEST_F(WeaponFixture, ReadsItsRowAndTheBulletsResource)
{
    auto weapon = make(5001);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->getState(), STATE::ready);
    EXPECT_EQ(weapon->getRes(), "weapon_5001");
    EXPECT_EQ(weapon->getIcon(), "weapon_icon_5001");
    EXPECT_EQ(weapon->getBulletID(), 5001);
    EXPECT_EQ(weapon->getBulletRes(), 5001);
    EXPECT_EQ(weapon->getEffectID(), 50010);
    EXPECT_EQ(weapon->getEffectStrBone(), "zidandian");
    EXPECT_EQ(weapon->getData().getFireSoundRes(), "5001_f");
    EXPECT_DOUBLE_EQ(weapon->getAttackRange(), 400);
    EXPECT_DOUBLE_EQ(weapon->getGap(), 0.25);
    EXPECT_DOUBLE_EQ(weapon->getReloadTime(), 0.75);
    EXPECT_EQ(weapon->getCurSlotLeftBulletNum(), 30);
    EXPECT_EQ(weapon->getLeftBulletNum(), -1);
    EXPECT_FALSE(weapon->isBulletLimit());

    engine::LogCapture log;
    EXPECT_EQ(factory.createWeaponByID(4242), nullptr);
    EXPECT_TRUE(log.contains("WeaponFactory:createWeaponByID no weapon 4242"));
    auto silent = make(9004);
    EXPECT_TRUE(log.contains("WeaponData:WeaponData weapon 9004 has a malformed fire cell bad|bone"));
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getEffectID(), 0);
    silent->readyFire();
    silent->fire();
    EXPECT_TRUE(sounds.empty()); // blank sound names play nothing
}

TEST_F(WeaponFixture, FiresEveryGapAndReloadsAfterTheLastRound)
{
    auto weapon = make(5001);
    const std::vector<double> shots = fireFor(*weapon, 10);
    // Shots 1 to 30 run from 0 s to 7.25 s, the reload ends at 8 s, and shot 32 follows at 8.25 s.
    // Ten seconds are therefore enough to see the new magazine in use.
    ASSERT_GE(shots.size(), 32u);
    for (std::size_t i = 1; i < 30; ++i) {
        EXPECT_DOUBLE_EQ(shots[i] - shots[i - 1], 0.25) << i;
    }
    // The 30th shot begins a reload of 0.75 s, then the magazine is full again.
    EXPECT_DOUBLE_EQ(shots[30] - shots[29], 0.75);
    EXPECT_DOUBLE_EQ(shots[31] - shots[30], 0.25);
    EXPECT_EQ(sounds[0], "5001_f");
    EXPECT_EQ(sounds[29], "5001_f");
    // Thirty fire sounds take up indexes 0 to 29, so the reload sound comes right after the last
    // shot.
    EXPECT_EQ(sounds[30], "ges_reload");
    EXPECT_EQ(sounds[31], "5001_f");
}

TEST_F(WeaponFixture, AttackSpeedBonusTable)
{
    struct Case {
        std::int64_t gun;
        double aspd;
        double curGap; // seconds
        double waited; // the wait after a shot
    };
    // The gap is divided by 1 + aspd / 10000: a bonus of 10000 gives 0.25 / 2 = 0.125, and -5000
    // gives 0.25 / 0.5 = 0.5. The divisor does not go below 0.01, hence 25 s for -9900 and
    // everything lower. getCurGap() reports the plain quotient, while the wait after a shot is at
    // least 0.033 s.
    const std::vector<Case> cases = {
        {5001, 0, 0.25, 0.25},
        {5001, 10000, 0.125, 0.125},      // halves the gap
        {5001, -5000, 0.5, 0.5},
        {9002, 0, 0.02, 0.033},           // the floor of the wait
        {9002, 30000, 0.005, 0.033},
        {5001, -9900, 25, 25},            // the slowest: 100 times the gap
        {5001, -10000, 25, 25},           // no division by zero
        {5001, -25000, 25, 25},           // no negative interval
    };
    for (const Case& c : cases) {
        auto weapon = make(c.gun);
        weapon->setAspdProp(c.aspd);
        EXPECT_DOUBLE_EQ(weapon->getCurGap(), c.curGap) << c.gun << " " << c.aspd;
        weapon->readyFire();
        weapon->fire();
        EXPECT_EQ(weapon->getState(), STATE::wait);
        EXPECT_DOUBLE_EQ(weapon->getWaitLeft(), c.waited) << c.gun << " " << c.aspd;
    }
    auto doubled = make(5001);
    doubled->setAspdProp(10000);
    const std::vector<double> shots = fireFor(*doubled, 1);
    ASSERT_GE(shots.size(), 2u);
    EXPECT_DOUBLE_EQ(shots[1] - shots[0], 0.125);
}

TEST_F(WeaponFixture, LimitAndReserve)
{
    auto weapon = make(9001);
    EXPECT_TRUE(weapon->isBulletLimit());
    EXPECT_EQ(weapon->getCurSlotLeftBulletNum(), 30);
    // The limit of 90 includes the 30 rounds already in the magazine, which leaves 60 in reserve.
    EXPECT_EQ(weapon->getLeftBulletNum(), 60);
    // Three magazines need two times 8 s plus 7.25 s, that is 23.25 s, so the gun runs dry well
    // within the minute.
    const std::vector<double> shots = fireFor(*weapon, 60);
    EXPECT_EQ(shots.size(), 90u);
    EXPECT_EQ(weapon->getState(), STATE::empty);
    EXPECT_EQ(weapon->getCurSlotLeftBulletNum(), 0);
    EXPECT_EQ(weapon->getLeftBulletNum(), 0);
    EXPECT_FALSE(weapon->canFire());

    // New rounds go to the reserve, and an empty gun starts to reload by itself. The 45 rounds are
    // then fired as 30 and 15.
    weapon->addBullet(45);
    EXPECT_EQ(weapon->getLeftBulletNum(), 45);
    EXPECT_EQ(weapon->getState(), STATE::reload);
    EXPECT_EQ(fireFor(*weapon, 60).size(), 45u);

    // The magazine and the reserve together never exceed the limit.
    auto full = make(9001);
    full->addBullet(1000);
    EXPECT_EQ(full->getLeftBulletNum(), 60);
    full->readyFire();
    full->fire();
    full->addBullet(1000);
    // One shot left 29 in the magazine, so the reserve may now hold 90 - 29 = 61.
    EXPECT_EQ(full->getLeftBulletNum(), 61);

    auto unlimited = make(5001);
    unlimited->readyFire();
    unlimited->fire();
    // With unlimited ammunition added rounds change nothing: the reserve stays at -1 and the wait
    // goes on.
    unlimited->addBullet(45);
    EXPECT_EQ(unlimited->getLeftBulletNum(), -1);
    EXPECT_EQ(unlimited->getCurSlotLeftBulletNum(), 29);
    EXPECT_EQ(unlimited->getState(), STATE::wait);
}

TEST_F(WeaponFixture, StatesThatIgnoreReadyFireAndFire)
{
    auto weapon = make(5001);
    weapon->fire(); // not readied
    EXPECT_EQ(weapon->getCurSlotLeftBulletNum(), 30);
    EXPECT_EQ(weapon->getState(), STATE::ready);

    weapon->readyFire();
    EXPECT_EQ(weapon->getState(), STATE::readyFire);
    weapon->readyFire();
    // A gun that is already readied does not count as able to fire; the second readyFire() left it
    // as it was.
    EXPECT_FALSE(weapon->canFire());
    weapon->fire();
    EXPECT_EQ(weapon->getState(), STATE::wait);
    weapon->readyFire(); // waiting
    EXPECT_EQ(weapon->getState(), STATE::wait);
    weapon->fire();
    EXPECT_EQ(weapon->getCurSlotLeftBulletNum(), 29);

    // A reload can be started with 29 rounds left and in the middle of the wait.
    weapon->beginReload();
    weapon->readyFire();
    EXPECT_EQ(weapon->getState(), STATE::reload);
    EXPECT_FALSE(weapon->isReloadFinish());

    weapon->unload();
    weapon->readyFire();
    EXPECT_EQ(weapon->getState(), STATE::unload);
    // Ten seconds would finish the 0.75 s reload many times over if time still ran.
    weapon->onUpdate(10); // nothing runs while put away
    EXPECT_EQ(weapon->getState(), STATE::unload);
}

TEST_F(WeaponFixture, UnloadDuringAReloadStartsItAgainOnLoad)
{
    auto weapon = make(5001);
    for (int i = 0; i < 30; ++i) {
        weapon->readyFire();
        weapon->fire();
        // No update after the last shot, so the reload begins with its full 0.75 s still to go.
        if (i < 29) {
            weapon->onUpdate(0.25);
        }
    }
    ASSERT_EQ(weapon->getState(), STATE::reload);
    weapon->onUpdate(0.5);
    // Despite its name this is the reload progress in percent: 0.5 of 0.75 s is about 66.7.
    EXPECT_NEAR(weapon->getCurBulletPerSlot(), 100.0 * 0.5 / 0.75, 1e-9);
    weapon->unload();
    EXPECT_DOUBLE_EQ(weapon->getReloadTimeLeft(), 0.75);
    weapon->load();
    EXPECT_EQ(weapon->getState(), STATE::reload);
    EXPECT_DOUBLE_EQ(weapon->getCurBulletPerSlot(), 0);
    // Had the first 0.5 s been kept, this update would finish the reload. It takes another 0.25 s,
    // which proves that load() started it over.
    weapon->onUpdate(0.5);
    EXPECT_EQ(weapon->getState(), STATE::reload);
    weapon->onUpdate(0.25);
    EXPECT_EQ(weapon->getState(), STATE::ready);
    EXPECT_EQ(weapon->getCurSlotLeftBulletNum(), 30);

    // With rounds in the magazine a loaded gun is ready at once.
    weapon->unload();
    weapon->load();
    EXPECT_TRUE(weapon->canFire());

    // A reload time of 0 shows no progress and finishes in the next update.
    auto instant = make(9003);
    // Two rounds empty this magazine, with one gap to wait between them.
    instant->readyFire();
    instant->fire();
    instant->onUpdate(0.25);
    instant->readyFire();
    instant->fire();
    EXPECT_EQ(instant->getState(), STATE::reload);
    // Progress is a share of the reload time, so a time of 0 needs its own answer, which is 0.
    EXPECT_DOUBLE_EQ(instant->getCurBulletPerSlot(), 0);
    instant->onUpdate(kDt);
    EXPECT_TRUE(instant->canFire());
}

// config must come before game, whose initializer dereferences it.
struct ManagedBattle {
    std::unique_ptr<ConfigMgr> config = weaponTables();
    EventMgr events;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = *config}};
};

TEST(WeaponMgr, UpdatesItsGunsUnlessPausedOrStoppedAndForgetsThemOnExit)
{
    ManagedBattle battle;
    WeaponMgr mgr(battle.game.getContext());
    Weapon* gun = mgr.createWeaponByID(5001);
    ASSERT_NE(gun, nullptr);
    {
        engine::LogCapture log;
        EXPECT_EQ(mgr.createWeaponByID(4242), nullptr);
    }
    // The unknown id gave null and must not be counted as a gun.
    EXPECT_EQ(mgr.getWeaponNum(), 1u);
    mgr.start();
    gun->readyFire();
    gun->fire();
    mgr.pause();
    // One second is four times the gap, so the gun would be ready if the pause let the update
    // through. The same step is repeated after stop().
    mgr.onUpdate(1);
    EXPECT_EQ(gun->getState(), STATE::wait);
    mgr.resume();
    mgr.stop();
    mgr.onUpdate(1);
    EXPECT_EQ(gun->getState(), STATE::wait);
    mgr.start();
    // Only onUpdate() passes time on to the guns; a full second in the other two phases leaves the
    // wait untouched.
    mgr.onPreUpdate(1);
    mgr.onLateUpdate(1);
    EXPECT_EQ(gun->getState(), STATE::wait);
    mgr.onUpdate(0.25);
    EXPECT_EQ(gun->getState(), STATE::ready);

    // A finished stage leaves no guns behind for the next one.
    mgr.exit();
    EXPECT_EQ(mgr.getWeaponNum(), 0u);
    mgr.init();
    ASSERT_NE(mgr.createWeaponByID(5001), nullptr);
    EXPECT_EQ(mgr.getWeaponNum(), 1u);
}

} // namespace
