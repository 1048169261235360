/*
 * Checks the step lists that NoviceGuideMgr builds for the battle (getIndexData) and the lobby
 * (getEquipData) against expected text. A test sets positions and scene flags on a fake context or
 * registers handlers on the event bus, asks the manager for a list, and has describe() turn the
 * records into lines. expand() puts shipped guide texts into the expected lines, so a wording
 * change in the language data does not break them. The context is shared with the manager, so a
 * change made between two calls shows in the next list.
 */
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// A scene that answers the guide's queries from fixed values: a HUD whose anchor k stands at
// (10 k, 20 k) and whose touch area k is a 10 x 10 square there, a map drawn 5 to the right
// of the HUD, drops and doors only when placed.
class FakeGuideContext final : public INoviceGuideContext {
public:
    bool inGame = false;
    bool inPlaza = false;
    std::optional<Vec2> drop;
    std::optional<Vec2> door;
    std::map<int, Vec2> settle;
    std::map<int, GuideAnchor> plaza;
    // The expected 'hero_10011' portraits and the unit_hero name lookup both rest on this id, so
    // change them together.
    std::optional<std::int64_t> hero = 1001;

    bool isInGameScene() const override { return inGame; }
    bool isInPlazaScene() const override { return inPlaza; }
    Size screenSize() const override { return {1280, 720}; }
    std::optional<Vec2> hudPos(int k) const override
    {
        // Having no anchor outside the battle mirrors a HUD that does not exist there. With k = 7
        // the battle answer is (70,140).
        return inGame ? std::optional(Vec2(10.0F * k, 20.0F * k)) : std::nullopt;
    }
    std::optional<Rect> hudRect(int k) const override
    {
        return inGame ? std::optional(Rect(10.0F * k, 20.0F * k, 10, 10)) : std::nullopt;
    }
    std::optional<Vec2> hudPointOfMap(Vec2 p) const override
    {
        // The shift of 5 lets a test tell a converted point from a raw one: a drop at (100,200)
        // must appear as (105,200) on the HUD.
        return inGame ? std::optional(Vec2(p.x + 5, p.y)) : std::nullopt;
    }
    std::optional<Vec2> liveDropPos() const override { return drop; }
    std::optional<Vec2> liveDoorPos() const override { return door; }
    std::optional<Vec2> settleAnchor(int k) const override
    {
        // Unlike the HUD and lobby anchors, this answer does not depend on a scene flag; a number
        // that was not placed gives nullopt.
        const auto it = settle.find(k);
        return it != settle.end() ? std::optional(it->second) : std::nullopt;
    }
    std::optional<GuideAnchor> plazaAnchor(int k) const override
    {
        const auto it = plaza.find(k);
        // Both conditions count: anchors left in the map are hidden as soon as inPlaza is false.
        return inPlaza && it != plaza.end() ? std::optional(it->second) : std::nullopt;
    }
    std::optional<std::int64_t> currentHeroId() const override { return hero; }
};

std::string show(float v)
{
    std::ostringstream out;
    // Default stream formatting keeps expected lines short: 10.0F prints as 10 and 0.7F as 0.7,
    // with at most six significant digits.
    out << v;
    return out.str();
}

// A record as one line: the kind's number, then each value ("-" for none, numbers, 'texts',
// (x,y) points, WxH sizes, [x,y,w,h] rectangles), trailing nones left out.
std::string describe(const GuideStep& step)
{
    std::vector<std::string> parts{std::to_string(static_cast<int>(step.kind()))};
    // Value indices start at 2, so a record with 5 values is read from 2 to 6. In "1 201 'text'"
    // the 201 is value 2 and the text is value 3, the index the dialog tests pass to text().
    for (int i = 2; i < 2 + static_cast<int>(step.valueCount()); ++i) {
        const GuideValue& v = step.value(i);
        if (const auto* n = std::get_if<double>(&v)) {
            parts.push_back(show(static_cast<float>(*n)));
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            parts.push_back("'" + *s + "'");
        } else if (const auto* p = std::get_if<Vec2>(&v)) {
            parts.push_back("(" + show(p->x) + "," + show(p->y) + ")");
        } else if (const auto* z = std::get_if<Size>(&v)) {
            parts.push_back(show(z->width) + "x" + show(z->height));
        } else if (const auto* r = std::get_if<Rect>(&v)) {
            parts.push_back("[" + show(r->origin.x) + "," + show(r->origin.y) + "," + show(r->size.width) + "," +
                            show(r->size.height) + "]");
        } else {
            // Any alternative without a branch above also lands here. A new value type needs its
            // own branch, or it would look like an empty value and could be trimmed below.
            parts.push_back("-");
        }
    }
    // The kind's number always stays, so a record without values prints as a bare "12". Trailing
    // empty values are therefore invisible to the comparisons.
    while (parts.size() > 1 && parts.back() == "-") {
        parts.pop_back();
    }
    std::string line;
    for (const std::string& p : parts) {
        line += (line.empty() ? "" : " ") + p;
    }
    return line;
}

