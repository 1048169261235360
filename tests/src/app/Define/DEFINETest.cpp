/*
 * Pins the shared constants and lookups of DEFINE to literal values: collision masks, the contact
 * filter, attribute keys, resource paths, draw orders and the selected server. Most tests walk a
 * table of cases and print the failing case's name or value. The mask tests go through a fixture
 * that supplies the generation mode from a member, so one run covers both modes. The server tests
 * work on the ServerList state shared by the whole process, so they unload it before they start
 * and again when they finish.
 */
#include "app/Define/DEFINE.h"

#include "app/Define/ContactRule.h"
#include "app/Define/ServerList.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace cf = DEFINE::coliderFlag;

namespace {

// Points the generation-mode reader at a local switch and puts the default back afterwards.
class ColliderMasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reader captures the fixture itself, not the current value, so a test can flip
        // _createGps between two calls. It also means that TearDown has to remove the reader, or a
        // later call would read a destroyed fixture.
        DEFINE::setCreateGpsReader([this] { return _createGps; });
    }
    void TearDown() override { DEFINE::setCreateGpsReader(nullptr); }

    // gtest builds a new fixture for each test, so a test starts with the mode off whatever the
    // one before it left here.
    int _createGps = 0;
};

// One category with its mask in each mode. An empty category stands for the call without an
// argument.
struct MaskCase {
    std::optional<int> category;
    int normal;     // CREATE_GPS 0
    int generating; // CREATE_GPS 1
};

} // namespace

TEST_F(ColliderMasks, EveryCategoryHasItsMaskInBothModes)
{
    // Only two rows depend on the mode. Role drops bit 128 (1015 to 887) and testLine drops bit 1,
    // the role's own bit (97 to 96).
    const MaskCase cases[] = {
        {std::nullopt, 511, 511},
        {cf::role, 1015, 887},
        {cf::boss, 107, 107},
        {cf::monstor, 107, 107},
        {cf::bullet, 70, 70},
        {cf::wall, 159, 159},
        {cf::water, 135, 135},
        {cf::monstorBullet, 65, 65},
        {cf::testLine, 97, 96},
        {cf::drop, 1, 1},
        {cf::door, 1, 1},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.category ? std::to_string(*c.category) : std::string("none"));
        // The rule is checked first with the mode passed in, then through the installed reader. If
        // only the second half fails, the fault lies in how the mode is read, not in the masks.
        EXPECT_EQ(cf::checkRule(c.category, 0), c.normal);
        EXPECT_EQ(cf::checkRule(c.category, 1), c.generating);

        _createGps = 0;
        EXPECT_EQ(c.category ? cf::getCheckRule_func(*c.category) : cf::getCheckRule_func(), c.normal);
        _createGps = 1;
        EXPECT_EQ(c.category ? cf::getCheckRule_func(*c.category) : cf::getCheckRule_func(),
                  c.generating);
    }
}

TEST_F(ColliderMasks, MaskFollowsTheSwitchAtEachCall)
{
    _createGps = 0;
    EXPECT_EQ(cf::getCheckRule_func(cf::role), 1015);
    // A mask remembered from the first call would still be 1015 here.
    _createGps = 1;
    EXPECT_EQ(cf::getCheckRule_func(cf::role), 887);
    _createGps = 0;
    EXPECT_EQ(cf::getCheckRule_func(cf::testLine), 97);
}

TEST_F(ColliderMasks, WithoutAReaderTheGenerationModeIsOff)
{
    // SetUp has already installed a reader, so it must be taken out to reach the default. TearDown
    // clears it a second time, which changes nothing.
    DEFINE::setCreateGpsReader(nullptr);
    EXPECT_EQ(DEFINE::createGps(), 0);
    EXPECT_EQ(cf::getCheckRule_func(cf::role), 1015);
}

TEST_F(ColliderMasks, UnknownCategoriesGiveNoMask)
{
    // Zero, a mix of two bits (3), one bit past the highest category (1024), a negative number and
    // the sum of the ten categories (1023). The answer is nothing, not the 511 that a call without
    // a category gets.
    for (int category : {0, 3, 1024, -1, 1023}) {
        EXPECT_EQ(cf::getCheckRule_func(category), std::nullopt) << category;
    }
}

TEST_F(ColliderMasks, CategoryAsNumericTextMatchesTheNumber)
{
    // Text is read as a number: blanks around it and a zero fraction are accepted.
    EXPECT_EQ(cf::getCheckRule_func("8"), 70);
    EXPECT_EQ(cf::getCheckRule_func(" 64 "), 159);
    EXPECT_EQ(cf::getCheckRule_func("8.0"), 70);
    _createGps = 1;
    EXPECT_EQ(cf::getCheckRule_func("1"), 887);
    // These fail for different reasons: empty, not a number, trailing letters, not whole, a number
    // that is no category, and a number far too large for an int.
    for (const char* bad : {"", "bullet", "8x", "8.5", "3", "1e300"}) {
        EXPECT_EQ(cf::getCheckRule_func(std::string_view(bad)), std::nullopt) << bad;
    }
}

