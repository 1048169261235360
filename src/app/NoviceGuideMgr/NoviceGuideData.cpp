/*
 * Turns live screen positions, config rows and language texts into ordered lists of guide step
 * records. A caller passes a list number to buildBattleList or buildLobbyList, which runs the init
 * method at that place in its table. Battle lists mostly go through Builder, hudTapList or
 * liveTarget, and lobby lists through plazaAnchor, queryAnchor and the tap helpers. Positions are
 * read while the list is built and stored in it, so a list describes the screen at that moment. A
 * missing scene or anchor gives an empty list rather than a partial one, while a missing talk
 * text, name or portrait is only logged.
 */
#include "app/NoviceGuideMgr/NoviceGuideData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "engine/base/Log.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

using Kind = GuideStepKind;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Fills the place of an absent value in a positional record, so that the values after it keep
// their numbers.
const GuideValue kNone{};

// The variant has no integer alternative, so ids, flags and durations travel as double and are
// read back with number(). Whole numbers stay exact up to 2^53.
GuideValue num(double v) { return v; }
GuideValue pt(float x, float y) { return Vec2{x, y}; }
// Only the width is chosen here; the height is left at 0.
GuideValue textSize(float w) { return Size{w, 0.0F}; }
GuideValue str(std::string_view v) { return std::string(v); }
// The text is looked up while the list is built, so the record carries the wording itself and not
// the key.
GuideValue tip(std::string_view key) { return Language::text(Language::noviceguide, key); }

GuideStep guidePause(int flag) { return GuideStep(Kind::GUIDE_PAUSE, {num(flag)}); }
GuideStep touchRect(const Rect& rect, int flag) { return GuideStep(Kind::TOUCH_RECT, {rect, num(flag)}); }
GuideStep plain(Kind kind) { return GuideStep(kind); }

// Named fields for a TAP_TARGET record. Designated initializers must follow this declaration
// order. The target is a plain point, so it cannot be none, while the other fields default to
// none.
struct Tap {
    Vec2 target{};
    GuideValue text{};
    GuideValue offset{};
    GuideValue size{};
    GuideValue pointer{};
    GuideValue finger{};
    GuideValue area{};
    GuideValue voice{};
    GuideValue voiceTime{};
    GuideValue scale{};
};

// The order below is the record's format: target is value 2, text 3, offset 4, size 5, pointer 6,
// finger 7, area 8, voice 9, voiceTime 10 and scale 11. Unset fields are written as none, so area
// is still value 8 when size is left out.
GuideStep tapTarget(Tap t)
{
    return GuideStep(Kind::TAP_TARGET,
                     {t.target, t.text, t.offset, t.size, t.pointer, t.finger, t.area, t.voice, t.voiceTime, t.scale});
}

// Unlike in Tap, the target may be none, which is how text-only tips are made. The layout differs
// too: voice is value 8 here and value 9 in a tap target, so value numbers cannot be carried over
// from one kind to the other.
struct Arrow {
    GuideValue target{};
    GuideValue text{};
    GuideValue size{};
    GuideValue arrow{};
    GuideValue tipOffset{};
    GuideValue mapPoint{};
    GuideValue voice{};
    GuideValue voiceTime{};
    GuideValue keepLeft{};
};

// Both arrow tip kinds share this value layout, so only the kind changes between them.
GuideStep arrowTip(Arrow a, Kind kind = Kind::ARROW_TIP)
{
    return GuideStep(kind,
                     {a.target, a.text, a.size, a.arrow, a.tipOffset, a.mapPoint, a.voice, a.voiceTime, a.keepLeft});
}

// An arrow tip with its text only: the bubble centred near the top, nothing pointed at.
GuideStep textTip(std::string_view key, Kind kind = Kind::ARROW_TIP_UNTIL_EMPTY)
{
    return arrowTip({.text = tip(key)}, kind);
}

} // namespace

