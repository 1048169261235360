/*
 * Converts values of server records into lists and joined texts without keeping any state. Both
 * text builders pass each value through cellText, so numbers are written alike everywhere. They
 * build all or nothing: the first value without a text form logs an error and drops the texts made
 * so far.
 */
#include "utils/BaseModel.h"

#include "engine/base/Log.h"

#include <cmath>

KIND_DEFINE_INTERFACE(BaseModel)

nlohmann::json BaseModel::transformTable(const nlohmann::json& value, std::size_t n)
{
    nlohmann::json list = nlohmann::json::array();
    if (value.is_number()) {
        list.push_back(value);
        return list;
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < n && i < value.size(); ++i) {
            list.push_back(value[i]);
        }
    }
    return list;
}

std::optional<std::vector<std::string>> BaseModel::transformString(const nlohmann::json& records,
                                                                   const std::vector<std::string>& keys,
                                                                   std::size_t n, std::string_view separator)
{
    // With n at 0 the records are not looked at, so even null gives an empty list of texts.
    // Records beyond n are ignored.
    if (n > 0 && (!records.is_array() || records.size() < n)) {
        engine::logError("BaseModel:transformString needs %zu records, got %zu", n,
                         records.is_array() ? records.size() : std::size_t{0});
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const nlohmann::json& record = records[i];
        std::string text;
        for (const std::string& key : keys) {
            // The key is tested first, since reading a missing key of a const object is undefined.
            // A null, list or object under the key counts as missing too.
            const auto cell = record.is_object() && record.contains(key) ? cellText(record[key]) : std::nullopt;
            if (!cell) {
                engine::logError("BaseModel:transformString record %zu has no value of %s", i, key.c_str());
                return std::nullopt;
            }
            // For keys id and num, the record {"id": 3, "num": 10} becomes "|3|10".
            text.append(separator);
            text.append(*cell);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::optional<std::vector<std::string>> BaseModel::transformString2(const nlohmann::json& first,
                                                                    const nlohmann::json& second, std::size_t n,
                                                                    std::string_view separator)
{
    std::vector<std::string> texts;
    texts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Both lists are checked at each index, so a short list fails at its first gap. [1, 2] and
        // [10, 20] with n = 2 give "1|10" and "2|20".
        const auto a = first.is_array() && i < first.size() ? cellText(first[i]) : std::nullopt;
        const auto b = second.is_array() && i < second.size() ? cellText(second[i]) : std::nullopt;
        if (!a || !b) {
            engine::logError("BaseModel:transformString2 has no value at %zu", i);
            return std::nullopt;
        }
        texts.push_back(*a + std::string(separator) + *b);
    }
    return texts;
}

std::optional<std::string> BaseModel::cellText(const nlohmann::json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        // Unsigned values take their own path because those above the signed 64-bit range would
        // not survive the other one.
        return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                          : std::to_string(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // A whole float loses its fraction, so 3.0 becomes "3". The bound keeps the cast within
        // long long; 1e15 itself goes to the format below and becomes "1e+15", and 2.5 stays
        // "2.5".
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
            return std::to_string(static_cast<long long>(v));
        }
        return engine::formatText("%.14g", v);
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    return std::nullopt;
}