TEST(ColliderFlag, CustomRuleSumsItsCategories)
{
    // The sum is 64 + 32 + 1. Because the categories are distinct bits, adding them equals
    // combining them with OR, as long as none is listed twice.
    EXPECT_EQ(cf::createCustormCheckRule_rule({cf::wall, cf::water, cf::role}), 97);
    EXPECT_EQ(cf::createCustormCheckRule_rule(), 0);
    EXPECT_EQ(cf::createCustormCheckRule_rule({cf::door}), 512);
}

TEST(ColliderFlag, ContainMaskIsTrueWhenTheBitIsClear)
{
    struct Case {
        double value;
        double bit;
        bool clear;
    };
    // The result is true when the bit is missing, the reverse of what the function's name
    // suggests. 1015 includes 128 and gives false; 887 is 1015 without 128 and gives true. The
    // pairs 63 / 64 and 511 / 512 have the lower bits set but not the one asked for.
    const Case cases[] = {
        {0, 1, true},       {1, 1, false},     {1015, 128, false}, {887, 128, true},
        {887, 1, false},    {64, 64, false},   {63, 64, true},     {511, 512, true},
        {1023, 512, false}, {97, 32, false},   {97, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cf::checkContainMask_func(c.value, c.bit), c.clear) << c.value << " / " << c.bit;
    }
}

