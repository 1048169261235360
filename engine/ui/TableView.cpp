/*
 * Shows a long list with few nodes by making rows as they come into view. reloadData asks the
 * count and size handlers and stores each row's start in _positions; from then on setContentOffset
 * moves the container and refreshCells works out which rows are visible. Rows that leave go to the
 * hidden _pool, where the cell handler can pick them up through dequeueCell. Touches drag the
 * offset along the scrolling axis or, if they stay within kTapSlop, end as a tap on a row.
 */
#include "engine/ui/TableView.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

TableView::TableView(const Size& viewSize)
{
    setContentSize(viewSize);
    setClippingEnabled(true);
    _container = addChild(Node::create());
    _pool = addChild(Node::create());
    // The pool is a child of the table, so idle cells stay owned but are not shown.
    _pool->setVisible(false);
    setTouchEnabled(true);
}

float TableView::cellLength(long index) const
{
    return _positions[static_cast<std::size_t>(index) + 1] - _positions[static_cast<std::size_t>(index)];
}

Size TableView::cellSizeAt(long index) const
{
    const float across = _across[static_cast<std::size_t>(index)];
    return horizontal() ? Size{cellLength(index), across} : Size{across, cellLength(index)};
}

Vec2 TableView::cellOrigin(long index) const
{
    if (horizontal()) {
        return Vec2{cellStart(index), 0.0F};
    }
    if (_fillOrder == VerticalFillOrder::TopDown) {
        // Row heights 10, 20 and 30 give positions 0, 10, 30, 60. Top-down, row 0 then starts at
        // 60 - 10 = 50 and row 2 at 0; bottom-up they start at 0 and 30.
        return Vec2{0.0F, _positions.back() - _positions[static_cast<std::size_t>(index) + 1]};
    }
    return Vec2{0.0F, cellStart(index)};
}

void TableView::computePositions()
{
    // Cleared first, so a table without a count handler, or with one that gives no answer, is
    // empty.
    _cellCount = 0;
    if (_count) {
        guardedCall("TableView:numberOfCells", [&] { _cellCount = std::max(0L, _count(*this)); });
    }
    _positions.assign(static_cast<std::size_t>(_cellCount) + 1, 0.0F);
    _across.assign(static_cast<std::size_t>(_cellCount), 0.0F);
    const Size view = getContentSize();
    // Starting from the view's own extent keeps the container at least as large as the view across
    // the axis.
    float across = horizontal() ? view.height : view.width;
    for (long i = 0; i < _cellCount; ++i) {
        Size s;
        if (_size) {
            guardedCall("TableView:cellSize", [&] { s = _size(*this, i); });
        }
        const float along = horizontal() ? s.width : s.height;
        _across[static_cast<std::size_t>(i)] = horizontal() ? s.height : s.width;
        across = std::max(across, _across[static_cast<std::size_t>(i)]);
        // A negative length counts as 0. Positions must not decrease, since refreshCells runs a
        // binary search over them.
        _positions[static_cast<std::size_t>(i) + 1] = _positions[static_cast<std::size_t>(i)] + std::max(0.0F, along);
    }
    _container->setContentSize(horizontal() ? Size{_positions.back(), across} : Size{across, _positions.back()});
}

void TableView::reloadData()
{
    // Every row goes back to the pool, so the handler is asked again for each visible index and
    // can fill it with new data.
    for (TableViewCell* cell : _used) {
        cell->reset();
        cell->moveToParent(_pool);
    }
    _used.clear();
    computePositions();
    // Until rows have once been placed, a top-down list opens at its top. Later reloads keep the
    // current offset, clamped to the new content.
    if (!_placed && _cellCount > 0 && !horizontal() && _fillOrder == VerticalFillOrder::TopDown) {
        setContentOffset(minContainerOffset());
    } else {
        setContentOffset(getContentOffset());
    }
    _placed = _placed || _cellCount > 0;
    refreshCells();
}

