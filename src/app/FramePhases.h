#pragma once

#include <functional>
#include <vector>

// The three frame phases as the registry drives them: the managers of the chain are called
// in their order, each phase dropped whole when its frame took too long (never in the
// path-network generation mode); the audio update runs first in the update phase, always.
class FramePhases {
public:
    using Hook = std::function<void(double dt)>;

    struct Stage {
        Hook pre;
        Hook update;
        Hook late;
    };

    // A manager with onPreUpdate, onUpdate and onLateUpdate.
    template <typename M>
    static Stage of(M* manager)
    {
        return Stage{[manager](double dt) { manager->onPreUpdate(dt); },
                     [manager](double dt) { manager->onUpdate(dt); },
                     [manager](double dt) { manager->onLateUpdate(dt); }};
    }

    void setAudio(Hook audio) { _audio = std::move(audio); }
    void setChain(std::vector<Stage> chain) { _chain = std::move(chain); }

    // Whether a phase with this frame time is dropped, by the start-up settings.
    static bool skips(double dt);

    void onPreUpdate(double dt) const;
    void onUpdate(double dt) const;
    void onLateUpdate(double dt) const;

private:
    Hook _audio;
    std::vector<Stage> _chain;
};