// Collects the records of one list; a missing anchor spoils the whole list, which then comes
// out empty.
class NoviceGuideData::Builder {
public:
    // Starts out spoilt when the scene is wrong or there is no context. The anchor lookups test
    // _ok first, so they never reach a null _live.
    explicit Builder(const INoviceGuideContext* live, bool allowed) : _live(live), _ok(allowed && live != nullptr) {}

    Vec2 hud(int anchor)
    {
        return take(_ok ? _live->hudPos(anchor) : std::nullopt);
    }
    Rect area(int k)
    {
        return take(_ok ? _live->hudRect(k) : std::nullopt);
    }
    Vec2 settle(int anchor)
    {
        return take(_ok ? _live->settleAnchor(anchor) : std::nullopt);
    }
    // Tests the pointer and not _ok, because it is evaluated as an argument even after an earlier
    // lookup has spoilt the list.
    Rect wholeScreen() const
    {
        return _live != nullptr ? Rect{Vec2{}, _live->screenSize()} : Rect{};
    }
    // A missing value becomes a default such as (0, 0), so the calling expression can finish and
    // add its record. That record never leaves the builder, because done() drops the list. Nothing
    // sets _ok back to true, and later lookups no longer ask the context.
    template <typename T>
    T take(std::optional<T> value)
    {
        if (!value) {
            _ok = false;
            return T{};
        }
        return *value;
    }
    bool ok() const { return _ok; }

    Builder& add(GuideStep step)
    {
        _list.push_back(std::move(step));
        return *this;
    }
    // Call it last and once: it reads the final _ok, and it moves the records out.
    GuideStepList done() { return _ok ? std::move(_list) : GuideStepList{}; }

private:
    const INoviceGuideContext* _live;
    bool _ok;
    GuideStepList _list;
};

// Picks the guide stages out of the server's stage table by their type, 1 for the man's and 2 for
// the woman's. If several rows share a type, the last one in table order wins. Without the table
// both ids keep their initial values.
NoviceGuideData::NoviceGuideData(Sources sources) : _sources(std::move(sources))
{
    const ConfigTable* stages = _sources.config != nullptr ? _sources.config->getServerTable("stage") : nullptr;
    if (stages == nullptr) {
        return;
    }
    for (const auto& [id, row] : *stages) {
        const std::optional<std::int64_t> type =
            ConfigMgr::toInt(row.is_object() && row.contains("type") ? &row["type"] : nullptr);
        // An empty optional equals neither 1 nor 2, so a row whose type could not be read is
        // passed over.
        if (type == 1) {
            manStageGuideId = id;
        } else if (type == 2) {
            womanStageGuideId = id;
        }
    }
}

// Any gender other than 2, unknown values included, gets the man's stage.
std::int64_t NoviceGuideData::getStageGuideId(int gender) const
{
    return gender == 2 ? womanStageGuideId : manStageGuideId;
}

GuideStepList NoviceGuideData::buildBattleList(int k)
{
    using Init = GuideStepList (NoviceGuideData::*)();
    // The position is the list number: entry 0 serves k = 1 and entry 16 serves k = 17. An array
    // with fewer entries than kBattleListCount still compiles and leaves null member pointers at
    // its end, so change the count and the table together.
    static constexpr std::array<Init, kBattleListCount> kBuilders{
        &NoviceGuideData::initIndex1Data,  &NoviceGuideData::initIndex2Data,  &NoviceGuideData::initIndex3Data,
        &NoviceGuideData::initIndex4Data,  &NoviceGuideData::initIndex5Data,  &NoviceGuideData::initIndex6Data,
        &NoviceGuideData::initIndex7Data,  &NoviceGuideData::initIndex8Data,  &NoviceGuideData::initIndex9Data,
        &NoviceGuideData::initIndex10Data, &NoviceGuideData::initIndex11Data, &NoviceGuideData::initIndex12Data,
        &NoviceGuideData::initIndex13Data, &NoviceGuideData::initIndex14Data, &NoviceGuideData::initIndex15Data,
        &NoviceGuideData::initIndex16Data, &NoviceGuideData::initIndex17Data,
    };
    // This has to come before the cast below, where k = 0 would turn into a huge index.
    if (k < 1 || k > kBattleListCount) {
        return {};
    }
    return (this->*kBuilders[static_cast<std::size_t>(k - 1)])();
}

