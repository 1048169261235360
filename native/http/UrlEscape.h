#pragma once

#include <string>
#include <string_view>

namespace native {

// Percent-encodes a query value (or one path segment): everything but the unreserved
// characters A-Z a-z 0-9 - . _ ~ becomes %XX with upper-case digits, UTF-8 byte by byte.
std::string urlEscape(std::string_view value);

} // namespace native
