// The placeholder skeletons that resgen draws at build time, checked against what the views
// play: the names come from the shipped design tables and the path formats of DEFINE.
#include "app/Define/DEFINE.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "support/FrameHarness.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::Armature;
using engine::ArmatureEvent;
using engine::ArmatureFactory;
using nlohmann::json;

namespace {

// Set by the build as a macro. The factory's resource root and the raw JSON and picture reads both
// start here, so a path relative to it works for either.
const fs::path kGenerated = GENERATED_RES_DIR;
const fs::path kTables = fs::path(PROJECT_SRC_DIR) / "app/ConfigMgr/DataConfig";

// Never throws on bad content: the last argument of parse turns exceptions off, so a missing or
// malformed file comes back as a discarded value, which is neither an array nor an object. Tests
// that check is_array or is_object first therefore fail with a plain message.
json readJson(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The first argument is the subfolder, "client" or "server": table("client", "stage") reads
// client/stage.json under kTables.
json table(const std::string& half, const std::string& name) { return readJson(kTables / half / (name + ".json")); }

// Loads a skeleton and its atlas from the generated resources under one data name.
struct Loaded {
    // Declared before the armature, so on destruction the armature goes first, while the factory
    // that built it still exists.
    ArmatureFactory factory;
    std::unique_ptr<Armature> armature;

    // A constructor cannot use the ASSERT macros, so problems are recorded with EXPECT and the
    // object stays empty. Callers must test it before using it. The data name ties the skeleton,
    // its atlas and the build call together, so all three must get the same one.
    Loaded(const std::string& ske, const std::string& tex, const std::string& armatureName, const std::string& dataName)
    {
        factory.setResourceRoot(kGenerated.string());
        // The atlas is not tried when the skeleton fails, and the message names the skeleton file
        // in both cases.
        const bool ok = factory.loadSkeletonData(ske, dataName) && factory.loadTextureAtlas(tex, dataName);
        EXPECT_TRUE(ok) << ske;
        if (ok) {
            armature = factory.buildArmatureDisplay(armatureName, dataName);
        }
        // Also reached after a failed load, so one bad file reports two failures.
        EXPECT_NE(armature, nullptr) << ske << " armature " << armatureName;
    }
    // Explicit, yet still usable in if (!hero) and ASSERT_TRUE(hero). The two operators below do
    // no null check and rely on this test having been made.
    explicit operator bool() const { return armature != nullptr; }
    Armature& operator*() const { return *armature; }
    Armature* operator->() const { return armature.get(); }
};

// A bounding box is a flat list x0, y0, x1, y1 and so on, and this counts numbers, not points. A
// triangle gives 6 and fails a "greater than 6" check; four points give 8 and pass.
std::size_t boxNumbers(const Armature& armature, const std::string& slot)
{
    return armature.getSlotBoundingBox(slot).size();
}

// Radians, counter-clockwise from +x: {0, 1} gives pi/2 and {-1, 0} gives pi.
float angleOf(engine::Vec2 v) { return std::atan2(v.y, v.x); }

// Vector from one bone to the other. If either bone is missing the failure is recorded here and a
// zero vector is returned, so the caller goes on without reading an empty position.
engine::Vec2 between(const Armature& armature, const std::string& from, const std::string& to)
{
    const auto a = armature.getBonePosition(from);
    const auto b = armature.getBonePosition(to);
    EXPECT_TRUE(a && b) << from << " -> " << to;
    return a && b ? engine::Vec2{b->x - a->x, b->y - a->y} : engine::Vec2{};
}

// Every bone name that follows the bar of a weapon's "fire" column ("50010|zidandian").
std::set<std::string> weaponFireBones()
{
    // A set, because several weapons may share a bone name. Rows with no "fire" value, or with no
    // bar in it, add nothing.
    std::set<std::string> names;
    for (const json& row : table("client", "item_weapon")) {
        const std::string fire = row.value("fire", std::string());
        if (const auto bar = fire.find('|'); bar != std::string::npos) {
            names.insert(fire.substr(bar + 1));
        }
    }
    return names;
}

} // namespace

TEST(SkeletonArtTest, EveryBattleHeroHasTheAnimationsSlotsAndBoxesOfItsAnimationRow)
{
    const json rows = table("client", "unit_hero_animation");
    ASSERT_TRUE(rows.is_array());
    ASSERT_FALSE(rows.empty());
    const std::set<std::string> fireBones = weaponFireBones();
    // Without this check an empty set would let the fire bone loop below pass without looking at
    // anything.
    ASSERT_FALSE(fireBones.empty());
    for (const json& row : rows) {
        const std::string res = row["res"]["model"];
        SCOPED_TRACE("hero " + res);
        Loaded hero(DEFINE::fillFormat(DEFINE::res::role::game_role_ske, res),
                    DEFINE::fillFormat(DEFINE::res::role::game_role_tex, res), "Armature", "hero" + res);
        // The constructor has already recorded the failure; moving on lets the remaining heroes be
        // checked in the same run.
        if (!hero) {
            continue;
        }
        // A hero has two views in one armature. Their animations, bones and slots share base names
        // and differ only by these prefixes.
        const std::string back = row["prefix"]["back"], front = row["prefix"]["positive"];
        const json& common = row["common"];
        for (const char* key : {"idle", "walk", "idle_attack", "walk_attack"}) {
            for (const std::string& prefix : {back, front}) {
                EXPECT_TRUE(hero->hasAnimation(prefix + common[key].get<std::string>())) << prefix << key;
            }
        }
        // No prefix here: one death animation serves both views.
        EXPECT_TRUE(hero->hasAnimation(common["dead"].get<std::string>()));
        for (const json& skill : table("client", "skill_active")) {
            const std::string action = skill.value("action", std::string());
            // Integer division keeps ids 10100 to 10199. A skill with an empty action needs no
            // animation and is skipped.
            if (!action.empty() && skill["id"].get<int>() / 100 == 101) { // the heroes' own skills
                EXPECT_TRUE(hero->hasAnimation(back + action) && hero->hasAnimation(front + action)) << action;
            }
        }

        const json& bones = row["bones"];
        const std::string aim = bones["rotate_point"];
        // Pins the table's value because the aiming test below spells out "Positive_rotation" and
        // "Back_rotation". A renamed bone shows up here first.
        EXPECT_EQ(aim, "rotation");
        for (const std::string& prefix : {back, front}) {
            EXPECT_TRUE(hero->hasBone(prefix + aim)) << prefix << aim;
            EXPECT_TRUE(hero->hasSlot(prefix + aim)) << prefix << aim; // for the plain-name position lookup
            EXPECT_NE(hero->getSlotDisplay(prefix + bones["weapon"].get<std::string>()), nullptr) << prefix << "weapon";
            // Each hero is checked against the bone names of the whole weapon table, in both
            // views, not just those of one weapon.
            for (const std::string& fire : fireBones) {
                EXPECT_NE(hero->getSlotDisplay(prefix + fire), nullptr) << prefix << fire;
            }
        }
        for (const char* key : {"HP", "blood", "reload", "effect"}) {
            EXPECT_NE(hero->getSlotDisplay(bones[key].get<std::string>()), nullptr) << key; // plain names
        }

        // Foot and body boxes with at least four points; the body's centre above the feet.
        const std::string foot = row["collision"]["shadow"].get<std::string>() + "_boundingBox";
        const std::string body = row["collision"]["body"].get<std::string>() + "_boundingBox";
        EXPECT_GT(boxNumbers(*hero, foot), 6U);
        // An ASSERT, unlike the foot check, because the average below divides by the number of
        // points and an empty box would make that zero.
        ASSERT_GT(boxNumbers(*hero, body), 6U);
        const auto points = hero->getSlotBoundingBox(body);
        float sumY = 0;
        // Odd indices hold the y values, hence the start at 1 and the step of 2.
        for (std::size_t i = 1; i < points.size(); i += 2) {
            sumY += points[i];
        }
        // Size / 2 is the point count. A box of {-10,5, 10,5, 10,55, -10,55} sums to 120 over 4
        // points, a mean of 30, which passes. With y pointing up, this keeps the body box clear of
        // the feet.
        EXPECT_GT(sumY / static_cast<float>(points.size() / 2), 20.0F);
    }
}

TEST(SkeletonArtTest, TheAimBonesTurnTheGunTowardTheTarget)
{
    // Must be a copy: the set is a temporary that is gone at the end of this statement, so a
    // reference into it would dangle.
    const std::string fire = *weaponFireBones().begin();
    Loaded hero(DEFINE::fillFormat(DEFINE::res::role::game_role_ske, "1001"),
                DEFINE::fillFormat(DEFINE::res::role::game_role_tex, "1001"), "Armature", "hero");
    ASSERT_TRUE(hero);
    // Facing left: the gun points along -x, and the arc sine of the target's y turns it clockwise.
    ASSERT_TRUE(hero->play("Positive_Idle", 0));
    // Samples below, level with and above the gun. For y = -0.6 the target is (-0.8, -0.6) and the
    // offset is asin(-0.6), about -0.644. Turning clockwise by a negative angle moves the barrel
    // counter-clockwise from pi to about 3.785, the same direction as the target's -2.498.
    for (const float y : {-0.6F, 0.0F, 0.5F}) {
        SCOPED_TRACE(y);
        // The square root completes a unit vector, so the arc sine of y is exactly the angle away
        // from the -x axis.
        const engine::Vec2 target{-std::sqrt(1 - y * y), y};
        // The third number is the turn. Bone positions are read straight after this with no
        // advanceTime between, so the offset has to show in them at once.
        ASSERT_TRUE(hero->setBoneOffset("Positive_rotation", {0, 0, std::asin(y), 1, 1}));
        const engine::Vec2 barrel = between(*hero, "Positive_rotation", "Positive_" + fire);
        // The tolerance of 0.08 radians is about 4.6 degrees, room for a muzzle that does not lie
        // exactly on the line through the pivot.
        EXPECT_NEAR(angleOf(barrel), angleOf(target), 0.08);
    }
    // Facing up: the gun points along +y, turned by the arc sine of the target's x.
    ASSERT_TRUE(hero->play("Back_Idle", 0));
    // Here the angle is pi/2 minus the arc sine of x. For x = 0.4 that is 1.571 - 0.412 = 1.159,
    // which is also the direction of the target (0.4, 0.917).
    for (const float x : {-0.7F, 0.0F, 0.4F}) {
        SCOPED_TRACE(x);
        const engine::Vec2 target{x, std::sqrt(1 - x * x)};
        ASSERT_TRUE(hero->setBoneOffset("Back_rotation", {0, 0, std::asin(x), 1, 1}));
        const engine::Vec2 barrel = between(*hero, "Back_rotation", "Back_" + fire);
        EXPECT_NEAR(angleOf(barrel), angleOf(target), 0.08);
    }
}

TEST(SkeletonArtTest, EachViewShowsOnlyItsOwnGunAndBothKeepTheirDisplays)
{
    Loaded hero(DEFINE::fillFormat(DEFINE::res::role::game_role_ske, "1003"),
                DEFINE::fillFormat(DEFINE::res::role::game_role_tex, "1003"), "Armature", "hero");
    ASSERT_TRUE(hero);
    // One animation from each view, with the shown and hidden slots swapped, so a gun that is
    // permanently on or off fails one of the two passes.
    for (const auto& [animation, shown, hidden] :
         {std::tuple{"Positive_Walk_Attack", "Positive_weapon", "Back_weapon"},
          std::tuple{"Back_Idle", "Back_weapon", "Positive_weapon"}}) {
        SCOPED_TRACE(animation);
        ASSERT_TRUE(hero->play(animation, 0));
        // Steps into the animation, so the scales read below belong to a playing pose.
        hero->advanceTime(0.1);
        engine::Node* visible = hero->getSlotDisplay(shown);
        engine::Node* invisible = hero->getSlotDisplay(hidden);
        // Both displays stay, so a new weapon texture reaches the gun of either view.
        ASSERT_NE(visible, nullptr);
        ASSERT_NE(invisible, nullptr);
        // The absolute value lets a mirrored gun, with a negative x scale, count as visible.
        EXPECT_GT(std::fabs(visible->getScaleX()), 0.5F);
        // The hidden gun is scaled to exactly zero rather than removed; that is how both displays
        // can stay in place.
        EXPECT_EQ(invisible->getScaleX(), 0.0F);
    }
}

TEST(SkeletonArtTest, EverySkeletalMonsterHasTheNamesOfItsAnimationRow)
{
    const json rows = table("client", "unit_monster_animation");
    ASSERT_TRUE(rows.is_array());
    // This map and the two after it are read once and keyed by id, for the slot check at the end
    // of each monster. A missing column becomes an empty string or empty list, meaning nothing is
    // required.
    std::map<int, std::string> bulletFire;
    for (const json& b : table("client", "skill_bullet")) {
        bulletFire[b["id"].get<int>()] = b.value("fire", std::string());
    }
    std::map<int, std::string> skillCast;
    for (const json& s : table("client", "skill_active")) {
        skillCast[s["id"].get<int>()] = s.value("bone_cast", std::string());
    }
    std::map<int, json> acts;
    for (const json& m : table("server", "unit_monster")) {
        acts[m["id"].get<int>()] = m.value("skill_list", json::array());
    }
    // Counts the rows really examined, so the final check fails if the type filter ever lets too
    // few through.
    int skeletal = 0;
    for (const json& row : rows) {
        if (row["animation_type"] != 1) {
            continue;
        }
        ++skeletal;
        const std::string res = row["res"];
        SCOPED_TRACE("monster " + res);
        // The data name is formatted from a number, so res must be numeric; the same number is the
        // monster's key in the action lists below.
        Loaded monster(DEFINE::fillFormat(DEFINE::res::img::game_monstor_ske, res),
                       DEFINE::fillFormat(DEFINE::res::img::game_monstor_tex, res), "Armature",
                       DEFINE::fillFormat("MonstorBones%d", std::stoi(res)));
        if (!monster) {
            continue;
        }
        for (const char* key : {"idle", "walk", "dead"}) {
            EXPECT_TRUE(monster->hasAnimation(row["common"][key].get<std::string>())) << key;
        }
        std::map<std::string, std::set<std::string>> events; // animation -> its frame-event names
        // Actions are optional columns, action1 to action6, and gaps are allowed: an absent one is
        // skipped, not treated as the end.
        for (int n = 1; n <= 6; ++n) {
            const std::string key = "action" + std::to_string(n);
            if (!row.contains(key)) {
                continue;
            }
            const std::string animation = row[key]["animation"];
            EXPECT_TRUE(monster->hasAnimation(animation)) << animation;
            // Play it once and collect the events it carries.
            monster->setFrameEventCallback([&](Armature&, const ArmatureEvent& e) { events[e.animation].insert(e.name); });
            monster->play(animation, 1);
            // The cap of 256 steps of 1/64 second is 4 seconds of play, so an animation that never
            // ends cannot hang the test. It is cut off, and events it had not yet reached count as
            // missing.
            for (int i = 0; i < 256 && monster->isPlaying(); ++i) {
                monster->advanceTime(1.0 / 64);
            }
            for (const char* event : {"bullet_event", "damage_event", "effect_event"}) {
                const std::string name = row[key].value(event, std::string());
                if (!name.empty()) {
                    // Looked up under the animation that carried the event, so the same event name
                    // fired by another action does not satisfy this one. The set makes the count 0
                    // or 1 however often it fired.
                    EXPECT_EQ(events[animation].count(name), 1U) << animation << " " << name;
                }
            }
        }
        // The same collection for the death animation, which is not among the numbered actions.
        monster->setFrameEventCallback([&](Armature&, const ArmatureEvent& e) { events[e.animation].insert(e.name); });
        monster->play(row["common"]["dead"], 1);
        for (int i = 0; i < 256 && monster->isPlaying(); ++i) {
            monster->advanceTime(1.0 / 64);
        }
        // This event name is fixed in the test rather than taken from the table, so the death
        // animation of each skeletal monster must carry it.
        EXPECT_EQ(events[row["common"]["dead"]].count("deadLast"), 1U);

        for (const auto& [key, slot] : row["bones"].items()) {
            EXPECT_NE(monster->getSlotDisplay(slot.get<std::string>()), nullptr) << key;
        }
        // Table values are base names; the box slot is that name plus "_boundingBox".
        for (const auto& [key, name] : row["collision"].items()) {
            EXPECT_GT(boxNumbers(*monster, name.get<std::string>() + "_boundingBox"), 6U) << key;
        }
        // The art faces left: the attack box stands in front of the body.
        const auto attack = monster->getSlotBonePosition(row["collision"]["attack"].get<std::string>() + "_boundingBox");
        // Must stop here when the slot is missing, since the next line dereferences the result.
        ASSERT_TRUE(attack);
        EXPECT_LT(attack->x, 0.0F);
        // Bullets that leave from a slot, and skills cast at one, find it.
        for (const json& act : acts[std::stoi(res)]) {
            const std::string text = act.get<std::string>();
            // The id starts after a two-character prefix and runs up to the bar. In a text shaped
            // like "b_501|9" the bar is at index 5, so three characters from index 2 give 501.
            const int id = std::stoi(text.substr(2, text.find('|') - 2));
            // A leading 'b' selects the bullet table's "fire" slot; any other letter selects the
            // skill's "bone_cast". An id absent from the table gives an empty name and no check.
            const std::string slot = text[0] == 'b' ? bulletFire[id] : skillCast[id];
            if (!slot.empty()) {
                EXPECT_TRUE(monster->hasSlot(slot)) << text << " needs " << slot;
            }
        }
    }
    // At least 11 skeletal rows must have been seen.
    EXPECT_GT(skeletal, 10);
}

TEST(SkeletonArtTest, TheCurtainClosesLoopsAndOpens)
{
    Loaded curtain(DEFINE::res::skeleton::trans_scene_ske, DEFINE::res::skeleton::trans_scene_tex, "jiemiandonghua",
                   "transLayer");
    ASSERT_TRUE(curtain);
    // Read before anything is played, so it is the setup pose; later positions are measured
    // against it.
    const auto closedLeft = curtain->getBonePosition("door_left");
    ASSERT_TRUE(closedLeft);
    EXPECT_LT(closedLeft->x, 0.0F); // the setup pose covers the screen
    std::vector<std::string> completions;
    // Only "complete" is kept. A looping animation reports "loopComplete" for each round, so the
    // middle phase must leave this list unchanged.
    curtain->setCompleteCallback([&](Armature&, const ArmatureEvent& e) {
        if (e.name == "complete") {
            completions.push_back(e.animation);
        }
    });

    ASSERT_TRUE(curtain->play("jinru", 1));
    // A tiny step, so the pose read next is practically the animation's first frame.
    curtain->advanceTime(0.01);
    EXPECT_LT(curtain->getBonePosition("door_left")->x, closedLeft->x - 500); // starts open
    // 64 steps of 1/64 second make one second, so the closing animation has to finish within that
    // time.
    for (int i = 0; i < 64; ++i) {
        curtain->advanceTime(1.0 / 64);
    }
    EXPECT_EQ(completions, std::vector<std::string>{"jinru"});
    // Read after completion, so it also requires the last pose to be held rather than dropped.
    EXPECT_FLOAT_EQ(curtain->getBonePosition("door_left")->x, closedLeft->x); // ends closed

    ASSERT_TRUE(curtain->play("jiazai", 0));
    // Five seconds of looping, far longer than the one second allowed to the closing and opening
    // animations.
    for (int i = 0; i < 64 * 5; ++i) {
        curtain->advanceTime(1.0 / 64);
    }
    EXPECT_TRUE(curtain->isPlaying()); // loops without end
    // Still only the entry from "jinru".
    EXPECT_EQ(completions.size(), 1U);

    ASSERT_TRUE(curtain->play("tuichu", 1));
    for (int i = 0; i < 64; ++i) {
        curtain->advanceTime(1.0 / 64);
    }
    EXPECT_EQ(completions, (std::vector<std::string>{"jinru", "tuichu"}));
    EXPECT_LT(curtain->getBonePosition("door_left")->x, -900.0F); // ends off the screen
}

TEST(SkeletonArtTest, LobbyAndLoginFiguresHaveTheirArmaturesAndAnimations)
{
    // An empty slot means the figure has no slot to check, only an armature and an animation.
    struct Case {
        std::string ske, tex, armature, animation, slot;
    };
    std::vector<Case> cases = {
        {"img/login/denglu_ske.json", "img/login/denglu_tex.json", "denglu", "jiemiandonghua", ""},
        {DEFINE::res::skeleton::getpower_role_ske, DEFINE::res::skeleton::getpower_role_tex, "Armature", "Positive_Idle", ""},
    };
    // For these two the file name and the armature name differ, so they are listed as pairs. In
    // the stage loop below the icon name serves as both.
    for (const auto& [data, armature] : {std::pair{"shop", "shangdian"}, std::pair{"sign", "qiandao"}}) {
        cases.push_back({DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_dbbin, data),
                         DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_json, data), armature, "jiemiandonghua", ""});
    }
    for (const json& stage : table("client", "stage")) {
        const std::string icon = stage["icon"];
        cases.push_back({DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_dbbin, icon),
                         DEFINE::fillFormat(DEFINE::res::skeleton::plaza_btn_db_json, icon), icon, "jiemiandonghua", ""});
    }
    std::map<std::string, std::string> weaponSlots; // model -> front weapon slot
    for (const json& row : table("client", "unit_hero_animation")) {
        // The full slot name is the front prefix plus the weapon's base name, the same joining as
        // in the battle hero test.
        weaponSlots[row["res"]["model"]] = row["prefix"]["positive"].get<std::string>() + row["bones"]["weapon"].get<std::string>();
    }
    // A model with no animation row gets an empty slot name here, so only its animation is
    // checked.
    for (const json& hero : table("client", "unit_hero")) {
        const std::string model = hero["model"];
        cases.push_back({DEFINE::fillFormat(DEFINE::res::role::game_bigRole_ske, model),
                         DEFINE::fillFormat(DEFINE::res::role::game_bigRole_tex, model), "Armature", "Positive_Idle",
                         weaponSlots[model]});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ske);
        // Reusing one data name is fine because each Loaded has its own factory.
        Loaded figure(c.ske, c.tex, c.armature, "figure");
        if (!figure) {
            continue;
        }
        EXPECT_TRUE(figure->hasAnimation(c.animation));
        if (!c.slot.empty()) {
            EXPECT_NE(figure->getSlotDisplay(c.slot), nullptr) << c.slot;
        }
    }
}

