/*
 * Runs one gate of a stage, from choosing its map to taking its view down. The constructor builds
 * camera and view on the chosen map; heroBorn() then adds the hero and waits for the transition to
 * call playArrival(). endArrival() unlocks the countdown in onPreUpdate(), which turns the cached
 * waves into wave objects. Each frame step passes through the view, the camera and the wave
 * manager in that order. The remaining methods answer waves and monsters about map, hero, paths
 * and effects, mostly with an empty result when the map or manager is absent.
 */
#include "app/GameManager/Gate/Gate.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Define/DEFINE.h"
#include "app/GameManager/Door/Door.h"
#include "app/GameManager/Effect/Effect.h"
#include "app/GameManager/Effect/EffectMgr.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/GameCacheData/Tmp/MonstorWaveTmpUtil.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/UI/Game/Map/MapNode.h"
#include "app/UI/Game/TransLayer.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

#include <array>
#include <cmath>
#include <type_traits>

KIND_DEFINE(Gate, IScript)

namespace {
// The arrival effect is drawn above the map.
constexpr int kArrivalZOrder = 100;
constexpr const char* kArrivalAni = "start";

// The hero and the monster manager grow into their full classes; until then these ask only
// what the class at hand offers.
template <typename R>
IScript* scriptOf(R* object)
{
    if constexpr (std::is_base_of_v<IScript, R>) {
        return object;
    } else {
        return nullptr;
    }
}

// The hero stand-in is not yet an actor; the real hero is.
template <typename R>
IActor* actorOf(R* object)
{
    if constexpr (std::is_base_of_v<IActor, R>) {
        return object;
    } else {
        return nullptr;
    }
}

template <typename M>
std::int64_t liveMonstorNum(M* monstors)
{
    // The call is compiled only if the manager's class has such a method. A class without it, or a
    // null manager, counts as no live monsters.
    if constexpr (requires { monstors->getLiveMonstorNum(); }) {
        return monstors != nullptr ? static_cast<std::int64_t>(monstors->getLiveMonstorNum()) : 0;
    } else {
        return 0;
    }
}

template <typename M>
bool deadInWave(M* monstors, std::int64_t monstorID, std::int64_t waveID)
{
    if constexpr (requires { monstors->isDeadInWave(monstorID, waveID); }) {
        return monstors != nullptr && monstors->isDeadInWave(monstorID, waveID);
    } else {
        return false;
    }
}

template <typename M>
void clearField(M* monstors)
{
    if constexpr (requires { monstors->resetMonstorList(); }) {
        if (monstors != nullptr) {
            monstors->resetMonstorList();
        }
    }
}
} // namespace

// An id of 0 from the registry means it has none for this object, and the object's own id is used:
// idOf() 0 with getObjID() 17 gives 17.
std::int64_t battleObjID(BattleContext& ctx, const IScript& object)
{
    const std::int64_t id = ctx.getObjects().idOf(object);
    return id != 0 ? id : object.getObjID();
}

Gate::Gate(BattleContext& ctx, std::int64_t stageID, std::int64_t gateID, std::optional<int> mapIndex)
    : _ctx(ctx), _configData(ctx.getConfigMgr(), stageID, gateID), _mapIndex(mapIndex), _ID(gateID)
{
    GameMgr& game = ctx.getGameMgr();
    _monstorCacheProxy = game.getMonstorCacheProxy();
    // Made before the map is chosen, so that start(), pause(), stop() and exit() can use the
    // manager without a null check even when the gate is not ready.
    _monstorWaveMgr = std::make_unique<MonstorWaveMgr>(static_cast<MonstorWaveHost&>(*this));
    _ready = chooseMap(mapIndex);
    // A gate that is not ready has neither camera nor view. Code that reaches for them must check,
    // as exit() does for the camera.
    if (!_ready) {
        return;
    }
    Map* map = game.getMapMgr()->getCurMap();
    _camera = std::make_unique<MyCamera>(ctx.getEventMgr(), engine::Director::getInstance().getVisibleSize());
    _camera->setMapSize(map->getSize());
    std::unique_ptr<GateNode> node = GateNode::create(_camera.get(), map);
    // The raw pointer is bound while the local still owns the node; the move below only changes
    // the owner, so the bound pointer stays valid.
    bindNode(node.get());
    _ownedNode = std::move(node);
    if (const std::optional<std::string> bgm = _configData.getBgmByGateID(stageID); bgm && !bgm->empty()) {
        if (AudioMgr* audio = game.getServices().audioMgr) {
            audio->playMusic(*bgm, true);
        }
    }
    _finishWaveList.clear();
}