std::vector<std::string> describe(const GuideStepList& list)
{
    std::vector<std::string> lines;
    for (const GuideStep& step : list) {
        lines.push_back(describe(step));
    }
    return lines;
}

// Expected lines name guide texts as {tipsN}; the shipped text takes its place.
std::vector<std::string> expand(std::vector<std::string> lines)
{
    static const std::regex key(R"(\{(tips\d+)\})");
    for (std::string& line : lines) {
        std::smatch m;
        // The match holds iterators into line, which the replacement invalidates, so the search
        // starts again from the beginning. This also handles several keys in one line, and it ends
        // only if a guide text does not itself contain a {tipsN} key. For "{tips12}" the whole
        // match is replaced, while group 1, "tips12", is the lookup key.
        while (std::regex_search(line, m, key)) {
            line.replace(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)),
                         Language::text(Language::noviceguide, m[1].str()));
        }
    }
    return lines;
}

// GoogleTest builds a new fixture for each test, so placed anchors and registered handlers do not
// leak from one test into the next.
class NoviceGuideDataTest : public ::testing::Test {
protected:
    static const ConfigMgr& config()
    {
        // Built once on first use and then shared by the tests; being const, it cannot carry
        // changes between them.
        static const ConfigMgr shipped;
        return shipped;
    }
    // The result is dereferenced without a check, so id must name an existing row of the talk
    // table.
    std::string talk(std::int64_t id) const { return *config().getClientString("talk", id, "talk", "text"); }

    std::shared_ptr<FakeGuideContext> live = std::make_shared<FakeGuideContext>();
    EventMgr events;
    // Members are initialised in declaration order, so live and events must stay above the manager
    // that receives them. Destruction runs in reverse, so the manager goes before the event bus it
    // points to.
    NoviceGuideMgr manager{NoviceGuideData::Sources{.config = &config(), .events = &events, .live = live}};
};

TEST_F(NoviceGuideDataTest, ListsAreBuiltOnlyInTheirScene)
{
    // Targets for both scenes are placed up front, so a missing drop, door or lobby anchor cannot
    // be what empties a list here.
    live->drop = Vec2{1, 2};
    live->door = Vec2{3, 4};
    live->plaza = {{1, {{1, 1}, {0, 0, 2, 2}}}, {2, {{1, 1}, {0, 0, 2, 2}}}};
    live->inPlaza = true;
    // Lists 16 and 17 are left out because they also need settlement anchors, which this test does
    // not place. List 15 has no anchor in its record, so its emptiness in the lobby shows that the
    // scene itself is checked.
    for (int k = 1; k <= 15; ++k) {
        EXPECT_TRUE(manager.getIndexData(k).empty()) << "battle list " << k << " in the lobby";
    }
    live->inPlaza = false;
    live->inGame = true;
    for (int k = 1; k <= 15; ++k) {
        EXPECT_FALSE(manager.getIndexData(k).empty()) << "battle list " << k << " in the battle";
    }
    // The plaza map is still filled, yet no list may appear. Lists 12 and 14 need no anchor or
    // event answer, so for them the scene is what decides.
    for (int k = 1; k <= 14; ++k) {
        EXPECT_TRUE(manager.getEquipData(k).value().empty()) << "lobby list " << k << " in the battle";
    }
}

// One expected list: its number k and its records in describe() form, where {tipsN} keys are still
// allowed.
struct ListCase {
    int k;
    std::vector<std::string> records;
};

