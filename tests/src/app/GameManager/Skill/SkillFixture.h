/*
 * Lets a test write skill rows, build a battle on them and read back what the skills did. The rows
 * become JSON files in a temporary directory, which a ConfigMgr lists ahead of the shipped data
 * root, and a GameMgr runs on that configuration and on the fixture's own event manager. Tests add
 * skills through events or through an owner, drive them by events or frames, then inspect the
 * records in FakeActor, FakeWorld and `fired`. Rows must be complete before the battle is
 * constructed, because they are written out once, during construction. The fakes hold raw pointers
 * to actors and observers and own none of them.
 */
#pragma once

#include "support/TempDir.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/IActor.h"
#include "app/GameManager/Skill/ActiveSkill.h"
#include "app/GameManager/Skill/PassiveSkill.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/GameManager/Skill/SkillWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace skill_test {

namespace cp = DEFINE::constProp;
using nlohmann::json;

// Skill rows of the test's own, laid over the shipped tables.
struct Rows {
    // Each array is dumped whole to its own file, so an unused one is written as an empty JSON
    // array. The two halves of a skill are tied together by their shared id.
    json activeClient = json::array();
    json activeServer = json::array();
    json passiveClient = json::array();
    json passiveServer = json::array();

    // `server`: type, argument, CD, ...; `client`: anything else (icon, action, ...).
    void active(std::int64_t id, const json& server, const json& client = json::object())
    {
        // Defaults for every client column, so that a test names just the fields it cares about.
        json c = {{"id", id},          {"name", "a" + std::to_string(id)}, {"description", ""}, {"effect_cast", 0},
                  {"bone_cast", ""},   {"special_flag", 0}, {"icon", "active_" + std::to_string(id)},
                  {"res_drop", ""},    {"action", ""},      {"effect_hited", ""}, {"sound_cast", ""},
                  {"sound_hit", ""},   {"area_preview", ""}};
        // update() overwrites keys already present and adds new ones, so it has to follow the
        // defaults. It replaces values whole: an `argument` of [950] takes the place of the
        // default empty array and is not merged into it.
        c.update(client);
        json s = {{"id", id}, {"type", 0}, {"argument", json::array()}, {"damage", json::array()},
                  {"trigger_range", 0}, {"CD", 1000}, {"work_limit", 0}};
        // With {type: 3} passed in, the row ends up with type 3 and keeps the default CD of 1000.
        s.update(server);
        // Rows are appended without a check for duplicates; two calls with one id give two rows.
        activeClient.push_back(c);
        activeServer.push_back(s);
    }
    void passive(std::int64_t id, const json& server, const json& client = json::object())
    {
        json c = {{"id", id},        {"name", "p" + std::to_string(id)}, {"description", "d"}, {"effect_cast", 0},
                  {"special_flag", 0}, {"icon", "passive_" + std::to_string(id)}, {"res_drop", ""},
                  {"sound_pickup", ""}, {"sound_passive", ""}, {"effect_buff", 0}};
        c.update(client);
        json s = {{"id", id}, {"type", 0}, {"argument", json::array()}, {"duration", 0}, {"over_pick", 0},
                  {"add_limit", 0}};
        s.update(server);
        passiveClient.push_back(c);
        passiveServer.push_back(s);
    }
};

// A fighter with a property table, the bookkeeping of what skills did to it, and the
// owner operations the skills call.
class FakeActor : public IActor {
public:
    explicit FakeActor(bool monster = false) : _monster(monster)
    {
        // Seeds each listed key, since prop() reads with at() and would throw on a missing one.
        for (const char* key : cp::all) {
            _curProp[key] = 0;
        }
        // Set after the loop, which would reset both to 0. Starting at 500 of 1000 leaves room for
        // a heal as well as a hit to show.
        _curProp[cp::hp] = 1000;
        _curProp[cp::hp_cur] = 500;
        // The writes above go straight into the table without passing through onPropChanged(), so
        // the refresh is called by hand.
        refreshDamageValues();
    }