// exit() sets STOP through stop(), so a gate that has already left is not taken down a second
// time.
Gate::~Gate()
{
    if (_state != STOP) {
        exit();
    }
}

// Picks the map's name and has the map created; false means the gate must not start. With three
// maps, index 1 takes position 0 and index 3 takes position 2, while 0 and 4 are refused. Without
// an index the position is drawn at random.
bool Gate::chooseMap(std::optional<int> mapIndex)
{
    const std::vector<std::string> paths = _configData.getMapPathsByGateID(_ID);
    if (paths.empty()) {
        engine::logError("Gate:chooseMap gate %lld has no map pool; the gate does not start",
                         static_cast<long long>(_ID));
        return false;
    }
    // The reply counts the sub-stages from 1, as the pool's positions are counted.
    int index = 0;
    if (mapIndex) {
        if (*mapIndex < 1 || *mapIndex > static_cast<int>(paths.size())) {
            engine::logError("Gate:chooseMap map index %d is beyond the %zu maps of gate %lld; the gate does not start",
                             *mapIndex, paths.size(), static_cast<long long>(_ID));
            return false;
        }
        index = *mapIndex - 1;
    } else {
        index = _ctx.getRandom().nextInt(0, static_cast<int>(paths.size()) - 1);
    }
    _mapPath = paths[static_cast<std::size_t>(index)];
    if (_mapPath.empty()) {
        // The index logged here counts from 0, unlike the one in the range message above, which is
        // the 1-based number from the caller.
        engine::logError("Gate:chooseMap map %d of gate %lld has no name; the gate does not start", index,
                         static_cast<long long>(_ID));
        return false;
    }
    MapMgr* mapMgr = _ctx.getGameMgr().getMapMgr();
    return mapMgr != nullptr && mapMgr->createSynMapByIndex(_mapPath) != nullptr;
}

GateNode* Gate::getGateNode() const { return dynamic_cast<GateNode*>(getNode()); }

Role* Gate::getRole() const
{
    RoleMgr* roles = _ctx.getGameMgr().getRoleMgr();
    return roles != nullptr ? roles->getCurRole() : nullptr;
}

void Gate::addRole(Role* hero)
{
    if (IScript* view = scriptOf(hero); view != nullptr) {
        if (GateNode* node = getGateNode()) {
            node->addRoleNode(*view);
        }
    }
    EventMgr& events = _ctx.getEventMgr();
    // These two events are undone by their counterparts in endArrival(), so each path after a
    // hero's birth has to reach that method.
    events.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK);
    events.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_EVENT::HIDE);
}

void Gate::heroBorn(Role* hero)
{
    addRole(hero);
    // The callback can outlive the gate, so it holds a weak reference to _alive and does nothing
    // once that has expired. Capturing this alone would leave a dangling pointer.
    std::weak_ptr<char> alive = _alive;
    TransLayer::Callback ready = [this, alive] {
        if (!alive.expired()) {
            playArrival();
        }
    };
    _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::READY_OPEN, {std::move(ready)});
}

