#pragma once

#include "engine/skeleton/ArmatureFactory.h"

#include <optional>
#include <string>

namespace monstor_test {

// One skeleton for every monster of the tables, so the model tests need no drawn art: a foot
// box 36 high on the root (foot circle of radius 18), an attack box 60 x 60 in front at (-20, 30)
// (art faces left), a body box 50 x 70 at (0, 35); idle and walk loop, each attack and the dead
// animation last 0.5 s, the first attack says "bullet1" at 0.1 s and the dead animation ends
// with "deadLast".
inline const char* monstorSkeleton()
{
    return R"({
  "name": "monstor", "frameRate": 20,
  "armatures": [{
    "name": "Armature",
    "bones": [
      {"name": "root"},
      {"name": "shadow", "parent": "root"},
      {"name": "collision_attack", "parent": "root", "x": -20, "y": 30},
      {"name": "collision", "parent": "root", "x": 0, "y": 35},
      {"name": "head", "parent": "root", "x": 0, "y": 80}
    ],
    "slots": [
      {"name": "shadow_boundingBox", "bone": "shadow",
       "displays": [{"type": "boundingBox", "vertices": [-30, -18, 30, -18, 30, 18, -30, 18]}]},
      {"name": "collision_attack_boundingBox", "bone": "collision_attack",
       "displays": [{"type": "boundingBox", "vertices": [-30, -30, 30, -30, 30, 30, -30, 30]}]},
      {"name": "collision_boundingBox", "bone": "collision",
       "displays": [{"type": "boundingBox", "vertices": [-25, -35, 25, -35, 25, 35, -25, 35]}]},
      {"name": "HP", "bone": "head"},
      {"name": "blood", "bone": "head"},
      {"name": "foot", "bone": "root"},
      {"name": "fire", "bone": "head"}
    ],
    "animations": [
      {"name": "Idle", "duration": 10, "playTimes": 0},
      {"name": "Walk", "duration": 10, "playTimes": 0},
      {"name": "Attack1", "duration": 10, "playTimes": 1, "events": [{"t": 2, "name": "bullet1"}]},
      {"name": "Attack2", "duration": 10, "playTimes": 1},
      {"name": "Attack3", "duration": 10, "playTimes": 1},
      {"name": "Attack4", "duration": 10, "playTimes": 1},
      {"name": "Dead", "duration": 10, "playTimes": 1, "events": [{"t": 10, "name": "deadLast"}]}
    ]
  }]
})";
}

// Answers the skeleton above for every monster skeleton file while it lives.
class MonstorArt {
public:
    MonstorArt()
    {
        auto& factory = engine::ArmatureFactory::shared();
        factory.clear();
        factory.setFileReader([](const std::string& path) -> std::optional<std::string> {
            const std::string folder = "skeleton/monstor/";
            if (path.rfind(folder, 0) != 0) {
                return std::nullopt;
            }
            if (path.size() > 9 && path.compare(path.size() - 9, 9, "_ske.json") == 0) {
                return std::string(monstorSkeleton());
            }
            if (path.size() > 9 && path.compare(path.size() - 9, 9, "_tex.json") == 0) {
                return std::string(R"({"image": "monstor.png", "regions": {}})");
            }
            return std::nullopt;
        });
    }
    ~MonstorArt()
    {
        engine::ArmatureFactory::shared().clear();
        engine::ArmatureFactory::shared().setFileReader(nullptr);
    }
    MonstorArt(const MonstorArt&) = delete;
    MonstorArt& operator=(const MonstorArt&) = delete;
};

} // namespace monstor_test
