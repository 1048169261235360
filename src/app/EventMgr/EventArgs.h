#pragma once

#include "app/EventMgr/EventValue.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

// The arguments of a fire, and the results a listener hands back: an ordered list of
// values read by position with typed getters. A missing position or a wrong type fails
// loudly; `opt` is for positions a firer may leave out.
class EventArgs {
public:
    EventArgs() = default;
    EventArgs(std::initializer_list<EventValue> values) : _values(values) {}

    std::size_t size() const { return _values.size(); }
    bool empty() const { return _values.empty(); }
    void push(EventValue value) { _values.push_back(std::move(value)); }

    // The value at `index`; nothing when the list is shorter.
    const EventValue& at(std::size_t index) const;

    template <typename T>
    T get(std::size_t index) const
    {
        if (index >= _values.size()) {
            missing(index);
        }
        return _values[index].read<T>("event argument", index);
    }

    // Nothing when the position is missing or holds nothing; a wrong type still fails.
    template <typename T>
    std::optional<T> opt(std::size_t index) const
    {
        const EventValue* value = find(index);
        if (value == nullptr || value->isNil()) {
            return std::nullopt;
        }
        return value->read<T>("event argument", index);
    }

    auto begin() const { return _values.begin(); }
    auto end() const { return _values.end(); }

private:
    const EventValue* find(std::size_t index) const;
    [[noreturn]] void missing(std::size_t index) const;

    std::vector<EventValue> _values;
};