void Gate::playArrival()
{
    GateNode* node = getGateNode();
    std::unique_ptr<engine::Node> effect =
        node != nullptr ? engine::LayoutLoader::load(DEFINE::res::sutdio::gate_blue_door_effect) : nullptr;
    std::unique_ptr<engine::Timeline> timeline =
        effect != nullptr ? engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::gate_blue_door_effect) : nullptr;
    // A missing view also ends here, because effect and timeline are loaded only if the step
    // before them succeeded. Past this check node, effect and timeline are all non-null.
    if (effect == nullptr || timeline == nullptr || !timeline->hasAnimation(kArrivalAni)) {
        // Without its effect the hero must still arrive, or the gate would never birth.
        engine::logError("Gate:playArrival the arrival effect %s cannot play; the hero arrives at once",
                         DEFINE::res::sutdio::gate_blue_door_effect);
        endArrival();
        return;
    }
    if (IScript* hero = scriptOf(getRole()); hero != nullptr) {
        if (const std::optional<engine::Vec2> at = hero->getWorldPosition()) {
            effect->setPosition(*at);
        }
    }
    // Raw pointers are kept because both owners are moved away in the next lines. The end callback
    // is set before play(), so even a very short animation cannot finish unnoticed.
    engine::Timeline* played = timeline.get();
    engine::Node* shown = node->addChild(std::move(effect), kArrivalZOrder);
    _arrivalEffect = engine::NodeRef<engine::Node>(shown);
    shown->runAction(std::move(timeline));
    std::weak_ptr<char> alive = _alive;
    played->setLastFrameCallFunc([this, alive] {
        if (!alive.expired()) {
            endArrival();
        }
    });
    played->play(kArrivalAni, false);
}

// Gives control back to the player and lets the wave countdown begin. The flag makes repeated
// calls harmless, so the events are fired once per gate.
void Gate::endArrival()
{
    if (_arrivalDone) {
        return;
    }
    _arrivalDone = true;
    EventMgr& events = _ctx.getEventMgr();
    events.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK);
    events.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_EVENT::SHOW);
    _canBornMonstor = true;
    if (engine::Node* effect = _arrivalEffect.get()) {
        // Removed after the timeline's callback has returned.
        engine::NodeRef<engine::Node> gone = _arrivalEffect;
        _arrivalEffect = {};
        // The lambda holds a node reference and not a pointer: if the view has been taken down in
        // the meantime, get() gives null and nothing is removed.
        effect->scheduleOnce([gone](double) {
            if (engine::Node* node = gone.get()) {
                node->removeFromParent();
            }
        }, 0.0, "Gate.arrivalEnd");
    }
}

void Gate::addBullet(IScript& bullet, engine::Vec2 worldPos)
{
    if (GateNode* node = getGateNode()) {
        node->addBulletNode(bullet, worldPos);
    }
}

void Gate::addDrop(IScript& drop, engine::Vec2 worldPos)
{
    if (GateNode* node = getGateNode()) {
        node->addDropNode(drop, worldPos);
    }
}

void Gate::addDoor(Door* door, int slot)
{
    if (door == nullptr) {
        return;
    }
    // The door is recorded by object id, not by pointer, and even when there is no view to show it
    // in.
    _doors.emplace_back(door->getObjID(), slot);
    if (GateNode* node = getGateNode()) {
        node->addDoorNode(*door, slot);
    }
}

void Gate::addEffect(IScript& effect, int localZOrder)
{
    if (GateNode* node = getGateNode()) {
        node->addEffectNode(effect, localZOrder);
    }
}

