#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Game/CameraNode.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class PhysicsContact;
class PhysicsShape;
} // namespace engine

namespace battle_view_test {

// A model that keeps whatever view it is given and writes down every contact it hears of.
class RecordingModel : public IScript {
    KIND_CLASS(RecordingModel)
public:
    struct Heard {
        std::string hook;
        engine::PhysicsShape* self;
        engine::PhysicsShape* other;
        int sign;
    };

    RecordingModel() = default;
    explicit RecordingModel(std::unique_ptr<engine::Node> view) { bindNode(std::move(view)); }

    void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact*,
                        int sign) override
    {
        heard.push_back({"begin", self, other, sign});
    }
    void onContactPreSolve(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact*,
                           int sign) override
    {
        heard.push_back({"preSolve", self, other, sign});
    }
    void onContactPostSolve(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact*,
                            int sign) override
    {
        heard.push_back({"postSolve", self, other, sign});
    }
    void onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact*,
                           int sign) override
    {
        heard.push_back({"separate", self, other, sign});
    }

    // The first record of a hook, or nullptr.
    const Heard* first(const std::string& hook) const;

    std::vector<Heard> heard;
};

// The camera model of a gate, as the battle makes it: a world camera for the display size.
class CameraModel : public IScript {
    KIND_CLASS(CameraModel)
public:
    explicit CameraModel(float width = 1280.0F, float height = 720.0F)
    {
        bindNode(CameraNode::create(width, height, 60.0F));
    }
    CameraNode* view() const { return dynamic_cast<CameraNode*>(getNode()); }
};

} // namespace battle_view_test
