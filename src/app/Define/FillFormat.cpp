/*
 * Expands a printf-like format into a string from typed values. One pass copies plain characters
 * and, at each placeholder, takes the next value, turns it into text and pads it to the field
 * width. A failure at any point logs and answers the empty string, so text built up to then is
 * dropped.
 */
#include "app/Define/FillFormat.h"

#include "engine/base/Log.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace DEFINE {
namespace {

// Real numbers print as the shortest text of up to 14 significant digits.
std::string realText(double value)
{
    // 64 bytes are ample: sign, 14 digits, point and exponent need little more than 20. The digit
    // limit also hides binary rounding, so 0.1 + 0.2 prints as 0.3.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

std::string asText(const FormatArg& arg)
{
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long>) {
                return std::to_string(value);
            } else if constexpr (std::is_same_v<T, double>) {
                return realText(value);
            } else {
                return value;
            }
        },
        arg.value());
}

// The decimal text of a whole number, or nothing when the value has a fraction or is text.
std::optional<std::string> asWhole(const FormatArg& arg)
{
    if (const auto* whole = std::get_if<long long>(&arg.value())) {
        return std::to_string(*whole);
    }
    if (const auto* whole = std::get_if<unsigned long long>(&arg.value())) {
        return std::to_string(*whole);
    }
    if (const auto* real = std::get_if<double>(&arg.value())) {
        // Just below 2^63, so the cast to long long stays in range. 3.0 gives "3"; 3.5, NaN and
        // the infinities give nothing.
        constexpr double limit = 9.2e18;
        if (std::isfinite(*real) && std::floor(*real) == *real && std::fabs(*real) < limit) {
            return std::to_string(static_cast<long long>(*real));
        }
    }
    return std::nullopt;
}

void pad(std::string& out, const std::string& text, std::size_t width, bool left, bool zeros)
{
    // Width is a minimum, so longer text is never cut. It counts bytes, not characters: a Chinese
    // character of three UTF-8 bytes gets one blank at width 4.
    if (text.size() >= width) {
        out += text;
        return;
    }
    const std::size_t fill = width - text.size();
    // Left alignment wins over zeros, since zeros on the right would change the number. With zeros
    // alone, -5 at width 4 becomes -005.
    if (left) {
        out += text;
        out.append(fill, ' ');
    } else if (zeros) {
        // Zeros go after the sign.
        std::size_t signLength = (!text.empty() && text[0] == '-') ? 1 : 0;
        out += text.substr(0, signLength);
        out.append(fill, '0');
        out += text.substr(signLength);
    } else {
        out.append(fill, ' ');
        out += text;
    }
}

} // namespace

std::string fillFormatArgs(std::string_view format, std::initializer_list<FormatArg> args)
{
    const std::vector<FormatArg> values(args);
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    const auto failWith = [&](const char* why) {
        engine::logError("DEFINE:fillFormat %s in \"%.*s\"", why, static_cast<int>(format.size()),
                         format.data());
        return std::string();
    };

    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // Steps past the percent sign. At the end of the format this leaves i at the size, which
        // the conversion check below rejects.
        ++i;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            continue;
        }
        bool left = false;
        bool zeros = false;
        // Takes a leading 0 as a flag before the width is read, so %05d means zeros and width 5.
        while (i < format.size() && (format[i] == '-' || format[i] == '0')) {
            (format[i] == '-' ? left : zeros) = true;
            ++i;
        }
        std::size_t width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            width = width * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after each digit, so a long run of digits cannot overflow width; 256 passes,
            // 257 fails.
            if (width > 256) {
                return failWith("has a field width that is too large");
            }
            ++i;
        }
        if (i >= format.size() || (format[i] != 's' && format[i] != 'd')) {
            return failWith("has an unsupported conversion");
        }
        if (next >= values.size()) {
            return failWith("has more placeholders than values");
        }
        const FormatArg& arg = values[next++];
        if (format[i] == 's') {
            pad(out, asText(arg), width, left, false);
        } else {
            const std::optional<std::string> whole = asWhole(arg);
            if (!whole) {
                return failWith("needs a whole number for %d");
            }
            pad(out, *whole, width, left, zeros);
        }
    }
    if (next != values.size()) {
        return failWith("has fewer placeholders than values");
    }
    return out;
}

} // namespace DEFINE
