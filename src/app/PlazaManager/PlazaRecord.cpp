/*
 * Reads loosely typed JSON records so that a missing key or an unexpected type gives nothing, or
 * the caller's fallback, instead of an exception. The lookups by key end in one conversion rule
 * for whole numbers, which eachRecord also uses for its count field. Both walkers treat the count
 * as an upper limit and not as a promise about the list's real length.
 */
#include "app/PlazaManager/PlazaRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::optional<std::int64_t> PlazaRecord::wholeOf(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The limit lies inside the 64-bit range of about 9.22e18, because casting a double
        // outside that range is undefined. What passes loses its fraction: 2.9 gives 2 and -2.9
        // gives -2.
        if (!std::isfinite(number) || std::fabs(number) > 9.0e18) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t out = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The whole text must be consumed: "-12" gives -12, while "12a", " 12" and "+12" give
        // nothing.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
            return out;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> PlazaRecord::wholeAt(const nlohmann::json& record, const char* key)
{
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto it = record.find(key);
    return it != record.end() ? wholeOf(*it) : std::nullopt;
}

std::int64_t PlazaRecord::wholeOr(const nlohmann::json& record, const char* key, std::int64_t fallback)
{
    return wholeAt(record, key).value_or(fallback);
}

std::optional<std::string> PlazaRecord::textAt(const nlohmann::json& record, const char* key)
{
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto it = record.find(key);
    if (it == record.end()) {
        return std::nullopt;
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    if (it->is_number()) {
        return it->dump();
    }
    return std::nullopt;
}

void PlazaRecord::eachRecord(const nlohmann::json& record, const char* key, const char* countKey,
                             const std::function<void(const nlohmann::json& entry)>& visit)
{
    const std::int64_t count = wholeOr(record, countKey);
    if (count <= 0 || !record.is_object()) {
        return;
    }
    const auto it = record.find(key);
    if (it == record.end()) {
        return;
    }
    if (it->is_object()) {
        visit(*it);
        return;
    }
    if (!it->is_array()) {
        return;
    }
    // A count of 3 over a list of 5 visits the first 3; a count of 5 over a list of 2 visits both.
    const std::size_t limit = std::min<std::size_t>(it->size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < limit; ++i) {
        if ((*it)[i].is_object()) {
            visit((*it)[i]);
        }
    }
}

void PlazaRecord::eachOfArray(const nlohmann::json& record, const char* key, std::int64_t count,
                              const std::function<void(std::size_t index, const nlohmann::json& entry)>& visit)
{
    if (count <= 0 || !record.is_object()) {
        return;
    }
    const auto it = record.find(key);
    if (it == record.end()) {
        return;
    }
    if (it->is_object()) {
        visit(0, *it);
        return;
    }
    if (!it->is_array()) {
        return;
    }
    const std::size_t limit = std::min<std::size_t>(it->size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < limit; ++i) {
        // Unlike eachRecord, entries of any type are passed on, with an index from 0, so the
        // visitor must cope with a non-record.
        visit(i, (*it)[i]);
    }
}
