#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One record of a guide step: a positional list of values, value 1 being the kind. The values
// that follow depend on the kind (points and rectangles in design-resolution screen
// coordinates, durations in milliseconds); an empty value means "none".
enum class GuideStepKind {
    DIALOG = 1,
    SPOTLIGHT = 2,
    TAP_TARGET = 3,
    ARROW_TIP = 4,
    SWALLOW = 5,
    WAVES = 6,
    GUIDE_PAUSE = 7,
    TOUCH_RECT = 8,
    END_INTRO = 9,
    ARROW_TIP_UNTIL_EMPTY = 10,
    LOBBY_CLEAR = 11,
    HOLD = 12,
    FINISH = 15,
};

using GuideValue = std::variant<std::monostate, double, std::string, engine::Vec2, engine::Size, engine::Rect>;

class GuideStep {
public:
    GuideStep() = default;
    // `values` are values 2, 3, ... in order.
    explicit GuideStep(GuideStepKind kind, std::vector<GuideValue> values = {})
        : _kind(kind), _values(std::move(values))
    {
    }

    GuideStepKind kind() const { return _kind; }

    // Value i (2 and up), empty when absent or none.
    const GuideValue& value(int i) const
    {
        static const GuideValue kNone;
        const auto at = static_cast<std::size_t>(i - 2);
        return i >= 2 && at < _values.size() ? _values[at] : kNone;
    }
    bool has(int i) const { return !std::holds_alternative<std::monostate>(value(i)); }

    // Typed reads: empty when the value is none or of another type.
    template <typename T>
    std::optional<T> get(int i) const
    {
        if (const T* v = std::get_if<T>(&value(i))) {
            return *v;
        }
        return std::nullopt;
    }
    std::optional<double> number(int i) const { return get<double>(i); }
    std::optional<std::string> text(int i) const { return get<std::string>(i); }
    std::optional<engine::Vec2> point(int i) const { return get<engine::Vec2>(i); }
    std::optional<engine::Size> size(int i) const { return get<engine::Size>(i); }
    std::optional<engine::Rect> rect(int i) const { return get<engine::Rect>(i); }

    // Writes value i, growing the list with nones as needed.
    void set(int i, GuideValue v)
    {
        if (i < 2) {
            return;
        }
        const auto at = static_cast<std::size_t>(i - 2);
        if (_values.size() <= at) {
            _values.resize(at + 1);
        }
        _values[at] = std::move(v);
    }

    std::size_t valueCount() const { return _values.size(); }

private:
    GuideStepKind _kind = GuideStepKind::HOLD;
    std::vector<GuideValue> _values;
};

// An ordered list of records; empty means nothing to run.
using GuideStepList = std::vector<GuideStep>;
