#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <functional>
#include <optional>

class ConfigMgr;
class EventMgr;
namespace engine {
class Label;
}

// The intro a new player sees in the lobby: the story in a few texts, one after another
// (every 5 s or on a tap), then the lobby's curtain closes and the guide stage's first battle
// is asked for.
class NoviceGuideStartLayer : public engine::Node {
public:
    static constexpr double kTextSeconds = 5.0;
    static constexpr float kFontSize = 32.0F;
    static constexpr float kHintSize = 24.0F;
    static constexpr float kWrapInset = 500.0F;
    static constexpr float kLineHeight = 40.0F;

    struct Context {
        EventMgr* events = nullptr;
        const ConfigMgr* config = nullptr;
        // The guide stage's main id (0: none).
        std::function<std::int64_t()> guideStageId;
        std::function<void(std::int64_t battleId)> sendEnterStageReq;
    };

    explicit NoviceGuideStartLayer(Context context);
    ~NoviceGuideStartLayer() override;

    void onEnter() override;
    void onExit() override;

    // Shows text `index`, or leaves for the guide stage when there is none.
    void refrehView();
    void next();
    int getIndex() const { return index; }
    bool hasLeft() const { return _left; }
    engine::Label* getCenterLabel() const;

private:
    Context _context;
    int index = 1;
    engine::NodeRef<engine::Node> centerLabel;
    std::uint64_t _listener = 0;
    bool _left = false;
};
