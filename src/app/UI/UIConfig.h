#pragma once

#include <memory>
#include <string_view>

class BaseScene;
class ISceneContext;

// One entry of the scene table: the scene class to make and the name it is known by (also
// the class name that the kind tests look for).
struct SceneEntry {
    std::string_view name;
    std::unique_ptr<BaseScene> (*create)(ISceneContext& context);
};

// The scene table.
class UIConfig {
public:
    static const SceneEntry UPDATE;
    static const SceneEntry LOGIN;
    static const SceneEntry PLAZA;
    static const SceneEntry GAME;
};
