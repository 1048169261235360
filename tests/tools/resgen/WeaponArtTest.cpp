// The weapon pictures that resgen draws at build time, checked against the weapon table and
// the path formats of DEFINE.
#include "app/Define/DEFINE.h"
#include "engine/render/RenderTestSupport.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kGenerated = GENERATED_RES_DIR;

// Parsing runs with exceptions off, so a missing or malformed table gives a discarded value
// instead of a throw. The is_array() assertion in the caller turns that into a plain test failure.
json weaponRows()
{
    std::ifstream in(fs::path(PROJECT_SRC_DIR) / "app/ConfigMgr/DataConfig/client/item_weapon.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The defaults double as the answer for a picture that could not be loaded, so callers must test
// the width before they trust the rest.
struct Picture {
    int width = 0;
    int height = 0;
    bool muzzleLeft = false; // something opaque in the leftmost columns
    int opaque = 0;
};

// Counts the pixels that are more than half opaque and notes whether one of them lies in columns 0
// to 2. Both surfaces are owned here and freed before the return.
Picture inspect(const fs::path& file)
{
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        return picture;
    }
    // RGBA32 fixes the byte order in memory to R, G, B, A on either endianness, which is why the
    // alpha of pixel x is byte x * 4 + 3 below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    picture.width = s->w;
    picture.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch and not by width * 4, because a surface may pad its rows.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] > 128) {
                ++picture.opaque;
                picture.muzzleLeft = picture.muzzleLeft || x < 3;
            }
        }
    }
    SDL_FreeSurface(s);
    return picture;
}

} // namespace

TEST(WeaponArtTest, EveryWeaponRowHasItsSmallAndLargePicture)
{
    const json rows = weaponRows();
    ASSERT_TRUE(rows.is_array());
    ASSERT_FALSE(rows.empty());
    for (const json& row : rows) {
        const std::string res = row["res"];
        SCOPED_TRACE("weapon " + std::to_string(row["id"].get<long long>()) + " " + res);
        const Picture small = inspect(kGenerated / DEFINE::fillFormat(DEFINE::res::weapon::res, res));
        const Picture big = inspect(kGenerated / DEFINE::fillFormat(DEFINE::res::weapon::big_res, res));
        // A picture that did not load has width 0. ASSERT leaves the whole test here, so the rows
        // after a missing picture are not looked at.
        ASSERT_GT(small.width, 0);
        ASSERT_GT(big.width, 0);
        // A gun: wider than tall, pointing left as the art does, drawn and not a blank picture.
        EXPECT_GT(small.width, small.height);
        EXPECT_GT(big.width, 2 * small.width);
        EXPECT_TRUE(small.muzzleLeft && big.muzzleLeft);
        // More than a fifth of the area must be opaque: a 60 by 20 picture has 1200 pixels and
        // needs at least 241.
        EXPECT_GT(small.opaque, small.width * small.height / 5);
        EXPECT_GT(big.opaque, big.width * big.height / 5);
    }
}

// The battle shows a weapon by putting its picture in the hero's weapon slot.
TEST(WeaponArtTest, TheHeroCarriesAWeaponPicture)
{
    render_test::OffscreenFrame frame;
    engine::LogCapture log;
    engine::ArmatureFactory factory;
    factory.setResourceRoot(kGenerated.string());
    ASSERT_TRUE(factory.loadSkeletonData("skeleton/role/1001_ske.json", "hero1001"));
    ASSERT_TRUE(factory.loadTextureAtlas("skeleton/role/1001_tex.json", "hero1001"));
    auto scene = engine::Scene::create();
    engine::Armature* hero = scene->addChild(factory.buildArmatureDisplay("Armature", "hero1001"));
    ASSERT_NE(hero, nullptr);
    hero->setPosition(400, 200);
    ASSERT_TRUE(hero->play("Positive_Idle"));

    const std::string rifle = DEFINE::fillFormat(DEFINE::res::weapon::res, "weapon_5101");
    auto* gun = dynamic_cast<engine::Sprite*>(hero->setSlotDisplay("Positive_weapon", engine::Sprite::create(rifle)));
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->getTexture(), nullptr);
    EXPECT_FALSE(gun->getTexture()->isPlaceholder());
    // The rifle reaches past the hero's own short gun, to the left of the body.
    const engine::Vec2 at = hero->convertToWorldSpace(gun->getPosition());
    // Takes the position as the middle of the sprite and steps 4 units in from its left edge: with
    // the middle at 400 and a width of 60 the edge is 370 and the tip 374.
    const float tip = at.x - gun->getContentSize().width / 2 + 4;
    frame.render(*scene, "hero_1001_rifle");
    // Looks down a column from 6 above to 6 below the gun's height. A pixel more than slightly off
    // black counts as drawn, so the frame must be rendered first.
    auto drawnAcross = [&](float x) {
        for (float y = at.y - 6; y <= at.y + 6; y += 1) {
            if (!render_test::near(frame.at(x, y), 0, 0, 0, 4)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(drawnAcross(tip));
    // Ten further left is 6 units outside the sprite's edge, so a picture drawn too wide or
    // shifted left fails here.
    EXPECT_FALSE(drawnAcross(tip - 10));
    EXPECT_TRUE(log.errors().empty());
}
