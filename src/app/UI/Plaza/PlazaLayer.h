#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Armature;
struct Touch;
} // namespace engine

class PowerLayer;

// The lobby's main screen: the player bar (head, name, level, stamina with its recovery
// clock, diamonds, gold), the chapter map (one cell per chapter of the stage info on a
// curved, horizontally dragged row over a parallax row of hills; a tap on an open chapter
// opens its entry pop-up), drifting clouds and the feature buttons that open the lobby's
// pop-ups. Its one-second tick also counts the account's stamina recovery down.
class PlazaLayer : public engine::Node, public IScript {
    KIND_CLASS(PlazaLayer)
public:
    static constexpr int kAccountButton = 1;
    static constexpr int kShopButton = 2;
    static constexpr float kFirstChapterX = 100.0F;
    static constexpr float kCurve = 6000.0F;
    static constexpr float kHillBaseline = 392.3F;
    static constexpr float kDragLimit = 250.0F;
    static constexpr float kTapCancel = 100.0F;
    static constexpr float kSnapThreshold = 20.0F;
    static constexpr float kSnapStep = 10.0F;
    static constexpr double kSnapInterval = 0.01;
    static constexpr int kHillPictures = 5;
    static constexpr int kClouds = 5;
    // The shop and sign-in buttons' skeletons: data name and armature.
    static constexpr const char* kShopData = "shop";
    static constexpr const char* kShopArmature = "shangdian";
    static constexpr const char* kSignData = "sign";
    static constexpr const char* kSignArmature = "qiandao";
    static constexpr const char* kTaskText = "敬请期待";

    explicit PlazaLayer(PlazaUiContext context = {});
    ~PlazaLayer() override;

    void onEnter() override;
    void onExit() override;

    // Pre-exits the lobby's pop-ups and releases the screen's animations.
    virtual void preExit();
    bool hasPreExited() const { return _preExited; }

    // A control's point in world space and its touch rectangle centred on it: index 1 the
    // equipment button (40 x 40), index 2 the shop button (60 x 60); any other index the
    // screen's origin with the first one's rectangle.
    std::pair<engine::Vec2, engine::Rect> getUIPosAndRect(int index) const;

    engine::Node* getAccountButton() const { return _account.get(); }
    engine::Node* getShopButton() const { return _shop.get(); }
    // A node of the screen's layout by path ("/topBg/powerBg/powerText").
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

    // ---- the player bar
    // Name, level, stamina against the cap, diamonds and gold from the models, and one step of
    // the recovery countdown (the recovery request while it stands at 0).
    void refreshActor();
    engine::Node* getClock() const { return _clock.get(); }
    // The skeletal display of the shop (kShopData) or sign-in (kSignData) button.
    engine::Armature* getButtonDisplay(std::string_view data) const;

    // ---- the buttons
    void onButton(std::string_view name);
    // The stamina screen, a child of this screen, while it is open.
    PowerLayer* getPowerLayer() const;

    // ---- the chapter map
    float getChapterSpacing() const { return _spacing; }
    int getCurPage() const { return m_nCurPage; }
    bool isClick() const { return _isClick; }
    float getChapterOffset() const;
    float getHillOffset() const;
    engine::Node* getChapterView() const { return _chapterView.get(); }
    engine::Node* getHillView() const { return _hillView.get(); }
    // The chapter cells, chapter 1 first.
    std::vector<engine::Node*> getLevelItems() const;
    std::vector<engine::Node*> getMountains() const;
    bool isSnapping() const;

    // The screen's own touch handling (single touch, swallowing).
    bool onTouchBegan(const engine::Vec2& point);
    void onTouchMoved(const engine::Vec2& point);
    void onTouchEnded(const engine::Vec2& point);
    // A released tap on chapter i's display (1 first).
    void onChapterTap(int index);

private:
    void loadLayout();
    void bindButtons();
    void buildSkeletalButton(engine::Node* holder, const char* data, const char* armature);
    void startClouds();
    void shakeClock();
    void replaceHead();
    void openPowerLayer();
    void pushPop(std::string_view id);
    void buildChapterMap();
    void applyCurve();
    void snapTo(float target);
    void stopSnap();
    int chapterAt(const engine::Vec2& point) const;

    PlazaUiContext _context;
    engine::NodeRef<engine::Node> _clock;
    engine::NodeRef<engine::Node> _powerLayer;
    // The shop's and sign-in's displays with their data names.
    std::vector<std::pair<engine::NodeRef<engine::Node>, std::string>> _buttonDisplays;
    bool _listening = false;
    engine::NodeRef<engine::Node> _account;
    engine::NodeRef<engine::Node> _shop;
    engine::NodeRef<engine::Node> _hillView;
    engine::NodeRef<engine::Node> _chapterView;
    std::vector<engine::NodeRef<engine::Node>> levelItems;
    std::vector<engine::NodeRef<engine::Node>> mountains;
    std::vector<std::string> _releaseData; // skeleton data names of the chapter displays
    engine::Size _screen;
    float _spacing = 0.0F;
    int m_nCurPage = 0;
    bool _isClick = true;
    engine::Vec2 _touchStart;
    float _chapterStart = 0.0F;
    float _hillStart = 0.0F;
    std::uint64_t _touchListener = 0;
    bool _preExited = false;
};