GuideStepList NoviceGuideData::buildLobbyList(int k)
{
    using Init = GuideStepList (NoviceGuideData::*)();
    // Numbered from 1 like the battle table: 1 to 9 are the equipment lists and 10 to 14 the box
    // lists. Inserting an entry in the middle renumbers those after it for the callers.
    static constexpr std::array<Init, kLobbyListCount> kBuilders{
        &NoviceGuideData::initEquipData,         &NoviceGuideData::initEquipLayerData,
        &NoviceGuideData::initEquipUpLevelData,  &NoviceGuideData::initEquipWearData,
        &NoviceGuideData::initEquipMergeData,    &NoviceGuideData::initEquipComposeData,
        &NoviceGuideData::initEquipComposeData1, &NoviceGuideData::initEquipComposeData2,
        &NoviceGuideData::initEquipCloseData,    &NoviceGuideData::initBoxData,
        &NoviceGuideData::initBoxData1,          &NoviceGuideData::initBoxData2,
        &NoviceGuideData::initBoxData3,          &NoviceGuideData::initBoxData4,
    };
    if (k < 1 || k > kLobbyListCount) {
        return {};
    }
    return (this->*kBuilders[static_cast<std::size_t>(k - 1)])();
}

bool NoviceGuideData::inBattle() const { return _sources.live != nullptr && _sources.live->isInGameScene(); }

bool NoviceGuideData::inLobby() const { return _sources.live != nullptr && _sources.live->isInPlazaScene(); }