    bool isDead() const override { return deadFlag; }
    bool isMonstor() const override { return _monster; }
    // Answers nullopt for a key the test has not put into `base`, which keeps "no base value"
    // distinct from a base value of 0. The key is copied into a std::string because the map is
    // keyed by that type.
    std::optional<double> getBaseProp(std::string_view key) const override
    {
        const auto found = base.find(std::string(key));
        return found != base.end() ? std::optional<double>(found->second) : std::nullopt;
    }
    // Bans and resumes are counted separately and never offset each other, so a repeated ban stays
    // visible even after a resume.
    void banAction() override { ++bans; }
    void resumeAction() override { ++resumes; }
    void banAnimation() override {}
    void resumeAnimation() override {}
    bool isIdle() const override { return idle; }
    bool isMove() const override { return false; }
    void changeWeapon() override { ++weaponChanges; }
    void beginSkill(std::span<const double>) override { ++begins; }
    void endSkill() override { ++ends; }
    void playSkillAnimation(const std::string& name, int times) override { animations.emplace_back(name, times); }
    // The direction is used as given, without normalising: dir (0, 2) with length 3 adds 6 to
    // moved.y, while `moves` records 3.
    void moveByDir(engine::Vec2 dir, float length) override
    {
        moved.x += dir.x * length;
        moved.y += dir.y * length;
        moves.push_back(length);
    }
    void addEffect(int effectId, int times, const std::string& bone, std::optional<engine::Vec2> position,
                   float rotation) override
    {
        effects.push_back({effectId, bone, position, rotation});
    }
    std::vector<IActor*> getEnemyByAttackRangeList() override { return inRange; }
    // The slot name is ignored; slots and feet share the position `at`, so neither query ever
    // comes back empty.
    std::optional<engine::Vec2> getSlotWolrdPos(const std::string&) override { return at; }
    std::optional<engine::Vec2> getFootWorldPos() override { return at; }
    std::optional<std::pair<engine::Vec2, float>> getSkillDir() override { return skillDir; }
    // Records the distance alone and leaves `moved` untouched, so a timed move has to be checked
    // through `timedMoves`.
    void moveByDirOnTime(engine::Vec2 dir, float dist, double seconds) override { timedMoves.push_back(dist); }
    // Raises the flag and tells nobody; a test that needs the death observers informed calls
    // notifyDeadObservers(), made public below.
    void dead() override { deadFlag = true; }
    void addBulletByPercent(const EventArgs& args) override { ammo.push_back(args.get<double>(0)); }
    void addBulletBuff(const EventArgs& args) override { bulletBuffs.push_back(args.get<std::int64_t>(0)); }
    // Observers are keyed by object id, so a second registration under the same id replaces the
    // first. They are only stored here: a test fetches one from the map and calls it.
    void setBulletObserver(std::int64_t objId, IVisitor* observer) override { shotObservers[objId] = observer; }
    void setBulletBuffObserver(std::int64_t objId, IVisitor* observer) override { shotBuffObservers[objId] = observer; }
    // One call clears both shot maps, whereas the hurt, crit and kill maps each have their own
    // removal. Erasing an id that is absent does nothing.
    void unsetBulletObserver(std::int64_t objId) override
    {
        shotObservers.erase(objId);
        shotBuffObservers.erase(objId);
    }
    void addHurtObserver(std::int64_t objId, IVisitor* observer) override { hurtObservers[objId] = observer; }
    void removeHurtObserver(std::int64_t objId) override { hurtObservers.erase(objId); }
    void addCritHurtObserver(std::int64_t objId, IVisitor* observer) override { critObservers[objId] = observer; }
    void removeCritHurtObserver(std::int64_t objId) override { critObservers.erase(objId); }
    void addKillObserver(std::int64_t objId, IVisitor* observer) override { killObservers[objId] = observer; }
    void removeKillObserver(std::int64_t objId) override { killObservers.erase(objId); }

    double prop(const char* key) const { return _curProp.at(key); }
    // Changes a property behind the skills' backs; the refresh keeps the values derived from the
    // table in step with it.
    void setProp(const char* key, double value)
    {
        _curProp[key] = value;
        refreshDamageValues();
    }
    using IActor::endPassiveSkills;
    using IActor::notifyDeadObservers;

    struct Effect {
        int id;
        std::string bone;
        std::optional<engine::Vec2> position;
        float rotation;
    };