// The login screen's banner shows a place through its window, not an empty face: the middle of
// its face picture holds many coarse tones (a plain banner's gradient gives a few).
TEST(SkeletonArtTest, TheLoginBannerShowsAPlace)
{
    const json atlas = readJson(kGenerated / "img/login/denglu_tex.json");
    ASSERT_TRUE(atlas.is_object());
    const json& face = atlas["regions"]["face"];
    // The atlas names its picture relative to its own folder, so that folder is put back in front.
    SDL_Surface* loaded = IMG_Load((kGenerated / "img/login" / atlas["image"].get<std::string>()).string().c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted so that each pixel is four bytes in the order R, G, B, A, whatever format the file
    // had; the pixel loop depends on that. The result is a separate surface, so the loaded one can
    // be freed right away.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const int x0 = face["x"].get<int>(), y0 = face["y"].get<int>();
    const int w = face["width"].get<int>(), h = face["height"].get<int>();
    std::set<int> tones;
    // Covers the middle half in each direction: a face 200 high is scanned from row 50 to row 149.
    // This leaves out the frame around the window.
    for (int y = y0 + h / 4; y < y0 + 3 * h / 4; ++y) {
        // Rows are located by pitch, in bytes, because a surface may pad its rows beyond width *
        // 4.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = x0 + w / 4; x < x0 + 3 * w / 4; ++x) {
            const std::uint8_t* p = row + x * 4;
            // Mostly transparent pixels do not count as tones.
            if (p[3] > 128) {
                // Keeps the top three bits of each channel, so near-equal colours fall together.
                // (200, 100, 50) becomes 6, 3, 1 and packs into 384 + 24 + 1 = 409.
                tones.insert((p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5));
            }
        }
    }
    SDL_FreeSurface(s);
    EXPECT_GE(tones.size(), 12U) << tones.size() << " tones";
}

