#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/SignModel.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/TableView.h"

#include <string_view>
#include <vector>

class SignMgrProxy;
namespace engine {
class Widget;
} // namespace engine

// The seven-day sign-in as a vertical wheel: the days slide past a fixed line, shrinking,
// darkening and fading with their distance from it; the day on the line is selected, and
// the sign button shows while that day is today and today is not signed yet.
class SignLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(SignLayer)
public:
    // Where the selection line lies along the wheel, from the view's top.
    static constexpr float kLine = 240.0F;
    // Neighbouring cells overlap by this much.
    static constexpr float kOverlap = 80.0F;
    // A cell this close to full size is on the line.
    static constexpr float kSelectScale = 0.918F;
    static constexpr const char* kCellBackground = "img/sign/dikuang-lan.png";
    static constexpr const char* kDayPicture = "img/sign/day%d-%d.png";

    explicit SignLayer(PlazaUiContext context);
    ~SignLayer() override;

    void onEnter() override;
    void onExit() override;
    void setMyGlobalZOrder(int z) override;

    void onClose();
    void onSign();
    // The sign-in state arrived: today's cell, when it is selected, shows its goods received.
    void updateCellStatus();

    engine::TableView* getRewardList() const { return _rewardList.get(); }
    engine::TableViewCell* getSelectCell() const { return _selectCell.get(); }
    // The day a cell shows (the empty cell's is past the last day).
    int dayOfCell(const engine::TableViewCell& cell) const;
    int dayCount() const { return static_cast<int>(_signRewardInfo.size()); }
    float cellWidth() const { return _cellWidth; }
    float cellHeight() const { return _cellHeight; }
    float step() const { return _cellHeight - kOverlap; }
    // The cell's place along the wheel (y of the view's offsetFromCell).
    float placeOf(const engine::TableViewCell& cell) const;
    // The cell's item node ("cell_item").
    static engine::Node* itemOf(const engine::TableViewCell& cell);
    engine::Node* find(std::string_view path) const;
    template <typename T> T* find(std::string_view path) const { return dynamic_cast<T*>(find(path)); }

    // Runs the snap as at a touch end.
    void setCellPosition();

private:
    void createTableView();
    void transformCells();
    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, long index);
    void setCellAni();
    void setCellOpacity(engine::Node& item, float place);
    void setSignBtnStatus(const engine::TableViewCell& cell);
    void setCellGoodsRecive(engine::TableViewCell& cell);
    void select(engine::TableViewCell& cell);
    void registerEvents();
    void unregisterEvents();

    PlazaUiContext _context;
    SignModel* _model = nullptr;
    SignMgrProxy* _proxy = nullptr;
    std::vector<SignModel::Day> _signRewardInfo;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::TableView> _rewardList;
    engine::NodeRef<engine::TableViewCell> _selectCell;
    engine::Widget* _signBtn = nullptr;
    engine::Widget* _closeBT = nullptr;
    float _cellWidth = 0.0F;
    float _cellHeight = 0.0F;
    // The pop-ups' draw order, given to what is built after the pop-up was opened.
    float _globalZ = 0.0F;
    bool _listening = false;
};