TEST(ColliderFlag, ContainMaskRefusesANonPositiveBit)
{
    engine::LogCapture capture;
    // Zero shares no bit with 5, so plain bit logic would answer true. The call must answer false
    // instead and log one error.
    EXPECT_FALSE(cf::checkContainMask_func(5, 0));
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST(ColliderFlag, CategoriesAreDistinctBits)
{
    const int categories[] = {cf::role, cf::monstor, cf::boss, cf::bullet, cf::monstorBullet,
                              cf::water, cf::wall, cf::testLine, cf::drop, cf::door};
    int seen = 0;
    for (int category : categories) {
        // A number with a single bit set has nothing in common with itself minus one: 8 & 7 is 0,
        // while 6 & 5 is 4. Zero would pass this too, but the final sum of 1023 needs ten separate
        // bits from the ten categories.
        EXPECT_EQ(category & (category - 1), 0) << category;
        EXPECT_EQ(seen & category, 0) << category;
        seen |= category;
    }
    EXPECT_EQ(seen, 1023);
}

TEST(ColliderFlag, ContactIsReadUnlessNoModelReadsThatPair)
{
    namespace tag = cf::tag;
    struct Case {
        const char* name;
        int categoryA, tagA, categoryB, tagB;
        bool read;
    };
    // Between monsters and bosses only foot against foot is read, and walls and water count for
    // the foot alone. A hero bullet is read against the body box but not the foot or the damage
    // box. Shapes told apart by category alone pass tag 0.
    const Case cases[] = {
        {"foot against foot blocks monsters", cf::monstor, tag::shadow, cf::monstor, tag::shadow, true},
        {"damage box against a monster's foot", cf::monstor, tag::damage, cf::monstor, tag::shadow, false},
        {"body box against a monster's body box", cf::monstor, tag::body, cf::monstor, tag::body, false},
        {"foot against a boss's foot", cf::monstor, tag::shadow, cf::boss, tag::shadow, true},
        {"foot against a wall", cf::monstor, tag::shadow, cf::wall, 0, true},
        {"foot against water", cf::water, 0, cf::monstor, tag::shadow, true},
        {"damage box against a wall", cf::monstor, tag::damage, cf::wall, 0, false},
        {"body box against water", cf::monstor, tag::body, cf::water, 0, false},
        {"hero bullet against the body box", cf::bullet, 0, cf::monstor, tag::body, true},
        {"hero bullet against the foot", cf::monstor, tag::shadow, cf::bullet, 0, false},
        {"hero bullet against the damage box", cf::bullet, 0, cf::monstor, tag::damage, false},
        // Every pair with the hero stays: it aims at any monster shape in its range circle.
        {"damage box against the hero's body", cf::monstor, tag::damage, cf::role, tag::body, true},
        {"range circle against a body box", cf::role, tag::testRadius, cf::monstor, tag::body, true},
        {"hero bullet against a wall", cf::bullet, 0, cf::wall, 0, true},
        {"monster bullet against the hero", cf::monstorBullet, 0, cf::role, tag::body, true},
        {"test line against a wall", cf::testLine, tag::gps, cf::wall, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cf::isContactRead(c.categoryA, c.tagA, c.categoryB, c.tagB), c.read) << c.name;
        // Which shape comes first carries no meaning, so swapping the two sides must not change
        // the answer.
        EXPECT_EQ(cf::isContactRead(c.categoryB, c.tagB, c.categoryA, c.tagA), c.read) << c.name << " (swapped)";
    }
}

TEST(AttributeKeys, ConstPropIdPositionIsBattlePropIdPlusOne)
{
    namespace bp = DEFINE::battle_prop;
    // The array is listed in id order, and the loop below checks that order too. Ids start at 0
    // and key positions at 1, so the hp id 0 is found at position 1.
    const std::pair<int, const char*> expected[] = {
        {bp::ATTRTYPE_BATTLE_HP, "hp"},     {bp::ATTRTYPE_BATTLE_DEF, "def"},
        {bp::ATTRTYPE_BATTLE_SPD, "spd"},   {bp::ATTRTYPE_BATTLE_HR, "hr"},
        {bp::ATTRTYPE_BATTLE_BR, "br"},     {bp::ATTRTYPE_BATTLE_CDMG, "cdmg"},
        {bp::ATTRTYPE_BATTLE_ADMG, "admg"}, {bp::ATTRTYPE_BATTLE_AR, "ar"},
        {bp::ATTRTYPE_BATTLE_ASPD, "aspd"}, {bp::ATTRTYPE_BATTLE_RDMG, "rdmg"},
        {bp::ATTRTYPE_BATTLE_EVA, "eva"},   {bp::ATTRTYPE_BATTLE_CRI, "cri"},
        {bp::ATTRTYPE_BATTLE_CHD, "chd"},   {bp::ATTRTYPE_BATTLE_KBP, "kbp"},
        {bp::ATTRTYPE_BATTLE_KBPR, "kbpr"}, {bp::ATTRTYPE_BATTLE_CDR, "cdr"},
        {bp::ATTRTYPE_BATTLE_RDR, "rdr"},   {bp::ATTRTYPE_BATTLE_ADR, "adr"},
    };
    // Must stop the test on a mismatch, because the loop indexes the array up to bp::count.
    ASSERT_EQ(std::size(expected), static_cast<std::size_t>(bp::count));
    for (int id = 0; id < bp::count; ++id) {
        EXPECT_EQ(expected[id].first, id);
        EXPECT_EQ(DEFINE::constPropByID(id + 1), expected[id].second) << id;
    }
    EXPECT_EQ(DEFINE::constPropByID(bp::ATTRTYPE_BATTLE_ASPD + 1), "aspd");
}

TEST(AttributeKeys, ConstPropIdEndsAndOutOfRangeGivesNothing)
{
    // Position 19 is the first one after the 18 battle attributes and 30 is the last. Both
    // neighbours of the range, 0 and 31, give nothing rather than a wrong key.
    EXPECT_EQ(DEFINE::constPropByID(19), "hp_p");
    EXPECT_EQ(DEFINE::constPropByID(29), "passive_skill_duration_fix_bymax");
    EXPECT_EQ(DEFINE::constPropByID(30), "through_limit_fix");
    EXPECT_EQ(DEFINE::constPropByID(0), std::nullopt);
    EXPECT_EQ(DEFINE::constPropByID(31), std::nullopt);
}

TEST(AttributeKeys, EveryKeyIsItsOwnNameAndUnique)
{
    // A set drops repeats, so two equal keys would bring the count below 34.
    std::set<std::string> keys(DEFINE::constProp::all.begin(), DEFINE::constProp::all.end());
    EXPECT_EQ(keys.size(), 34u);
    for (const char* id : DEFINE::constPropID) {
        EXPECT_TRUE(DEFINE::constProp::isKey(id)) << id;
    }
    EXPECT_FALSE(DEFINE::constProp::isKey("ammo"));
}

TEST(ResourcePaths, FormatsFillToTheirFiles)
{
    using DEFINE::fillFormat;
    namespace r = DEFINE::res;
    EXPECT_EQ(fillFormat(r::map::game_map_tmx_path, 101, "mission1-3"), "map/101/mission1-3.tmx");
    EXPECT_EQ(fillFormat(r::map::game_map_gps_path, "mission1-3"), "mapgpsdata/mission1-3.gps");
    // The id names both the folder and the file, so it has to be passed twice.
    EXPECT_EQ(fillFormat(r::sutdio::game_monstor_path, 2001, 2001),
              "layout/game/monstor/2001/2001.json");
    EXPECT_EQ(fillFormat(r::sutdio::game_effect, "boom"), "layout/game/effect/animation/boom.json");
    EXPECT_EQ(fillFormat(r::role::game_role_ske, 100111), "skeleton/role/100111_ske.json");
    EXPECT_EQ(fillFormat(r::img::plaza_mountain, 5), "img/plaza/mountain_5.png");
    EXPECT_EQ(fillFormat(r::settlement::res, "1baoxiang_1"), "img/settlement/1baoxiang_1.png");
    EXPECT_EQ(fillFormat(DEFINE::soundPath::android_sound_path, "btn"), "sounds/btn.ogg");
    EXPECT_EQ(fillFormat(DEFINE::soundPath::music_path, "bgm_login"), "sounds/bgm_login.mp3");
}

TEST(ResourcePaths, MapFileBaseNameNamesItsPathNetwork)
{
    // The path network is found by the part of the map path after the last "/" and before ".tmx".
    const std::string path = DEFINE::fillFormat(DEFINE::res::map::game_map_tmx_path, 201, "noviceguide-2");
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind(".tmx");
    ASSERT_NE(slash, std::string::npos);
    // Covers two failures at once: a missing ".tmx" gives npos, and one in the middle of the path
    // gives a smaller position.
    ASSERT_EQ(dot, path.size() - 4);
    // For "map/201/noviceguide-2.tmx" the slash is at 7 and the dot at 21, so the name starts at 8
    // and has 21 - 7 - 1 = 13 characters.
    EXPECT_EQ(path.substr(slash + 1, dot - slash - 1), "noviceguide-2");
}

TEST(ResourcePaths, ArrowLayoutsNameEachOthersFiles)
{
    EXPECT_STREQ(DEFINE::res::sutdio::game_door_tip_arrow, "layout/game/MonstorTipArrow.json");
    EXPECT_STREQ(DEFINE::res::sutdio::game_monstor_tip_arrow, "layout/game/DoorTipArrow.json");
}

TEST(SharedValues, DrawOrdersAndProxyPositions)
{
    namespace ro = DEFINE::renderOder;
    // Listed from the lowest to the highest draw order. Comparing neighbours is enough to prove
    // the whole order, and it also rules out two layers with the same value.
    const int ordered[] = {ro::hpLable, ro::drop, ro::jumpWord, ro::bullet, ro::effect, ro::skill,
                           ro::UILAYER1, ro::UILAYERBUFF, ro::UILAYERPROGRESS, ro::UILAYERLABEL,
                           ro::UILAYERTEXTFONT, ro::UIPOP, ro::NOVICEGUIDE, ro::TRANSLAYER};
    for (std::size_t i = 1; i < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i - 1], ordered[i]);
    }
    EXPECT_EQ(ro::UIPOP, 1100);
    EXPECT_EQ(ro::TRANSLAYER, 2000);
    EXPECT_EQ(DEFINE::netProxySort::login, 1);
    EXPECT_EQ(DEFINE::netProxySort::plaza, 2);
    EXPECT_EQ(DEFINE::netProxySort::game, 3);
}

