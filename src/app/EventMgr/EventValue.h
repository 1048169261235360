#pragma once

#include "engine/base/ErrorBoundary.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

// One argument or result carried by the event bus: nothing, or a value of any copyable type.
// Whole numbers are kept as int64_t (or uint64_t for unsigned 64-bit values) and real
// numbers as double, so a listener may read a number in any width that holds it; every
// other type must be read as the type it was given.
// A read of the wrong type fails loudly (engine::fail), never silently.
class EventValue {
public:
    EventValue() = default;
    EventValue(std::nullptr_t) {}

    template <typename T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, EventValue>)
    EventValue(T&& value) : _value(normalise(std::forward<T>(value)))
    {
    }

    bool isNil() const { return !_value.has_value(); }
    const std::type_info& type() const { return _value.type(); }
    std::string typeName() const;

    // True when `get<T>` would succeed.
    template <typename T>
    bool is() const;

    // The value as T, or engine::fail naming `what`, the type held and the type asked for.
    // A pointer may be read from nothing and gives nullptr.
    template <typename T>
    T get(std::string_view what = "event value") const
    {
        return read<T>(what, kNoIndex);
    }

private:
    friend class EventArgs;
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    // `what` and, unless kNoIndex, `index` name the value in an error; the text is built
    // only when the read fails.
    template <typename T>
    T read(std::string_view what, std::size_t index) const;

    template <typename T>
    static auto normalise(T&& value)
    {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            return value;
        } else if constexpr (std::is_integral_v<V>) {
            // Unsigned 64-bit values keep their width, so no value changes on the way.
            if constexpr (std::is_unsigned_v<V> && sizeof(V) >= sizeof(std::int64_t)) {
                return static_cast<std::uint64_t>(value);
            } else {
                return static_cast<std::int64_t>(value);
            }
        } else if constexpr (std::is_floating_point_v<V>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<V, std::string>) {
            return std::string(std::string_view(value));
        } else {
            return V(std::forward<T>(value));
        }
    }

    [[noreturn]] void mismatch(std::string_view what, std::size_t index, const std::type_info& wanted) const;
    [[noreturn]] void outOfRange(std::string_view what, std::size_t index, const std::type_info& wanted) const;

    std::any _value;
};

template <typename T>
bool EventValue::is() const
{
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return _value.type() == typeid(bool);
    } else if constexpr (std::is_integral_v<V>) {
        if (_value.type() == typeid(std::int64_t)) {
            return std::in_range<V>(std::any_cast<std::int64_t>(_value));
        }
        if (_value.type() == typeid(std::uint64_t)) {
            return std::in_range<V>(std::any_cast<std::uint64_t>(_value));
        }
        return false;
    } else if constexpr (std::is_floating_point_v<V>) {
        return _value.type() == typeid(double) || _value.type() == typeid(std::int64_t) ||
               _value.type() == typeid(std::uint64_t);
    } else if constexpr (std::is_pointer_v<V>) {
        return isNil() || _value.type() == typeid(V);
    } else {
        return _value.type() == typeid(V);
    }
}

template <typename T>
T EventValue::read(std::string_view what, std::size_t index) const
{
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        if (_value.type() != typeid(bool)) {
            mismatch(what, index, typeid(V));
        }
        return std::any_cast<bool>(_value);
    } else if constexpr (std::is_integral_v<V>) {
        if (_value.type() == typeid(std::uint64_t)) {
            const std::uint64_t v = std::any_cast<std::uint64_t>(_value);
            if (!std::in_range<V>(v)) {
                outOfRange(what, index, typeid(V));
            }
            return static_cast<V>(v);
        }
        if (_value.type() != typeid(std::int64_t)) {
            mismatch(what, index, typeid(V));
        }
        const std::int64_t v = std::any_cast<std::int64_t>(_value);
        if (!std::in_range<V>(v)) {
            outOfRange(what, index, typeid(V));
        }
        return static_cast<V>(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (_value.type() == typeid(double)) {
            return static_cast<V>(std::any_cast<double>(_value));
        }
        if (_value.type() == typeid(std::int64_t)) {
            return static_cast<V>(std::any_cast<std::int64_t>(_value));
        }
        if (_value.type() == typeid(std::uint64_t)) {
            return static_cast<V>(std::any_cast<std::uint64_t>(_value));
        }
        mismatch(what, index, typeid(V));
    } else if constexpr (std::is_pointer_v<V>) {
        if (isNil()) {
            return nullptr;
        }
        if (_value.type() != typeid(V)) {
            mismatch(what, index, typeid(V));
        }
        return std::any_cast<V>(_value);
    } else {
        const V* held = std::any_cast<V>(&_value);
        if (held == nullptr) {
            mismatch(what, index, typeid(V));
        }
        return *held;
    }
}
