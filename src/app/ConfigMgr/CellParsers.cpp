/*
 * Turns compound text cells into typed records by scanning them in place; the results own their
 * data and nothing is kept between calls. Cells of fixed form go through exactlyNumbers,
 * splitNumbers and toNumber, where one bad field voids the whole cell. Action lists are lenient
 * instead and drop the elements that do not read. Act entries are tried at each offset until one
 * matches.
 */
#include "app/ConfigMgr/CellParsers.h"

#include <array>
#include <charconv>

namespace {

// Unlike std::isdigit, this is defined for negative char values too, such as bytes of UTF-8 text.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Digits from `at`; their count in `length`. Nothing when there are none or they overflow.
std::optional<std::int64_t> digitsAt(std::string_view text, std::size_t at, std::size_t& length)
{
    // The length is set even when the result is nothing: 0 for no digits, above 0 for digits that
    // overflow. `at` may equal the text's size, which simply finds no digits.
    length = 0;
    while (at + length < text.size() && isDigit(text[at + length])) {
        ++length;
    }
    if (length == 0) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
    if (error != std::errc() || end != text.data() + at + length) {
        return std::nullopt;
    }
    return value;
}

// The act entry that starts at `at`, if one does.
std::optional<ActEntry> actEntryAt(std::string_view text, std::size_t at)
{
    if ((text[at] != 'b' && text[at] != 's') || at + 1 >= text.size() || text[at + 1] != ':') {
        return std::nullopt;
    }
    std::size_t idLength = 0;
    std::optional<std::int64_t> id = digitsAt(text, at + 2, idLength);
    std::size_t bar = at + 2 + idLength;
    if (!id || bar >= text.size() || text[bar] != '|') {
        return std::nullopt;
    }
    // The action runs to the last "|rng_t:" that is followed by digits.
    constexpr std::string_view marker = "|rng_t:";
    // In "b:20021|action1|rng_t:400" bar is 7 and the marker is found at 15, so the action is the
    // 7 characters from 8 and the range is 400.
    std::size_t search = std::string_view::npos;
    while (true) {
        std::size_t found = text.rfind(marker, search);
        // The marker must start after the id's bar, so one bar cannot serve for both:
        // "b:1|rng_t:4" is not an entry.
        if (found == std::string_view::npos || found < bar + 1) {
            return std::nullopt;
        }
        std::size_t rangeLength = 0;
        std::optional<std::int64_t> range = digitsAt(text, found + marker.size(), rangeLength);
        if (range) {
            ActEntry entry;
            entry.type = text[at];
            entry.id = *id;
            entry.strAct = std::string(text.substr(bar + 1, found - bar - 1));
            entry.rngT = *range;
            return entry;
        }
        if (found == 0) {
            return std::nullopt;
        }
        // Moving the search left of the failed marker guarantees progress. "b:1|a|rng_t:5|rng_t:x"
        // falls back to the first marker, giving action "a" and range 5.
        search = found - 1;
    }
}

// Numbers of a bracket group's inside ("2,3"); elements that are not numbers are left out.
std::vector<std::int64_t> groupNumbers(std::string_view inside)
{
    std::vector<std::int64_t> numbers;
    std::size_t start = 0;
    // With <=, a text ending in a comma takes one more pass over an empty field, which toNumber
    // refuses. "2,,x,3" gives 2 and 3.
    while (start <= inside.size()) {
        std::size_t comma = inside.find(',', start);
        std::size_t end = comma == std::string_view::npos ? inside.size() : comma;
        if (std::optional<std::int64_t> n = CellParsers::toNumber(trimmed(inside.substr(start, end - start)))) {
            numbers.push_back(*n);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return numbers;
}

template <std::size_t N>
std::optional<std::array<std::int64_t, N>> exactlyNumbers(std::string_view text, char separator)
{
    std::optional<std::vector<std::int64_t>> fields = CellParsers::splitNumbers(text, separator);
    // A wrong count is refused as well as a bad number: "1:2" and "1:2:3:4" both fail for N = 3,
    // so callers can index all N.
    if (!fields || fields->size() != N) {
        return std::nullopt;
    }
    std::array<std::int64_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = (*fields)[i];
    }
    return out;
}

} // namespace

std::optional<ActEntry> CellParsers::parseActEntry(std::string_view text)
{
    // Written as at + 1 < size because size() - 1 would wrap for an empty text. Text before the
    // entry is skipped, and the leftmost match wins.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (std::optional<ActEntry> entry = actEntryAt(text, at)) {
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<ActionSlot> CellParsers::parseActionLogic(std::string_view text)
{
    std::vector<ActionSlot> slots;
    text = trimmed(text);
    // The size test keeps out a lone bracket and stops size() - 2 from wrapping.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        std::string_view inside = text.substr(1, text.size() - 2);
        std::vector<std::int64_t> numbers = groupNumbers(inside);
        // Further brackets void the cell, so "[1],[2]" gives no position.
        if (inside.find_first_of("[]") == std::string_view::npos && !numbers.empty()) {
            slots.push_back(ActionSlot{std::move(numbers), true});
        }
        return slots;
    }
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return slots;
    }
    std::string_view inside = text.substr(1, text.size() - 2);
    std::size_t at = 0;
    while (at < inside.size()) {
        std::size_t elementStart = at;
        while (elementStart < inside.size() && (inside[elementStart] == ' ' || inside[elementStart] == '\t')) {
            ++elementStart;
        }
        // Groups are handled before the comma split, because their own commas would cut them
        // apart. In "{1,[2,3],4}" the group runs from 2 to 6 of the inside, and reading resumes at
        // 8.
        if (elementStart < inside.size() && inside[elementStart] == '[') {
            std::size_t close = inside.find(']', elementStart);
            if (close == std::string_view::npos) {
                break; // an open group: nothing after it reads
            }
            std::string_view group = inside.substr(elementStart + 1, close - elementStart - 1);
            if (group.find('[') == std::string_view::npos) {
                slots.push_back(ActionSlot{groupNumbers(group), true});
            }
            std::size_t comma = inside.find(',', close);
            at = comma == std::string_view::npos ? inside.size() : comma + 1;
            continue;
        }
        std::size_t comma = inside.find(',', elementStart);
        std::size_t end = comma == std::string_view::npos ? inside.size() : comma;
        if (std::optional<std::int64_t> n = toNumber(trimmed(inside.substr(elementStart, end - elementStart)))) {
            slots.push_back(ActionSlot{{*n}, false});
        }
        at = comma == std::string_view::npos ? inside.size() : comma + 1;
    }
    // A group without numbers cannot be drawn from.
    std::erase_if(slots, [](const ActionSlot& slot) { return slot.acts.empty(); });
    return slots;
}

