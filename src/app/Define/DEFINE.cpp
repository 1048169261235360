/*
 * Computes collision masks and contact decisions, and resolves attribute keys and the selected
 * server entry. The mask functions that take no mode argument fetch it through createGps, which
 * calls the reader installed by setCreateGpsReader, and then pass it to checkRule. Contact
 * decisions depend only on the categories and tags given.
 */
#include "app/Define/DEFINE.h"

#include "app/Define/ContactRule.h"
#include "app/Define/ServerList.h"
#include "engine/base/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace DEFINE {
namespace {

using namespace coliderFlag;

// Adding works like a bitwise OR only while each category appears once in a sum: role + role would
// be 2, which is monstor. Door is left out here, hence 511 and not 1023.
constexpr int maskAll = role + monstor + monstorBullet + bullet + boss + wall + water + testLine + drop;
constexpr int maskRoleGenerating = monstor + monstorBullet + boss + role + wall + water + door + drop;
constexpr int maskRole = maskRoleGenerating + testLine;
constexpr int maskBoss = role + bullet + monstor + wall + water;
constexpr int maskMonstor = role + bullet + wall + water + monstor;
constexpr int maskBullet = monstor + boss + wall;
constexpr int maskWall = bullet + monstorBullet + monstor + boss + role + testLine;
constexpr int maskWater = testLine + monstor + boss + role;
constexpr int maskMonstorBullet = role + wall;
// While generating, role and testLine are absent from each other's masks, so neither side asks for
// that contact.
constexpr int maskTestLineGenerating = wall + water;
constexpr int maskTestLine = maskTestLineGenerating + role;

// These pin the sums, so changing a category value or a mask stops the build until the numbers
// here are updated too.
static_assert(maskAll == 511 && maskRoleGenerating == 887 && maskRole == 1015);
static_assert(maskBoss == 107 && maskMonstor == 107 && maskBullet == 70 && maskWall == 159);
static_assert(maskWater == 135 && maskMonstorBullet == 65);
static_assert(maskTestLineGenerating == 96 && maskTestLine == 97);

// The function-local static is built on first use, so the reader can be set or read even during
// static initialisation.
std::function<int()>& createGpsReader()
{
    static std::function<int()> reader;
    return reader;
}

// A whole number written as text, as a numeric table cell or message field would carry it.
std::optional<int> wholeNumberOf(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed and the value must fit an int before the cast, which is
    // undefined out of range. So "8", " 8.0 " and "1e2" pass, while "8.5", "8x" and "inf" give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::floor(value) != value || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

namespace coliderFlag {

std::optional<int> checkRule(std::optional<int> category, int createGpsMode)
{
    // Only exactly 1 switches generation on; any other mode value counts as off.
    const bool generating = createGpsMode == 1;
    if (!category) {
        return maskAll;
    }
    switch (*category) {
    case role: return generating ? maskRoleGenerating : maskRole;
    case boss: return maskBoss;
    case monstor: return maskMonstor;
    case bullet: return maskBullet;
    case wall: return maskWall;
    case water: return maskWater;
    case monstorBullet: return maskMonstorBullet;
    case testLine: return generating ? maskTestLineGenerating : maskTestLine;
    case drop: return role;
    case door: return role;
    // Only single categories are known, so a combined value such as 3 (role + monstor) ends here.
    default: return std::nullopt;
    }
}

std::optional<int> getCheckRule_func()
{
    return checkRule(std::nullopt, createGps());
}

std::optional<int> getCheckRule_func(int category)
{
    return checkRule(category, createGps());
}

std::optional<int> getCheckRule_func(std::string_view category)
{
    const std::optional<int> number = wholeNumberOf(category);
    if (!number) {
        return std::nullopt;
    }
    return checkRule(*number, createGps());
}

int createCustormCheckRule_rule(std::initializer_list<int> categories)
{
    int sum = 0;
    for (int category : categories) {
        // Plain addition, so each category may be passed only once; an empty list gives 0, a mask
        // that meets nothing.
        sum += category;
    }
    return sum;
}

namespace {

// The answer when shape A is a monster's; nothing when A is not one.
std::optional<bool> monstorReads(int categoryA, int tagA, int categoryB, int tagB)
{
    if (categoryA != monstor && categoryA != boss) {
        return std::nullopt;
    }
    // The foot shape is the one tagged shadow. This test treats both sides alike, so two monsters
    // get the same answer in either order.
    if (categoryB == monstor || categoryB == boss) {
        return tagA == tag::shadow && tagB == tag::shadow;
    }
    if (categoryB == wall || categoryB == water) {
        return tagA == tag::shadow;
    }
    if (categoryB == bullet) {
        return tagA == tag::body;
    }
    return true;
}

} // namespace

bool isContactRead(int categoryA, int tagA, int categoryB, int tagB)
{
    // The rule looks from the monster's side, so it is tried with A first and then with the shapes
    // swapped. A bullet against a monster's shadow is settled by the second call as false; a pair
    // without a monster or boss falls through to true.
    if (const auto answer = monstorReads(categoryA, tagA, categoryB, tagB)) {
        return *answer;
    }
    return monstorReads(categoryB, tagB, categoryA, tagA).value_or(true);
}

bool checkContainMask_func(double value, double bit)
{
    // Written as a negation so that NaN is refused along with zero and negative bits.
    if (!(bit > 0)) {
        engine::logError("DEFINE:checkContainMask_func needs a positive bit, got %g", bit);
        return false;
    }
    // The small addend keeps a quotient just under a whole number from being floored one too low.
    // For value 10, bit 8 gives 1, odd, so false; bit 4 gives 2, even, so true.
    return std::fmod(std::floor(value / bit + 0.0001), 2.0) == 0.0;
}

} // namespace coliderFlag

void setCreateGpsReader(std::function<int()> reader)
{
    createGpsReader() = std::move(reader);
}

int createGps()
{
    const std::function<int()>& reader = createGpsReader();
    // The reader runs on every call, so a changed setting takes effect at once; an empty reader
    // counts as 0.
    return reader ? reader() : 0;
}

namespace constProp {
bool isKey(std::string_view name)
{
    for (const char* key : all) {
        // Comparing with a string_view compares the characters, not the pointers.
        if (name == key) {
            return true;
        }
    }
    return false;
}
} // namespace constProp

std::optional<std::string_view> constPropByID(int id)
{
    if (id < 1 || id > static_cast<int>(constPropID.size())) {
        return std::nullopt;
    }
    // Ids start at 1 and the array at 0: id 1 gives hp and id 30 gives through_limit_fix.
    return constPropID[static_cast<std::size_t>(id - 1)];
}

ServerInfo selectServerInfo()
{
    // An undrawn port is only logged; the entry is still returned, so call this after the draw
    // when the port matters.
    if (!ServerList::isOnlinePortDrawn()) {
        engine::logError("DEFINE:selectServerInfo the game port of %s is not drawn yet",
                         ServerList::testSever_online);
    }
    return *ServerList::find(ServerList::testSever_online);
}

std::string webUrl()
{
    // This goes through selectServerInfo, so asking for the address before the port is drawn logs
    // the same error.
    return selectServerInfo().wxLogin_url;
}

} // namespace DEFINE
