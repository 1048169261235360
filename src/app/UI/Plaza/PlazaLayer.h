#pragma once

#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct Touch;
}

// The lobby's main screen: the background, the chapter map (one cell per chapter of the
// stage info on a curved, horizontally dragged row over a parallax row of hills; a tap on an
// open chapter opens its entry pop-up) and, on the bottom bar, the equipment and shop buttons.
class PlazaLayer : public engine::Node {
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
    void buildChapterMap();
    void applyCurve();
    void snapTo(float target);
    void stopSnap();
    int chapterAt(const engine::Vec2& point) const;

    PlazaUiContext _context;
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