TableViewCell* TableView::dequeueCell()
{
    // The cell stays in the pool until refreshCells moves it to the container, so two calls in a
    // row without that give the same cell.
    for (Node* child : _pool->getChildren()) {
        if (auto* cell = dynamic_cast<TableViewCell*>(child)) {
            return cell;
        }
    }
    return nullptr;
}

// A new cell starts in the pool, which is how refreshCells recognises it as this table's own; one
// that goes unused can be dequeued later.
TableViewCell* TableView::newCell() { return _pool->addChild(std::make_unique<TableViewCell>()); }

TableViewCell* TableView::cellAtIndex(long index) const
{
    for (TableViewCell* cell : _used) {
        if (cell->getIdx() == index) {
            return cell;
        }
    }
    return nullptr;
}

std::vector<TableViewCell*> TableView::getAllUseCell() const { return _used; }

Vec2 TableView::getContentOffset() const { return _container->getPosition(); }

Vec2 TableView::minContainerOffset() const
{
    // Content 300 high in a view of 100 gives -200. Content 60 high gives +40, so this may be
    // above maxContainerOffset().
    return Vec2{getContentSize().width - _container->getContentSize().width,
                getContentSize().height - _container->getContentSize().height};
}

void TableView::setOffsetRangeY(float lowest, float highest)
{
    _offsetRangeY = std::make_pair(std::min(lowest, highest), std::max(lowest, highest));
}

void TableView::setContentOffset(const Vec2& offset)
{
    const Vec2 lo = minContainerOffset();
    // Content shorter than the view stands at its top (the lowest offset wins over 0) and at
    // its left (0 wins).
    Vec2 clamped{std::min(std::max(offset.x, lo.x), 0.0F), std::max(std::min(offset.y, 0.0F), lo.y)};
    if (_offsetRangeY) {
        // The range replaces the usual ends along y and works on the raw offset, not the value
        // clamped above.
        clamped.y = std::clamp(offset.y, _offsetRangeY->first, _offsetRangeY->second);
    }
    _container->setPosition(clamped);
    // Rows are brought up to date before the scroll handler runs, so it sees those of the new
    // offset.
    refreshCells();
    if (_scroll) {
        guardedCall("TableView:scroll", _scroll, *this);
    }
}

Vec2 TableView::offsetFromCell(const TableViewCell& cell) const
{
    const long i = cell.getIdx();
    // A recycled cell has index -1 and gets a default Vec2.
    if (i < 0 || i >= _cellCount) {
        return Vec2{};
    }
    const Vec2 origin = cellOrigin(i);
    // With content 300 at offset -200 in a view of 100, a top-down row 0 of height 50 has its top
    // at 250 + 50 - 200 = 100, so its y from the view's top is 0.
    const float top = origin.y + cellSizeAt(i).height + _container->getPositionY();
    return Vec2{origin.x + _container->getPositionX(), getContentSize().height - top};
}

void TableView::updateCellPositions()
{
    for (TableViewCell* cell : _used) {
        if (cell->getIdx() >= 0 && cell->getIdx() < _cellCount) {
            cell->setPosition(cellOrigin(cell->getIdx()));
        }
    }
}

