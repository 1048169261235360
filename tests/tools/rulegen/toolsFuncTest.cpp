/*
 * Runs single declaration lines through toolutil_get_c_type and checks the type name it finds, or
 * that it finds none.
 */
#include "app/NetMgr/protoUtil/autoTools/toolsFunc.h"

#include <gtest/gtest.h>

#include <array>

TEST(toolsFunc, TypeOfTheFirstKnownName) {
    struct Case {
        const char* text;
        const char* type; // nullptr: none
    };
    // Neighbouring names must not be confused: __STCHARS_STRING has a type of its own beside
    // __STCHARS. An unsigned int comes out as "sint", whereas __UINT32 and a macro without an
    // argument give nothing.
    const std::array cases = {
        Case{"__SBOOLEAN(bOK);", "slong"},
        Case{"__SBOOLEANS(bFlags, 3);", "slong"},
        Case{"__UCHARS_STRING(sz, 8);", "uchar_string"},
        Case{"__STCHARS_STRING(sz, 8);", "stchar_string"},
        Case{"__STCHARS(szDes, DES_LEN);", "stchar"},
        Case{"__SLONG(nID);", "slong"},
        Case{"__SCHAR(c);", "uchar"},
        Case{"__STRUCTS(sItem, list, 3);", "structbuf"},
        Case{"__SSHORT(s);", "sshort"},
        Case{"unsigned int x;", "sint"},
        Case{"enum Kind", "enum"},
        Case{"__UINT32(u);", nullptr},
        Case{"__UCHAR();", nullptr},
        Case{"", nullptr},
    };
    for (const Case& c : cases) {
        const auto type = toolutil_get_c_type(c.text);
        if (c.type == nullptr) {
            EXPECT_FALSE(type.has_value()) << c.text;
        } else {
            // Stops before an empty optional is dereferenced.
            ASSERT_TRUE(type.has_value()) << c.text;
            EXPECT_EQ(*type, c.type) << c.text;
        }
    }
}
