/*
 * Tests how manifest text is read and how staged files replace installed ones. The parsing tests
 * work on strings alone. The mover tests build an installed folder with a staging folder inside
 * it, cut a move off after a chosen number of files, and let recover() undo it from the journal
 * left on disk. The installed folder must end up either wholly new or wholly old, with no journal
 * or backup left.
 */
#include "UpdateMgr/ResManifest.h"

#include "UpdateMgr/UpdateFileMover.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

TEST(ResManifest, EntriesFromTheSecondLineWithMalformedLinesSkipped)
{
    // Fields are parted by two blanks. "c.png abc 3" has single blanks and so is no entry, the
    // d.png line has a field too many, and the e.png line ends in a carriage return that must not
    // become part of its length.
    const auto lines = ResManifest::splitLines("version:1.0\n"
                                               "a.png  abc  12\n"
                                               "ui/b.png  def  x\n"
                                               "one field\n"
                                               "c.png abc 3\n"
                                               "d.png  abc  1  extra\n"
                                               "e.png  abc  4\r\n"
                                               "\n");
    // Eight line ends give nine pieces, because the empty text after the last one counts as a
    // line.
    ASSERT_EQ(lines.size(), 9U);
    // Strict parsing still accepts malformed lines and merely skips them. What remains is a.png,
    // ui/b.png and e.png.
    const auto entries = ResManifest::parseEntries(lines, true);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3U);
    EXPECT_EQ(entries->at("a.png").md5, "abc");
    EXPECT_EQ(entries->at("a.png").byteCount, 12);
    EXPECT_TRUE(entries->at("a.png").hasByteCount);
    // A length that is no number counts as 0.
    EXPECT_EQ(entries->at("ui/b.png").length, "x");
    EXPECT_EQ(entries->at("ui/b.png").byteCount, 0);
    EXPECT_FALSE(entries->at("ui/b.png").hasByteCount);
    EXPECT_EQ(entries->at("e.png").length, "4");
}

// The second argument of parseEntries decides what an unsafe path does: with true there is no
// result at all, with false only that line is dropped.
TEST(ResManifest, UnsafePathsRefuseAStrictManifestAndAreSkippedOtherwise)
{
    // Besides paths that leave the folder, this lists forms that are not plain, such as a/../x and
    // a//x, and names the updater needs for itself: the manifest, tmp, the journal and the backup
    // folder.
    for (const std::string path : {"../x", "/abs/x", "a/../../x", "a/../x", "a\\x", "tmp/x", "tmp", "db.conf", "./x",
                                   "a//x", ".update-journal.json", ".update-journal.json.tmp-7-0",
                                   ".update-backup/a.png", ".update-backup"}) {
        engine::LogCapture log;
        const std::vector<std::string> lines = {"version:1", "ok.png  m  1", path + "  m  1"};
        EXPECT_FALSE(ResManifest::parseEntries(lines, true)) << path;
        const auto lenient = ResManifest::parseEntries(lines, false);
        ASSERT_TRUE(lenient) << path;
        EXPECT_EQ(lenient->size(), 1U) << path;
        // One error from the strict call and one from the lenient call.
        EXPECT_EQ(log.errors().size(), 2U) << path;
    }
    // Near misses that must stay allowed. Reserved names count only as the whole first part of a
    // path, so tmpl/, .update-backups/ and ui/db.conf are ordinary, and two dots inside a file
    // name are no climb.
    for (const std::string path : {"a.png", "ui/x/y.png", "tmpl/x.png", "a..b.png", "ui/.update-backup/x.png",
                                   ".update-backups/x.png", "ui/db.conf"}) {
        EXPECT_TRUE(ResManifest::isSafePath(path)) << path;
        EXPECT_FALSE(ResManifest::isUpdateOwnPath(path)) << path;
    }
}

TEST(ResManifest, VersionOfTheFirstLine)
{
    EXPECT_EQ(ResManifest::readVersion({"version: 1.3.7 "}), "1.3.7");
    EXPECT_EQ(ResManifest::readVersion({"version:"}), "");
    // Only the first line is looked at, so a version on the second line does not count.
    EXPECT_FALSE(ResManifest::readVersion({"1.3.7", "version:1"}));
    EXPECT_FALSE(ResManifest::readVersion({}));
}

