#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// A row of a table view; it knows the index it shows.
class TableViewCell : public Node {
public:
    TableViewCell() = default;
    long getIdx() const { return _idx; }
    void setIdx(long idx) { _idx = idx; }
    void reset() { _idx = -1; }

private:
    long _idx = -1;
};

// A list of rows made on demand: it asks for the number of rows, the size of a row and the
// row at an index, keeps only the rows in view and recycles those that leave.
// Vertical (the default): row 0 lies at the bottom of the content, the last row at the top,
// unless the fill order is top-down, which puts row 0 at the top and shows the top first.
// Horizontal: row 0 lies at the left. The content offset is the content's position in the
// view (0 shows the bottom or the left; the lowest offset shows the top or the right;
// content shorter than the view stands at the view's top and left).
// Scrolling follows the finger and stops when it is lifted (no inertia, no bounce). A tap
// (a touch that did not scroll) reports its row; every touch that ends or is cancelled
// reports kTouchEnded.
class TableView : public Widget {
public:
    static constexpr int kTouchEnded = 21; // TABLELIST_TOUCH_ENDED
    static constexpr float kTapSlop = 10.0F;

    enum class Direction { Vertical, Horizontal };
    enum class VerticalFillOrder { BottomUp, TopDown };

    using CountHandler = std::function<long(TableView& table)>;
    using SizeHandler = std::function<Size(TableView& table, long index)>;
    // Answers a cell of this table: a recycled one (dequeueCell) or a new one (newCell).
    using CellHandler = std::function<TableViewCell*(TableView& table, long index)>;
    using Handler = std::function<void(TableView& table)>;
    using CellTouchHandler = std::function<void(TableView& table, TableViewCell& cell)>;

    explicit TableView(const Size& viewSize = {});
    static std::unique_ptr<TableView> create(const Size& viewSize) { return std::make_unique<TableView>(viewSize); }

    void setNumberOfCellsHandler(CountHandler handler) { _count = std::move(handler); }
    void setCellSizeHandler(SizeHandler handler) { _size = std::move(handler); }
    void setCellAtIndexHandler(CellHandler handler) { _cell = std::move(handler); }
    void setScrollHandler(Handler handler) { _scroll = std::move(handler); }
    void setTouchEndedHandler(Handler handler) { _touchEnded = std::move(handler); }
    void setCellTouchedHandler(CellTouchHandler handler) { _touched = std::move(handler); }
    // No inertia either way; kept so callers can state it.
    void setDeaccelerateScrolling(bool enabled) { _deaccelerate = enabled; }
    // The content offsets along y the view may take, in place of the content's own ends, so
    // a wheel can bring its end rows onto a line inside the view.
    void setOffsetRangeY(float lowest, float highest);
    // Both take effect at the next reloadData.
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setVerticalFillOrder(VerticalFillOrder order) { _fillOrder = order; }
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    void reloadData();
    TableViewCell* dequeueCell();
    TableViewCell* newCell();
    TableViewCell* cellAtIndex(long index) const;
    // Rows in view, by index.
    std::vector<TableViewCell*> getAllUseCell() const;
    Vec2 getContentOffset() const;
    void setContentOffset(const Vec2& offset);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2{0, 0}; }
    // Where the row stands in the view: x from the view's left, y from the view's top edge
    // down to the row's top edge. y falls by exactly as much as the content offset's y rises.
    Vec2 offsetFromCell(const TableViewCell& cell) const;
    // Puts the rows in use at their places again.
    void updateCellPositions();
    long numberOfCells() const { return _cellCount; }
    Node* getContainer() const { return _container; }
    bool isDragging() const { return _dragging; }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

private:
    void computePositions();
    void refreshCells();
    bool horizontal() const { return _direction == Direction::Horizontal; }
    // Where a row starts along the scrolling axis, counted from row 0's side.
    float cellStart(long index) const { return _positions[static_cast<std::size_t>(index)]; }
    float cellLength(long index) const;
    // The row's origin in the container.
    Vec2 cellOrigin(long index) const;
    Size cellSizeAt(long index) const;
    void finishTouch(bool tapAllowed, const Vec2& at);

    Node* _container = nullptr;
    Node* _pool = nullptr;
    CountHandler _count;
    SizeHandler _size;
    CellHandler _cell;
    Handler _scroll;
    Handler _touchEnded;
    CellTouchHandler _touched;
    long _cellCount = 0;
    std::vector<float> _positions; // start of each row along the axis; one more for the end
    std::vector<float> _across;    // each row's size across the axis
    Direction _direction = Direction::Vertical;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BottomUp;
    bool _placed = false; // the first reload puts a top-down list at its top
    std::vector<TableViewCell*> _used;
    bool _deaccelerate = false;
    std::optional<std::pair<float, float>> _offsetRangeY;
    bool _dragging = false;
    Vec2 _touchStart;
};

} // namespace engine
