/*
 * Finds the folder of shipped files once and remembers it for the whole process. The first get()
 * searches from the running executable unless set() has already chosen a folder; both work on the
 * same static state. The search takes the first candidate that has a res subfolder.
 */
#include "engine/platform/DataFolder.h"

#include "engine/base/Log.h"

#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace engine {
namespace {

struct State {
    fs::path folder;
    bool known = false;
};

State& state()
{
    static State s;
    return s;
}

bool holdsResources(const fs::path& folder)
{
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder / "res", error);
}

} // namespace

const fs::path& DataFolder::get()
{
    State& s = state();
    // The flag is separate from the path so that a failed search, which leaves the path empty, is
    // not repeated and logged on each call.
    if (!s.known) {
        s.known = true;
        s.folder = locate({}, executablePath()).value_or(fs::path());
    }
    return s.folder;
}

void DataFolder::set(fs::path folder)
{
    state().folder = std::move(folder);
    state().known = true;
}

std::optional<fs::path> DataFolder::locate(const fs::path& given, const fs::path& executable)
{
    std::vector<fs::path> candidates;
    // With /opt/game/bin/client as executable the candidates are /opt/game/bin, then
    // /opt/game/share/actionclient, then the current folder.
    if (!given.empty()) {
        candidates.push_back(given);
    } else {
        if (!executable.empty()) {
            const fs::path bin = executable.parent_path();
            candidates.push_back(bin);
            candidates.push_back(bin.parent_path() / kInstallFolder);
        }
        std::error_code error;
        const fs::path here = fs::current_path(error);
        if (!error) {
            candidates.push_back(here);
        }
    }
    std::string tried;
    for (const fs::path& candidate : candidates) {
        if (holdsResources(candidate)) {
            std::error_code error;
            const fs::path full = fs::weakly_canonical(candidate, error);
            return error ? candidate : full;
        }
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    logError("DataFolder:locate no folder with res/ among %s", tried.empty() ? "(none)" : tried.c_str());
    return std::nullopt;
}

fs::path DataFolder::executablePath()
{
    std::error_code error;
    // This link exists on Linux; where it cannot be read the path is empty and locate() goes
    // straight to the current folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

} // namespace engine
