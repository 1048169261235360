#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Start-up settings: set once by the entry before anything else runs and read by every
// module; only VERSION changes later (the update stage). A settings file or command-line
// flags may replace any of them for development and tests (see fromArguments).
class StartupConfig {
public:
    // Frame-time limit of the path-network generation mode: no frame is ever skipped.
    static constexpr double kGeneratorMaxPerFrameTime = 100000.0;

    struct Resolution {
        float width = 1280.0F;
        float height = 720.0F;
        bool operator==(const Resolution&) const = default;
    };

    // Debug level. At 2 or more errors go to the script debugger and the event bus checks its
    // arguments; at 3 or more the UI utilities report children not found.
    int DEBUG = 1;
    int DEBUG_PHYSICS = 0;
    int DEBUG_PATHING_LINE = 0;
    // The resource version; the update stage replaces it.
    std::string VERSION = buildVersion();
    // Folder of downloaded resources under the writable folder.
    std::string SEARCH_PATH = "assets/";
    bool ISNOVICEGUIDE = true;
    // 1 is the path-network generation mode.
    int CREATE_GPS = 0;
    int MAX_BORN_MONSTOR_PER_FAME = 2;
    // Longest frame time in seconds that the registry passes on.
    double MAX_PER_FRAME_TIME = 0.033;
    bool G_IS_TO_SCRIPTVERSION = false;
    int CREATE_GPS_OFFSET = 64;
    int CREATE_GPS_DST = 1;
    bool SHOW_FPS = false;
    long long MAX_NUMBER = 1000000000;
    int OFFLINE_GAME = 0;
    // Seed of every battle's random source; 0 mixes one from the enter-stage reply.
    std::uint32_t BATTLE_SEED = 0;
    int MONSTOR_TIP_BODER = 30;
    // Request keys of the version check: the test server's and the live one's (build settings).
    std::string PRIVATE_KEY = buildPrivateKey();
    std::string OUT_PRIVATE_KEY = buildOutPrivateKey();
    bool TEST_SELECT = false;
    Resolution DESIGN_RESOLUTION;
    // The folder of the shipped files (res/, generated/, tables/, proto/); empty finds it
    // beside the executable or under its install prefix.
    std::string DATA_DIR;
    // The system this run plays: "windows" (the desktop development build), "android" or "ios".
    std::string TARGET_PLATFORM = "windows";

    // Hosts of the server entries and the web and icon bases (scheme, host, optional port);
    // the defaults are the build's (CMake cache entries of the same names).
    std::string SERVER_HOST_LOCAL = buildServerSetting("SERVER_HOST_LOCAL");
    std::string SERVER_HOST_TEST_SVR = buildServerSetting("SERVER_HOST_TEST_SVR");
    std::string SERVER_HOST_TEST_CLIENT = buildServerSetting("SERVER_HOST_TEST_CLIENT");
    std::string SERVER_HOST_TEST_SVR2 = buildServerSetting("SERVER_HOST_TEST_SVR2");
    std::string SERVER_HOST_TEST_SVR3 = buildServerSetting("SERVER_HOST_TEST_SVR3");
    std::string SERVER_HOST_ONLINE = buildServerSetting("SERVER_HOST_ONLINE");
    std::string SERVER_WEB_LIVE = buildServerSetting("SERVER_WEB_LIVE");
    std::string SERVER_WEB_DEV = buildServerSetting("SERVER_WEB_DEV");
    std::string SERVER_ICON_LIVE = buildServerSetting("SERVER_ICON_LIVE");
    std::string SERVER_ICON_DEV = buildServerSetting("SERVER_ICON_DEV");

    // Login build settings: the account login's test account and its password, the WeChat
    // application id, and the registration's fixed verification code and nickname.
    std::string TEST_ACCOUNT = buildTestAccount();
    std::string TEST_PASSWORD = buildTestPassword();
    std::string WX_APP_ID = buildWxAppId();
    std::string REGIST_VERIFY_CODE = buildRegistVerifyCode();
    std::string REGIST_NICKNAME = buildRegistNickname();

    static const StartupConfig& get();
    // Replaces the settings. The entry calls it once at start; tests use ScopedStartupConfig.
    static void set(const StartupConfig& config);
    // Only the update stage calls it.
    static void setVersion(std::string version);

    bool isAndroid() const { return TARGET_PLATFORM == "android"; }
    bool isIos() const { return TARGET_PLATFORM == "ios"; }
    bool isWindows() const { return TARGET_PLATFORM == "windows"; }

    // Replaces the named settings by the members of a JSON object (names as above). An
    // unknown name, a value of the wrong kind or a bad value gives one error line and nothing;
    // the settings are then left as they were. Turning CREATE_GPS on lifts MAX_PER_FRAME_TIME
    // to the generator's limit unless the same object sets it.
    [[nodiscard]] bool apply(const nlohmann::json& values);
    // One setting as NAME=VALUE text (VALUE read as JSON when it parses, else as text).
    [[nodiscard]] bool applyAssignment(std::string_view assignment);
    // A JSON file holding an object of settings.
    [[nodiscard]] bool applyFile(const std::filesystem::path& file);

    // The defaults with what "--settings FILE" and "--set NAME=VALUE" arguments say, in
    // the order given. Any other argument is refused.
    [[nodiscard]] static std::optional<StartupConfig> fromArguments(const std::vector<std::string>& arguments);

    static std::vector<std::string> names();

    // The shipped resources' version (CMake cache entry GAME_RES_VERSION).
    static std::string buildVersion();
    static std::string buildServerSetting(std::string_view name);
    // A game host: a name or address of letters, digits, '.', '-', ':' (at most 253).
    static bool isHostText(std::string_view host);
    // A web base: "http://" or "https://", a host and an optional ":port", nothing after.
    static bool isWebBaseText(std::string_view base);
    static std::string buildPrivateKey();
    static std::string buildOutPrivateKey();
    static std::string buildTestAccount();
    static std::string buildTestPassword();
    static std::string buildWxAppId();
    static std::string buildRegistVerifyCode();
    static std::string buildRegistNickname();
};

// Swaps the settings for its lifetime and puts the previous ones back. For tests.
class ScopedStartupConfig {
public:
    explicit ScopedStartupConfig(const StartupConfig& config);
    ~ScopedStartupConfig();
    ScopedStartupConfig(const ScopedStartupConfig&) = delete;
    ScopedStartupConfig& operator=(const ScopedStartupConfig&) = delete;

private:
    StartupConfig _previous;
};
