#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <string>
#include <string_view>

// Scene-graph helpers every screen uses: children by a path of names, global draw orders
// over a subtree, and the names and points of collider shapes.
class UIUTIL {
public:
    // The node at the path ("/bottomBg/actorBT"; each name preceded by '/' or '.'), looked
    // up one level at a time by child name from the root. Nothing for a root that is gone,
    // a path without names or a step that finds no child (logged at debug level 3 or more).
    // Text before the first separator is not a name.
    static engine::Node* find(const engine::NodeRef<engine::Node>& root, std::string_view path);
    template <typename T>
    static T* find(const engine::NodeRef<engine::Node>& root, std::string_view path)
    {
        return cast<T>(find(root, path));
    }
    template <typename T>
    static T* cast(engine::Node* node)
    {
        return dynamic_cast<T*>(node);
    }

    // Sets z on the node and on every descendant it has now, depth first.
    static void setGlobalZOrder(engine::Node* node, float z);

    // The slot name of a skeletal display's bounding box.
    static std::string convertBoundingBoxName(std::string_view name) { return std::string(name) + "_boundingBox"; }
    template <typename PointLike>
    static engine::Vec2 convertColiderBoxPos(const PointLike& point)
    {
        return engine::Vec2{static_cast<float>(point.x), static_cast<float>(point.y)};
    }
};
