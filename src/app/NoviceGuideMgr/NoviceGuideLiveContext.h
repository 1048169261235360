#pragma once

#include "app/NoviceGuideMgr/INoviceGuideContext.h"

class GameMgr;
class PlazaMgr;
class SceneMgr;

// The guide's live state as the running client answers it: the current scene, its battle HUD
// or lobby screen, the battle's drops, doors and settlement pop-up, and the current hero.
class NoviceGuideLiveContext final : public INoviceGuideContext {
public:
    NoviceGuideLiveContext(const SceneMgr* scenes, const GameMgr* game, PlazaMgr* plaza);

    bool isInGameScene() const override;
    bool isInPlazaScene() const override;
    engine::Size screenSize() const override;
    std::optional<engine::Vec2> hudPos(int anchor) const override;
    std::optional<engine::Rect> hudRect(int area) const override;
    std::optional<engine::Vec2> hudPointOfMap(engine::Vec2 mapPoint) const override;
    std::optional<engine::Vec2> liveDropPos() const override;
    std::optional<engine::Vec2> liveDoorPos() const override;
    std::optional<engine::Vec2> settleAnchor(int anchor) const override;
    std::optional<GuideAnchor> plazaAnchor(int anchor) const override;
    std::optional<std::int64_t> currentHeroId() const override;

private:
    class UILayer* hud() const;

    const SceneMgr* _scenes;
    const GameMgr* _game;
    PlazaMgr* _plaza;
};
