/*
 * Replaces resource files under a journal, so that an update interrupted in the middle can be
 * undone. moveIn writes the journal with the state "moving", renames each old file into the backup
 * folder and the staged one into its place, then rewrites the journal as "committed". recover
 * reads what an earlier run left: a committed update only needs its backups dropped, while another
 * state is rolled back from them. moveIn itself starts with recover, so two updates never share a
 * journal.
 */
#include "UpdateMgr/UpdateFileMover.h"

#include "UpdateMgr/ResManifest.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SafePath.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace fs = std::filesystem;

namespace {

int& interruptAfter()
{
    static int files = -1;
    return files;
}

bool present(const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present; a status that cannot be read counts as absent.
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

UpdateFileMover::UpdateFileMover(fs::path resourceFolder, fs::path stagingFolder)
    : _resourceFolder(std::move(resourceFolder)), _stagingFolder(std::move(stagingFolder))
{
}

void UpdateFileMover::setInterruptAfterForTest(int files) { interruptAfter() = files; }

bool UpdateFileMover::writeJournal(const fs::path& resourceFolder, const std::string& state,
                                   const std::vector<Step>& steps)
{
    nlohmann::json journal = {{"state", state}, {"files", nlohmann::json::array()}};
    for (const Step& step : steps) {
        // The staged name is not recorded, because undoing a step needs just the target, its
        // backup and the created flag.
        journal["files"].push_back({{"path", step.path}, {"created", step.created}});
    }
    return engine::FileUtils::getInstance().writeText(resourceFolder / kJournalName, journal.dump(1));
}

void UpdateFileMover::dropJournal(const fs::path& resourceFolder)
{
    auto& files = engine::FileUtils::getInstance();
    // After this nothing can be rolled back, so rollBack has to come first. When the backups
    // cannot be removed the journal still goes, and a later recover clears the folder.
    if (!files.removeFolder(resourceFolder / kBackupFolder)) {
        engine::logError("UpdateFileMover:dropJournal cannot remove the backup folder");
    }
    if (present(resourceFolder / kJournalName) && !files.removeFile(resourceFolder / kJournalName)) {
        engine::logError("UpdateFileMover:dropJournal cannot remove the journal");
    }
}

void UpdateFileMover::rollBack(const fs::path& resourceFolder, const std::vector<Step>& steps)
{
    auto& files = engine::FileUtils::getInstance();
    // Takes the full list even if just some steps ran: a created file that never arrived is
    // absent, and a missing backup means the old file was not moved aside or is already back, so
    // both are passed over. An interrupted rollback can therefore be repeated.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const fs::path target = resourceFolder / step->path;
        const fs::path backup = resourceFolder / kBackupFolder / step->path;
        if (step->created) {
            if (present(target) && !files.removeFile(target)) {
                engine::logError("UpdateFileMover:rollBack cannot remove \"%s\"", step->path.c_str());
            }
        } else if (present(backup)) {
            if (!files.renameFile(backup, target)) {
                engine::logError("UpdateFileMover:rollBack cannot restore \"%s\"", step->path.c_str());
            }
        }
    }
}

void UpdateFileMover::recover(const fs::path& resourceFolder)
{
    const fs::path journalPath = resourceFolder / kJournalName;
    if (!present(journalPath)) {
        if (present(resourceFolder / kBackupFolder)) {
            dropJournal(resourceFolder);
        }
        return;
    }
    const auto text = engine::FileUtils::getInstance().readText(journalPath);
    const auto journal = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!journal.is_object() || !journal.contains("state") || !journal["state"].is_string() ||
        !journal.contains("files") || !journal["files"].is_array()) {
        engine::logError("UpdateFileMover:recover found a damaged journal; it is dropped");
        dropJournal(resourceFolder);
        return;
    }
    std::vector<Step> steps;
    for (const auto& file : journal["files"]) {
        if (!file.is_object() || !file.contains("path") || !file["path"].is_string()) {
            continue;
        }
        const std::string path = file["path"].get<std::string>();
        // The journal's paths are joined to the resource folder for removing and renaming, so they
        // pass the same check as those of a manifest.
        if (!ResManifest::isSafePath(path)) {
            engine::logError("UpdateFileMover:recover skipped path \"%s\" of the journal", path.c_str());
            continue;
        }
        Step step;
        step.path = path;
        // A missing flag reads as false, so the file is restored if it has a backup but not
        // deleted.
        step.created = file.value("created", false);
        steps.push_back(std::move(step));
    }
    if (journal["state"] == "committed") {
        engine::logInfo("UpdateFileMover:recover completes the resource update of the last run");
    } else {
        engine::logInfo("UpdateFileMover:recover puts back the resources of an update that did not finish");
        rollBack(resourceFolder, steps);
    }
    dropJournal(resourceFolder);
}

bool UpdateFileMover::moveIn(const std::vector<std::string>& paths, const std::string& stagedManifest,
                             const std::string& manifestName)
{
    // An earlier journal and its backups have to be settled before new ones take their place.
    recover(_resourceFolder);
    auto& files = engine::FileUtils::getInstance();

    std::vector<Step> steps;
    for (const std::string& path : paths) {
        steps.push_back({path, path, false});
    }
    // The manifest goes last, so it lands after the files it describes.
    steps.push_back({manifestName, stagedManifest, false});
    for (Step& step : steps) {
        if (!ResManifest::isSafePath(step.path) || !ResManifest::isSafePath(step.staged)) {
            engine::logError("UpdateFileMover:moveIn refused path \"%s\"", step.path.c_str());
            return false;
        }
        if (!present(_stagingFolder / step.staged)) {
            engine::logError("UpdateFileMover:moveIn cannot find the staged file \"%s\"", step.staged.c_str());
            return false;
        }
        // Noted before the first move; afterwards the presence of a target no longer tells an old
        // file from a new one. A return from this loop leaves the resources as they were.
        step.created = !present(_resourceFolder / step.path);
    }
    if (!writeJournal(_resourceFolder, "moving", steps)) {
        engine::logError("UpdateFileMover:moveIn cannot write its journal; nothing was moved");
        return false;
    }

    int moved = 0;
    for (const Step& step : steps) {
        const fs::path target = _resourceFolder / step.path;
        const fs::path backup = _resourceFolder / kBackupFolder / step.path;
        // If the second rename fails, the old file is already in the backup folder, from where
        // rollBack brings it back.
        const bool asideOk = step.created || files.renameFile(target, backup);
        if (!asideOk || !files.renameFile(_stagingFolder / step.staged, target)) {
            engine::logError("UpdateFileMover:moveIn cannot put \"%s\" in place; the previous resources are restored",
                             step.path.c_str());
            rollBack(_resourceFolder, steps);
            dropJournal(_resourceFolder);
            return false;
        }
        ++moved;
        // Leaves the journal and the backups in place, as a program that ended here would, for
        // recover to find.
        if (interruptAfter() >= 0 && moved >= interruptAfter()) {
            return false;
        }
    }
    // This write decides the outcome: before it an interruption is rolled back, after it the new
    // files stay.
    if (!writeJournal(_resourceFolder, "committed", steps)) {
        engine::logError("UpdateFileMover:moveIn cannot commit; the previous resources are restored");
        rollBack(_resourceFolder, steps);
        dropJournal(_resourceFolder);
        return false;
    }
    dropJournal(_resourceFolder);
    return true;
}
