#pragma once

#include "app/GameManager/IScript.h"
#include "app/GameManager/Pool/IPoolNode.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ConfigMgr;
class DropItemNode;

namespace engine {
class PhysicsWorld;
}

// One pooled drop on the map: an active skill (type 1), a passive skill (2) or an item (3).
class DropItem : public IScript, public IPoolNode {
    KIND_CLASS(DropItem)
public:
    enum TYPE : int {
        ACTIVE_SKILL = 1,
        PASSIVE_SKILL = 2,
        ITEM = 3,
    };
    // Sends the pick-item request: type, id, count, producer, wave id.
    using PickSender = std::function<void(std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t)>;
    // Where the hero's body is now, in world coordinates; nothing when there is no hero.
    using TargetProvider = std::function<std::optional<engine::Vec2>()>;

    // world may be null (a view without a box). The view's kind is the type's for good: the
    // factory keeps one pool per type. Without an id (a fresh pooled drop) the tables are not
    // asked until setTypeAndID names one.
    DropItem(const ConfigMgr& config, engine::PhysicsWorld* world, std::int64_t type, std::optional<std::int64_t> id);
    ~DropItem() override;

    // Count, producer and wave id always; a new type or id also reloads the image and texts.
    void setTypeAndID(std::int64_t type, std::int64_t id, std::int64_t num, std::int64_t productorType,
                      std::int64_t waveID);
    // An item sends its pick request and flies to the hero before done; a skill calls done at once.
    void onCollect(std::function<void()> done);
    void setPickSender(PickSender sender) { _pickSender = std::move(sender); }
    void setHeroTarget(TargetProvider target) { _heroTarget = std::move(target); }
    // The pick request alone, for a drop whose view is gone.
    void sendPick() const;

    std::int64_t geNum() const { return _num; }
    const std::string& getName() const { return _title; }
    const std::string& getDesc() const { return _desc; }
    std::int64_t getType() const { return _tp; }
    std::int64_t getID() const { return _id; }
    std::int64_t getProductorType() const { return _productorType; }
    std::int64_t getWaveID() const { return _waveID; }
    void setUID(std::int64_t uid) { _uid = uid; }
    std::int64_t getUID() const { return _uid; }
    std::optional<engine::Vec2> getDropPos() const { return getWorldPosition(); }
    const std::string& getRes() const { return _res; }
    DropItemNode* getDropNode() const;

    void reuse() override;
    void unuse() override;
    void onClear() override {}
    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*,
                           int) override
    {
    }
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*,
                            int) override
    {
    }
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*,
                           int) override
    {
    }

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

private:
    void loadLooks();
    void handOverCompletion();

    const ConfigMgr& _config;
    std::int64_t _tp = 0;
    std::int64_t _id = 0;
    bool _looksLoaded = false;
    std::int64_t _num = 0;
    std::int64_t _productorType = 0;
    std::int64_t _waveID = 0;
    std::int64_t _uid = 0;
    std::string _title;
    std::string _desc;
    std::string _res;
    PickSender _pickSender;
    TargetProvider _heroTarget;
    // The completion of a collected item, handed to the view once it may fly (its pop-out
    // forgets any completion given earlier).
    std::function<void()> _collectDone;
};