// Puts the name in place of each "[digit]" mark, whatever the digit: "Hi [1]!" with "Ann" gives
// "Hi Ann!". Marks with more digits, such as "[12]", are copied unchanged, and the inserted name
// is not scanned for marks itself.
std::string NoviceGuideData::fillName(std::string_view text, std::string_view name)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test keeps both look-ahead reads inside the text. The cast is needed because
        // isdigit is undefined for negative values, which non-ASCII bytes give where char is
        // signed.
        if (text[i] == '[' && i + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0 &&
            text[i + 2] == ']') {
            out += name;
            // Together with the loop's own step this skips all three characters of the mark.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The name is the hero id with a 1 added as text, not as a sum: hero 12 gives "hero_121".
std::optional<std::string> NoviceGuideData::heroPortrait() const
{
    const std::optional<std::int64_t> nid = _sources.live != nullptr ? _sources.live->currentHeroId() : std::nullopt;
    if (!nid) {
        engine::logError("NoviceGuideData: no current hero for the dialog's portrait");
        return std::nullopt;
    }
    return "hero_" + std::to_string(*nid) + "1";
}

// Without a hero or a name row this logs, with id 0 if there is no hero, and returns empty;
// dialog() then leaves the marks in its text as they are.
std::optional<std::string> NoviceGuideData::heroName() const
{
    const std::optional<std::int64_t> nid = _sources.live != nullptr ? _sources.live->currentHeroId() : std::nullopt;
    std::optional<std::string> name;
    if (nid && _sources.config != nullptr) {
        name = _sources.config->getClientString("unit_hero", *nid, "name");
    }
    if (!name) {
        engine::logError("NoviceGuideData: the current hero %lld has no name for the dialogs",
                         static_cast<long long>(nid.value_or(0)));
    }
    return name;
}

// Builds a DIALOG record: talk id is value 2, text 3, portrait 4, delay 5 and side 6. Missing
// config data never removes the record, so the steps around it keep their order.
GuideStep NoviceGuideData::dialog(std::int64_t talkId, int side, bool ownPortrait, bool withName) const
{
    const ConfigMgr* config = _sources.config;
    std::optional<std::string> text =
        config != nullptr ? config->getClientString("talk", talkId, "talk", "text") : std::nullopt;
    if (!text) {
        engine::logError("NoviceGuideData: talk row %lld has no text", static_cast<long long>(talkId));
        // An empty string, not none, so value 3 still reads as a text.
        text = std::string();
    } else if (withName) {
        if (const std::optional<std::string> name = heroName()) {
            text = fillName(*text, *name);
        }
    }
    // The portrait comes either from the talk row's "drawings" column or from the current hero,
    // never from one as a fallback for the other.
    std::optional<std::string> portrait =
        ownPortrait ? (config != nullptr ? config->getClientString("talk", talkId, "talk", "drawings") : std::nullopt)
                    : heroPortrait();
    if (ownPortrait && !portrait) {
        engine::logError("NoviceGuideData: talk row %lld has no portrait", static_cast<long long>(talkId));
    }
    const std::optional<std::int64_t> delay =
        config != nullptr ? config->getClientInt("talk", talkId, "talk", "delay") : std::nullopt;
    return GuideStep(Kind::DIALOG,
                     {num(static_cast<double>(talkId)), *text, portrait ? GuideValue(*portrait) : kNone,
                      delay ? num(static_cast<double>(*delay)) : kNone, num(side)});
}

// ---- battle lists

GuideStepList NoviceGuideData::initIndex1Data()
{
    // One spotlight's row: sx and sy become value 3, ox and oy value 5, and sized chooses a text
    // width of 300 or none.
    struct Spot {
        float sx, sy;
        const char* tip;
        float ox, oy;
        bool sized;
        const char* voice;
        double time;
    };
    // HUD anchors 1..11 in order.
    static constexpr std::array<Spot, 11> kSpots{{
        {1.5F, 0.7F, "tips1", -60, -50, false, "PY_002", 3500},
        {1.5F, 1.0F, "tips2", -60, -50, false, "PY_003", 5500},
        {1.8F, 1.1F, "tips3", -60, -50, false, "PY_004", 5500},
        {1.0F, 1.0F, "tips4", -60, -50, true, "PY_005", 10500},
        {2.5F, 1.0F, "tips5", -160, -50, true, "PY_006", 6500},
        {0.4F, 0.6F, "tips6", -360, -50, true, "PY_007", 6500},
        {2.0F, 5.0F, "tips7", -60, 250, true, "PY_008", 6500},
        {1.0F, 2.5F, "tips8", -360, 200, true, "PY_010", 7500},
        {0.8F, 2.0F, "tips9", -360, 200, true, "PY_011", 10500},
        {0.8F, 2.0F, "tips10", -360, 160, true, "PY_012", 7500},
        {0.8F, 2.0F, "tips11", -360, 200, true, "PY_013", 9500},
    }};
    Builder b(_sources.live.get(), inBattle());
    if (!b.ok()) {
        return {};
    }
    b.add(dialog(101, 1, true, true)).add(dialog(102, 2, false, true));
    int anchor = 1;
    for (const Spot& s : kSpots) {
        // The counter is the only link between a row and its HUD anchor, so moving a row also
        // moves its text and voice to another anchor. If, say, anchor 5 is missing, anchors 6 to
        // 11 are not asked for and the whole intro comes out empty, dialogs included.
        b.add(GuideStep(Kind::SPOTLIGHT, {b.hud(anchor++), pt(s.sx, s.sy), tip(s.tip), pt(s.ox, s.oy),
                                          s.sized ? textSize(300) : kNone, str(s.voice), num(s.time)}));
    }
    b.add(touchRect(b.area(1), 2)).add(guidePause(0)).add(plain(Kind::END_INTRO));
    return b.done();
}

// The lists below fill this by position, so a new or moved field means changing each of those
// rows.
struct NoviceGuideData::HudTap {
    std::int64_t talk; // 0: no dialog
    int anchor;
    const char* tip;
    float ox, oy;
    bool sized;
    float fx, fy;
    int area;
    const char* voice;
    double voiceTime;
    bool touchRect; // the touch area also advances the step
    const char* untilEmpty;
};

// Shared shape of the lists that point at one HUD control: guide pause 1, an optional dialog, the
// tap target, an optional touch rectangle, guide pause 0, then a text tip of the until-empty kind.
// A missing anchor or touch area drops the whole list.
GuideStepList NoviceGuideData::hudTapList(const HudTap& t)
{
    Builder b(_sources.live.get(), inBattle());
    if (!b.ok()) {
        return {};
    }
    b.add(guidePause(1));
    if (t.talk != 0) {
        b.add(dialog(t.talk, 2));
    }
    b.add(tapTarget({.target = b.hud(t.anchor),
                     .text = tip(t.tip),
                     .offset = pt(t.ox, t.oy),
                     .size = t.sized ? textSize(300) : kNone,
                     .pointer = num(1),
                     .finger = pt(t.fx, t.fy),
                     .area = b.area(t.area),
                     .voice = str(t.voice),
                     .voiceTime = num(t.voiceTime)}));
    // Uses the same area number as the tap target above, so both records cover the same rectangle.
    if (t.touchRect) {
        b.add(touchRect(b.area(t.area), 1));
    }
    b.add(guidePause(0)).add(textTip(t.untilEmpty));
    return b.done();
}

// Returns the map point first and the screen point second. Both are Vec2, so swapping them at a
// call site would still compile. Empty outside battle, without a live object, or when the HUD
// cannot convert the point.
std::optional<std::pair<Vec2, Vec2>> NoviceGuideData::liveTarget(bool door) const
{
    // May be null here; inBattle() below is false in that case, so it is not used.
    const INoviceGuideContext* live = _sources.live.get();
    if (!inBattle()) {
        return std::nullopt;
    }
    const std::optional<Vec2> map = door ? live->liveDoorPos() : live->liveDropPos();
    const std::optional<Vec2> screen = map ? live->hudPointOfMap(*map) : std::nullopt;
    if (!screen) {
        return std::nullopt;
    }
    return std::pair{*map, *screen};
}

GuideStepList NoviceGuideData::initIndex2Data()
{
    // Traced through hudTapList: pause 1, dialog 201, a tap on anchor 7 with area 2 and a text 300
    // wide, a touch rectangle on area 2, pause 0, then "tips13"; six records in all.
    return hudTapList({201, 7, "tips12", -60, 250, true, 50, 10, 2, "PY_014", 4500, true, "tips13"});
}

GuideStepList NoviceGuideData::initIndex3Data()
{
    return hudTapList({301, 10, "tips14", -320, 180, true, 30, -20, 3, "PY_015", 10500, true, "tips13"});
}

GuideStepList NoviceGuideData::initIndex4Data()
{
    const auto drop = liveTarget(false);
    if (!drop) {
        return {};
    }
    // The drop is located before any record is made, so without one the dialog is not shown
    // either. The tip carries the screen point as its target and the map point beside it.
    return {guidePause(1), dialog(401, 2), guidePause(0),
            arrowTip({.target = drop->second, .text = tip("tips15"), .size = textSize(300), .arrow = pt(0, 60),
                      .mapPoint = drop->first, .voice = str("PY_017"), .voiceTime = num(3500)})};
}

GuideStepList NoviceGuideData::initIndex5Data()
{
    return hudTapList({501, 11, "tips16", -190, 120, false, 30, -20, 4, "PY_018", 2500, true, "tips13"});
}

GuideStepList NoviceGuideData::initIndex6Data()
{
    const auto drop = liveTarget(false);
    if (!drop) {
        return {};
    }
    return {guidePause(1), dialog(601, 2), guidePause(0),
            arrowTip({.target = drop->second, .text = tip("tips15"), .size = textSize(300), .arrow = pt(0, 40),
                      .mapPoint = drop->first, .voice = str("PY_019"), .voiceTime = num(2500)})};
}

GuideStepList NoviceGuideData::initIndex7Data()
{
    // Talk 0 leaves out the dialog. The anchor is the same as in list 5, but the touch area is 7
    // instead of 4.
    return hudTapList({0, 11, "tips17", -280, 200, false, 30, 50, 7, "PY_020", 2500, true, "tips13"});
}

GuideStepList NoviceGuideData::initIndex8Data()
{
    // No dialog and no separate touch rectangle, so only four records come out: pause 1, tap
    // target, pause 0 and the closing tip.
    return hudTapList({0, 11, "tips18", -320, 130, true, 30, -20, 4, "PY_021", 5500, false, "tips13"});
}

GuideStepList NoviceGuideData::initIndex9Data()
{
    const auto door = liveTarget(true);
    if (!door) {
        return {};
    }
    return {arrowTip({.target = door->second, .text = tip("tips19"), .size = textSize(300), .arrow = pt(0, 40),
                      .mapPoint = door->first, .voice = str("PY_022"), .voiceTime = num(4500)})};
}

GuideStepList NoviceGuideData::initIndex10Data()
{
    return hudTapList({0, 8, "tips20", -320, 180, true, 0, 10, 5, "PY_023", 7500, true, "tips21"});
}

GuideStepList NoviceGuideData::initIndex11Data()
{
    const auto drop = liveTarget(false);
    if (!drop) {
        return {};
    }
    // The closing tip is a plain ARROW_TIP here, not textTip's default until-empty kind.
    return {arrowTip({.target = drop->second, .text = tip("tips22"), .arrow = pt(0, 40), .mapPoint = drop->first,
                      .voice = str("PY_024"), .voiceTime = num(4500)}),
            textTip("tips23", Kind::ARROW_TIP)};
}

GuideStepList NoviceGuideData::initIndex12Data()
{
    return hudTapList({701, 9, "tips24", -320, 150, true, 20, -20, 6, "PY_025", 4500, true, "tips13"});
}

GuideStepList NoviceGuideData::initIndex13Data()
{
    if (!inBattle()) {
        return {};
    }
    // The tip has no target or map point, so no drop is looked up and being in battle is the only
    // condition.
    return {guidePause(1), dialog(801, 2), guidePause(0),
            arrowTip({.text = tip("tips15"), .size = textSize(200), .voice = str("PY_026"), .voiceTime = num(3500)})};
}

GuideStepList NoviceGuideData::initIndex14Data()
{
    Builder b(_sources.live.get(), inBattle());
    if (!b.ok()) {
        return {};
    }
    // Both arrow tips sit between pause 1 and pause 0, and both anchors must exist: if only anchor
    // 3 is missing, the tip for anchor 2 is dropped with it.
    b.add(guidePause(1));
    b.add(arrowTip({.target = b.hud(2), .text = tip("tips25"), .size = textSize(200), .arrow = pt(-75, 60),
                    .tipOffset = pt(-145, -50), .voice = str("PY_027"), .voiceTime = num(3500)}));
    b.add(arrowTip({.target = b.hud(3), .text = tip("tips26"), .size = textSize(200), .arrow = pt(-145, 60),
                    .tipOffset = pt(-205, -65), .voice = str("PY_028"), .voiceTime = num(3500), .keepLeft = num(1)}));
    b.add(guidePause(0)).add(textTip("tips27"));
    return b.done();
}

GuideStepList NoviceGuideData::initIndex15Data()
{
    if (!inBattle()) {
        return {};
    }
    return {textTip("tips27")};
}

GuideStepList NoviceGuideData::initIndex16Data()
{
    // Passes true instead of inBattle(), so the settlement pop-up alone decides: when none answers
    // for the anchor, the list is empty. The touch area is the whole screen, not just the row
    // pointed at.
    Builder b(_sources.live.get(), true);
    b.add(guidePause(1));
    b.add(tapTarget({.target = b.settle(2), .text = tip("tips28"), .offset = pt(-320, 150), .size = textSize(300),
                     .pointer = num(1), .finger = pt(40, -20), .area = b.wholeScreen(), .voice = str("PY_029"),
                     .voiceTime = num(6500)}));
    return b.done();
}

GuideStepList NoviceGuideData::initIndex17Data()
{
    Builder b(_sources.live.get(), true);
    b.add(tapTarget({.target = b.settle(1), .text = tip("tips29"), .offset = pt(-320, 150), .size = textSize(300),
                     .pointer = num(1), .finger = pt(40, -20), .area = b.wholeScreen(), .voice = str("PY_030"),
                     .voiceTime = num(5500)}));
    return b.done();
}

// ---- lobby lists

std::optional<GuideAnchor> NoviceGuideData::plazaAnchor(int k) const
{
    // inLobby() also proves that the context is not null.
    return inLobby() ? _sources.live->plazaAnchor(k) : std::nullopt;
}

// Asks the lobby's screens for an anchor by firing an event with k as its argument and reading the
// answer straight back. No answer is quietly empty, while an answer of the wrong types is logged
// as well.
std::optional<GuideAnchor> NoviceGuideData::queryAnchor(std::string_view event, int k) const
{
    if (!inLobby() || _sources.events == nullptr) {
        return std::nullopt;
    }
    const EventArgs answer =
        _sources.events->fireEventByIDWithoutTarget(event, EventArgs{EventValue(static_cast<std::int64_t>(k))});
    if (answer.empty()) {
        return std::nullopt;
    }
    // The types are tested before the get calls below. The log uses %.*s because a string_view
    // need not end in a null character.
    if (!answer.at(0).is<Vec2>() || !answer.at(1).is<Rect>()) {
        engine::logError("NoviceGuideData: %.*s %d answered without a point and a rectangle",
                         static_cast<int>(event.size()), event.data(), k);
        return std::nullopt;
    }
    return GuideAnchor{answer.at(0).get<Vec2>(), answer.at(1).get<Rect>()};
}

namespace {

// A lobby tap target: pointer shown, finger at (40, -20), target and touch rectangle from the
// anchor, a lobby spotlight scale.
struct LobbyTap {
    GuideValue text;
    float ox, oy;
    GuideValue size;
    GuideValue voice;
    GuideValue voiceTime;
    float sx, sy;
};

// Target and touch rectangle come from the same anchor, so what is pointed at and what can be
// tapped belong together.
GuideStep lobbyTap(const GuideAnchor& anchor, const LobbyTap& t)
{
    return tapTarget({.target = anchor.point,
                      .text = t.text,
                      .offset = pt(t.ox, t.oy),
                      .size = t.size,
                      .pointer = num(1),
                      .finger = pt(40, -20),
                      .area = anchor.rect,
                      .voice = t.voice,
                      .voiceTime = t.voiceTime,
                      .scale = pt(t.sx, t.sy)});
}

// A tap target without text or voice, offset (-220, 120) unless given.
LobbyTap silentTap(float sx, float sy, float oy = 120) { return {kNone, -220, oy, kNone, kNone, kNone, sx, sy}; }

// The closing HOLD is added only with a tap, so a missing anchor gives a truly empty list and not
// a lone HOLD.
GuideStepList oneTap(const std::optional<GuideAnchor>& anchor, const LobbyTap& t)
{
    if (!anchor) {
        return {};
    }
    return {lobbyTap(*anchor, t), plain(Kind::HOLD)};
}

// Both anchors are needed up front, because both positions are fixed in the list before the first
// tap happens. With only one found, nothing runs.
GuideStepList twoTaps(const std::optional<GuideAnchor>& first, const LobbyTap& a,
                      const std::optional<GuideAnchor>& second, const LobbyTap& b)
{
    if (!first || !second) {
        return {};
    }
    return {lobbyTap(*first, a), lobbyTap(*second, b), plain(Kind::HOLD)};
}

} // namespace

GuideStepList NoviceGuideData::initEquipData()
{
    return oneTap(plazaAnchor(1), {tip("tips30"), -220, 120, kNone, str("PY_031"), num(3000), 0.8F, 1.8F});
}

GuideStepList NoviceGuideData::initEquipLayerData()
{
    // Asked in the order the player meets them.
    const std::optional<GuideAnchor> weaponTab = queryAnchor(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS, 1);
    // Asked even when the first query came back empty; twoTaps then rejects the pair.
    const std::optional<GuideAnchor> firstCell = queryAnchor(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS, 4);
    return twoTaps(weaponTab, silentTap(0.7F, 1.6F), firstCell, silentTap(1.0F, 3.8F));
}

GuideStepList NoviceGuideData::initEquipUpLevelData()
{
    return oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::WEAPON_POSUI, 1),
                  {tip("tips31"), -220, 140, textSize(200), str("PY_033"), num(3000), 1.1F, 1.1F});
}

