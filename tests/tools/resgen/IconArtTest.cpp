// The icons and pictures that the client builds at run time from path formats and table cells,
// checked against the pictures resgen draws at build time: for every row of each table the path
// comes from the client's own helpers (ResMgr, DEFINE's formats), never from a copy of them.
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/ResMgr/ResMgr.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kGenerated = GENERATED_RES_DIR;

const ConfigMgr& store()
{
    static const ConfigMgr shipped;
    return shipped;
}

// What a picture holds: its size, how much of it is drawn, and how many tones it has (a glyph or
// an outline on a face gives several; a flat or empty picture gives one or none).
struct Picture {
    int width = 0;
    int height = 0;
    int opaque = 0;
    std::size_t tones = 0;
};

Picture inspect(const fs::path& file)
{
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        return picture;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    picture.width = s->w;
    picture.height = s->h;
    std::set<std::uint32_t> tones;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            if (p[3] > 128) {
                ++picture.opaque;
                // Coarse tones, so anti-aliasing alone does not count as content.
                tones.insert((p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5));
            }
        }
    }
    picture.tones = tones.size();
    SDL_FreeSurface(s);
    return picture;
}

void expectDrawn(const std::string& path)
{
    ASSERT_FALSE(path.empty());
    const Picture picture = inspect(kGenerated / path);
    ASSERT_GT(picture.width, 0) << path << " is missing";
    EXPECT_GT(picture.opaque, picture.width * picture.height / 4) << path << " is blank";
    EXPECT_GE(picture.tones, 2u) << path << " is one flat colour";
}

