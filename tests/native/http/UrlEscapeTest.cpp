/*
 * Checks urlEscape against a table of inputs and their exact percent-encoded forms.
 */
#include "native/http/UrlEscape.h"

#include <gtest/gtest.h>

TEST(UrlEscape, KeepsUnreservedCharactersAndEncodesEverythingElse)
{
    // Escaping works on bytes: one Chinese character becomes three UTF-8 escapes, and the explicit
    // length keeps the zero byte in the last case.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"x&y=z?#", "x%26y%3Dz%3F%23"},
        {"100%", "100%25"},
        {"a+b/c", "a%2Bb%2Fc"},
        {"网", "%E7%BD%91"},
        {std::string("\0\xff", 2), "%00%FF"},
    };
    for (const auto& [value, escaped] : cases) {
        EXPECT_EQ(native::urlEscape(value), escaped) << value;
    }
}