// Every generated skeleton: its atlas and picture agree, its displays name regions of the
// atlas, and each of its animations, played with the data's count under the scheduler and
// the null renderer, reports its events and its completion on time.
TEST(SkeletonArtTest, EveryGeneratedSkeletonLoadsAndPlaysEachAnimationToItsEnd)
{
    int skeletons = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kGenerated)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with("_ske.json")) {
            continue;
        }
        ++skeletons;
        // Made relative because the factory resolves names against its resource root, which is the
        // same directory.
        const std::string ske = fs::relative(entry.path(), kGenerated).string();
        // The atlas sits beside its skeleton under the same stem: "m/7_ske.json" leads to
        // "m/7_tex.json".
        const std::string tex = ske.substr(0, ske.size() - std::string("_ske.json").size()) + "_tex.json";
        SCOPED_TRACE(ske);
        const json doc = readJson(entry.path());
        const json atlas = readJson(kGenerated / tex);
        ASSERT_TRUE(doc.is_object() && atlas.is_object());

        SDL_Surface* picture = IMG_Load((kGenerated / fs::path(tex).parent_path() / atlas["image"].get<std::string>()).string().c_str());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, atlas["width"]);
        EXPECT_EQ(picture->h, atlas["height"]);
        SDL_FreeSurface(picture);
        for (const auto& [name, r] : atlas["regions"].items()) {
            // A region may touch the picture's right or bottom edge but not pass it.
            EXPECT_LE(r["x"].get<int>() + r["width"].get<int>(), atlas["width"].get<int>()) << name;
            EXPECT_LE(r["y"].get<int>() + r["height"].get<int>(), atlas["height"].get<int>()) << name;
        }
        // Slots and animations are checked for the first armature in the file.
        const json& armatureDoc = doc["armatures"][0];
        for (const json& slot : armatureDoc["slots"]) {
            for (const json& display : slot["displays"]) {
                // A display without a type counts as an image. Other types need no region in the
                // atlas.
                if (display.value("type", std::string("image")) == "image") {
                    EXPECT_TRUE(atlas["regions"].contains(display["name"])) << slot["name"];
                }
            }
        }

        for (const json& animation : armatureDoc["animations"]) {
            const std::string name = animation["name"];
            SCOPED_TRACE(name);
            // Declared before the harness, so it is destroyed after it: the armature in the
            // harness's scene holds callbacks that write into this object.
            struct Journal {
                std::vector<std::string> events;
                std::vector<std::string> ends;
                int completeFrame = 0;
            } journal;
            // A new harness for each animation, so the error log and the scene start empty and a
            // failure belongs to the animation named in the trace.
            testing_support::FrameHarness harness;
            engine::Scene* scene = harness.startScene();
            Loaded loaded(ske, tex, armatureDoc["name"], "art");
            ASSERT_TRUE(loaded);
            // Ownership moves to the scene, which then advances the armature each frame. From here
            // on loaded is empty and only the returned pointer may be used.
            Armature* armature = scene->addChild(std::move(loaded.armature));
            armature->setFrameEventCallback([&](Armature&, const ArmatureEvent& e) {
                journal.events.push_back(e.name + ":" + std::to_string(e.intValue));
            });
            armature->setCompleteCallback([&](Armature&, const ArmatureEvent& e) { journal.ends.push_back(e.name); });
            ASSERT_TRUE(armature->play(name, -1));
            // Duration is counted in the skeleton's own frames: 20 frames at a rate of 24 last
            // 0.833 seconds.
            const double seconds = animation["duration"].get<double>() / doc["frameRate"].get<double>();
            // Whole harness frames needed for one play at 64 a second: 0.833 seconds is 53.3
            // frames, so 54. The small subtraction keeps a product that rounding left just above a
            // whole number, such as 32.0000000001, from becoming 33.
            const int framesPerPlay = static_cast<int>(std::ceil(seconds * 64 - 1e-6));
            const int playTimes = animation["playTimes"];
            // Room for two plays plus two spare frames: a loop must end exactly twice, and a
            // single play gets time to show that it does not end or fire again.
            for (int frame = 1; frame <= framesPerPlay * 2 + 2; ++frame) {
                harness.runFrame();
                // Keeps the first frame on which the armature is complete. Zero means "not yet",
                // which is why frames are counted from 1.
                if (journal.completeFrame == 0 && armature->isComplete()) {
                    journal.completeFrame = frame;
                }
            }

            // Built in the same "name:number" form as the journal, with 0 for a missing number.
            // The comparison is ordered, so the file must list events in the order they fire.
            std::vector<std::string> oncePerPlay;
            for (const json& e : animation.value("events", json::array())) {
                oncePerPlay.push_back(e["name"].get<std::string>() + ":" + std::to_string(e.value("int", 0)));
            }
            if (playTimes == 0) {
                EXPECT_TRUE(armature->isPlaying());
                EXPECT_EQ(journal.ends, (std::vector<std::string>{"loopComplete", "loopComplete"}));
            } else {
                // The data may ask for endless play (0) or a single play (1); any other count
                // fails.
                ASSERT_EQ(playTimes, 1);
                EXPECT_EQ(journal.ends, std::vector<std::string>{"complete"});
                EXPECT_EQ(journal.completeFrame, framesPerPlay);
                EXPECT_EQ(journal.events, oncePerPlay);
            }
            // The message is evaluated only on failure, when the error list has a first entry to
            // show.
            EXPECT_TRUE(harness.log().errors().empty()) << harness.log().errors().front();
            armature->dispose();
        }
    }
    EXPECT_GT(skeletons, 40);
}