void TableView::refreshCells()
{
    if (_cellCount == 0) {
        return;
    }
    // Rows whose span meets the visible band of the content, along the axis from row 0's side.
    float lo = horizontal() ? -_container->getPositionX() : -_container->getPositionY();
    const float length = horizontal() ? getContentSize().width : getContentSize().height;
    if (!horizontal() && _fillOrder == VerticalFillOrder::TopDown) {
        // Turns the band round to count from the top: content 300, view 100 and offset -200 give
        // 300 - 200 - 100 = 0, the start of row 0.
        lo = _positions.back() - lo - length;
    }
    const float hi = lo + length;
    // Finds the first start beyond lo; one step back is the row that holds lo. With positions 0,
    // 50, 100 and lo = 50, that is row 1. A band beginning before row 0 gives 0.
    auto firstAbove = std::upper_bound(_positions.begin(), _positions.end(), lo);
    long first = std::max(0L, static_cast<long>(firstAbove - _positions.begin()) - 1);
    long last = first;
    // A row that starts exactly at hi is not yet visible and stays out.
    while (last + 1 < _cellCount && _positions[static_cast<std::size_t>(last) + 1] < hi) {
        ++last;
    }
    // Recycle rows that left the band, then fill the missing ones.
    std::vector<TableViewCell*> keep;
    // Recycling comes before filling, so the handler can reuse the rows that have just left.
    for (TableViewCell* cell : _used) {
        if (cell->getIdx() < first || cell->getIdx() > last) {
            cell->reset();
            cell->moveToParent(_pool);
        } else {
            keep.push_back(cell);
        }
    }
    _used = std::move(keep);
    for (long i = first; i <= last; ++i) {
        if (cellAtIndex(i) != nullptr) {
            continue;
        }
        TableViewCell* cell = nullptr;
        if (_cell) {
            guardedCall("TableView:cellAtIndex", [&] { cell = _cell(*this, i); });
        }
        // A null answer leaves a gap, and the next refresh asks for that index again.
        if (cell == nullptr || (cell->getParent() != _pool && cell->getParent() != _container)) {
            if (cell != nullptr) {
                logError("TableView:refreshCells the cell for index %ld is not one of this table's", i);
            }
            continue;
        }
        cell->setIdx(i);
        if (cell->getParent() == _pool) {
            cell->moveToParent(_container, cell->getLocalZOrder());
        }
        cell->setPosition(cellOrigin(i));
        _used.push_back(cell);
    }
    // Rows that enter at the low end were appended last; sorting restores the index order
    // getAllUseCell() gives.
    std::sort(_used.begin(), _used.end(),
              [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
}

bool TableView::onTouchBegan(Touch& touch)
{
    if (!Widget::onTouchBegan(touch)) {
        return false;
    }
    _dragging = false;
    _touchStart = touch.getLocation();
    return true;
}

void TableView::onTouchMoved(Touch& touch)
{
    Widget::onTouchMoved(touch);
    if (!_dragging && touch.getLocation().distance(_touchStart) > kTapSlop) {
        _dragging = true;
    }
    if (_dragging) {
        const AffineTransform world = getNodeToWorldTransform();
        if (horizontal()) {
            setContentOffset(getContentOffset() + Vec2{touch.getDelta().x / std::max(world.a, 1e-6F), 0});
        } else {
            setContentOffset(getContentOffset() + Vec2{0, touch.getDelta().y / std::max(world.d, 1e-6F)});
        }
    }
}

void TableView::finishTouch(bool tapAllowed, const Vec2& at)
{
    if (tapAllowed && !_dragging && _touched) {
        const Vec2 p = _container->convertToNodeSpace(at);
        for (TableViewCell* cell : _used) {
            const long i = cell->getIdx();
            const Vec2 origin = cellOrigin(i);
            // Only the scrolling axis is tested, so a tap beside a narrow row still counts as that
            // row.
            const float along = horizontal() ? p.x - origin.x : p.y - origin.y;
            if (along >= 0.0F && along < cellLength(i)) {
                guardedCall("TableView:cellTouched", _touched, *this, *cell);
                // Leave at once: the handler may reload the table, which rebuilds _used and would
                // invalidate this loop.
                break;
            }
        }
    }
    // Cleared before the handler below, which therefore sees isDragging() as false.
    _dragging = false;
    if (_touchEnded) {
        guardedCall("TableView:touchEnded", _touchEnded, *this);
    }
}

void TableView::onTouchEnded(Touch& touch)
{
    Widget::onTouchEnded(touch);
    finishTouch(true, touchInWorld(touch));
}

void TableView::onTouchCancelled(Touch& touch)
{
    Widget::onTouchCancelled(touch);
    // A cancelled touch selects no row but still reports its end.
    finishTouch(false, touchInWorld(touch));
}

} // namespace engine