// Moves the cached waves into the wave manager and announces the monster total. Offline, the cache
// is filled first, since the loop below only drains it. Without a cache proxy no wave is added and
// no event is fired.
void Gate::addMonstorWave()
{
    if (_monstorCacheProxy == nullptr) {
        return;
    }
    if (StartupConfig::get().OFFLINE_GAME == 1) {
        MonstorWaveTmpUtil(_ctx.getConfigMgr(), *_monstorCacheProxy, _ctx.getRandom()).genMonstorWaveByStageID(_ID);
    }
    while (std::optional<MonstorWaveCache> cache = _monstorCacheProxy->getNextWaveData()) {
        _monstorWaveMgr->addWave(
            std::make_unique<MonstorWave>(static_cast<MonstorWaveHost&>(*this), cache->getID(), *cache));
    }
    // One more wave, built without cached data, is appended behind the others: three cached waves
    // give four in the manager. The total is read after this, so it covers that wave too.
    _monstorWaveMgr->addWave(std::make_unique<MonstorWave>(static_cast<MonstorWaveHost&>(*this)));
    _monstorCacheProxy->clear();
    _monstorNum = _monstorWaveMgr->getTotalMonstorNum();
    _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM,
                                                  {std::int64_t{0}, *_monstorNum});
}

void Gate::start()
{
    _state = SATRT;
    _monstorWaveMgr->start();
}

void Gate::pause()
{
    _state = PAUSE;
    _monstorWaveMgr->pause();
}

void Gate::resume()
{
    _state = RESUME;
    _monstorWaveMgr->resume();
}

void Gate::stop()
{
    _state = STOP;
    _monstorWaveMgr->stop();
}

// Stops the waves first, then lets camera and manager go, and takes the view down last. The node
// is removed from its parent before _ownedNode is reset, so no parent is left holding a destroyed
// child.
void Gate::exit()
{
    stop();
    _finishWaveList.clear();
    if (_camera) {
        _camera->exit();
    }
    _monstorWaveMgr->exit();
    // The hero goes on to the next gate: its view must not go with this gate's view root.
    if (Role* hero = getRole()) {
        hero->keepView();
    }
    if (engine::Node* node = getNode(); node != nullptr && node->getParent() != nullptr) {
        node->removeFromParent();
    }
    _ownedNode.reset();
}

void Gate::onPreUpdate(double dt)
{
    if (!frameWorkAllowed()) {
        return;
    }
    // Counts only after the hero's arrival, and crosses zero once. A wait of 0.5 with steps of
    // 0.25 adds the waves in the second frame; in the third the first condition already fails. A
    // wait that starts at 0 or below adds none.
    if (_canBornMonstor && _waitTime2Begin > 0) {
        _waitTime2Begin -= dt;
        if (_waitTime2Begin <= 0 && !isCreateGps()) {
            addMonstorWave();
        }
    }
    if (_beginSttle) {
        if (_waitTime2End > 0) {
            _waitTime2End -= dt;
        }
        // A wait of 0 settles in the same frame. The flag is cleared before the event, so a
        // listener may set it again without the change being lost.
        if (_waitTime2End <= 0) {
            _beginSttle = false;
            _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SETTLE::SHOW_GAME_SETTLE);
        }
    }
    if (GateNode* node = getGateNode()) {
        node->onPreUpdate(dt);
        // The camera needs no check of its own: the constructor makes it before the view, so a
        // gate with a view has one.
        _camera->onPreUpdate(dt);
        _monstorWaveMgr->onPreUpdate(dt);
    }
}

void Gate::onUpdate(double dt)
{
    if (!frameWorkAllowed()) {
        return;
    }
    if (GateNode* node = getGateNode()) {
        node->onUpdate(dt);
        _camera->onUpdate(dt);
        _monstorWaveMgr->onUpdate(dt);
    }
}

void Gate::onLateUpdate(double dt)
{
    if (!frameWorkAllowed()) {
        return;
    }
    if (GateNode* node = getGateNode()) {
        node->onLateUpdate(dt);
        _camera->onLateUpdate(dt);
        _monstorWaveMgr->onLateUpdate(dt);
    }
}

bool Gate::isCreateGps() const { return StartupConfig::get().CREATE_GPS == 1; }

