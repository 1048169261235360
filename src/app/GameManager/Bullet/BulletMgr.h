#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/GameManager/Bullet/BulletFactory.h"
#include "app/GameManager/IGameMgr.h"

#include <cstdint>
#include <optional>
#include <vector>

class BattleContext;
class BulletWorld;
class IActor;

// The battle's bullets: fire requests of the hero, the monsters and the skills become volleys
// of pooled bullets; the live bullets are driven through the three frame phases and burst ones
// go back to their pools at the next late update. Bullets born during a walk of the live set
// join it after the walk.
class BulletMgr : public IGameMgr {
    KIND_CLASS(BulletMgr)
public:
    explicit BulletMgr(BattleContext& ctx);
    ~BulletMgr() override;

    // The battle around the bullets; until it is set (a gate is current) nothing is fired.
    void setWorld(BulletWorld* world) { _world = world; }
    BulletWorld* getWorld() const { return _world; }

    // The aim angle of the volley; nothing without a current gate or a pattern for the row.
    std::optional<float> fire(std::int64_t bulletId, IActor* owner, IActor* target, const std::vector<std::int64_t>& buffs,
                              const std::vector<std::optional<double>>& override,
                              const std::vector<std::int64_t>& ignoreIds, bool ignoreThrough);
    std::optional<float> fireByAngle(std::int64_t bulletId, IActor* owner, float angle,
                                     const std::vector<std::int64_t>& buffs,
                                     const std::vector<std::optional<double>>& override,
                                     std::optional<engine::Vec2> startPos, const std::vector<std::int64_t>& ignoreIds,
                                     bool ignoreThrough, std::int64_t skillId, std::optional<std::int64_t> fireSlot);
    void recycleBullet(std::int64_t objId);

    Bullet* createBulletByID(std::int64_t bulletId, std::unique_ptr<IFlyComponent> flight = nullptr)
    {
        return _factory.createBulletByID(bulletId, std::move(flight));
    }
    std::optional<BulletData> getBulletDataByID(std::int64_t id) { return _factory.getConfig().getBulletDataByID(id); }
    IBulletType* getBulletType(int typeGun) { return _factory.getConfig().getBulletType(typeGun); }
    BulletFactory& getFactory() { return _factory; }

    // Live bullets by object id, those joining after the current walk included.
    std::size_t getLiveBulletNum() const { return _liveNum + _joining.size(); }
    std::size_t getRecycleNum() const { return _recycleList.size(); }
    bool isLive(std::int64_t objId) const;
    std::vector<Bullet*> getLiveBullets() const;

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void exit() override;

    // Reads the event arguments of the fire requests.
    static std::vector<std::int64_t> idList(const EventArgs& args, std::size_t index);
    static std::vector<std::optional<double>> numberList(const EventArgs& args, std::size_t index);

private:
    std::optional<float> shoot(std::int64_t bulletId, const FireRequest& request, const std::vector<std::int64_t>& ignoreIds,
                               bool ignoreThrough, std::int64_t skillId);
    void enter(Bullet* bullet);
    template <typename F>
    void walk(F&& phase);

    // The live bullets in object-id order, the order every walk visits them. A bullet that
    // leaves leaves an empty entry, dropped when a walk ends, so a walk runs over the entries
    // by index without a copy or a look-up per bullet.
    struct LiveEntry {
        std::int64_t id = 0;
        Bullet* bullet = nullptr;
    };
    std::vector<LiveEntry>::iterator liveAt(std::int64_t objId);
    std::vector<LiveEntry>::const_iterator liveAt(std::int64_t objId) const;
    void setLive(Bullet* bullet);
    void dropLive(std::vector<LiveEntry>::iterator at);
    void clearLive();

    BattleContext& _ctx;
    BulletWorld* _world = nullptr;
    BulletFactory _factory;
    std::vector<LiveEntry> _live;
    std::size_t _liveNum = 0; // entries holding a bullet
    std::vector<Bullet*> _joining;
    std::vector<Bullet*> _recycleList;
    int _walking = 0;
};