// Holds an old and a new copy of each file. c/new.png has no old copy, so undoing a move has to
// delete it rather than restore it.
class FileMover : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance().setWritablePath(dir.path());
        write(res / "a.png", "old a");
        write(res / "ui/b.png", "old b");
        write(res / "db.conf", "version:1\n");
        write(stage / "a.png", "new a");
        write(stage / "ui/b.png", "new b");
        write(stage / "c/new.png", "new c");
        write(stage / "db.conf", "version:2\n");
    }
    // Both settings are shared by the whole process and would leak into later tests. This also
    // runs after a failed assertion, unlike lines at the end of a test body.
    void TearDown() override
    {
        UpdateFileMover::setInterruptAfterForTest(-1);
        engine::FileUtils::getInstance().setWritablePath({});
    }

    // Overwrites an existing file, which is what allows SetUp to be called again within a test.
    static void write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file reads as empty text, so absence has to be checked with fs::exists.
    static std::string read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The state after an undone or refused move: old contents, no file that was new, and no
    // journal or backup folder.
    void expectOld() const
    {
        EXPECT_EQ(read(res / "a.png"), "old a");
        EXPECT_EQ(read(res / "ui/b.png"), "old b");
        EXPECT_EQ(read(res / "db.conf"), "version:1\n");
        EXPECT_FALSE(fs::exists(res / "c/new.png"));
        EXPECT_FALSE(fs::exists(res / UpdateFileMover::kJournalName));
        EXPECT_FALSE(fs::exists(res / UpdateFileMover::kBackupFolder));
    }

    // Must stay ahead of res and stage, whose initial values are built from it.
    testing_support::TempDir dir;
    fs::path res = dir.path() / "assets";
    fs::path stage = dir.path() / "assets/tmp";
    const std::vector<std::string> files = {"a.png", "c/new.png", "ui/b.png"};
};

TEST_F(FileMover, AWholeMoveReplacesEverythingAndLeavesNoJournal)
{
    UpdateFileMover mover(res, stage);
    ASSERT_TRUE(mover.moveIn(files, "db.conf", "db.conf"));
    EXPECT_EQ(read(res / "a.png"), "new a");
    EXPECT_EQ(read(res / "ui/b.png"), "new b");
    EXPECT_EQ(read(res / "c/new.png"), "new c");
    EXPECT_EQ(read(res / "db.conf"), "version:2\n");
    EXPECT_FALSE(fs::exists(res / UpdateFileMover::kJournalName));
    EXPECT_FALSE(fs::exists(res / UpdateFileMover::kBackupFolder));
}

TEST_F(FileMover, AMoveCutOffAtAnyPointLeavesTheOldFilesAfterRecovery)
{
    // Cut after 1, 2 and 3 files, and after the manifest itself but before the commit.
    for (int cut = 1; cut <= 4; ++cut) {
        // Staged files are used up or removed in each round, so they are written again along with
        // the old ones.
        SetUp();
        UpdateFileMover::setInterruptAfterForTest(cut);
        UpdateFileMover mover(res, stage);
        EXPECT_FALSE(mover.moveIn(files, "db.conf", "db.conf"));
        // recover() depends on this journal to know what to undo.
        EXPECT_TRUE(fs::exists(res / UpdateFileMover::kJournalName)) << cut;
        UpdateFileMover::setInterruptAfterForTest(-1);
        UpdateFileMover::recover(res);
        SCOPED_TRACE(cut);
        expectOld();
        fs::remove_all(stage);
    }
}

TEST_F(FileMover, AMissingStagedFileMovesNothing)
{
    UpdateFileMover mover(res, stage);
    engine::LogCapture log;
    // a.png is staged and comes first in the list, yet it must not be replaced when a later file
    // is missing.
    EXPECT_FALSE(mover.moveIn({"a.png", "gone.png"}, "db.conf", "db.conf"));
    EXPECT_TRUE(log.contains("cannot find the staged file \"gone.png\""));
    expectOld();
}

TEST_F(FileMover, ADamagedJournalIsDroppedWithoutTouchingFiles)
{
    write(res / UpdateFileMover::kJournalName, "{not json");
    engine::LogCapture log;
    UpdateFileMover::recover(res);
    EXPECT_TRUE(log.contains("damaged journal"));
    // Also proves the journal itself is gone, so the next start does not meet it again.
    expectOld();
}

} // namespace
