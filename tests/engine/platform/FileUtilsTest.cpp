/*
 * Exercises resource lookup, path confinement and file operations against real files in a
 * temporary folder. The fixture points one FileUtils at two sibling folders, "writable" for
 * downloads and "res" for shipped data, and tests plant files there with plain streams before
 * asking the object about them. A failure shows up twice, as an empty or false result and as a
 * line in the error log, so tests of failures open a LogCapture and count or compare its lines.
 * Several open it late, after the steps that are expected to succeed.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.setWritablePath(temp.path() / "writable");
        files.setResourceRoot(temp.path() / "res");
        // The writable folder is not created here; it appears through put() or through the writes
        // of FileUtils itself.
        fs::create_directories(temp.path() / "res");
    }

    // Goes through std::ofstream and not through FileUtils, so the setup does not depend on the
    // code under test. A stream does not create folders, hence the call before it. An existing
    // file is replaced, and the temporary stream closes the file at the end of the statement.
    static void put(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // "assets" is the default download folder; SetUp() does not set one, so these paths rely on
    // that default.
    fs::path downloaded(const std::string& name) const { return temp.path() / "writable" / "assets" / name; }
    fs::path shipped(const std::string& name) const { return temp.path() / "res" / name; }

    // Declared before files, so the folder is made first and is destroyed after the FileUtils that
    // points into it.
    testing_support::TempDir temp;
    engine::FileUtils files;
};

TEST_F(FileUtilsTest, DownloadedResourcesComeBeforeShippedOnes)
{
    put(shipped("db.conf"), "version:1.0.0\n");
    put(shipped("ui/only-shipped.json"), "{}");
    // The same name now exists in both roots with different text, so the version that is read
    // tells which root won.
    put(downloaded("db.conf"), "version:1.2.0\n");

    const auto roots = files.getSearchRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], temp.path() / "writable" / "assets");
    EXPECT_EQ(roots[1], temp.path() / "res");

    EXPECT_EQ(files.readResourceText("db.conf"), "version:1.2.0\n");
    EXPECT_EQ(files.fullPathForFilename("ui/only-shipped.json"), shipped("ui/only-shipped.json"));

    // The two lookups that follow must stay silent, while reading the same missing name logs.
    // Comparing the whole list at the end also shows that the read logs one line, not one for the
    // lookup and another for the read.
    engine::LogCapture capture;
    EXPECT_FALSE(files.fullPathForFilename("missing.png"));
    EXPECT_FALSE(files.isResourceExist("missing.png"));
    EXPECT_TRUE(capture.errors().empty()) << "a lookup of a missing file is a question, not an error";
    EXPECT_FALSE(files.readResourceText("missing.png"));
    EXPECT_EQ(capture.errors(), std::vector<std::string>{"FileUtils:readResourceText cannot find \"missing.png\""});
}

TEST_F(FileUtilsTest, ResolvedPathsStayCachedUntilTheCacheIsCleared)
{
    put(shipped("db.conf"), "old");
    EXPECT_EQ(files.readResourceText("db.conf"), "old");
    EXPECT_EQ(files.cachedPathCount(), 1u);

    put(downloaded("db.conf"), "new"); // a resource update lands
    // put() bypasses FileUtils, so nothing told the cache about the new file. The old path is
    // still the answer until clearPathCache(), after which the download wins.
    EXPECT_EQ(files.fullPathForFilename("db.conf"), shipped("db.conf"));
    files.clearPathCache();
    EXPECT_EQ(files.cachedPathCount(), 0u);
    EXPECT_EQ(files.readResourceText("db.conf"), "new");

    // The read just above filled the cache again, so the zero that follows comes from this call
    // and not from the earlier clear.
    files.setWritablePath(temp.path() / "other");
    EXPECT_EQ(files.cachedPathCount(), 0u) << "moving the writable folder invalidates resolved paths";
}

TEST_F(FileUtilsTest, ResourcePathsThatLeaveTheirRootAreRefusedWithOneErrorLine)
{
    // This file really exists right beside "res" and "writable", so "../secret.txt" would reach it
    // if it were joined blindly. A false result therefore means refusal, not a missing file.
    put(temp.path() / "secret.txt", "secret");
    put(shipped("ok.txt"), "ok");
    const std::string refused[] = {"../secret.txt", "ui/../../secret.txt", "/etc/passwd",
                                   (temp.path() / "secret.txt").string(), ""};
    for (const auto& path : refused) {
        engine::LogCapture capture;
        EXPECT_FALSE(files.readResourceText(path)) << path;
        EXPECT_FALSE(files.fullPathForFilename(path)) << path;
        EXPECT_FALSE(files.writablePathFor(path)) << path;
        const auto errors = capture.errors();
        // Three calls, one line each. The first line belongs to readResourceText, the first call
        // made.
        ASSERT_EQ(errors.size(), 3u) << path;
        EXPECT_EQ(errors[0], "FileUtils:readResourceText refused path \"" + path +
                                 "\": not a relative path under its root");
    }
    // A ".." that stays inside the root is accepted. No "ui" folder was created, so the path has
    // to be reduced to "ok.txt" by its text before it is opened.
    EXPECT_EQ(files.readResourceText("ui/../ok.txt"), "ok");
    EXPECT_EQ(files.writablePathFor("assets/tmp/a.png"), temp.path() / "writable" / "assets/tmp/a.png");
}

TEST_F(FileUtilsTest, DownloadFolderIsConfinedToTheWritableFolder)
{
    engine::LogCapture capture;
    EXPECT_FALSE(files.setDownloadFolder("../outside"));
    EXPECT_FALSE(files.setDownloadFolder("/tmp/x"));
    EXPECT_EQ(capture.errors().size(), 2u);
    // A refused folder leaves the previous one in force, here the default.
    EXPECT_EQ(files.getDownloadPath(), temp.path() / "writable" / "assets");
    EXPECT_TRUE(files.setDownloadFolder("dl/res/"));
    // The trailing slash is dropped: as an fs::path, "dl/res/" would not equal "dl/res".
    EXPECT_EQ(files.getDownloadPath(), temp.path() / "writable" / "dl/res");
}

TEST_F(FileUtilsTest, WritesAndReadsTextAndBytesCreatingFolders)
{
    const fs::path text = temp.path() / "writable" / "a" / "b" / "note.txt";
    ASSERT_TRUE(files.writeText(text, "first"));
    // The first write had to create "a" and "a/b"; the second must replace the text, not append to
    // it.
    ASSERT_TRUE(files.writeText(text, "second\nline"));
    EXPECT_EQ(files.readText(text), "second\nline");

    // Zero bytes, 255 and a line feed would be cut or altered by code that treated the data as
    // text.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0, 10};
    const fs::path binary = temp.path() / "writable" / "blob.bin";
    ASSERT_TRUE(files.writeBytes(binary, bytes));
    EXPECT_EQ(files.readBytes(binary), bytes);
    // An empty write must empty the file, not leave the six earlier bytes.
    ASSERT_TRUE(files.writeBytes(binary, {}));
    EXPECT_EQ(files.readBytes(binary), std::vector<std::uint8_t>{});

    const auto listing = files.listFolder(temp.path() / "writable" / "a" / "b");
    ASSERT_TRUE(listing);
    EXPECT_EQ(*listing, std::vector<fs::path>{text}) << "no temporary file is left behind";

    engine::LogCapture capture;
    EXPECT_FALSE(files.readText(temp.path() / "nothing.txt"));
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST_F(FileUtilsTest, ListsFolderEntriesInNameOrder)
{
    const fs::path folder = temp.path() / "writable" / "assets" / "tmp";
    put(folder / "b.png", "b");
    put(folder / "a.json", "a");
    // The files are made out of order on purpose, and "ui" holds one of its own: the listing is
    // sorted, names the subfolder, and does not descend to c.png.
    put(folder / "ui" / "c.png", "c");
    const auto listing = files.listFolder(folder);
    ASSERT_TRUE(listing);
    EXPECT_EQ(*listing, (std::vector<fs::path>{folder / "a.json", folder / "b.png", folder / "ui"}));

    engine::LogCapture capture;
    EXPECT_FALSE(files.listFolder(temp.path() / "none"));
    EXPECT_EQ(capture.errors(), std::vector<std::string>{"FileUtils:listFolder cannot list \"" +
                                                         (temp.path() / "none").string() +
                                                         "\": no such folder"});
}

TEST_F(FileUtilsTest, RenameReplacesFilesAndMergesFolders)
{
    const fs::path tmp = temp.path() / "writable" / "assets" / "tmp";
    const fs::path assets = temp.path() / "writable" / "assets";
    // The folder "ui" covers three cases: new.png exists in the source alone, changed.png in both,
    // and kept.png in the target alone.
    put(tmp / "db.conf", "version:2");
    put(tmp / "ui" / "new.png", "new");
    put(tmp / "ui" / "changed.png", "changed-2");
    put(assets / "db.conf", "version:1");
    put(assets / "ui" / "changed.png", "changed-1");
    put(assets / "ui" / "kept.png", "kept");

    ASSERT_TRUE(files.renameFile(tmp / "db.conf", assets / "db.conf"));
    ASSERT_TRUE(files.renameFile(tmp / "ui", assets / "ui"));
    EXPECT_EQ(files.readText(assets / "db.conf"), "version:2");
    EXPECT_EQ(files.readText(assets / "ui" / "new.png"), "new");
    EXPECT_EQ(files.readText(assets / "ui" / "changed.png"), "changed-2");
    EXPECT_EQ(files.readText(assets / "ui" / "kept.png"), "kept") << "files the update did not touch survive";
    // After a merge the source folder must be gone, not left behind empty.
    EXPECT_FALSE(files.isFolderExist(tmp / "ui"));

    ASSERT_TRUE(files.renameFile(assets / "db.conf", temp.path() / "writable" / "deep" / "er" / "db.conf"));
    EXPECT_TRUE(files.isFileExist(temp.path() / "writable" / "deep" / "er" / "db.conf"));

    // A merge that moved files over themselves and then removed the source would delete the folder
    // here.
    ASSERT_TRUE(files.renameFile(assets / "ui", assets / "ui"));
    EXPECT_TRUE(files.isFileExist(assets / "ui" / "kept.png")) << "a folder moved onto itself keeps its files";

    engine::LogCapture capture;
    EXPECT_FALSE(files.renameFile(tmp / "gone", assets / "gone"));
    EXPECT_FALSE(files.renameFile(assets / "ui" / "kept.png", assets)) << "a file never replaces a folder";
    EXPECT_EQ(capture.errors().size(), 2u);
    EXPECT_TRUE(files.isFileExist(assets / "ui" / "kept.png"));
}

TEST_F(FileUtilsTest, RemovesFilesAndFoldersAndTellsThemApart)
{
    const fs::path root = temp.path() / "writable";
    put(root / "apk" / "game.apk", "pk");
    put(root / "assets" / "ui" / "a.png", "a");
    ASSERT_TRUE(files.createFolder(root / "empty" / "nested"));

    EXPECT_TRUE(files.isFileExist(root / "apk" / "game.apk"));
    EXPECT_FALSE(files.isFolderExist(root / "apk" / "game.apk"));
    EXPECT_TRUE(files.isFolderExist(root / "empty" / "nested"));
    EXPECT_FALSE(files.isFileExist(root / "empty" / "nested"));

    ASSERT_TRUE(files.removeFile(root / "apk" / "game.apk"));
    EXPECT_FALSE(files.isFileExist(root / "apk" / "game.apk"));
    ASSERT_TRUE(files.removeFolder(root / "assets"));
    EXPECT_FALSE(files.isFolderExist(root / "assets"));
    // Removing a missing folder succeeds, but removing a missing file, a few lines below, fails
    // and logs.
    EXPECT_TRUE(files.removeFolder(root / "assets")) << "removing a missing folder is not an error";

    engine::LogCapture capture;
    EXPECT_FALSE(files.removeFile(root / "apk" / "game.apk"));
    EXPECT_FALSE(files.removeFile(root / "empty"));
    EXPECT_TRUE(files.isFolderExist(root / "empty"));
    put(root / "plain", "x");
    EXPECT_FALSE(files.removeFolder(root / "plain"));
    EXPECT_FALSE(files.createFolder(root / "plain"));
    // One line for each refusal: a missing file, a folder given to removeFile, a file given to
    // removeFolder, and a folder asked for where a file stands.
    EXPECT_EQ(capture.errors().size(), 4u);
}

} // namespace
