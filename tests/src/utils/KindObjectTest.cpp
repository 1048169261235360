/*
 * Checks a class registry that answers kind questions by name, across multiple inheritance and
 * from scene-graph pointers. Each class declares its info in its body, and the definitions after
 * the classes link it to its bases; lookups then walk those links.
 */
#include "utils/KindObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two levels of bases: Leaf -> (Middle -> (Root, Mixin), Other), with a node base last.
class Root : public virtual KindObject {
    KIND_CLASS(Root)
};
class Mixin {
    KIND_INTERFACE(Mixin)
};
class Middle : public Root, public Mixin {
    KIND_CLASS(Middle)
};
// Leaf reaches KindObject through both Root and Other; virtual inheritance keeps it a single
// subobject, so the conversion from Leaf stays unambiguous.
class Other : public virtual KindObject {
    KIND_CLASS(Other)
};
class Leaf : public Middle, public Other {
    KIND_CLASS(Leaf)
};
// The virtual destructor makes the type polymorphic, which a dynamic_cast from a node pointer to
// the client class requires.
struct FakeNode {
    virtual ~FakeNode() = default;
};
class NodeLeaf : public FakeNode, public Leaf {
    KIND_CLASS(NodeLeaf)
};
struct PlainNode {
    virtual ~PlainNode() = default;
};

// The bases listed here set the search order. FakeNode has no info of its own, so the node
// definition stands in the name "Layer" for it.
KIND_DEFINE(Root)
KIND_DEFINE_INTERFACE(Mixin)
KIND_DEFINE(Middle, Root, Mixin)
KIND_DEFINE(Other)
KIND_DEFINE(Leaf, Middle, Other)
KIND_DEFINE_NODE(NodeLeaf, "Layer", Leaf)

std::vector<std::string> names(const ClassInfo& info)
{
    std::vector<std::string> out;
    for (const ClassInfo* entry : info.searchOrder()) {
        out.push_back(entry->name());
    }
    return out;
}

TEST(Kinds, AnObjectIsOfTheKindOfEveryBaseAtAnyDepth)
{
    Leaf leaf;
    for (const char* name : {"Leaf", "Middle", "Other", "Root", "Mixin"}) {
        EXPECT_TRUE(isKindOf(&leaf, name)) << name;
    }
    EXPECT_FALSE(isKindOf(&leaf, "NodeLeaf"));
    EXPECT_FALSE(isKindOf(&leaf, "Layer"));
    Middle middle;
    EXPECT_TRUE(isKindOf(&middle, "Mixin"));
    EXPECT_FALSE(isKindOf(&middle, "Other"));
    // The cast gives the null a pointer type; a null object is of no kind.
    EXPECT_FALSE(isKindOf(static_cast<const KindObject*>(nullptr), "Root"));
}

TEST(Kinds, TheMostDerivedNameAnswersThroughAnyBasePointer)
{
    NodeLeaf node;
    const Root* asRoot = &node;
    EXPECT_EQ(getClassName(asRoot), "NodeLeaf");
    // A scene-graph pointer finds the kinds of the client class it belongs to.
    const FakeNode* asNode = &node;
    EXPECT_TRUE(isKindOf(asNode, "Mixin"));
    EXPECT_TRUE(isKindOf(asNode, "Layer"));
    PlainNode plain;
    EXPECT_FALSE(isKindOf(&plain, "Layer"));
}

TEST(Kinds, BasesAreSearchedDepthFirstInDeclaredOrderWithTheNodeBaseLast)
{
    EXPECT_EQ(names(Leaf::staticClassInfo()), (std::vector<std::string>{"Leaf", "Middle", "Root", "Mixin", "Other"}));
    EXPECT_EQ(names(NodeLeaf::staticClassInfo()),
              (std::vector<std::string>{"NodeLeaf", "Leaf", "Middle", "Root", "Mixin", "Other", "Layer"}));
    // The same name must give the same object, not merely an equal one, so infos can be compared
    // by address.
    EXPECT_EQ(&ClassInfo::sceneGraph("Layer"), &ClassInfo::sceneGraph("Layer"));
}

} // namespace
