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
    _pool->setVisible(false);
    setTouchEnabled(true);
}

float TableView::cellHeight(long index) const
{
    return _positions[static_cast<std::size_t>(index) + 1] - _positions[static_cast<std::size_t>(index)];
}

void TableView::computePositions()
{
    _cellCount = 0;
    if (_count) {
        guardedCall("TableView:numberOfCells", [&] { _cellCount = std::max(0L, _count(*this)); });
    }
    _positions.assign(static_cast<std::size_t>(_cellCount) + 1, 0.0F);
    float width = getContentSize().width;
    for (long i = 0; i < _cellCount; ++i) {
        Size s;
        if (_size) {
            guardedCall("TableView:cellSize", [&] { s = _size(*this, i); });
        }
        width = std::max(width, s.width);
        _positions[static_cast<std::size_t>(i) + 1] =
            _positions[static_cast<std::size_t>(i)] + std::max(0.0F, s.height);
    }
    _container->setContentSize(Size{width, _positions.back()});
}

void TableView::reloadData()
{
    for (TableViewCell* cell : _used) {
        cell->reset();
        cell->moveToParent(_pool);
    }
    _used.clear();
    computePositions();
    setContentOffset(getContentOffset());
    refreshCells();
}

TableViewCell* TableView::dequeueCell()
{
    for (Node* child : _pool->getChildren()) {
        if (auto* cell = dynamic_cast<TableViewCell*>(child)) {
            return cell;
        }
    }
    return nullptr;
}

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
    // Content shorter than the view stands at its top (the lowest offset wins over 0).
    Vec2 clamped{std::max(std::min(offset.x, 0.0F), lo.x), std::max(std::min(offset.y, 0.0F), lo.y)};
    if (_offsetRangeY) {
        clamped.y = std::clamp(offset.y, _offsetRangeY->first, _offsetRangeY->second);
    }
    _container->setPosition(clamped);
    refreshCells();
    if (_scroll) {
        guardedCall("TableView:scroll", _scroll, *this);
    }
}

Vec2 TableView::offsetFromCell(const TableViewCell& cell) const
{
    const long i = cell.getIdx();
    if (i < 0 || i >= _cellCount) {
        return Vec2{};
    }
    const float top = cellY(i) + cellHeight(i) + _container->getPositionY();
    return Vec2{cell.getPositionX() + _container->getPositionX(), getContentSize().height - top};
}

void TableView::updateCellPositions()
{
    for (TableViewCell* cell : _used) {
        if (cell->getIdx() >= 0 && cell->getIdx() < _cellCount) {
            cell->setPosition(0, cellY(cell->getIdx()));
        }
    }
}

void TableView::refreshCells()
{
    if (_cellCount == 0) {
        return;
    }
    // Rows whose span meets the visible band of the content.
    const float lo = -_container->getPositionY();
    const float hi = lo + getContentSize().height;
    auto firstAbove = std::upper_bound(_positions.begin(), _positions.end(), lo);
    long first = std::max(0L, static_cast<long>(firstAbove - _positions.begin()) - 1);
    long last = first;
    while (last + 1 < _cellCount && _positions[static_cast<std::size_t>(last) + 1] < hi) {
        ++last;
    }
    // Recycle rows that left the band, then fill the missing ones.
    std::vector<TableViewCell*> keep;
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
        cell->setPosition(0, cellY(i));
        _used.push_back(cell);
    }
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
        const float scale = std::max(getNodeToWorldTransform().d, 1e-6F);
        setContentOffset(getContentOffset() + Vec2{0, touch.getDelta().y / scale});
    }
}

void TableView::finishTouch(bool tapAllowed, const Vec2& at)
{
    if (tapAllowed && !_dragging && _touched) {
        const Vec2 p = _container->convertToNodeSpace(at);
        for (TableViewCell* cell : _used) {
            const long i = cell->getIdx();
            if (p.y >= cellY(i) && p.y < cellY(i) + cellHeight(i)) {
                guardedCall("TableView:cellTouched", _touched, *this, *cell);
                break;
            }
        }
    }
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
    finishTouch(false, touchInWorld(touch));
}

} // namespace engine
