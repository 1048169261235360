#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One run of a rich text: plain text, or the text of a font tag with its attributes as
// written (colour "#RRGGBB", size, font file, type "button", id).
struct RichTextSegment {
    std::string text;
    std::optional<std::string> color;
    std::optional<std::string> size;
    std::optional<std::string> fontPath;
    std::optional<std::string> type;
    std::optional<std::string> id;
};

// A piece of a segment's text: a run of text, or a line break where a "<br>" stood.
struct RichTextPiece {
    bool lineBreak = false;
    std::string text;

    bool operator==(const RichTextPiece&) const = default;
};

// The small font markup of rich texts: "<font color='#ff0000' size='20'>red</font>", with
// "<br>" for line breaks; "<p>" is dropped. Font tags do not nest. A font tag without its
// ">" or its "</font>" is taken as plain text from there on.
class RichTextParser {
public:
    static std::vector<RichTextSegment> parser(std::string_view markup);

    // The segment's text cut at every "<br>"; empty runs are left out.
    static std::vector<RichTextPiece> pieces(std::string_view text);
};