    std::map<std::string, double> base;
    engine::Vec2 at{0, 0};
    bool deadFlag = false;
    bool idle = true;
    int bans = 0;
    int resumes = 0;
    int begins = 0;
    int ends = 0;
    int weaponChanges = 0;
    engine::Vec2 moved{0, 0};
    std::vector<float> moves;
    std::vector<float> timedMoves;
    std::vector<std::pair<std::string, int>> animations;
    std::vector<Effect> effects;
    std::vector<IActor*> inRange;
    std::optional<std::pair<engine::Vec2, float>> skillDir;
    std::vector<double> ammo;
    std::vector<std::int64_t> bulletBuffs;
    // Entries left here after a skill has ended show that it did not unregister itself.
    std::map<std::int64_t, IVisitor*> shotObservers;
    std::map<std::int64_t, IVisitor*> shotBuffObservers;
    std::map<std::int64_t, IVisitor*> hurtObservers;
    std::map<std::int64_t, IVisitor*> critObservers;
    std::map<std::int64_t, IVisitor*> killObservers;
    std::vector<double> hits; // amounts past the veto

protected:
    // Subtracts without clamping: from hp_cur 500 an amount of 600 leaves -100, and exactly 500
    // leaves 0, which already counts as lethal in the result. `deadFlag` is not touched, and a
    // missing state is reported as NORMAL.
    std::optional<HitResult> applyBlood(std::optional<STATE> state, double amount) override
    {
        hits.push_back(amount);
        _curProp[cp::hp_cur] -= amount;
        return HitResult{state.value_or(NORMAL), amount, _curProp[cp::hp_cur] <= 0};
    }
    void onPropChanged(std::string_view, bool) override { refreshDamageValues(); }
    bool isUnflooredProp(std::string_view key) const override { return key == cp::aspd_p; }

private:
    bool _monster;
};

// Monsters in a list; an area query answers those whose position lies inside.
class FakeWorld : public SkillWorld {
public:
    // The query is counted and its area kept before any filtering, so a search that finds nothing
    // is recorded too. Monsters without a world position are skipped.
    std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) override
    {
        ++queries;
        lastArea = area;
        std::vector<IActor*> out;
        for (IActor* monster : monsters) {
            const std::optional<engine::Vec2> at = monster->getWorldPosition();
            if (at && IActor::isInArea(area, *at, IActor::SectorConvention::CounterClockwise)) {
                out.push_back(monster);
            }
        }
        // The choice depends on `monsters`, not on `out`: when monsters are listed but all stand
        // outside, the answer is empty and `everything` is not used.
        return monsters.empty() ? everything : out;
    }
    IActor* getHero() override { return hero; }

    std::vector<IActor*> monsters;
    // Answered when no positioned monster is listed: every one of them "inside".
    std::vector<IActor*> everything;
    IActor* hero = nullptr;
    int queries = 0;
    std::optional<IActor::Area> lastArea;
};

// The battle manager over the test's rows, its skill manager, and a recorder of the hero's
// button and icon events.
class SkillBattle {
public:
    // The shipped tables alone.
    SkillBattle() : SkillBattle(nullptr) {}
    // The rows are read only during construction, so a temporary may be passed.
    explicit SkillBattle(const Rows& rows) : SkillBattle(&rows) {}
    explicit SkillBattle(const Rows* rows)
        : _config(rows != nullptr ? configOver(*rows, _dir) : new ConfigMgr({ConfigMgr::shippedDataRoot()}))
    {
        // The skill manager is fetched and given its world after init(), and the handlers are
        // cleared after it too, so any that init() registered for the ids below go as well.
        game.init();
        skills().setWorld(&world);
        // The GAME_SKILL_EVENT ids are left out on purpose of this list: the skill manager must go
        // on answering ADDSKILL, PERFORM and the like.
        for (std::string_view id :
             {MyEvent::GAME_SKILL_BT_EVENT::ENABLE, MyEvent::GAME_SKILL_BT_EVENT::DISABLE,
              MyEvent::GAME_SKILL_BT_EVENT::PROGRESS, MyEvent::GAME_BUFF_EVENT::STATIC::ADDICON,
              MyEvent::GAME_BUFF_EVENT::STATIC::UPDATEICONINFO, MyEvent::GAME_BUFF_EVENT::STATIC::DELICON,
              MyEvent::GAME_BUFF_EVENT::DYNAMIC::ADDICON, MyEvent::GAME_BUFF_EVENT::DYNAMIC::UPDATEICON,
              MyEvent::GAME_BUFF_EVENT::DYNAMIC::UPDATEICONINFO, MyEvent::GAME_BUFF_EVENT::DYNAMIC::DELICON,
              MyEvent::GAME_BULLET_EVENT::BORN, MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE,
              MyEvent::GAME_MONSTOR_EVENT::BORN}) {
            // The recorder stands first: what the battle's own managers would do is not tested here.
            events.unregisterAllEventByID(id);
            // The handler captures `this`, so the battle has to stay at the address where it was
            // built. `&fired` serves as the registration's target.
            events.registerEventByID(
                id, [this, id](const EventTarget&, const EventArgs& args) { fired.emplace_back(std::string(id), args); },
                &fired);
        }
    }

