#pragma once

#include "app/NoviceGuideMgr/GuideStep.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/input/TouchDispatcher.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class AudioMgr;
class EventMgr;
namespace engine {
class Button;
class ClippingNode;
class Sprite;
} // namespace engine

// The guide's overlay over the battle screen: runs a list of step records, dims the screen
// with a spotlight hole, shows dialogs, tip bubbles, the tapping finger and the arrow, plays
// the voice lines, pauses and resumes the battle and lets through only the touches the
// current step is about. Everything it draws stands at the guide's draw order.
class GuideLayer : public engine::Node {
public:
    // What the layer asks of the battle and of the audio; a missing one does nothing.
    struct Services {
        EventMgr* events = nullptr;
        std::function<void()> pauseGame;  // without the pop-up manager
        std::function<void()> resumeGame; // without the pop-up manager
        std::function<void(bool pause)> setWaves;
        std::function<void()> skipStage;
        // The current map's node (arrows at a map point move with it).
        std::function<engine::Node*()> mapNode;
        // The opening list of the battle guide, built when the opening runs.
        std::function<GuideStepList()> openingList;
        std::function<void(const std::string& voice)> playVoice;
        std::function<void()> stopAllSound;

        // Voices played and stopped on `audio` (none: silent).
        void useAudio(AudioMgr* audio);
    };

    static constexpr float kDrawOrder = 1200.0F;
    static constexpr double kOpeningSeconds = 1.5;
    static constexpr double kMaskDebounce = 0.5;
    static constexpr double kLayerDebounce = 0.2;
    static constexpr double kArrowPauseDelay = 0.1;
    static constexpr const char* kFont = "font/cuyuan.ttf";

    explicit GuideLayer(Services services);
    ~GuideLayer() override;

    void startGuide();
    void guideIndex(GuideStepList list);
    virtual void refreshUI();
    // 0 blocked, 1 advance, 2 pass through.
    virtual int isCanTouch(const engine::Vec2& point) const;
    void nextStepByPushBtn();
    void removeCurNode(bool emptyField = false);
    void CanclePause();
    void hideSkipBtn();

    void addSprite(std::unique_ptr<engine::Node> node, const engine::Vec2& point);
    void setGrayNodeVisible(bool visible);
    void setStrncilspPositionAndScale(const engine::Vec2& point, float scaleX, float scaleY);
    void setTouchSwallow(bool swallow) { isTouchSwallow = swallow; }
    std::unique_ptr<engine::Node> createTips(const std::string& text, std::optional<engine::Size> size,
                                             const engine::Vec2& point, const engine::Vec2& offset, bool pointer,
                                             bool keepPointerLeft);

    // For the root and the tests.
    const GuideStepList& getData() const { return data; }
    int getIndex() const { return index; }
    engine::Node* getCurNode() const { return nowSp.get(); }
    engine::Node* getArrow() const { return jtimg.get(); }
    engine::ClippingNode* getMask() const;
    engine::Sprite* getStencil() const;
    engine::Button* getSkipButton() const;
    bool isMaskShown() const;
    bool holdsPause() const { return isPause; }
    bool swallowsTouches() const { return isTouchSwallow; }
    const std::optional<engine::Rect>& getOnlyTouchArea() const { return onlyTouchArea; }

protected:
    // The filter's classes: pass rectangles first, then the waiting target's rectangle (inside
    // gives `insideTarget`, outside blocks), then the advance rectangles.
    int classifyTouch(const engine::Vec2& point, int insideTarget) const;
    // The derived layer builds its own view and listener: it asks the base to leave them out.
    struct NoView {};
    GuideLayer(Services services, NoView);

    virtual void initView();
    // The dimming mask: a black layer with the spotlight stencil cut out of it, the stencil at
    // the screen centre with scale 0 (so all is dimmed); added as `clipNode`, shown.
    void addMask();
    virtual void initGuideLayer();
    void initTouchClipNode();

    void advance();
    void guardedAdvance();
    void stopStepTimers();
    // Sets the debounce flag and clears it after `seconds`.
    void debounce(double seconds);
    engine::Node* adopt(engine::Node* node);
    void playVoice(const std::string& voice);
    void stopAllSound();
    void removeArrow();
    // Removes the current step node (its timers go with it).
    void dropCurNode();

    Services _services;
    GuideStepList data;
    int index = 0;
    engine::NodeRef<engine::Node> nowSp;
    engine::NodeRef<engine::Node> jtimg;
    engine::NodeRef<engine::Node> clipNode;
    engine::NodeRef<engine::Node> strncilsp;
    engine::NodeRef<engine::Node> skipGuide;
    bool isPause = false;
    bool isTouchSwallow = false;
    bool isNextInTouchSwallow = true;
    std::optional<engine::Rect> onlyTouchArea;
    std::vector<engine::Rect> touchArea;
    std::vector<engine::Rect> touchAreaNotNext;
    bool isRemoveByNoMonstor = false;
    bool isrefesh = false;
    bool isTouch = false;
    std::vector<engine::TouchListenerId> _listeners;

private:
    void showDialog(const GuideStep& r);
    void showSpotlight(const GuideStep& r);
    void showTapTarget(const GuideStep& r);
    void showArrowTip(const GuideStep& r);
    // A voice period of the current step node: every touch taken, none advancing, until
    // its time is out.
    void beginVoicePeriod(bool pausesBattle);
    void endVoicePeriod();

    struct VoicePeriod {
        bool active = false;
        bool turnedSwallowOn = false;
        bool savedNextInSwallow = true;
        bool pausedBattle = false;
    };
    VoicePeriod _voice;
};