int Gate::getMonstorBornPosCount() const
{
    MapMgr* mapMgr = _ctx.getGameMgr().getMapMgr();
    const Map* map = mapMgr != nullptr ? mapMgr->getCurMap() : nullptr;
    return map != nullptr ? static_cast<int>(map->getMapData().getMonstorBornPosList().size()) : 0;
}

std::int64_t Gate::getLiveMonstorNum() const { return liveMonstorNum(_ctx.getGameMgr().getMonstorMgr()); }

bool Gate::isDeadInWave(std::int64_t monstorID, std::int64_t waveID) const
{
    return deadInWave(_ctx.getGameMgr().getMonstorMgr(), monstorID, waveID);
}

void Gate::resetMonstorList() { clearField(_ctx.getGameMgr().getMonstorMgr()); }

Map* Gate::curMap() const
{
    MapMgr* mapMgr = _ctx.getGameMgr().getMapMgr();
    return mapMgr != nullptr ? mapMgr->getCurMap() : nullptr;
}

engine::PhysicsWorld* Gate::getPhysicsWorld()
{
    Map* map = curMap();
    return map != nullptr ? map->getPhysicsWorld() : nullptr;
}

// The gate itself serves as the path network, but only while the current map has path data. A null
// result tells the caller that no paths can be asked for.
const IPathNetwork* Gate::getPathNetwork() const
{
    const Map* map = curMap();
    return map != nullptr && map->getGps() != nullptr ? static_cast<const IPathNetwork*>(this) : nullptr;
}

std::optional<PathMapPoint> Gate::getMapPoint(engine::Vec2 position) const
{
    const Map* map = curMap();
    if (map == nullptr) {
        return std::nullopt;
    }
    const GpsPoint point = map->getGpsPoint(position);
    return PathMapPoint{point.getPos(), point.getIndex()};
}

// Searches from the four path points around the own position to the target, which is rebuilt from
// the position and index that getMapPoint() hands out. A line without points counts as no path, so
// a returned path has at least one point.
std::optional<std::vector<engine::Vec2>> Gate::findPath(engine::Vec2 own, const PathMapPoint& target) const
{
    const Map* map = curMap();
    if (map == nullptr) {
        return std::nullopt;
    }
    const std::array<GpsPoint, 4> near = map->getGpsPoints(own);
    const GpsPoint goal(target.pos.x, target.pos.y, target.index);
    const std::optional<GpsShortLine> line = map->getGpsShortestLineBy4Point(near, goal, own);
    if (!line || line->size() == 0) {
        return std::nullopt;
    }
    std::vector<engine::Vec2> path;
    path.reserve(line->size());
    for (const GpsPoint& point : line->getPoints()) {
        path.push_back(point.getPos());
    }
    return path;
}

std::optional<MonstorWorld::CameraRect> Gate::getCameraRect() const
{
    const std::optional<engine::Vec2> centre = _camera ? _camera->getWorldPosition() : std::nullopt;
    if (!centre) {
        return std::nullopt;
    }
    // The rectangle is a centre with half extents: a camera of 1280 by 720 gives 640 and 360.
    return CameraRect{*centre, _camera->getWidth() * 0.5F, _camera->getHeight() * 0.5F};
}

IActor* Gate::getHero() { return actorOf(getRole()); }

std::optional<engine::Size> Gate::getMapSize() const
{
    const Map* map = curMap();
    return map != nullptr ? map->getSize() : std::nullopt;
}

int Gate::getStageType() const
{
    const GameDataModel* model = _ctx.getGameMgr().getDataModel();
    return model != nullptr ? static_cast<int>(model->getStageType()) : 0;
}