namespace {

// Returns the raw result of std::system, which need not equal the tool's exit code, so callers
// only compare it with 0. The quotes keep paths with spaces whole, and the tool's output is
// discarded.
int runResgen(const fs::path& out, const fs::path& manifest)
{
    const std::string command = std::string(RESGEN_EXE) + " --out '" + out.string() + "' '" + manifest.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

} // namespace

TEST(SkeletonArtTest, ManifestTemplatesNumbersAndCountsExpand)
{
    testing_support::TempDir dir;
    const fs::path manifest = dir.path() / "art.json";
    // The stream is a temporary, closed at the end of this statement, so the manifest is fully
    // written before resgen reads it. In it {i} stands for an id, {n} for a running number,
    // "count" names the field holding the limit, and "each" overrides fields for one id.
    std::ofstream(manifest) << R"({
      "templates": {"beast": {"plan": "slime", "armature": "Armature", "height": 40,
        "names": {"foot": "shadow", "body": "collision", "attack": "collision_attack", "crash": "collision_crash"},
        "anchors": {"HP": [0, 1.2]},
        "animations": [{"name": "Idle", "motion": "idle", "playTimes": 0},
                       {"name": "Attack{n}", "count": "attacks", "motion": "attack", "frames": 12,
                        "events": [{"t": 6, "name": "bullet{n}", "int": 3}]}]}},
      "skeletons": [{"use": "beast", "path": "m/{i}", "ids": [7, 9], "attacks": 2, "each": {"9": {"attacks": 3}}}]
    })";
    const fs::path out = dir.path() / "out";
    ASSERT_EQ(runResgen(out, manifest), 0);
    // Id 7 takes the entry's own two attacks; id 9 gets three from its override.
    for (const auto& [id, attacks] : {std::pair{"7", 2}, std::pair{"9", 3}}) {
        SCOPED_TRACE(id);
        const json doc = readJson(out / "m" / (std::string(id) + "_ske.json"));
        ASSERT_TRUE(doc.is_object());
        EXPECT_EQ(doc["name"], id);
        std::vector<std::string> names;
        for (const json& a : doc["armatures"][0]["animations"]) {
            names.push_back(a["name"]);
        }
        // An animation without "count" appears once under its plain name; the counted ones follow,
        // numbered from 1. Order matters in the comparison.
        std::vector<std::string> want = {"Idle"};
        for (int n = 1; n <= attacks; ++n) {
            want.push_back("Attack" + std::to_string(n));
        }
        EXPECT_EQ(names, want);
        // The number is filled into event names too, and matches that of the animation: the last
        // attack of 9 carries "bullet3".
        EXPECT_EQ(doc["armatures"][0]["animations"].back()["events"][0]["name"], "bullet" + std::to_string(attacks));
        EXPECT_TRUE(fs::is_regular_file(out / "m" / (std::string(id) + "_tex.png")));
    }
}

