/*
 * Keeps settings as one JSON object in memory, loaded from a file at construction. Getters read
 * that object and answer the caller's default when a key is missing or its value does not suit the
 * type asked for. Setters and deletion change memory and mark it dirty only on a real change;
 * flush(), called directly or by the destructor, writes the whole object back.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SafePath.h"

#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

UserDefault::UserDefault(fs::path file) : _file(std::move(file)) { load(); }

UserDefault::~UserDefault()
{
    // A destructor has no way to report failure, so the result is dropped.
    if (_dirty) {
        (void)flush();
    }
}

UserDefault& UserDefault::getInstance()
{
    // FileUtils is fully built while this argument is evaluated, so it is destroyed after this
    // object and still exists for the flush in the destructor. The path is fixed here: a writable
    // folder set later does not move the settings file.
    static UserDefault instance(FileUtils::getInstance().getWritablePath() / kFileName);
    return instance;
}

std::optional<nlohmann::json> UserDefault::parseSettings(std::string_view text)
{
    // The last argument turns exceptions off, so bad text comes back as a discarded value. Valid
    // JSON such as [1, 2] is refused as well, since settings are looked up by key.
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

void UserDefault::load()
{
    // Reset first, so each early return below leaves a usable empty object. Changes not yet
    // flushed are dropped, also when called through reload().
    _values = nlohmann::json::object();
    _dirty = false;
    std::error_code error;
    // No file is the normal state of a first run and is not logged.
    if (!fs::exists(_file, error)) {
        return;
    }
    const auto text = FileUtils::getInstance().readText(_file);
    if (!text) {
        return; // readText wrote the line
    }
    if (auto parsed = parseSettings(*text)) {
        _values = std::move(*parsed);
        return;
    }
    // The damaged file is moved away so that the next flush does not write over it.
    const fs::path aside = asideName(_file);
    fs::rename(_file, aside, error);
    if (error) {
        logError("UserDefault:load settings file \"%s\" is damaged and could not be moved aside (%s); "
                 "starting with empty settings",
                 _file.c_str(), error.message().c_str());
    } else {
        logError("UserDefault:load settings file \"%s\" is damaged; kept as \"%s\", starting with empty settings",
                 _file.c_str(), aside.c_str());
    }
}

void UserDefault::reload() { load(); }

// The pointer leads into _values and must not be kept across a change to the settings.
const nlohmann::json* UserDefault::find(std::string_view key) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &*found;
}

void UserDefault::store(std::string_view key, nlohmann::json value)
{
    // A new key starts as null, which differs from any value the setters pass, so adding a key
    // always marks the settings dirty. Storing an equal value again does not, which spares a file
    // write.
    auto& slot = _values[std::string(key)];
    if (slot != value) {
        slot = std::move(value);
        _dirty = true;
    }
}

bool UserDefault::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::string UserDefault::getStringForKey(std::string_view key, std::string_view defaultValue) const
{
    const auto* value = find(key);
    // Other types are not converted: a stored number 5 read as a string gives the default.
    if (value != nullptr && value->is_string()) {
        return value->get<std::string>();
    }
    return std::string(defaultValue);
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) const
{
    const auto* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        // A value that does not fit, such as 3000000000, gives the default and is not cut down to
        // an int.
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return defaultValue;
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // The range is tested before the cast, because casting an out-of-range double to int is
        // undefined. The fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
        if (std::isfinite(number) && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return defaultValue;
    }
    if (value->is_boolean()) {
        return value->get<bool>() ? 1 : 0;
    }
    return defaultValue;
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) const
{
    const auto* value = find(key);
    // Whole numbers are accepted too, but a boolean is not a number here and gives the default.
    if (value != nullptr && value->is_number()) {
        return value->get<double>();
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) const
{
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) const
{
    const auto* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        // Any number other than zero counts as true, so 0.5 does too.
        return value->get<double>() != 0.0;
    }
    return defaultValue;
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value) { store(key, std::string(value)); }
void UserDefault::setIntegerForKey(std::string_view key, int value) { store(key, value); }
void UserDefault::setFloatForKey(std::string_view key, float value)
{
    // Each float fits a double exactly, so 0.1f may appear in the file as 0.10000000149011612 but
    // reads back as the same float.
    setDoubleForKey(key, static_cast<double>(value));
}
void UserDefault::setDoubleForKey(std::string_view key, double value)
{
    // JSON has no form for NaN or infinity; the library would write null, and the setting would be
    // lost on the next load.
    if (!std::isfinite(value)) {
        logError("UserDefault:setDoubleForKey refused a value that is not finite for \"%s\"", std::string(key).c_str());
        return;
    }
    store(key, value);
}
void UserDefault::setBoolForKey(std::string_view key, bool value) { store(key, value); }

void UserDefault::deleteValueForKey(std::string_view key)
{
    // erase() returns how many entries it removed, so deleting an unknown key causes no write.
    if (_values.erase(std::string(key)) > 0) {
        _dirty = true;
    }
}

bool UserDefault::flush()
{
    if (!_dirty) {
        return true;
    }
    // Invalid UTF-8 in a value must not make the whole file unwritable.
    const std::string text = _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // On failure the dirty mark stays, so a later flush or the destructor tries again.
    if (!FileUtils::getInstance().writeText(_file, text)) {
        return false;
    }
    _dirty = false;
    return true;
}

} // namespace engine