std::vector<std::int64_t> rowIds(const char* table)
{
    std::vector<std::int64_t> ids;
    if (const ConfigTable* rows = store().getClientTable(table)) {
        for (const auto& [id, row] : *rows) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::string cell(const char* table, std::int64_t id, const char* column, const char* sub = "")
{
    return store().getClientString(table, id, column, sub).value_or("");
}

std::optional<std::string> local(ResType kind, std::int64_t id) { return ResMgr::getLocalRes(store(), kind, id); }

// One way the client turns a row into a picture path; nothing means the row asks for no picture.
struct PathCase {
    const char* what;
    const char* table;
    std::function<std::optional<std::string>(std::int64_t id)> path;
};

// A row whose picture cell is empty asks for no picture (the skills without a drop form).
std::optional<std::string> ifNamed(const char* format, const std::string& name)
{
    return name.empty() ? std::nullopt : std::optional(DEFINE::fillFormat(format, name));
}

const std::vector<PathCase>& pathCases()
{
    namespace res = DEFINE::res;
    static const std::vector<PathCase> cases = {
        {"HERO_SMALL_ICON (head fallback, hero cells)", "unit_hero", [](auto id) { return local(ResType::HERO_SMALL_ICON, id); }},
        {"HERO_BIG_ICON", "unit_hero", [](auto id) { return local(ResType::HERO_BIG_ICON, id); }},
        {"EQUIP_ICON", "item_equip", [](auto id) { return local(ResType::EQUIP_ICON, id); }},
        {"WEAPON_ICON", "item_weapon", [](auto id) { return local(ResType::WEAPON_ICON, id); }},
        {"WEAPON_BIG_ICON", "item_weapon", [](auto id) { return local(ResType::WEAPON_BIG_ICON, id); }},
        {"WEAPON_RES", "item_weapon", [](auto id) { return local(ResType::WEAPON_RES, id); }},
        {"WEAPON_BIG_RES", "item_weapon", [](auto id) { return local(ResType::WEAPON_BIG_RES, id); }},
        {"weapon button (big icon by icon name)", "item_weapon",
         [](auto id) { return ifNamed(res::weapon::big_icon, cell("item_weapon", id, "icon")); }},
        {"SKILL_ICON", "skill_active", [](auto id) { return local(ResType::SKILL_ICON, id); }},
        {"active skill drop", "skill_active",
         [](auto id) { return ifNamed(res::skill::active_icon, cell("skill_active", id, "res_drop")); }},
        {"PASSIVE_SKILL_ICON (and passive drop)", "skill_passive",
         [](auto id) { return cell("skill_passive", id, "res_drop").empty() ? std::nullopt : local(ResType::PASSIVE_SKILL_ICON, id); }},
        {"buff icon (passive icon by icon name)", "skill_passive",
         [](auto id) { return ifNamed(res::skill::passive_icon, cell("skill_passive", id, "icon")); }},
        {"TOOLS_ICON (and item drop)", "item", [](auto id) { return local(ResType::TOOLS_ICON, id); }},
        {"ITEM_ICON", "item", [](auto id) { return local(ResType::ITEM_ICON, id); }},
        {"reward goods (getResType)", "item",
         [](auto id) { return local(ResMgr::getResType(store(), id), id); }},
        {"shop key icon", "item", [](auto id) { return ResMgr::getShopKeyIcon(store(), id); }},
        {"guide portrait", "talk", [](auto id) {
             const std::string name = cell("talk", id, "talk", "drawings");
             // -1, -2 and -3 name no portrait.
             return name.empty() || name.front() == '-' ? std::nullopt : ifNamed(res::noviceguide::main, name);
         }},
    };
    return cases;
}

} // namespace

TEST(IconArtTest, EveryRowOfEveryTableHasThePicturesTheClientAsksFor)
{
    for (const PathCase& c : pathCases()) {
        const std::vector<std::int64_t> ids = rowIds(c.table);
        ASSERT_FALSE(ids.empty()) << c.table;
        int named = 0;
        for (const std::int64_t id : ids) {
            SCOPED_TRACE(std::string(c.what) + ", " + c.table + " row " + std::to_string(id));
            if (const std::optional<std::string> path = c.path(id)) {
                ++named;
                expectDrawn(*path);
            }
        }
        EXPECT_GT(named, 0) << c.what << " named no picture";
    }
}

// Every item row names a picture for each of its uses: no type is left without a folder.
TEST(IconArtTest, EveryItemRowHasAnIconPath)
{
    for (const std::int64_t id : rowIds("item")) {
        EXPECT_TRUE(local(ResType::ITEM_ICON, id)) << "item " << id;
        EXPECT_TRUE(local(ResMgr::getResType(store(), id), id)) << "item " << id;
    }
}

// Pictures named by fixed paths, by a number range or by a chapter or chest index.
TEST(IconArtTest, FixedAndNumberedPicturesAreDrawn)
{
    namespace res = DEFINE::res;
    expectDrawn(ResMgr::getGoldRes());
    expectDrawn(ResMgr::getDiamondRes());
    for (int hill = 1; hill <= 5; ++hill) {
        expectDrawn(DEFINE::fillFormat(res::img::plaza_mountain, hill));
    }
    // The stage-entry title of chapter i, one per chapter of the stage table.
    const std::size_t chapters = rowIds("stage").size();
    for (std::size_t i = 1; i <= chapters; ++i) {
        expectDrawn(DEFINE::fillFormat(res::startGame::title, "zhangjie_" + std::to_string(i)));
    }
    for (const char* name : {"dikuang2", "kacao1", "kacao2", "1baoxiang_1", "1baoxiang_2"}) {
        expectDrawn(DEFINE::fillFormat(res::startGame::title, name));
    }
    // The settlement's chests 1 to 3, each closed, open, locked and its glow.
    for (int chest = 1; chest <= 3; ++chest) {
        for (const char* state : {"baoxiang_1", "baoxiang_2", "baoxiang_4", "baoxiang_5"}) {
            expectDrawn(DEFINE::fillFormat(res::settlement::res, std::to_string(chest) + state));
        }
    }
}

// The hero cards mirror the small icon: every hero icon reads the same both ways, so none may
// carry text or a one-sided shape. A pixel counts as unlike its mirror when a channel is off by
// more than anti-aliasing gives.
TEST(IconArtTest, HeroIconsLookTheSameMirrored)
{
    for (const ResType kind : {ResType::HERO_SMALL_ICON, ResType::HERO_BIG_ICON}) {
        for (const std::int64_t id : rowIds("unit_hero")) {
            const std::optional<std::string> path = local(kind, id);
            ASSERT_TRUE(path) << id;
            SDL_Surface* loaded = IMG_Load((kGenerated / *path).string().c_str());
            ASSERT_NE(loaded, nullptr) << *path;
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            int unlike = 0;
            for (int y = 0; y < s->h; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < s->w / 2; ++x) {
                    const std::uint8_t* a = row + x * 4;
                    const std::uint8_t* b = row + (s->w - 1 - x) * 4;
                    for (int c = 0; c < 4; ++c) {
                        if (std::abs(a[c] - b[c]) > 40) {
                            ++unlike;
                            break;
                        }
                    }
                }
            }
            EXPECT_LT(unlike, s->w * s->h / 200) << *path << ": " << unlike << " pixels unlike their mirror";
            SDL_FreeSurface(s);
        }
    }
}
