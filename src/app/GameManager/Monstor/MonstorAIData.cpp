/*
 * Turns one row of the client table unit_monster_ai into a shared record. The build step looks the
 * row up, reads its numbers with a fallback of zero and passes the action_logic text to
 * parseActionLogic, which cuts it into slots with the small number readers. Cells of the wrong
 * type are skipped and the record is still returned; a missing table or row gives nullptr.
 */
#include "app/GameManager/Monstor/MonstorAIData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr const char* kTable = "unit_monster_ai";

// The whole trimmed text must be one decimal int: " 7 " gives 7, while "7a", "+7", an empty text
// and a value too large for int give nothing. from_chars stops at a stray character without an
// error, so the end check is what refuses "7a".
std::optional<int> readNumber(std::string_view text)
{
    text = engine::text::trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<int> numbersOf(std::string_view list)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    // The <= allows a last pass with start equal to the size, where substr is still valid and
    // gives an empty part that readNumber refuses. "2,3," therefore runs with start 0, 2 and 4 and
    // yields 2 and 3.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string_view part = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (auto number = readNumber(part)) {
            numbers.push_back(*number);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return numbers;
}

// A null cell stands for an absent column; a number written as a string also gets the fallback.
double numberOr(const nlohmann::json* cell, double fallback)
{
    return cell != nullptr && cell->is_number() ? cell->get<double>() : fallback;
}

} // namespace

MonstorAIData::MonstorAIData(std::int64_t id, int type, double alert, double keep, std::vector<Slot> sequence,
                             std::vector<double> delaysMs)
    : _id(id), _aiType(type), _alertRange(alert), _keepRange(keep), _aiAttackList(std::move(sequence)),
      _attckCDList(std::move(delaysMs))
{
}

std::vector<MonstorAIData::Slot> MonstorAIData::parseActionLogic(std::string_view text)
{
    text = engine::text::trim(text);
    std::vector<Slot> slots;
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        slots.push_back({numbersOf(text.substr(1, text.size() - 2)), true});
        return slots;
    }
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return slots;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    // For "{1,[2,3],4}" the inner text is "1,[2,3],4": i goes from 0 to 2 after slot 1, to 8 after
    // the group, then to 9, the size, which ends the loop.
    std::size_t i = 0;
    while (i < inner.size()) {
        // The group test comes before the comma search, since the commas inside a group would
        // otherwise split it.
        if (inner[i] == '[') {
            const std::size_t close = inner.find(']', i);
            if (close == std::string_view::npos) {
                break; // an open group ends the sequence
            }
            slots.push_back({numbersOf(inner.substr(i + 1, close - i - 1)), true});
            i = close + 1;
            const std::size_t comma = inner.find(',', i);
            i = comma == std::string_view::npos ? inner.size() : comma + 1;
            continue;
        }
        const std::size_t comma = inner.find(',', i);
        const std::string_view element = inner.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
        if (auto number = readNumber(element)) {
            slots.push_back({{*number}, false});
        }
        i = comma == std::string_view::npos ? inner.size() : comma + 1;
    }
    return slots;
}

std::shared_ptr<MonstorAIData> MonstorAIData::build(const ConfigMgr& config, std::int64_t id)
{
    const ConfigTable* table = config.getClientTable(kTable);
    if (table == nullptr || table->find(id) == table->end()) {
        // The returned value is not used; the call is made so that the store logs the missing
        // table or row.
        config.getClientProp(kTable, id, "AI_type");
        return nullptr;
    }
    const nlohmann::json& row = table->at(id);
    auto data = std::make_shared<MonstorAIData>();
    data->_id = id;
    auto cell = [&](const char* key) -> const nlohmann::json* {
        auto it = row.find(key);
        return it == row.end() ? nullptr : &*it;
    };
    // A missing type becomes 0, for which MonstorConfig creates a Logic1.
    data->_aiType = static_cast<int>(numberOr(cell("AI_type"), 0));
    data->_alertRange = numberOr(cell("alert_range"), 0);
    data->_keepRange = numberOr(cell("keep_range"), 0);
    if (const nlohmann::json* logic = cell("action_logic"); logic != nullptr && logic->is_string()) {
        data->_aiAttackList = parseActionLogic(logic->get<std::string>());
    }
    if (const nlohmann::json* delays = cell("action_delay"); delays != nullptr && delays->is_array()) {
        for (const nlohmann::json& delay : *delays) {
            if (delay.is_number()) {
                data->_attckCDList.push_back(delay.get<double>());
            }
        }
    }
    return data;
}

bool MonstorAIData::addAIAttack(const Slot&)
{
    engine::logError("MonstorAIData._aiAttackList is only read ,can`t change.");
    return false;
}

bool MonstorAIData::addAIAttackCD(double)
{
    engine::logError("MonstorAIData._attckCDList is only read ,can`t change.");
    return false;
}