GuideStepList NoviceGuideData::initEquipWearData()
{
    return oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::WEAPON_POSUI, 2),
                  {tip("tips32"), -220, 120, textSize(200), str("PY_032"), num(3000), 1.1F, 1.1F});
}

GuideStepList NoviceGuideData::initEquipMergeData()
{
    const std::optional<GuideAnchor> equipTab = queryAnchor(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS, 2);
    const std::optional<GuideAnchor> mergeButton = queryAnchor(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS, 3);
    return twoTaps(equipTab, silentTap(0.7F, 1.6F), mergeButton, silentTap(1.15F, 1.1F));
}

GuideStepList NoviceGuideData::initEquipComposeData()
{
    return oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI, 1),
                  {tip("tips33"), -220, 180, textSize(200), str("PY_034"), num(6000), 4.0F, 3.2F});
}

GuideStepList NoviceGuideData::initEquipComposeData1()
{
    return oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI, 2), silentTap(1.18F, 1.1F));
}

GuideStepList NoviceGuideData::initEquipComposeData2()
{
    GuideStepList list = oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI, 3), silentTap(0.3F, 1.0F));
    // Put in front only when there is a tap, giving LOBBY_CLEAR, TAP_TARGET, HOLD. Adding it to an
    // empty list would make a list that clears the lobby and then stops.
    if (!list.empty()) {
        list.insert(list.begin(), plain(Kind::LOBBY_CLEAR));
    }
    return list;
}