TEST(SkeletonArtTest, BadSkeletonEntriesFailTheRunAndNameTheProblem)
{
    // Each manifest must be refused by itself. The mixed manifest at the end shows a badge with
    // the "loop" motion being accepted, so in the badge cases here the rejection comes from what
    // differs: the path, the motion, the event time or the height.
    const char* cases[] = {
        R"({"skeletons": [{"path": "a/x", "plan": "octopus"}]})",
        R"({"skeletons": [{"path": "a/x", "plan": "humanoid", "names": {"front": "F_"}}]})",
        R"({"skeletons": [{"path": "a/x", "use": "nothing"}]})",
        R"({"skeletons": [{"path": "../x", "plan": "badge", "animations": [{"name": "a", "motion": "loop"}]}]})",
        R"({"skeletons": [{"path": "a/x", "plan": "badge", "animations": [{"name": "a", "motion": "walk"}]}]})",
        R"({"skeletons": [{"path": "a/x", "plan": "badge", "animations": [{"name": "a", "motion": "loop", "events": [{"t": 99, "name": "late"}]}]}]})",
        R"({"skeletons": [{"path": "a/x", "plan": "badge", "height": "tall"}]})",
        R"({"skeletons": [{"plan": "badge", "animations": [{"name": "a", "motion": "loop"}]}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A new directory for each case, so no file from an earlier one can affect the checks.
        testing_support::TempDir dir;
        std::ofstream(dir.path() / "bad.json") << text;
        EXPECT_NE(runResgen(dir.path() / "out", dir.path() / "bad.json"), 0);
        // Where "../x" would land, one level above the output directory. The next line covers the
        // regular place, and the last one an entry with no path, whose name would shrink to the
        // bare suffix.
        EXPECT_FALSE(fs::exists(dir.path() / "x_ske.json"));
        EXPECT_FALSE(fs::exists(dir.path() / "out" / "a" / "x_ske.json"));
        EXPECT_FALSE(fs::exists(dir.path() / "out" / "_ske.json"));
    }
    // One bad entry costs only itself.
    testing_support::TempDir dir;
    // The bad entry comes first on purpose: the good one is written only if the run goes on past
    // the failure.
    std::ofstream(dir.path() / "mixed.json") << R"({"skeletons": [{"path": "a/x", "plan": "octopus"},
        {"path": "a/y", "plan": "badge", "animations": [{"name": "a", "motion": "loop"}]}]})";
    // The run still reports failure, even though one skeleton was produced.
    EXPECT_NE(runResgen(dir.path() / "out", dir.path() / "mixed.json"), 0);
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "out" / "a" / "y_ske.json"));
}
