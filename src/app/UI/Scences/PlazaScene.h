#pragma once

#include "app/UI/Scences/BaseScene.h"
#include "engine/core/Geometry.h"
#include "engine/core/NodeRef.h"
#include "app/UI/Game/TransLayer.h"
#include "app/UI/NoviceGuide/NoviceMainNode.h"
#include "app/UI/Plaza/PlazaLayer.h"

#include <utility>


// The lobby scene: the lobby screen, the transition curtain (driven by the lobby's
// curtain events) and, when one is due, the novice guide; plays the lobby music.
class PlazaScene final : public BaseScene {
    KIND_CLASS(PlazaScene)
public:
    explicit PlazaScene(ISceneContext& context);
    ~PlazaScene() override;

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void preExit() override;

    // The lobby screen's control point and touch rectangle, for the guide.
    std::pair<engine::Vec2, engine::Rect> getPlazaUIPosAndRrect(int index) const;

    PlazaLayer* getPlazaLayer() const { return _plazaLayer.get(); }
    TransLayer* getTransLayer() const { return _transLayer.get(); }
    NoviceMainNode* getNoviceNode() const { return _noviceNode.get(); }

private:
    void startNoviceGuide();
    NoviceMainNode::Services lobbyGuideServices();
    void registerTransEvents();
    void unregisterTransEvents();

    engine::NodeRef<PlazaLayer> _plazaLayer;
    engine::NodeRef<TransLayer> _transLayer;
    engine::NodeRef<NoviceMainNode> _noviceNode;
    bool _listening = false;
};
