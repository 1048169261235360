#pragma once

#include "app/UI/NoviceGuide/GuideLayer.h"

// The guide's overlay over the lobby screens. The controls it points at are ordinary lobby
// buttons and lists: a touch that begins on the target reaches the control, and its release
// there moves the guide on. The whole lobby is dimmed until the first record; there is no
// skip button.
class PlazaGuideLayer : public GuideLayer {
public:
    static constexpr double kDebounce = 0.5;

    explicit PlazaGuideLayer(Services services);

    void refreshUI() override;
    int isCanTouch(const engine::Vec2& point) const override;

    bool isClearWaiting() const { return iscanClick; }

protected:
    void initView() override;
    void initGuideLayer() override;

private:
    // A LOBBY_CLEAR record waits: any touch counts as advancing.
    bool iscanClick = false;
    // The touch down now was neither debounced nor taken whole.
    bool _releaseCounts = false;
};
