#pragma once

#include "app/GameManager/Map/GameMapData.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
} // namespace engine

// The view of a path network: physics shapes only. Test lines (edges between path points) sit
// on the node's own body, so their contacts reach the network model; in the generator mode a
// second body, on a plain child that takes no contact calls, holds the walls and water grown
// outward, which the candidate lines are tested against. Shapes are in map pixels.
class GpsNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(GpsNode)
public:
    // Without a world the node holds no shapes.
    GpsNode(engine::PhysicsWorld* world, int createGps, double offset);
    ~GpsNode() override;

    // A segment of the test-line body with the given category and tag and that category's
    // contact mask.
    engine::PhysicsShape* addGpsTestLine(const MapPos& a, const MapPos& b, int category, int tag);
    // Removes the test lines carrying the tag; false when there was none.
    bool removeGpsLine(int tag);
    // A box grown by offset - 2 on each side around the rectangle's centre, category = flag.
    engine::PhysicsShape* addGpsRect(const WallBlockRect& rect);
    // The polygon with its corners pushed out by offset - 4 (parallel corners dropped).
    engine::PhysicsShape* addGpsPoloy(const WallBlockPolygon& polygon);

    std::size_t getTestLineCount() const { return _lineByTag.size(); }
    engine::PhysicsShape* findTestLine(int tag) const;
    engine::PhysicsBodyComponent* getLineBody() const { return _lineBody.get(); }
    engine::PhysicsBodyComponent* getGrowBody() const { return _growBody.get(); }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    engine::PhysicsWorld* _world;
    int _createGps;
    double _offset;
    std::unique_ptr<engine::PhysicsBodyComponent> _lineBody;
    engine::NodeRef<engine::Node> _growNode;
    std::unique_ptr<engine::PhysicsBodyComponent> _growBody;
    std::multimap<int, std::uint64_t> _lineByTag;
};
