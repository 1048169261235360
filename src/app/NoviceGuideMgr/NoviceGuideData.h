#pragma once

#include "app/NoviceGuideMgr/GuideStep.h"
#include "app/NoviceGuideMgr/INoviceGuideContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ConfigMgr;
class EventMgr;

// What the lists are built from: the tables (stages, talk rows, hero names), the event bus that
// the lobby's screens answer position queries on, and the live scene state.
struct NoviceGuideSources {
    const ConfigMgr* config = nullptr;
    EventMgr* events = nullptr;
    std::shared_ptr<const INoviceGuideContext> live = nullptr;
};

// Builds the guide's step lists when a step starts (never ahead: the records carry live screen
// positions) and knows the guide stages of the stage table. Values of the records: points,
// offsets and scales are Vec2, text sizes Size, touch rectangles Rect, ids, flags and times
// (milliseconds) numbers, texts, portraits and voices strings.
class NoviceGuideData {
public:
    static constexpr int kBattleListCount = 17;
    static constexpr int kLobbyListCount = 14;

    using Sources = NoviceGuideSources;

    explicit NoviceGuideData(Sources sources = {});

    // The guide stage of a gender: the stage row of type 2 for gender 2, else of type 1; 0 when
    // the table has none.
    std::int64_t getStageGuideId(int gender) const;

    // Battle list k (1..17); empty when it cannot be built now.
    GuideStepList buildBattleList(int k);
    // Lobby list k (1..14); empty when it cannot be built now.
    GuideStepList buildLobbyList(int k);

    GuideStepList initIndex1Data();
    GuideStepList initIndex2Data();
    GuideStepList initIndex3Data();
    GuideStepList initIndex4Data();
    GuideStepList initIndex5Data();
    GuideStepList initIndex6Data();
    GuideStepList initIndex7Data();
    GuideStepList initIndex8Data();
    GuideStepList initIndex9Data();
    GuideStepList initIndex10Data();
    GuideStepList initIndex11Data();
    GuideStepList initIndex12Data();
    GuideStepList initIndex13Data();
    GuideStepList initIndex14Data();
    GuideStepList initIndex15Data();
    GuideStepList initIndex16Data();
    GuideStepList initIndex17Data();

    GuideStepList initEquipData();
    GuideStepList initEquipLayerData();
    GuideStepList initEquipUpLevelData();
    GuideStepList initEquipWearData();
    GuideStepList initEquipMergeData();
    GuideStepList initEquipComposeData();
    GuideStepList initEquipComposeData1();
    GuideStepList initEquipComposeData2();
    GuideStepList initEquipCloseData();
    GuideStepList initBoxData();
    GuideStepList initBoxData1();
    GuideStepList initBoxData2();
    GuideStepList initBoxData3();
    GuideStepList initBoxData4();

    // Every one-digit placeholder in square brackets ("[1]") of `text` replaced by `name`.
    static std::string fillName(std::string_view text, std::string_view name);

    std::int64_t manStageGuideId = 0;
    std::int64_t womanStageGuideId = 0;

private:
    class Builder;
    struct HudTap;

    bool inBattle() const;
    bool inLobby() const;
    // The answer of a screen to a position query (`GET_EQUIP_UIPOS`, `WEAPON_POSUI`, ...).
    std::optional<GuideAnchor> queryAnchor(std::string_view event, int k) const;
    std::optional<GuideAnchor> plazaAnchor(int k) const;

    // A dialog of talk row `talkId`; `ownPortrait` takes the row's portrait instead of the
    // current hero's, `withName` fills the hero's name into the text.
    GuideStep dialog(std::int64_t talkId, int side, bool ownPortrait = false, bool withName = false) const;
    std::optional<std::string> heroPortrait() const;
    std::optional<std::string> heroName() const;
    // Pause, a dialog, a tap target on a HUD control, resume and a tip until the field is empty.
    GuideStepList hudTapList(const HudTap& tap);
    // Map point and HUD point of a live drop (`door` false) or door.
    std::optional<std::pair<engine::Vec2, engine::Vec2>> liveTarget(bool door) const;

    Sources _sources;
};
