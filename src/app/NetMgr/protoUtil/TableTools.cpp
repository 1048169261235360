#include "app/NetMgr/protoUtil/TableTools.h"

#include "engine/base/Log.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

std::string lowerText(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

bool isHiddenKey(std::string_view key)
{
    return key == "__index" || key == "class" || key == "create" || key == "new";
}

std::string quotedText(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string valueForm(const nlohmann::json& value, bool tabs)
{
    if (value.is_string()) {
        return quotedText(value.get_ref<const std::string&>());
    }
    if (value.is_structured()) {
        return tabs ? sz_T2SEx(value) : sz_T2S(value);
    }
    if (value.is_number()) {
        return numberText(value);
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    return "nil";
}

std::string tableForm(const nlohmann::json& table, bool tabs)
{
    std::string out = "{";
    const std::string indent = tabs ? "\t\t\t\t" : "";
    if (table.is_array()) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            out += indent + "[" + std::to_string(i + 1) + "] = " + valueForm(table[i], tabs) + ",";
        }
    } else if (table.is_object()) {
        for (const auto& [key, value] : table.items()) {
            out += indent + "[" + quotedText(key) + "] = " + valueForm(value, tabs) + ",";
        }
    }
    out += "}";
    if (tabs) {
        out += "\n";
    }
    return out;
}

} // namespace

nlohmann::json t_LowerT(const nlohmann::json& table)
{
    if (table.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& value : table) {
            out.push_back(t_LowerT(value));
        }
        return out;
    }
    if (!table.is_object()) {
        return table;
    }
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : table.items()) {
        out.emplace(lowerText(key), t_LowerT(value)); // the first of two equal keys stays
    }
    return out;
}

nlohmann::json copy(const nlohmann::json& value) { return value; }

nlohmann::json copyTable(const nlohmann::json& table)
{
    if (table.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& value : table) {
            out.push_back(copyTable(value));
        }
        return out;
    }
    if (!table.is_object()) {
        return table;
    }
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : table.items()) {
        if (!isHiddenKey(key)) {
            out[key] = copyTable(value);
        }
    }
    return out;
}

std::size_t CountItem(const nlohmann::json& table) { return table.is_structured() ? table.size() : 0; }

std::size_t CountItemByNum(const nlohmann::json& table) { return table.is_array() ? table.size() : 0; }

std::size_t CountItemByStr(const nlohmann::json& table) { return table.is_object() ? table.size() : 0; }

void sz_TPrint(std::string_view prefix, const nlohmann::json& table)
{
    if (table.is_array()) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            engine::logPrint(std::string(prefix) + "[" + std::to_string(i + 1) + "]=" + valueForm(table[i], false));
        }
    } else if (table.is_object()) {
        for (const auto& [key, value] : table.items()) {
            engine::logPrint(std::string(prefix) + "[" + key + "]=" + valueForm(value, false));
        }
    }
}

std::string sz_T2S(const nlohmann::json& table) { return tableForm(table, false); }

std::string sz_T2SEx(const nlohmann::json& table) { return tableForm(table, true); }

std::string sz_RemovStr(std::string_view text, char separator)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != separator) {
            out += c;
        }
    }
    return out;
}

std::string numberText(const nlohmann::json& number)
{
    if (number.is_number_unsigned()) {
        return std::to_string(number.get<std::uint64_t>());
    }
    if (number.is_number_integer()) {
        return std::to_string(number.get<std::int64_t>());
    }
    if (!number.is_number_float()) {
        return {};
    }
    const double value = number.get<double>();
    std::array<char, 400> text{};
    if (std::isfinite(value) && std::trunc(value) == value) {
        if (std::fabs(value) < 9.0e18) {
            return std::to_string(static_cast<std::int64_t>(value));
        }
        std::snprintf(text.data(), text.size(), "%.0f", value);
        return text.data();
    }
    std::snprintf(text.data(), text.size(), "%.14g", value);
    return text.data();
}

std::string MakeItem(std::string_view text)
{
    std::string item = std::to_string(text.size());
    item += ',';
    item += text;
    item += '|';
    return item;
}

std::string MakeItem(const nlohmann::json& value)
{
    if (value.is_string()) {
        return MakeItem(std::string_view(value.get_ref<const std::string&>()));
    }
    if (value.is_number()) {
        return MakeItem(std::string_view(numberText(value)));
    }
    return MakeItem(std::string_view("0"));
}
