/*
 * Checks how the program finds its data folder and in which order resource folders are searched.
 * The locate() tests build small trees, in which a "res" subfolder marks a data folder, and pass a
 * given folder, or an empty path for none, together with an executable's path. The build-tree test
 * looks at the real folders instead, and the last test gives FileUtils two shipped roots behind
 * the download folder.
 */
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void makeDataFolder(const fs::path& folder)
{
    fs::create_directories(folder / "res");
}

void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(DataFolder, AGivenFolderIsTheOnlyOneTried)
{
    testing_support::TempDir dir;
    makeDataFolder(dir.path() / "portable");
    makeDataFolder(dir.path() / "given");
    // The executable is not created; its path just tells where to look.
    const fs::path exe = dir.path() / "portable" / "game";
    // The expected path is canonicalised because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(engine::DataFolder::locate(dir.path() / "given", exe), fs::weakly_canonical(dir.path() / "given"));
    // A given folder without res/ is an error even though the executable's folder would do.
    EXPECT_EQ(engine::DataFolder::locate(dir.path() / "empty", exe), std::nullopt);
}

TEST(DataFolder, FoundBesideTheExecutableOrUnderItsPrefix)
{
    testing_support::TempDir dir;
    // Portable: the data beside the program.
    makeDataFolder(dir.path() / "portable");
    EXPECT_EQ(engine::DataFolder::locate({}, dir.path() / "portable" / "game"),
              fs::weakly_canonical(dir.path() / "portable"));
    // Installed: PREFIX/bin/game and PREFIX/share/actionclient.
    makeDataFolder(dir.path() / "prefix" / "share" / "actionclient");
    fs::create_directories(dir.path() / "prefix" / "bin");
    EXPECT_EQ(engine::DataFolder::locate({}, dir.path() / "prefix" / "bin" / "game"),
              fs::weakly_canonical(dir.path() / "prefix" / "share" / "actionclient"));
    // Neither there nor in the current folder (the test's build folder): nothing.
    EXPECT_EQ(engine::DataFolder::locate({}, dir.path() / "elsewhere" / "bin" / "game"), std::nullopt);
}

TEST(DataFolder, TheBuildTreeIsLaidOutLikeAnInstall)
{
    // Uses no temporary folder: it depends on the data laid out for the running test program.
    const fs::path folder = engine::DataFolder::get();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(engine::DataFolder::resources()));
    EXPECT_TRUE(fs::is_directory(engine::DataFolder::generated()));
    EXPECT_TRUE(fs::is_directory(engine::DataFolder::tables() / "client"));
    EXPECT_TRUE(fs::is_directory(engine::DataFolder::proto()));
}

TEST(FileUtilsRoots, DownloadsFirstThenEveryShippedFolderInOrder)
{
    testing_support::TempDir dir;
    engine::FileUtils files;
    files.setWritablePath(dir.path() / "writable");
    ASSERT_TRUE(files.setDownloadFolder("assets/"));
    files.setResourceRoots({dir.path() / "res", dir.path() / "generated"});
    writeFile(dir.path() / "generated" / "a.txt", "generated a");
    writeFile(dir.path() / "generated" / "b.txt", "generated b");
    writeFile(dir.path() / "res" / "b.txt", "shipped b");
    writeFile(dir.path() / "writable" / "assets" / "c.txt", "downloaded c");
    writeFile(dir.path() / "generated" / "c.txt", "generated c");
    // Each name settles one step of the order: a.txt exists in "generated" alone, b.txt in both
    // shipped folders, where "res" is listed first, and c.txt in the downloads and in "generated".
    EXPECT_EQ(files.readResourceText("a.txt"), "generated a");
    EXPECT_EQ(files.readResourceText("b.txt"), "shipped b");
    EXPECT_EQ(files.readResourceText("c.txt"), "downloaded c");
    // With several roots, the single-root getter answers the first.
    EXPECT_EQ(files.getResourceRoot(), dir.path() / "res");
    // From either shipped root this path would lead to a file that exists, so the empty result
    // comes from the refusal of "..".
    EXPECT_EQ(files.readResourceText("../res/b.txt"), std::nullopt);
}

} // namespace
