/*
 * Answers the guide's questions about the running client by walking from the scene, game and plaza
 * managers to the live object at the moment of the call. No answer is kept, so a screen change
 * shows in the next query. The pointers along each walk are tested for null, and a gap ends in
 * nullopt, or in false for the two scene tests. The three HUD queries share hud() as their gate,
 * while screenSize() depends on none of the managers.
 */
#include "app/NoviceGuideMgr/NoviceGuideLiveContext.h"

#include "app/GameManager/Door/Door.h"
#include "app/GameManager/Door/DoorMgr.h"
#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/Drop/DropMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Settlement/SettlementMgr.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/HeroRecord.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/Settlement/SettlementWinNode.h"
#include "app/UI/SceneMgr.h"
#include "app/UI/Scences/BaseScene.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/core/Director.h"

NoviceGuideLiveContext::NoviceGuideLiveContext(const SceneMgr* scenes, const GameMgr* game, PlazaMgr* plaza)
    : _scenes(scenes), _game(game), _plaza(plaza)
{
}

bool NoviceGuideLiveContext::isInGameScene() const { return _scenes != nullptr && _scenes->isInGameScene(); }

bool NoviceGuideLiveContext::isInPlazaScene() const { return _scenes != nullptr && _scenes->isInPlazaScene(); }

engine::Size NoviceGuideLiveContext::screenSize() const { return engine::Director::getInstance().getVisibleSize(); }

// isInGameScene() is false for a null _scenes, so the pointer is followed only when it is set.
// Outside a battle scene the result is nullptr, which the HUD queries turn into nullopt.
UILayer* NoviceGuideLiveContext::hud() const
{
    BaseScene* scene = isInGameScene() ? _scenes->getCurScene() : nullptr;
    return scene != nullptr ? scene->getUILayer() : nullptr;
}

std::optional<engine::Vec2> NoviceGuideLiveContext::hudPos(int anchor) const
{
    const UILayer* layer = hud();
    return layer != nullptr ? std::optional(layer->getUIPos(anchor)) : std::nullopt;
}

std::optional<engine::Rect> NoviceGuideLiveContext::hudRect(int area) const
{
    const UILayer* layer = hud();
    return layer != nullptr ? std::optional(layer->getUIRect(area)) : std::nullopt;
}

std::optional<engine::Vec2> NoviceGuideLiveContext::hudPointOfMap(engine::Vec2 mapPoint) const
{
    const UILayer* layer = hud();
    return layer != nullptr ? std::optional(layer->exchangePos(mapPoint)) : std::nullopt;
}

// Runs through the whole dictionary without stopping at the first hit, so the last drop in
// iteration order that has a position wins. Null items and drops without a position are skipped
// and do not clear an earlier find: positions A, none, B give B, and A, none give A.
std::optional<engine::Vec2> NoviceGuideLiveContext::liveDropPos() const
{
    const DropMgr* drops = _game != nullptr ? _game->getDropMgr() : nullptr;
    std::optional<engine::Vec2> last;
    if (drops != nullptr) {
        for (const auto& [id, item] : drops->getDropDict()) {
            if (item != nullptr) {
                if (const std::optional<engine::Vec2> pos = item->getDropPos()) {
                    last = pos;
                }
            }
        }
    }
    return last;
}

// Picks among several doors as liveDropPos() does among drops: the last one in iteration order
// with a world position. No battle, no door manager and no placed door all give nullopt.
std::optional<engine::Vec2> NoviceGuideLiveContext::liveDoorPos() const
{
    const DoorMgr* doors = _game != nullptr ? _game->getDoorMgr() : nullptr;
    std::optional<engine::Vec2> last;
    if (doors != nullptr) {
        for (const auto& [id, door] : doors->getDoorDict()) {
            if (door != nullptr) {
                if (const std::optional<engine::Vec2> pos = door->getWorldPosition()) {
                    last = pos;
                }
            }
        }
    }
    return last;
}

// The cast yields nullptr for a missing pop-up as well as for one of another type, so a single
// test covers both.
std::optional<engine::Vec2> NoviceGuideLiveContext::settleAnchor(int anchor) const
{
    const SettlementMgr* settle = _game != nullptr ? _game->getSettleMgr() : nullptr;
    // Only the win pop-up has the anchors; the lose pop-up answers none.
    const auto* win = settle != nullptr ? dynamic_cast<const SettlementWinNode*>(settle->getSettleNode()) : nullptr;
    return win != nullptr ? win->getUIPos(anchor) : std::nullopt;
}

std::optional<GuideAnchor> NoviceGuideLiveContext::plazaAnchor(int anchor) const
{
    // Being in the lobby is checked before the cast because that check also covers a null _scenes.
    const auto* lobby = isInPlazaScene() ? dynamic_cast<const PlazaScene*>(_scenes->getCurScene()) : nullptr;
    // The layer is tested apart from the scene, since the scene can be current while it has no
    // layer to measure.
    if (lobby == nullptr || lobby->getPlazaLayer() == nullptr) {
        return std::nullopt;
    }
    const auto [point, rect] = lobby->getPlazaUIPosAndRrect(anchor);
    return GuideAnchor{point, rect};
}

std::optional<std::int64_t> NoviceGuideLiveContext::currentHeroId() const
{
    HeroMgr* heroes = _plaza != nullptr ? _plaza->getHeroMgr() : nullptr;
    HeroModel* model = heroes != nullptr ? heroes->getModel() : nullptr;
    // The shared pointer is held in a local so that the record stays alive while its nid is read.
    const std::shared_ptr<HeroRecord> hero = model != nullptr ? model->getCurHeroInfo() : nullptr;
    return hero != nullptr ? std::optional(hero->nid) : std::nullopt;
}
