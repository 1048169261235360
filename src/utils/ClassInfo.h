#pragma once

#include <string>
#include <string_view>
#include <vector>

// The name of one class and its bases in the order the class declares them. Kind tests by
// name and the base search order go through it, so a class is of kind N when it or any of
// its bases at any depth is named N.
class ClassInfo {
public:
    // A script class with its bases in declared order, and optionally the scene-graph base
    // it derives from (searched after all script bases, wherever it is declared).
    ClassInfo(std::string name, std::vector<const ClassInfo*> bases, const ClassInfo* sceneGraphBase = nullptr);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<const ClassInfo*>& bases() const { return _bases; }
    bool isSceneGraph() const { return _sceneGraph; }

    // The class itself, then each script base depth first in declared order, then the
    // scene-graph bases; every class once. The first class in it that defines an operation
    // is the one that answers.
    const std::vector<const ClassInfo*>& searchOrder() const { return _searchOrder; }

    bool isKindOf(std::string_view name) const;

    // The one entry of a scene-graph class of the engine ("Node", "Layer", "Scene"), made on
    // first use.
    static const ClassInfo& sceneGraph(std::string_view name);

private:
    struct SceneGraphTag {};
    ClassInfo(SceneGraphTag, std::string name);

    std::string _name;
    std::vector<const ClassInfo*> _bases;
    std::vector<const ClassInfo*> _searchOrder;
    bool _sceneGraph = false;
};

template <typename... Bases>
std::vector<const ClassInfo*> kindBases()
{
    return {&Bases::staticClassInfo()...};
}

// In a class body: declares the class's kind entry. KIND_CLASS is for classes that derive
// from KindObject (directly or through IScript, MyNode, IGameMgr); KIND_INTERFACE is for
// plain interfaces that only appear as bases.
#define KIND_INTERFACE(Name)                   \
public:                                        \
    static const ClassInfo& staticClassInfo(); \
                                               \
private:

#define KIND_CLASS(Name)                                \
public:                                                 \
    static const ClassInfo& staticClassInfo();          \
    const ClassInfo& classInfo() const override;        \
                                                        \
private:

// In the class's source file: the name and the script bases in declared order.
#define KIND_DEFINE_INTERFACE(Name, ...)                                            \
    const ClassInfo& Name::staticClassInfo()                                        \
    {                                                                               \
        static const ClassInfo info(#Name, kindBases<__VA_ARGS__>());               \
        return info;                                                                \
    }

#define KIND_DEFINE(Name, ...)                                                      \
    KIND_DEFINE_INTERFACE(Name, __VA_ARGS__)                                        \
    const ClassInfo& Name::classInfo() const { return Name::staticClassInfo(); }

// The same for a class with a scene-graph base, named as a text ("Node", "Layer").
#define KIND_DEFINE_NODE(Name, SceneGraphBase, ...)                                 \
    const ClassInfo& Name::staticClassInfo()                                        \
    {                                                                               \
        static const ClassInfo info(#Name, kindBases<__VA_ARGS__>(),                \
                                    &ClassInfo::sceneGraph(SceneGraphBase));        \
        return info;                                                                \
    }                                                                               \
    const ClassInfo& Name::classInfo() const { return Name::staticClassInfo(); }