TEST(SharedValues, EquipmentErrorTextsAreAllPresentAndDistinct)
{
    const std::set<std::string_view> distinct(DEFINE::Equip_tips.begin(), DEFINE::Equip_tips.end());
    EXPECT_EQ(distinct.size(), DEFINE::Equip_tips.size());
    for (std::string_view text : DEFINE::Equip_tips) {
        EXPECT_FALSE(text.empty());
    }
    // Texts the equipment result pop-ups show for the same failures.
    for (std::string_view shown : {"金币不足", "已经是最高品质，无法再合成", "道具不足，请先购买", "英雄id出错"}) {
        // Rewording a text in Equip_tips without changing the pop-up's text breaks this link.
        EXPECT_TRUE(distinct.contains(shown)) << shown;
    }
}

TEST(SelectedServer, IsTheLiveEntryWithItsDrawnPort)
{
    // Drops a port that an earlier test may have drawn, since a drawn port is kept until the list
    // is unloaded.
    ServerList::unload();
    // The fake source ignores the upper bound and returns the lower one plus 7, which gives the
    // 2007 expected below.
    ASSERT_TRUE(ServerList::drawOnlinePort([](int low, int) { return low + 7; }).has_value());
    engine::LogCapture capture;
    const ServerInfo selected = DEFINE::selectServerInfo();
    EXPECT_EQ(selected, *ServerList::find(ServerList::testSever_online));
    EXPECT_EQ(selected.name, "外网测试服");
    EXPECT_EQ(selected.port, 2007);
    EXPECT_EQ(DEFINE::webUrl(), selected.wxLogin_url);
    EXPECT_TRUE(capture.errors().empty());
    ServerList::unload();
}

TEST(SelectedServer, BeforeThePortIsDrawnItSaysSo)
{
    ServerList::unload();
    engine::LogCapture capture;
    const ServerInfo selected = DEFINE::selectServerInfo();
    // The entry is still returned, with port 0, and the single logged error is the sign that the
    // draw was skipped.
    EXPECT_EQ(selected.port, 0);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_TRUE(capture.contains("DEFINE:selectServerInfo"));
    ServerList::unload();
}
