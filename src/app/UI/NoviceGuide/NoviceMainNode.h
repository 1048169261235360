#pragma once

#include "app/Define/DEFINE.h"
#include "app/UI/NoviceGuide/GuideLayer.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <functional>

class NoviceGuideMgr;
class PlazaGuideLayer;

// The guide's root in a scene: holds the scene's guide screen (the battle overlay, the lobby
// overlay or the intro), turns what the battle and the lobby screens report into the start
// of a guide step, and tells the server when the lobby's equipment and chest guides are done.
class NoviceMainNode : public engine::Node {
public:
    enum class Guide { none, novice, equip, stage };

    struct Services {
        EventMgr* events = nullptr;
        std::function<NoviceGuideMgr*()> manager;
        // Where the step lists come from; unset: the manager builds them.
        std::function<GuideStepList(int k)> battleList;
        std::function<std::optional<GuideStepList>(int k)> lobbyList;
        // What the overlays ask of the battle and the audio.
        GuideLayer::Services layer;
        // A HUD anchor's screen point (the opening tour's two stand-in pictures).
        std::function<engine::Vec2(int anchor)> hudPos;
        // The lobby's due guides and the completion message (1 equipment, 2 chests).
        std::function<bool()> isEquipGuideDue;
        std::function<bool()> isBoxGuideDue;
        std::function<void(std::int64_t teachType)> sendGuideComplete;
    };

    static constexpr int kSettleStep = 16;

    NoviceMainNode();
    explicit NoviceMainNode(Services services);
    ~NoviceMainNode() override;

    void setServices(Services services) { _services = std::move(services); }

    void onEnter() override;
    void onExit() override;

    // The intro text screen (the lobby scene adds it under the root).
    void startNovice() { _started = Guide::novice; }
    void startEquipNovice();
    void startStageNovice();

    void stageStartGuide();
    void stageIndexGuide(int k);
    void startEquipGuide(int k);
    void removeStageGuideLayerCurNode(bool emptyField);
    void nextStepByPushBtn();
    void initTempUI();
    void removeTempUI();
    void ExitLayer();

    Guide getStartedGuide() const { return _started; }
    GuideLayer* getStageLayer() const { return stageLayer.get(); }
    PlazaGuideLayer* getEquipLayer() const;

private:
    void registerEvents();
    void unregisterEvents();
    bool isDue(int k) const;
    GuideStepList battleListOf(int k);
    void setFlag(int k);
    void pauseWaves();
    // Runs `action` after `seconds` on the root's clock; at once for 0.
    void later(double seconds, const std::string& key, std::function<void()> action);

    Services _services;
    Guide _started = Guide::none;
    engine::NodeRef<GuideLayer> stageLayer;
    engine::NodeRef<GuideLayer> equipLayer;
    engine::NodeRef<engine::Node> passTempUI;
    engine::NodeRef<engine::Node> skillTempUI;
    bool _listening = false;
};