// Records of a few battle lists against the fixture's HUD (anchor k at (10k, 20k), area k the
// 10 x 10 square there), a drop at map (100, 200) and a door at map (300, 400).
TEST_F(NoviceGuideDataTest, BattleListsTakeTheHudAnchorsAndTheLiveDropOrDoor)
{
    live->inGame = true;
    live->drop = Vec2{100, 200};
    live->door = Vec2{300, 400};
    const std::string hero = "'hero_10011'";
    // In list 2, (70,140) is HUD anchor 7 and [20,40,10,10] is touch area 2. List 4 carries the
    // drop twice: (105,200) after conversion to the HUD and (100,200) as the raw map point. List 9
    // does the same with the door.
    const std::vector<ListCase> cases{
        {2,
         {"7 1", "1 201 '" + talk(201) + "' " + hero + " 1500 2",
          "3 (70,140) '{tips12}' (-60,250) 300x0 1 (50,10) [20,40,10,10] 'PY_014' 4500", "8 [20,40,10,10] 1", "7 0",
          "10 - '{tips13}'"}},
        {4,
         {"7 1", "1 401 '" + talk(401) + "' " + hero + " 1500 2", "7 0",
          "4 (105,200) '{tips15}' 300x0 (0,60) - (100,200) 'PY_017' 3500"}},
        {8, {"7 1", "3 (110,220) '{tips18}' (-320,130) 300x0 1 (30,-20) [40,80,10,10] 'PY_021' 5500", "7 0",
             "10 - '{tips13}'"}},
        {9, {"4 (305,400) '{tips19}' 300x0 (0,40) - (300,400) 'PY_022' 4500"}},
        {11, {"4 (105,200) '{tips22}' - (0,40) - (100,200) 'PY_024' 4500", "4 - '{tips23}'"}},
        {13, {"7 1", "1 801 '" + talk(801) + "' " + hero + " 1500 2", "7 0", "4 - '{tips15}' 200x0 - - - 'PY_026' 3500"}},
        {14,
         {"7 1", "4 (20,40) '{tips25}' 200x0 (-75,60) (-145,-50) - 'PY_027' 3500",
          "4 (30,60) '{tips26}' 200x0 (-145,60) (-205,-65) - 'PY_028' 3500 1", "7 0", "10 - '{tips27}'"}},
        {15, {"10 - '{tips27}'"}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(describe(manager.getIndexData(c.k)), expand(c.records)) << "battle list " << c.k;
    }
}

// The opening tour: both dialogs, a spotlight on each of the eleven HUD anchors, then the pause
// button's touch area that passes touches without advancing.
TEST_F(NoviceGuideDataTest, TheOpeningTourVisitsEveryHudAnchor)
{
    live->inGame = true;
    const std::vector<std::string> lines = describe(manager.getIndexData(1));
    // An assertion that stops the test, because the checks below index up to lines[12] and slice
    // from position 13.
    ASSERT_EQ(lines.size(), 16U);
    // Only the ends of the two dialog lines are compared, since the text between them has the
    // hero's name filled in; OpeningDialogsNameTheCurrentHero covers that part.
    EXPECT_TRUE(lines[0].starts_with("1 101 ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" 'hero_100111' 1500 1")) << "the row's own portrait, on the right";
    EXPECT_TRUE(lines[1].starts_with("1 102 ")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(" 'hero_10011' 1500 2")) << "the current hero's portrait";
    const std::vector<std::string> spots = expand({
        "2 (10,20) (1.5,0.7) '{tips1}' (-60,-50) - 'PY_002' 3500",
        "2 (60,120) (0.4,0.6) '{tips6}' (-360,-50) 300x0 'PY_007' 6500",
        "2 (110,220) (0.8,2) '{tips11}' (-360,200) 300x0 'PY_013' 9500",
    });
    EXPECT_EQ(lines[2], spots[0]);
    EXPECT_EQ(lines[7], spots[1]);
    EXPECT_EQ(lines[12], spots[2]);
    for (int i = 2; i <= 12; ++i) {
        EXPECT_TRUE(lines[i].starts_with("2 (" + show(10.0F * (i - 1)) + "," + show(20.0F * (i - 1)) + ") "))
            << "spotlight " << i - 1 << ": " << lines[i];
    }
    EXPECT_EQ(std::vector(lines.begin() + 13, lines.end()), (std::vector<std::string>{"8 [10,20,10,10] 2", "7 0", "9"}));
}

TEST_F(NoviceGuideDataTest, OpeningDialogsNameTheCurrentHero)
{
    const std::string name = *config().getClientString("unit_hero", 1001, "name");
    // An empty name would be found in any string, which would make the last check in the loop
    // below meaningless.
    ASSERT_FALSE(name.empty());
    live->inGame = true;
    const GuideStepList tour = manager.getIndexData(1);
    ASSERT_GE(tour.size(), 2U);
    for (int i = 0; i < 2; ++i) {
        const std::string stored = talk(101 + i);
        // Without a placeholder in the stored text, the comparison with fillName would pass even
        // if nothing were filled in.
        ASSERT_NE(stored.find("[1]"), std::string::npos) << "the shipped row has a placeholder";
        EXPECT_EQ(tour[i].text(3), NoviceGuideData::fillName(stored, name));
        EXPECT_EQ(tour[i].text(3)->find("[1]"), std::string::npos);
        EXPECT_NE(tour[i].text(3)->find(name), std::string::npos);
    }
    // Later dialogs show the text as stored.
    EXPECT_EQ(manager.getIndexData(2).at(1).text(3), talk(201));

    struct Fill {
        const char* text;
        const char* filled;
    };
    // One digit in brackets is replaced whatever the digit, and at each occurrence. Two digits, a
    // letter, empty brackets or a missing closing bracket leave the text as it is.
    for (const Fill& f : {Fill{"[1]，你好，[1]！", "N，你好，N！"}, Fill{"no placeholder", "no placeholder"},
                          Fill{"[2] and [9]", "N and N"}, Fill{"[12] [x] [] [1", "[12] [x] [] [1"},
                          Fill{"end [3]", "end N"}}) {
        EXPECT_EQ(NoviceGuideData::fillName(f.text, "N"), f.filled) << f.text;
    }
}

TEST_F(NoviceGuideDataTest, ListsWithoutTheirTargetAreEmpty)
{
    live->inGame = true;
    for (int k : {4, 6, 11}) {
        EXPECT_TRUE(manager.getIndexData(k).empty()) << "list " << k << " without a live drop";
    }
    EXPECT_TRUE(manager.getIndexData(9).empty()) << "no live door";
    // The lose pop-up answers no settlement anchor.
    EXPECT_TRUE(manager.getIndexData(16).empty());
    EXPECT_TRUE(manager.getIndexData(17).empty());

    // Two different points show which anchor a list takes: list 16 uses anchor 2 at (500,350),
    // list 17 anchor 1 at (400,300). Their rectangle is the whole 1280 x 720 screen.
    live->settle = {{1, {400, 300}}, {2, {500, 350}}};
    EXPECT_EQ(describe(manager.getIndexData(16)),
              expand({"7 1", "3 (500,350) '{tips28}' (-320,150) 300x0 1 (40,-20) [0,0,1280,720] 'PY_029' 6500"}));
    EXPECT_EQ(describe(manager.getIndexData(17)),
              expand({"3 (400,300) '{tips29}' (-320,150) 300x0 1 (40,-20) [0,0,1280,720] 'PY_030' 5500"}));
}

// The lobby's screens answer on the event bus with {point, rectangle}; the guide asks with the
// anchor's number.
TEST_F(NoviceGuideDataTest, LobbyListsTakeTheScreensAnswers)
{
    live->inPlaza = true;
    live->plaza = {{1, {{100, 50}, {80, 30, 40, 40}}}, {2, {{200, 60}, {170, 30, 60, 60}}}};
    std::vector<std::string> asked;
    auto answer = [&](std::string_view id) {
        events.registerEventByID(
            id,
            [&asked, id](const EventTarget&, const EventArgs& args) -> EventArgs {
                const auto k = args.get<std::int64_t>(0);
                asked.push_back(std::string(id) + " " + std::to_string(k));
                // The answer depends on the number asked: k = 3 gives the point (300,10) and the
                // rectangle [295,5,10,10]. A wrong number therefore shows up in the record.
                const Vec2 p{static_cast<float>(k) * 100, 10};
                return EventArgs{EventValue(p), EventValue(Rect{p.x - 5, 5, 10, 10})};
            },
            &asked);
    };
    for (std::string_view id : {MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS, MyEvent::NOVICE_GUIDE::WEAPON_POSUI,
                                MyEvent::NOVICE_GUIDE::COMPOSE_POSUI, MyEvent::NOVICE_GUIDE::BOX_UIPOS}) {
        answer(id);
    }
    // Lists 1 and 10 take their points from the plaza map, (100,50) and (200,60), while lists 12
    // and 14 need no target. List 14 points at (640,360), the middle of the screen.
    const std::vector<ListCase> cases{
        {1, {"3 (100,50) '{tips30}' (-220,120) - 1 (40,-20) [80,30,40,40] 'PY_031' 3000 (0.8,1.8)", "12"}},
        {2,
         {"3 (100,10) - (-220,120) - 1 (40,-20) [95,5,10,10] - - (0.7,1.6)",
          "3 (400,10) - (-220,120) - 1 (40,-20) [395,5,10,10] - - (1,3.8)", "12"}},
        {3, {"3 (100,10) '{tips31}' (-220,140) 200x0 1 (40,-20) [95,5,10,10] 'PY_033' 3000 (1.1,1.1)", "12"}},
        {5,
         {"3 (200,10) - (-220,120) - 1 (40,-20) [195,5,10,10] - - (0.7,1.6)",
          "3 (300,10) - (-220,120) - 1 (40,-20) [295,5,10,10] - - (1.15,1.1)", "12"}},
        {8, {"11", "3 (300,10) - (-220,120) - 1 (40,-20) [295,5,10,10] - - (0.3,1)", "12"}},
        {9, {"3 (500,10) - (-220,-120) - 1 (40,-20) [495,5,10,10] - - (1.2,1)", "12"}},
        {10, {"3 (200,60) '{tips34}' (-20,180) 200x0 1 (40,-20) [170,30,60,60] 'PY_035' 3000 (1.5,3)", "12"}},
        {11, {"3 (200,10) '{tips36}' (0,150) - 1 (40,-20) [195,5,10,10] 'PY_036' 2000 (1.2,1.1)", "12"}},
        {12, {"11", "12"}},
        {14, {"3 (640,360) '{tips35}' (0,0) - - - [0,0,1280,720] 'PY_037' 4000", "15"}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(describe(manager.getEquipData(c.k).value()), expand(c.records)) << "lobby list " << c.k;
    }
    // The questions pile up in the order of the cases, so reordering or adding a case changes this
    // list. List 2 asks for 1 and then 4, list 5 for 2 and then 3; lists 1, 10, 12 and 14 ask
    // nothing. A repeated question would fail here too.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         std::string(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS) + " 1",
                         std::string(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS) + " 4",
                         std::string(MyEvent::NOVICE_GUIDE::WEAPON_POSUI) + " 1",
                         std::string(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS) + " 2",
                         std::string(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS) + " 3",
                         std::string(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI) + " 3",
                         std::string(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS) + " 5",
                         std::string(MyEvent::NOVICE_GUIDE::BOX_UIPOS) + " 2",
                     }));
}

TEST_F(NoviceGuideDataTest, LobbyListsWithoutAnAnswerAreEmpty)
{
    live->inPlaza = true;
    // The merge pop-up is gone: nothing answers its close button.
    EXPECT_TRUE(manager.getEquipData(8).value().empty());
    // Without the lobby screen's buttons.
    EXPECT_TRUE(manager.getEquipData(1).value().empty());
    EXPECT_TRUE(manager.getEquipData(10).value().empty());

    // Half an answer (the weapon tab but not the first cell) spoils the whole list.
    events.registerEventByID(
        MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS,
        [](const EventTarget&, const EventArgs& args) -> EventArgs {
            // List 2 asks this event for 1 and then 4, so its first target is answered and its
            // second gets empty arguments.
            if (args.get<std::int64_t>(0) != 1) {
                return {};
            }
            return EventArgs{EventValue(Vec2{1, 1}), EventValue(Rect{0, 0, 2, 2})};
        },
        this);
    EXPECT_TRUE(manager.getEquipData(2).value().empty());

    // An answer of the wrong shape is refused, not read.
    events.registerEventByID(
        MyEvent::NOVICE_GUIDE::COMPOSE_POSUI,
        [](const EventTarget&, const EventArgs&) -> EventArgs { return EventArgs{EventValue(std::int64_t{3})}; },
        this);
    // List 8 was already empty when nobody answered; now a handler replies with a lone integer
    // instead of a point and a rectangle, so the empty result comes from checking the answer's
    // shape.
    EXPECT_TRUE(manager.getEquipData(8).value().empty());
    EXPECT_TRUE(manager.getEquipData(6).value().empty());
}

} // namespace