// An exact point wins over a birth index; with neither, the place stays at its default value. The
// star rule event is fired and the target set before born(), and the target is null when there is
// no hero.
void Gate::addMonstor(Monstor& monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point)
{
    GateNode::MonstorPlace where;
    if (point) {
        where = *point;
    } else if (bornIndex) {
        where = *bornIndex;
    }
    _ctx.getEventMgr().fireAllEventByIDWithoutTarget(
        MyEvent::GAME_STAR_EVENT::RULE_BORN_MONSTOR,
        {static_cast<std::int64_t>(monstor.getID().value_or(0)), battleObjID(_ctx, monstor)});
    monstor.setTarget(getHero());
    GateNode* node = getGateNode();
    if (node == nullptr || !node->addMonstorNode(monstor, where)) {
        engine::logError("Gate:addMonstor monster %lld has no place on the map",
                         static_cast<long long>(monstor.getID().value_or(0)));
    }
    // Born even off the map: its wave counts it and waits for its death.
    monstor.born();
}

// The pointers are borrowed from the monster manager, so use the list at once and do not store it.
std::vector<IActor*> Gate::getMonstorListByArea(const IActor::Area& area)
{
    std::vector<IActor*> found;
    if (MonstorMgr* monstors = _ctx.getGameMgr().getMonstorMgr()) {
        for (Monstor* monstor : monstors->getMonstorListByArea(area)) {
            found.push_back(monstor);
        }
    }
    return found;
}

// Straight-line distance: a hero at (3, 4) is 5 away from the origin. No hero, or one without a
// position, gives an empty result and not 0, which would read as touching.
std::optional<float> Gate::getRoleDisWithPoint(engine::Vec2 point)
{
    IActor* hero = getHero();
    const std::optional<engine::Vec2> at = hero != nullptr ? hero->getWorldPosition() : std::nullopt;
    if (!at) {
        return std::nullopt;
    }
    return std::hypot(at->x - point.x, at->y - point.y);
}

void Gate::playEffect(std::int64_t effectId, engine::Node* parent, std::optional<engine::Vec2> at,
                      std::optional<float> rotation, std::function<void()> onEnd)
{
    EffectMgr* effects = _ctx.getGameMgr().getEffectMgr();
    // The parent is checked before an effect is requested, so none is taken that could not be
    // shown. When nothing can play, onEnd runs at once, and a caller waiting for it still goes on.
    Effect* effect = effects != nullptr && parent != nullptr ? effects->getEffect(effectId) : nullptr;
    if (effect == nullptr) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    const ObjRef<Effect> ref = _ctx.getObjects().refOf(*effect);
    // The callback holds a checked reference, as the effect may be gone by then. It releases the
    // effect before onEnd runs, and onEnd runs even if the effect no longer exists.
    effect->setFinishCallback([ref, onEnd = std::move(onEnd)] {
        if (Effect* ended = ref.get()) {
            ended->release();
        }
        if (onEnd) {
            onEnd();
        }
    });
    effect->addTo(parent, std::nullopt, std::nullopt, at, rotation);
    effect->play(1);
}

void Gate::playEffectOnce(std::optional<std::int64_t> effectId, engine::Vec2 position, std::function<void()> onEnd)
{
    GateNode* node = getGateNode();
    // A missing id and an id of 0 both mean no effect, and onEnd is then called immediately.
    if (!effectId || *effectId == 0 || node == nullptr) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    playEffect(*effectId, node->getMapNode(), position, std::nullopt, std::move(onEnd));
}

void Gate::playEffectOn(IScript& target, std::int64_t effectId, std::optional<engine::Vec2> point, float angle)
{
    if (point) {
        playEffectInMap(effectId, *point, angle);
        return;
    }
    // On the object itself: it follows the object, at the object's origin.
    playEffect(effectId, target.getNode(), std::nullopt, angle, nullptr);
}

void Gate::playEffectInMap(std::int64_t effectId, engine::Vec2 point, float angle)
{
    GateNode* node = getGateNode();
    playEffect(effectId, node != nullptr ? node->getMapNode() : nullptr, point, angle, nullptr);
}

void Gate::playSound(const std::string& name)
{
    if (AudioMgr* audio = _ctx.getGameMgr().getServices().audioMgr) {
        audio->playSound(name);
    }
}
