/*
 * Splits font markup into segments with a single forward scan, and a segment's text into runs and
 * line breaks. Every "<p>" is removed first; after that the parser alternates between the plain
 * text before a font tag and the tag itself, reading its attributes by text search. Attribute
 * values are kept as strings and not checked here, so the caller has to convert them.
 */
#include "utils/RichTextParser.h"

namespace {

constexpr std::string_view kFontOpen = "<font ";
constexpr std::string_view kFontClose = "</font>";
constexpr std::string_view kLineBreak = "<br>";

std::string withoutParagraphs(std::string_view markup)
{
    std::string text;
    text.reserve(markup.size());
    std::size_t pos = 0;
    while (pos < markup.size()) {
        const std::size_t found = markup.find("<p>", pos);
        if (found == std::string_view::npos) {
            text.append(markup.substr(pos));
            break;
        }
        text.append(markup.substr(pos, found - pos));
        pos = found + 3;
    }
    return text;
}

// The value of ` name='value'` when its first occurrence from `from` lies inside the tag.
std::optional<std::string> attribute(std::string_view text, std::size_t from, std::size_t tagEnd,
                                     std::string_view opening)
{
    // The search starts at the "<" of the tag because the blank that ends "<font " is also the
    // blank that begins the first attribute's opening. In "<font size='20'>" the opening is found
    // at 5, the value starts at 12 and its closing quote is at 14, before the ">" at 15.
    const std::size_t at = text.find(opening, from);
    if (at == std::string_view::npos || at >= tagEnd) {
        return std::nullopt;
    }
    const std::size_t valueStart = at + opening.size();
    const std::size_t valueEnd = text.find('\'', valueStart);
    if (valueEnd == std::string_view::npos || valueEnd > tagEnd) {
        return std::nullopt;
    }
    return std::string(text.substr(valueStart, valueEnd - valueStart));
}

} // namespace

std::vector<RichTextSegment> RichTextParser::parser(std::string_view markup)
{
    // This comes before the tag search, as the ">" of a "<p>" inside a font tag would otherwise
    // end that tag early.
    const std::string text = withoutParagraphs(markup);
    const std::string_view view(text);
    std::vector<RichTextSegment> segments;
    auto plain = [&segments](std::string_view run) {
        if (!run.empty()) {
            segments.push_back(RichTextSegment{std::string(run), {}, {}, {}, {}, {}});
        }
    };

    std::size_t pos = 0;
    while (pos < view.size()) {
        const std::size_t open = view.find(kFontOpen, pos);
        if (open == std::string_view::npos) {
            plain(view.substr(pos));
            break;
        }
        // The first ">" ends the tag, even one inside a quoted value.
        const std::size_t tagEnd = view.find('>', open);
        const std::size_t close = tagEnd == std::string_view::npos ? tagEnd : view.find(kFontClose, tagEnd + 1);
        if (close == std::string_view::npos) {
            // Starts at pos, not at open, so the text before the broken tag is kept in the same
            // segment.
            plain(view.substr(pos));
            break;
        }
        plain(view.substr(pos, open - pos));
        RichTextSegment segment;
        segment.text = std::string(view.substr(tagEnd + 1, close - tagEnd - 1));
        // The "#" is part of the opening searched for, so a colour written without it is ignored;
        // it is put back in front of the value.
        if (auto color = attribute(view, open, tagEnd, " color='#")) {
            segment.color = "#" + *color;
        }
        segment.size = attribute(view, open, tagEnd, " size='");
        segment.fontPath = attribute(view, open, tagEnd, " fontPath='");
        segment.type = attribute(view, open, tagEnd, " type='");
        segment.id = attribute(view, open, tagEnd, " id='");
        segments.push_back(std::move(segment));
        pos = close + kFontClose.size();
    }
    // Markup that is empty, or holds nothing but "<p>", still yields one empty segment.
    if (segments.empty() && text.empty()) {
        segments.emplace_back();
    }
    return segments;
}

std::vector<RichTextPiece> RichTextParser::pieces(std::string_view text)
{
    std::vector<RichTextPiece> out;
    std::size_t pos = 0;
    // "a<br><br>b" gives a, break, break, b. After a final "<br>" pos equals the text's length,
    // where substr is still valid and gives an empty run.
    while (true) {
        const std::size_t br = text.find(kLineBreak, pos);
        const std::string_view run = text.substr(pos, br == std::string_view::npos ? std::string_view::npos : br - pos);
        if (!run.empty()) {
            out.push_back(RichTextPiece{false, std::string(run)});
        }
        if (br == std::string_view::npos) {
            return out;
        }
        out.push_back(RichTextPiece{true, {}});
        pos = br + kLineBreak.size();
    }
}
