#pragma once

#include "app/Define/DEFINE.h"
#include "engine/core/Node.h"

// The guide's root node. This holds only what the lobby scene relies on; the guide's screens
// come with the novice guide.
class NoviceMainNode : public engine::Node {
public:
    enum class Guide { none, novice, equip, stage };

    NoviceMainNode() : engine::Node("NoviceMainNode") {}

    // Adds the intro text screen.
    void startNovice() { _started = Guide::novice; }
    // Adds the lobby guide layer (equipment and chest guides).
    void startEquipNovice() { _started = Guide::equip; }

    // The battle guide: raised to the guide's draw order, its overlay filters touches first.
    void startStageNovice()
    {
        setGlobalZOrder(static_cast<float>(DEFINE::renderOder::NOVICEGUIDE));
        _started = Guide::stage;
    }

    Guide getStartedGuide() const { return _started; }

private:
    Guide _started = Guide::none;
};
