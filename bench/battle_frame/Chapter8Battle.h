#pragma once

// A headless chapter-8 battle, model and physics: a shipped chapter-8 map (tiles, walls, water,
// its shipped path network), the chapter's monsters born from the shipped tables at the map's
// monster born points and chasing a hero through the network, and the hero's bullets of mixed
// rows (straight, pierce, fan, blast) kept topped up, driven through the three frame phases
// with one physics step, the contacts handed to the models as the battle scene hands them.
// The views run in a scene and the director's scheduler ticks between the pre-update and the
// update (skeletons, floating numbers and their ends), the drawing left out. One battle at a
// time: each takes the director and leaves a fresh one behind.

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/GameMgr.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class b2World;

namespace chapter8 {

inline constexpr int kMonstors = 300;
inline constexpr int kBullets = 1000;
inline constexpr double kDt = 1.0 / 64;
inline constexpr double kBudgetMs = 1000.0 / 60;
inline const char* const kMapPath = "map/108/mission8-5.tmx";

class Battle {
public:
    // `readPairsOnly`: the world leaves out the pairs no model reads, as the battle scene's
    // does; false keeps every pair the masks allow (the figure before that rule).
    explicit Battle(bool readPairsOnly = true);
    ~Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // One frame: top the bullets up, the three phases with the physics step in the update,
    // one birth when a monster is missing.
    void frame();

    // Milliseconds summed over the frames since the last call: the whole frame, the views'
    // actions and schedules (the director's scheduler), and the physics step with the contact
    // handlers it dispatches.
    struct PhaseTimes {
        double total = 0;
        double views = 0;
        double step = 0;
        int frames = 0;
    };
    PhaseTimes takePhaseTimes();

    std::size_t monstorNum() const;
    std::size_t bulletNum() const;
    std::size_t bodyNum() const;
    std::size_t contactNum() const;
    // Running actions of the views (skeletons, floating numbers, effects).
    std::size_t actionNum() const;
    std::size_t wallShapeNum() const;
    std::size_t networkPointNum() const;

    // The poses every body had after each of the next `frames` frames, by body, for the floor
    // (bodies born meanwhile switched off before their birth, gone ones after they went).
    struct BodyRecord {
        bool isStatic = false;
        struct Shape {
            engine::PhysicsShapeKind kind;
            std::uint32_t category;
            std::uint32_t mask;
            int tag;
            float radius;
            engine::PhysicsVec2 offset;
            std::vector<engine::PhysicsVec2> points;
        };
        std::vector<Shape> shapes;
        std::vector<engine::PhysicsPose> poses; // one per recorded frame
        std::vector<bool> enabled;
    };
    std::vector<BodyRecord> record(int frames);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A bare Box2D world holding the recorded bodies: the same shapes, categories and masks
// (Box2D's own filter is the category-in-mask rule; with `readPairsOnly` the battle's
// read-pair rule is asked too), contacts switched off in pre-solve as the adapter does, each
// frame teleported to the next recorded pose and stepped.
class RawFloor {
public:
    RawFloor(std::vector<Battle::BodyRecord> bodies, bool readPairsOnly);
    ~RawFloor();
    void frame();
    std::size_t contactNum() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace chapter8
