#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The files shipped with the game, in one folder: res/ (resources), generated/ (pictures,
// fonts, sounds and the manifest drawn at build time), tables/ (design tables) and proto/
// (message rules). An install puts it under PREFIX/share/actionclient; the build tree stages
// it under BUILD/share/actionclient, next to BUILD/bin.
class DataFolder {
public:
    static constexpr const char* kInstallFolder = "share/actionclient";

    // The folder in use. Until set, the first call looks beside the running executable.
    static const std::filesystem::path& get();
    static void set(std::filesystem::path folder);

    // The first folder that holds res/: `given` (when not empty, and then only it), the
    // executable's folder, its ../share/actionclient, the current folder. Nothing, with one
    // error line naming the places tried, when none does.
    static std::optional<std::filesystem::path> locate(const std::filesystem::path& given,
                                                       const std::filesystem::path& executable);
    // The running program's file; empty when the system does not say.
    static std::filesystem::path executablePath();

    static std::filesystem::path resources() { return get() / "res"; }
    static std::filesystem::path generated() { return get() / "generated"; }
    static std::filesystem::path tables() { return get() / "tables"; }
    static std::filesystem::path proto() { return get() / "proto"; }
};

} // namespace engine