GuideStepList NoviceGuideData::initEquipCloseData()
{
    return oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS, 5), silentTap(1.2F, 1.0F, -120));
}

GuideStepList NoviceGuideData::initBoxData()
{
    return oneTap(plazaAnchor(2), {tip("tips34"), -20, 180, textSize(200), str("PY_035"), num(3000), 1.5F, 3.0F});
}

GuideStepList NoviceGuideData::initBoxData1()
{
    return oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::BOX_UIPOS, 2),
                  {tip("tips36"), 0, 150, kNone, str("PY_036"), num(2000), 1.2F, 1.1F});
}

GuideStepList NoviceGuideData::initBoxData2()
{
    if (!inLobby()) {
        return {};
    }
    // Points at nothing, so being in the lobby is enough and no screen is asked for an anchor.
    return {plain(Kind::LOBBY_CLEAR), plain(Kind::HOLD)};
}

GuideStepList NoviceGuideData::initBoxData3()
{
    return oneTap(queryAnchor(MyEvent::NOVICE_GUIDE::BOX_UIPOS, 3), silentTap(1.0F, 1.0F, -120));
}

GuideStepList NoviceGuideData::initBoxData4()
{
    if (!inLobby()) {
        return {};
    }
    const Size screen = _sources.live->screenSize();
    // The target is the middle of the screen, (640, 360) on a 1280 by 720 one, and the touch area
    // is all of it. No pointer or finger is set. This is the one lobby list that ends with FINISH
    // instead of HOLD.
    return {tapTarget({.target = Vec2{screen.width / 2.0F, screen.height / 2.0F},
                       .text = tip("tips35"),
                       .offset = pt(0, 0),
                       .area = Rect{Vec2{}, screen},
                       .voice = str("PY_037"),
                       .voiceTime = num(4000)}),
            plain(Kind::FINISH)};
}
