/*
 * Checks how markup becomes data at two levels: `parser` cuts a string into segments that carry
 * the attributes of their font tag, and `pieces` cuts a text at its line breaks. Each test feeds
 * in literal strings and compares the result, so the tests share no state and need no order.
 */
#include "utils/RichTextParser.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<RichTextPiece>;

TEST(RichTextParser, PlainAndFontSegmentsInOrderWithTheirAttributes)
{
    const auto segments = RichTextParser::parser(
        "<p>Get <font color='#ff8800' size='30' fontPath='font/a.ttf'>gold</font> now<font type='button' "
        "id='go'>Go</font>");
    // Asserted, not just expected: with fewer segments the indexing below would read past the end.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].text, "Get ");
    // An attribute the markup does not give stays unset, which differs from being an empty string.
    EXPECT_FALSE(segments[0].color);
    EXPECT_EQ(segments[1].text, "gold");
    EXPECT_EQ(segments[1].color, "#ff8800");
    EXPECT_EQ(segments[1].size, "30");
    EXPECT_EQ(segments[1].fontPath, "font/a.ttf");
    EXPECT_FALSE(segments[1].type);
    EXPECT_EQ(segments[2].text, " now");
    EXPECT_EQ(segments[3].type, "button");
    EXPECT_EQ(segments[3].id, "go");
}

TEST(RichTextParser, AttributesCountOnlyInsideTheOpeningTag)
{
    // No "#": no colour. The size after the tag belongs to the text, not to the tag.
    const auto segments = RichTextParser::parser("<font color='ff0000'>a size='9'</font>");
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_FALSE(segments[0].color);
    EXPECT_FALSE(segments[0].size);
    EXPECT_EQ(segments[0].text, "a size='9'");
}

TEST(RichTextParser, EmptyMarkupGivesOneEmptySegment)
{
    ASSERT_EQ(RichTextParser::parser("").size(), 1u);
    EXPECT_EQ(RichTextParser::parser("<p>")[0].text, "");
}

TEST(RichTextParser, AnUnclosedFontTagIsPlainTextFromThere)
{
    const auto segments = RichTextParser::parser("a<font color='#ffffff'>b");
    // The text before the broken tag is not split off: "a" and the raw tag share one segment.
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].text, "a<font color='#ffffff'>b");
    EXPECT_EQ(RichTextParser::parser("<font x")[0].text, "<font x");
}

TEST(RichTextParser, LineBreaksCutTheText)
{
    EXPECT_EQ(RichTextParser::pieces("<br>first"), (Pieces{{true, ""}, {false, "first"}}));
    // Adjacent breaks yield one break piece each, with no empty text piece between them.
    EXPECT_EQ(RichTextParser::pieces("a<br><br>b"), (Pieces{{false, "a"}, {true, ""}, {true, ""}, {false, "b"}}));
    EXPECT_EQ(RichTextParser::pieces("plain"), (Pieces{{false, "plain"}}));
    EXPECT_TRUE(RichTextParser::pieces("").empty());
}

} // namespace
