#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Moves the verified files of a resource update from the staging folder into the resource
// folder so that an update cut off half-way never leaves a mix of old and new files behind.
// Every file it replaces is first moved aside into a backup folder, and a journal names the
// files of the move; the manifest goes in last. Writing "committed" to the journal is the
// point of no return: before it, `recover` (run at the next start) puts the old files back;
// after it, `recover` only drops the backups.
class UpdateFileMover {
public:
    static constexpr const char* kJournalName = ".update-journal.json";
    static constexpr const char* kBackupFolder = ".update-backup";

    UpdateFileMover(std::filesystem::path resourceFolder, std::filesystem::path stagingFolder);

    // Moves each staged file (relative paths under the staging folder) to the same path under
    // the resource folder, then the staged manifest `stagedManifest` to `manifestName`. Answers
    // false (with the old files back in place) when a move fails.
    [[nodiscard]] bool moveIn(const std::vector<std::string>& files, const std::string& stagedManifest,
                              const std::string& manifestName);

    // Finishes or rolls back a move that a previous run did not end. Safe to call at any time.
    static void recover(const std::filesystem::path& resourceFolder);

    // For tests: the move stops dead (as if the process ended) after this many files have been
    // put in place; negative turns it off.
    static void setInterruptAfterForTest(int files);

private:
    struct Step {
        std::string path;     // relative target under the resource folder
        std::string staged;   // relative source under the staging folder
        bool created = false; // no file stood at the target before the move
    };

    static bool writeJournal(const std::filesystem::path& resourceFolder, const std::string& state,
                             const std::vector<Step>& steps);
    static void rollBack(const std::filesystem::path& resourceFolder, const std::vector<Step>& steps);
    static void dropJournal(const std::filesystem::path& resourceFolder);

    std::filesystem::path _resourceFolder;
    std::filesystem::path _stagingFolder;
};
