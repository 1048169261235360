#pragma once

#include "app/GameManager/Drop/DropItemFactory.h"
#include "app/GameManager/GameCacheData/DropEntry.h"
#include "app/GameManager/IGameMgr.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BattleContext;
class DropItem;
class IScript;

// Places the drops of dead monsters, finished waves and skill swaps in the current gate,
// collects them, reports picked items to the server and tallies them for the reconnect data.
class DropMgr : public IGameMgr {
    KIND_CLASS(DropMgr)
public:
    explicit DropMgr(BattleContext& ctx);
    ~DropMgr() override;

    void drop(const std::vector<DropEntry>& list, engine::Vec2 position);
    void collect(std::int64_t objID);

    // Live drops by object id.
    const std::map<std::int64_t, DropItem*>& getDropDict() const { return _dropItemDict; }
    // Collected items: item id -> count.
    std::map<std::int64_t, std::int64_t> getCollectDict() const;
    // Every live drop back into its pool; live drops and the tally emptied (every enter-stage).
    void clear();
    void exit() override;

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    // How items reach the server and where they fly; by default the battle's message proxy
    // and the current hero.
    void setPickSender(DropItem::PickSender sender) { _pickSender = std::move(sender); }
    void setHeroTarget(DropItem::TargetProvider target) { _heroTarget = std::move(target); }
    // What the drops need of the current gate and the stage; by default the battle manager's.
    struct GateAccess {
        // Puts the drop's view on the current gate's map; false when no gate is current.
        std::function<bool(IScript& drop, engine::Vec2 position)> addDrop;
        std::function<void()> resumeWaves;
        std::function<bool()> isGuideStage;
    };
    void setGateAccess(GateAccess access) { _gate = std::move(access); }
    DropItemFactory& getFactory() { return _factory; }

private:
    void release(std::int64_t objID);
    template <typename F>
    void eachDrop(F&& fn);

    BattleContext& _ctx;
    DropItemFactory _factory;
    std::map<std::int64_t, DropItem*> _dropItemDict;
    DropItem::PickSender _pickSender;
    DropItem::TargetProvider _heroTarget;
    GateAccess _gate;
};
