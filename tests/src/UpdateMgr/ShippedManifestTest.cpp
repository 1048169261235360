/*
 * Compares the manifest written by the build with the files on disk, in both directions. Each
 * listed path must lead to a file with the same MD5 and length, and the set of paths found by
 * walking the data folders must equal the set listed. It reads the real data folders, so the build
 * has to have run first.
 */
#include "UpdateMgr/ResManifest.h"

#include "config/StartupConfig.h"
#include "engine/platform/DataFolder.h"
#include "native/crypto/Md5.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// Where the game finds a manifest path among the shipped files: tables under tables/, the
// rest in res/ before generated/.
fs::path shippedFile(const std::string& path)
{
    if (path.starts_with("tables/")) {
        // Drops the seven characters of "tables/", so tables/a.json is looked up as a.json in the
        // tables folder.
        return engine::DataFolder::tables() / path.substr(7);
    }
    const fs::path kept = engine::DataFolder::resources() / path;
    // A path found in neither folder comes back as one under generated/, and the caller's file
    // check then reports it.
    return fs::exists(kept) ? kept : engine::DataFolder::generated() / path;
}

TEST(ShippedManifest, ListsEveryShippedFileWithItsMd5AndLength)
{
    std::ifstream in(engine::DataFolder::generated() / ResManifest::kFileName, std::ios::binary);
    ASSERT_TRUE(in) << "the build writes generated/db.conf";
    std::stringstream text;
    text << in.rdbuf();
    const auto lines = ResManifest::splitLines(text.str());
    EXPECT_EQ(ResManifest::readVersion(lines), StartupConfig::buildVersion());
    const auto entries = ResManifest::parseEntries(lines, true);
    ASSERT_TRUE(entries);
    // Keeps an almost empty manifest from passing the loop below with hardly anything checked.
    ASSERT_GT(entries->size(), 100U);
    for (const auto& [path, entry] : *entries) {
        const fs::path file = shippedFile(path);
        // Has to stop the test here, as fs::file_size throws for a missing file.
        ASSERT_TRUE(fs::is_regular_file(file)) << path;
        EXPECT_EQ(native::getFileMd5(file), entry.md5) << path;
        // A length that is no number is stored as 0 and would match an empty file, so the flag is
        // checked first.
        ASSERT_TRUE(entry.hasByteCount) << path;
        EXPECT_EQ(static_cast<std::uintmax_t>(entry.byteCount), fs::file_size(file)) << path;
    }

    // Nothing shipped is left out: the art lists are resgen's input, not resources.
    std::set<std::string> shipped;
    // Turns files on disk into manifest paths, relative to the root and with forward slashes. The
    // prefix must match the one shippedFile takes off.
    const auto collect = [&](const fs::path& root, const std::string& prefix, bool tablesOnly) {
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            const std::string path = prefix + fs::relative(item.path(), root).generic_string();
            // db.conf is left out because the manifest does not list itself.
            if (!item.is_regular_file() || path.starts_with("art/") || path == "db.conf" ||
                item.path().filename() == ".resgen-stamp" || (tablesOnly && item.path().extension() != ".json")) {
                continue;
            }
            // In a set, a file present in both res/ and generated/ counts once, as it does in the
            // manifest.
            shipped.insert(path);
        }
    };
    collect(engine::DataFolder::resources(), "", false);
    collect(engine::DataFolder::generated(), "", false);
    collect(engine::DataFolder::tables(), "tables/", true);
    std::set<std::string> listed;
    for (const auto& [path, entry] : *entries) {
        listed.insert(path);
    }
    EXPECT_EQ(listed, shipped);
}

} // namespace
