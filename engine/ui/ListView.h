#pragma once

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine {

// A scroll view whose items are stacked in order: from the top down (vertical) or from the
// left (horizontal), itemsMargin apart. The inner container grows to hold them.
class ListView : public ScrollView {
public:
    // Where items stand across the list: vertical lists use Left, Right or Center; horizontal
    // lists Top, Bottom or Center. Default: Left for vertical lists, Center for horizontal ones.
    enum class Gravity { Default, Left, Right, Top, Bottom, Center };

    ListView();
    static std::unique_ptr<ListView> create(const Size& size = {});

    template <typename T> T* pushBackCustomItem(std::unique_ptr<T> item)
    {
        T* raw = container()->addChild(std::move(item));
        _items.push_back(raw);
        doLayout();
        return raw;
    }
    template <typename T> T* insertCustomItem(std::unique_ptr<T> item, std::size_t index)
    {
        T* raw = container()->addChild(std::move(item));
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, _items.size())), raw);
        doLayout();
        return raw;
    }
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<Node*>& getItems() const { return _items; }
    Node* getItem(std::size_t index) const { return index < _items.size() ? _items[index] : nullptr; }
    // The item's place in the list, or -1.
    long getIndex(const Node* item) const;
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }
    // Lays the items out again (after an item changed its size).
    void doLayout();
    void refreshView() { doLayout(); }

private:
    Panel* container() const { return getInnerContainer(); }

    std::vector<Node*> _items;
    float _margin = 0.0F;
    Gravity _gravity = Gravity::Default;
};

} // namespace engine
