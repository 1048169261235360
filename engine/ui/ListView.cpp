/*
 * Keeps an ordered list of items and positions them in the scroll view's inner container. The list
 * holds plain pointers while the container owns the nodes as children, so a removal has to touch
 * both. Removing items or changing gravity or margin ends in doLayout, which sizes the container
 * before it places the items.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

ListView::ListView() = default;

std::unique_ptr<ListView> ListView::create(const Size& size)
{
    auto view = std::make_unique<ListView>();
    view->setContentSize(size);
    return view;
}

void ListView::removeItem(std::size_t index)
{
    if (index >= _items.size()) {
        return;
    }
    Node* item = _items[index];
    // The pointer leaves the list before the node leaves the tree, so doLayout works only on items
    // still in the container.
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    item->removeFromParent();
    doLayout();
}

void ListView::removeLastItem()
{
    if (!_items.empty()) {
        removeItem(_items.size() - 1);
    }
}

void ListView::removeAllItems()
{
    for (Node* item : _items) {
        item->removeFromParent();
    }
    _items.clear();
    doLayout();
}

long ListView::getIndex(const Node* item) const
{
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin)
{
    _margin = margin;
    doLayout();
}

void ListView::doLayout()
{
    const bool horizontal = getDirection() == Direction::Horizontal;
    float total = 0.0F;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Size& s = _items[i]->getContentSize();
        total += (horizontal ? s.width : s.height) + (i > 0 ? _margin : 0.0F);
    }
    const Size& view = getContentSize();
    if (horizontal) {
        setInnerContainerSize(Size{total, view.height});
    } else {
        setInnerContainerSize(Size{view.width, total});
    }
    // Read back from the container, so positions follow the size it really has rather than the
    // computed total.
    const Size& inner = getInnerContainerSize();
    // A vertical list starts at the top edge and moves down: with an inner height of 70, three
    // items 20 high and a margin of 5, the bottoms land at 50, 25 and 0.
    float cursor = horizontal ? 0.0F : inner.height;
    for (Node* item : _items) {
        const Size& s = item->getContentSize();
        const Vec2& a = item->getAnchorPoint();
        if (horizontal) {
            // Gravities other than Top and Bottom, Default included, centre the item here.
            float y = (inner.height - s.height) / 2.0F;
            if (_gravity == Gravity::Bottom) {
                y = 0.0F;
            } else if (_gravity == Gravity::Top) {
                y = inner.height - s.height;
            }
            item->setPosition(cursor + a.x * s.width, y + a.y * s.height);
            cursor += s.width + _margin;
        } else {
            cursor -= s.height;
            float x = 0.0F;
            if (_gravity == Gravity::Center) {
                x = (inner.width - s.width) / 2.0F;
            } else if (_gravity == Gravity::Right) {
                x = inner.width - s.width;
            }
            item->setPosition(x + a.x * s.width, cursor + a.y * s.height);
            cursor -= _margin;
        }
    }
}

} // namespace engine
