#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

class GoodItem;
class MallModel;
class MallProxy;
namespace engine {
class Timeline;
} // namespace engine

// The shop pop-up: the tabs of the shop's tags down the left, the offers of the selected tab
// in a row, the player's diamonds, coins and exchange cards, and a close button. A buy button
// sends the purchase at once; the server checks the price and answers with its tips.
class ShopLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(ShopLayer)
public:
    // How list rows are drawn: their staggered entry is to play, or they stand finished.
    enum PlayState { kRowsEnter = 0, kScreenEntering = 1, kScreenEntered = 2 };
    static constexpr int kEnteringRows = 8;
    static constexpr double kRowDelay = 0.05;
    static constexpr int kRowEndFrame = 32;

    // data: not used.
    ShopLayer(PlazaUiContext context, const EventValue& data);
    ~ShopLayer() override;

    void selectTagItem(int index);
    void updateTagList();
    void updateContentList();
    void updatePrivetInfo();
    void beginPlayAnimation();
    // Guide anchor k (1 the tab list, 2 the offer list, 3 the close button): (point, rectangle)
    // in world coordinates.
    std::pair<engine::Vec2, engine::Rect> getUIPosAndRect(int k) const;

    void onEnter() override;
    void onExit() override;
    void exit() override;
    void preExit() override;
    void setMyGlobalZOrder(int z) override;

    void onClose();
    // The buy button of the offer with this record id.
    void onBuy(std::int64_t rid);

    int getSelectTagIndex() const { return _selectTagIndex; }
    int getPlayState() const { return _bPlay; }
    engine::TableView* getTagList() const;
    engine::TableView* getContentList() const;
    engine::Timeline* getTimeline() const { return _timeline; }
    // The offer a cell of the offer list shows, or nothing.
    std::int64_t getCellOffer(const engine::TableViewCell& cell) const;
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    struct Row {
        engine::NodeRef<engine::Node> layout;
        engine::Timeline* timeline = nullptr;
        std::int64_t rid = -1; // offer cells: the offer shown
    };

    void buildTagList();
    void buildContentList();
    engine::TableViewCell* tagCell(engine::TableView& table, long index);
    engine::TableViewCell* goodCell(engine::TableView& table, long index);
    Row& rowOf(engine::TableView& table, engine::TableViewCell& cell, const char* layoutFile, bool offer);
    void drawRow(engine::TableViewCell& cell, Row& row, long index);
    void fillOffer(Row& row, const GoodItem& good);
    void showPicture(engine::Node* frame, const GoodItem& good);
    const std::vector<std::int64_t>* selectedOffers() const;
    void listenRoleInfo(bool on);
    void answerGuide(bool on);

    PlazaUiContext _context;
    MallModel* _model = nullptr;
    MallProxy* _proxy = nullptr;
    int _selectTagIndex = 0;
    int _bPlay = kRowsEnter;
    engine::NodeRef<engine::Node> _layout;
    engine::Timeline* _timeline = nullptr;
    engine::NodeRef<engine::TableView> _tagList;
    engine::NodeRef<engine::TableView> _contentList;
    engine::NodeRef<engine::Node> _closeBT;
    engine::NodeRef<engine::Text> _diamondTxt;
    engine::NodeRef<engine::Text> _coinTxt;
    engine::NodeRef<engine::Text> _exchangePaper;
    engine::Size _tagRowSize;
    engine::Size _goodCellSize;
    std::map<const engine::TableViewCell*, Row> _rows;
    bool _roleInfoListening = false;
    bool _guideListening = false;
};
