#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Persistent key-value settings: one JSON object in a file of the writable folder
// (format in docs/resources.md). Setters change memory; flush writes the file.
// Not for secrets: credentials go to the protected storage.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    // Loads the file if it exists. A damaged file is moved aside and the settings start empty.
    explicit UserDefault(std::filesystem::path file);
    // Writes pending changes.
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // The program-wide settings, in the writable folder of FileUtils' instance at first use.
    static UserDefault& getInstance();

    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {}) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0) const;
    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    bool hasKey(std::string_view key) const;

    void setStringForKey(std::string_view key, std::string_view value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setBoolForKey(std::string_view key, bool value);
    void deleteValueForKey(std::string_view key);

    // Writes the settings if anything changed since the last load or flush.
    [[nodiscard]] bool flush();
    // Drops unsaved changes and reads the file again.
    void reload();
    const std::filesystem::path& getFilePath() const { return _file; }

    // The settings object of a file's text, or nothing when it is not a JSON object.
    [[nodiscard]] static std::optional<nlohmann::json> parseSettings(std::string_view text);

private:
    const nlohmann::json* find(std::string_view key) const;
    void store(std::string_view key, nlohmann::json value);
    void load();

    std::filesystem::path _file;
    nlohmann::json _values = nlohmann::json::object();
    bool _dirty = false;
};

} // namespace engine
