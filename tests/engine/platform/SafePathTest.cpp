/*
 * Tests path confinement in two layers: confinedRelativePath reduces a path by its text and
 * refuses one that leaves the root, and resolveUnder joins the result to a root and logs a refusal
 * under the caller's name.
 */
#include "engine/platform/SafePath.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PathCase {
    std::string relative;
    std::optional<std::string> expected; // nothing: refused
};

TEST(SafePath, ConfinesRelativePathsUnderTheirRoot)
{
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string nul("a\0b", 3);
    // "ui/sub/../../bg.png" goes down two and up two, so it stays inside, while "ui/../../secret"
    // climbs one too many. Dots within a name, as in "..x", do not climb. Paths that reduce to the
    // root itself are refused too.
    const PathCase cases[] = {
        {"db.conf", "db.conf"},
        {"ui/main/bg.png", "ui/main/bg.png"},
        {"./ui//bg.png", "ui/bg.png"},
        {"ui/../bg.png", "bg.png"},
        {"ui/sub/../../bg.png", "bg.png"},
        {"..x/y", "..x/y"},
        {"a..b", "a..b"},
        {"../secret", std::nullopt},
        {"ui/../../secret", std::nullopt},
        {"..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"ui/..", std::nullopt},
        {nul, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::confinedRelativePath(c.relative), c.expected) << "path: " << c.relative;
    }
}

TEST(SafePath, ResolveUnderJoinsOrRefusesWithOneErrorLine)
{
    engine::LogCapture capture;
    const auto joined = engine::resolveUnder("/data/res", "maps/../maps/m1.tmx", "MapLoader:load");
    ASSERT_TRUE(joined);
    EXPECT_EQ(*joined, std::filesystem::path("/data/res/maps/m1.tmx"));
    EXPECT_TRUE(capture.errors().empty());

    EXPECT_FALSE(engine::resolveUnder("/data/res", "../../etc/passwd", "MapLoader:load"));
    EXPECT_FALSE(engine::resolveUnder("/data/res", "/etc/passwd", "MapLoader:load"));
    const auto errors = capture.errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "MapLoader:load refused path \"../../etc/passwd\": not a relative path under its root");
    EXPECT_EQ(errors[1], "MapLoader:load refused path \"/etc/passwd\": not a relative path under its root");
}

} // namespace