std::optional<UnlockWay> CellParsers::parseUnlockWay(std::string_view text)
{
    if (auto parts = exactlyNumbers<3>(text, ':')) {
        return UnlockWay{(*parts)[0], (*parts)[1], (*parts)[2]};
    }
    return std::nullopt;
}

std::string CellParsers::unlockStageText(std::int64_t subStage)
{
    // 10105 % 10000 is 105, which gives 1 and 5; 21203 gives "12-3". Digits from the ten-thousands
    // up are dropped.
    return std::to_string(subStage % 10000 / 100) + "-" + std::to_string(subStage % 100);
}

std::optional<KillReward> CellParsers::parseKillReward(std::string_view text)
{
    if (auto parts = exactlyNumbers<3>(text, '|')) {
        return KillReward{(*parts)[0], (*parts)[1], (*parts)[2]};
    }
    return std::nullopt;
}

std::optional<std::vector<std::int64_t>> CellParsers::splitNumbers(std::string_view text, char separator)
{
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        std::string_view field = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Fields are not trimmed, so "3| 20" fails. An empty text is one empty field and gives
        // nothing, not an empty list.
        std::optional<std::int64_t> n = toNumber(field);
        if (!n) {
            return std::nullopt;
        }
        out.push_back(*n);
        if (end == std::string_view::npos) {
            return out;
        }
        start = end + 1;
    }
}

std::optional<std::int64_t> CellParsers::argumentAt(const nlohmann::json& list, std::size_t position)
{
    // Position 0 is refused because position - 1 would wrap.
    if (!list.is_array() || position == 0 || position > list.size()) {
        return std::nullopt;
    }
    const nlohmann::json& entry = list[position - 1];
    // A floating-point entry such as 1.0 does not count, even though its value is whole.
    if (entry.is_number_integer()) {
        return entry.get<std::int64_t>();
    }
    return std::nullopt;
}

std::int64_t CellParsers::damageMultiplier(const nlohmann::json& damage, std::size_t position)
{
    // An entry that is not a whole number gets 10000 too, which is a factor of 1.
    return argumentAt(damage, position).value_or(10000);
}

std::optional<std::int64_t> CellParsers::toNumber(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t digits = text.front() == '-' || text.front() == '+' ? 1 : 0;
    if (digits == text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    // from_chars takes a leading '-' but not a '+', so the plus is stepped over.
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // Values outside the 64-bit range are refused, not clamped.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