    SkillMgr& skills() { return *game.getSkillMgr(); }
    // Adds a skill as the game does, by event. Gives nullptr when the event has no answer or the
    // answer is not an ActiveSkill. No owner is set; the test does that on the result.
    ActiveSkill* active(std::int64_t row, std::optional<std::string> ani = std::nullopt)
    {
        EventArgs args{row};
        if (ani) {
            args.push(*ani);
        }
        const EventArgs answer = events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::ADDSKILL, args);
        return answer.empty() ? nullptr : dynamic_cast<ActiveSkill*>(answer.at(0).get<IActiveSkill*>());
    }
    // The hero's way to a buff: through its own addPassiveSkill.
    PassiveSkill* passive(FakeActor& owner, int row, double extra = 0, const EventArgs& data = {})
    {
        // Ties the owner to this battle's events and random source before the buff is added.
        owner.setBattleServices(&events, &game.getContext().getRandom());
        owner.addPassiveSkill(row, extra, data);
        // The new buff is looked up in the manager's list by owner and row; with the same row
        // added twice, the first one listed is returned.
        for (PassiveSkill* skill : skills().getPassiveSkills()) {
            if (skill->getOwner() == &owner && skill->getID() == row) {
                return skill;
            }
        }
        return nullptr;
    }
    // Frames of the skill manager alone.
    void frame(double dt)
    {
        // Runs the three phases in their order with one dt, calling the manager directly, so the
        // game loop is not involved.
        skills().onPreUpdate(dt);
        skills().onUpdate(dt);
        skills().onLateUpdate(dt);
    }
    // The events of that id, in order.
    std::vector<EventArgs> of(std::string_view id) const
    {
        std::vector<EventArgs> out;
        for (const auto& [name, args] : fired) {
            if (name == id) {
                out.push_back(args);
            }
        }
        return out;
    }

    // Declared ahead of `game`, which is constructed with a reference to it.
    EventMgr events;

private:
    static ConfigMgr* configOver(const Rows& rows, testing_support::TempDir& dir)
    {
        const std::filesystem::path root = dir.path();
        // The directories must exist first, since an ofstream does not create them.
        std::filesystem::create_directories(root / "client");
        std::filesystem::create_directories(root / "server");
        // Each temporary stream is closed at the end of its statement, so the files are complete
        // before the ConfigMgr is made.
        std::ofstream(root / "client" / "skill_active.json") << rows.activeClient.dump();
        std::ofstream(root / "server" / "skill_active.json") << rows.activeServer.dump();
        std::ofstream(root / "client" / "skill_passive.json") << rows.passiveClient.dump();
        std::ofstream(root / "server" / "skill_passive.json") << rows.passiveServer.dump();
        return new ConfigMgr({root, ConfigMgr::shippedDataRoot()});
    }

    // Declaration order matters from here on: `_config` is built from files in `_dir`, and `game`
    // refers to `*_config`. That is why these private members stand before the public ones.
    testing_support::TempDir _dir;
    std::unique_ptr<ConfigMgr> _config;

public:
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = *_config}};
    FakeWorld world;
    std::vector<std::pair<std::string, EventArgs>> fired;
};

} // namespace skill_test
