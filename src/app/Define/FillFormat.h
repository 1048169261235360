#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace DEFINE {

// One value for a placeholder of a path format or a user-text format.
class FormatArg {
public:
    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArg(T value) : _value(static_cast<long long>(value))
    {
    }
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : _value(static_cast<unsigned long long>(value))
    {
    }
    template <std::floating_point T>
    FormatArg(T value) : _value(static_cast<double>(value))
    {
    }
    FormatArg(const char* value) : _value(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(const std::string& value) : _value(value) {}

    const std::variant<long long, unsigned long long, double, std::string>& value() const { return _value; }

private:
    std::variant<long long, unsigned long long, double, std::string> _value;
};

// Fills the placeholders of a format, in order: %s takes any value (a number as its decimal
// text), %d a whole number (a real only when it has no fraction), %% is a percent sign. A
// value of the wrong kind, too few or too many values, or another conversion gives one error
// line and the empty text.
std::string fillFormatArgs(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string fillFormat(std::string_view format, const Args&... args)
{
    return fillFormatArgs(format, {FormatArg(args)...});
}

} // namespace DEFINE
