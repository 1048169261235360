/*
 * Checks the text format that stores a map's path edges, and the loader that finds such files by
 * map name. The parser accepts a fixed head line, edge lines of one exact shape and a fixed tail,
 * and answers an empty optional plus one logged error for anything else. The formatter must
 * reproduce accepted text byte for byte. The loader tests write files below temporary roots and
 * check the search order and which names are refused.
 */
#include "app/mapgpsdata/GpsDataFile.h"
#include "app/mapgpsdata/GpsDataLoader.h"

#include "support/TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Serves both as parser input and as the exact output expected from the formatter. It covers
// integers, a negative value, a 14-digit decimal and an exponent.
const std::string kTwoEdges = "local line = { }\n"
                              "line[#line + 1] = { {x = 136, y = 296},{ x = 136, y = 464} }\n"
                              "line[#line + 1] = { {x = -64, y = 1039.9772115319},{ x = 1e+20, y = -0.5} }\n"
                              "return line";

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    // The loader expects files in a subfolder, which a new temporary root does not have.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as written, which matters because the parser refuses a carriage
    // return. The temporary stream closes at the end of the statement, so the file is complete
    // before anyone reads it.
    std::ofstream(file, std::ios::binary) << text;
}

TEST(GpsDataFile, ParsesEdgesInFileOrder)
{
    const auto edges = GpsDataFile::parse(kTwoEdges, "test");
    ASSERT_TRUE(edges);
    ASSERT_EQ(edges->size(), 2U);
    EXPECT_EQ((*edges)[0], (GpsEdge{136, 296, 136, 464}));
    // The four numbers are x and y of the first end, then x and y of the second.
    EXPECT_EQ((*edges)[1], (GpsEdge{-64, 1039.9772115319, 1e20, -0.5}));
}

TEST(GpsDataFile, RoundTripIsByteExact)
{
    const auto edges = GpsDataFile::parse(kTwoEdges, "test");
    ASSERT_TRUE(edges);
    EXPECT_EQ(GpsDataFile::format(*edges), kTwoEdges);

    // Values written at %.14g read back to what the writer holds.
    const std::vector<GpsEdge> computed{{1.0 / 3.0, -2.0 / 7.0, 123456.789012345678, 0},
                                        {-0.0, 4200, -1356, -3732}};
    const std::string text = GpsDataFile::format(computed);
    const auto again = GpsDataFile::parse(text, "test");
    ASSERT_TRUE(again);
    // Fourteen digits cannot hold 1/3 exactly, so the edges read back may differ from the computed
    // ones. The text is compared instead: a second pass must change nothing.
    EXPECT_EQ(GpsDataFile::format(*again), text);
    EXPECT_NE(text.find("x = 0.33333333333333, y = -0.28571428571429"), std::string::npos);
    // Negative zero keeps its sign in the text.
    EXPECT_NE(text.find("x = -0, y = 4200"), std::string::npos);
}

TEST(GpsDataFile, EmptyNetworkIsTwoLines)
{
    // The tail has no line end after it.
    EXPECT_EQ(GpsDataFile::format({}), "local line = { }\nreturn line");
    const auto edges = GpsDataFile::parse("local line = { }\nreturn line", "test");
    ASSERT_TRUE(edges);
    // No edges is a valid result, distinct from the empty optional that reports a refusal.
    EXPECT_TRUE(edges->empty());
}

TEST(GpsDataFile, RefusesAnythingButTheThreeLineForms)
{
    const std::string head = "local line = { }\n";
    const std::string tail = "return line";
    const std::string edge = "line[#line + 1] = { {x = 1, y = 2},{ x = 3, y = 4} }\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // Most rows take the valid head, edge and tail and spoil one detail. The spacing row merely
    // adds a space between the two points, and 1e999 is well-formed but beyond the range of a
    // double.
    const std::vector<Case> cases{
        {"empty", ""},
        {"no head", edge + tail},
        {"no tail", head + edge},
        {"text after the tail", head + edge + tail + "\nos.execute('rm -rf /')"},
        {"code line", head + "os.execute('x')\n" + tail},
        {"spacing changed", head + "line[#line + 1] = { {x = 1, y = 2}, { x = 3, y = 4} }\n" + tail},
        {"three points", head + "line[#line + 1] = { {x = 1, y = 2},{ x = 3, y = 4},{ x = 5, y = 6} }\n" + tail},
        {"one point", head + "line[#line + 1] = { {x = 1, y = 2} }\n" + tail},
        {"nan", head + "line[#line + 1] = { {x = nan, y = 2},{ x = 3, y = 4} }\n" + tail},
        {"inf", head + "line[#line + 1] = { {x = inf, y = 2},{ x = 3, y = 4} }\n" + tail},
        {"overflow", head + "line[#line + 1] = { {x = 1e999, y = 2},{ x = 3, y = 4} }\n" + tail},
        {"plus sign", head + "line[#line + 1] = { {x = +1, y = 2},{ x = 3, y = 4} }\n" + tail},
        {"hex", head + "line[#line + 1] = { {x = 0x10, y = 2},{ x = 3, y = 4} }\n" + tail},
        {"bare point", head + "line[#line + 1] = { {x = 1., y = 2},{ x = 3, y = 4} }\n" + tail},
        {"CR line end", head + "line[#line + 1] = { {x = 1, y = 2},{ x = 3, y = 4} }\r\n" + tail},
        {"empty line", head + "\n" + tail},
        {"expression", head + "line[#line + 1] = { {x = 1+1, y = 2},{ x = 3, y = 4} }\n" + tail},
    };
    for (const Case& c : cases) {
        // A new capture per case starts the count at zero, so exactly one error must come from
        // this parse.
        engine::LogCapture log;
        EXPECT_FALSE(GpsDataFile::parse(c.text, "case")) << c.what;
        EXPECT_EQ(log.errors().size(), 1U) << c.what;
        EXPECT_TRUE(log.contains("GpsDataFile:parse case")) << c.what;
    }
}

TEST(GpsDataFile, RefusesTooManyEdges)
{
    std::string text = "local line = { }\n";
    // The inclusive bound writes kMaxEdges + 1 edges, one more than is allowed.
    for (std::size_t i = 0; i <= GpsDataFile::kMaxEdges; ++i) {
        text += "line[#line + 1] = { {x = 1, y = 2},{ x = 3, y = 4} }\n";
    }
    text += "return line";
    engine::LogCapture log;
    EXPECT_FALSE(GpsDataFile::parse(text, "big"));
    EXPECT_TRUE(log.contains("too many edges"));
}

TEST(GpsDataFile, NamesOfMapPaths)
{
    // Folders and the extension are dropped, then the rest must pass as a name. An empty rest, a
    // lone dot, a space or a backslash gives no name.
    EXPECT_EQ(GpsDataFile::nameOfMapPath("map/101/mission1-1.tmx"), "mission1-1");
    EXPECT_EQ(GpsDataFile::nameOfMapPath("noviceguide-2.tmx"), "noviceguide-2");
    EXPECT_EQ(GpsDataFile::nameOfMapPath("map/a/b_c"), "b_c");
    EXPECT_FALSE(GpsDataFile::nameOfMapPath("map/101/"));
    EXPECT_FALSE(GpsDataFile::nameOfMapPath("map/101/..tmx"));
    EXPECT_FALSE(GpsDataFile::nameOfMapPath("map/101/a b.tmx"));
    EXPECT_FALSE(GpsDataFile::nameOfMapPath("map/101/a\\..\\b.tmx"));
    EXPECT_FALSE(GpsDataFile::isValidName(".."));
    // The limit is 64 characters: 65 are refused and 64 accepted.
    EXPECT_FALSE(GpsDataFile::isValidName(std::string(65, 'a')));
    EXPECT_TRUE(GpsDataFile::isValidName(std::string(64, 'a')));
}

TEST(GpsDataLoader, FirstRootHoldingTheFileWins)
{
    testing_support::TempDir first;
    testing_support::TempDir second;
    writeFile(second.path() / "mapgpsdata/m1.gps", kTwoEdges);
    // m2 is empty in the first root and has two edges in the second, so the size tells which file
    // was read. m1 exists only in the second root and shows that the search goes on.
    writeFile(first.path() / "mapgpsdata/m2.gps", "local line = { }\nreturn line");
    writeFile(second.path() / "mapgpsdata/m2.gps", kTwoEdges);
    const GpsDataLoader loader({first.path(), second.path()});
    const auto m1 = loader.load("m1");
    ASSERT_TRUE(m1);
    EXPECT_EQ(m1->size(), 2U);
    const auto m2 = loader.load("m2");
    ASSERT_TRUE(m2);
    EXPECT_TRUE(m2->empty());
}

TEST(GpsDataLoader, MissingBadOrUnsafeNamesGiveOneLine)
{
    testing_support::TempDir root;
    writeFile(root.path() / "mapgpsdata/bad.gps", "local line = { }\nline[#line + 1] = { }\nreturn line");
    // This file really exists one level above the data folder, so a loader that followed
    // "../secret" would find valid edges and fail the test.
    writeFile(root.path() / "secret.gps", kTwoEdges);
    const GpsDataLoader loader({root.path()});
    for (const std::string name : {"missing", "bad", "../secret", "/etc/passwd", ""}) {
        engine::LogCapture log;
        EXPECT_FALSE(loader.load(name)) << name;
        // One error for each name, so the loader must not add its own line to the one the parser
        // logs for the bad file.
        EXPECT_EQ(log.errors().size(), 1U) << name;
    }
}

TEST(GpsDataLoader, DefaultRootsAreTheResourceRoots)
{
    testing_support::TempDir shipped;
    auto& files = engine::FileUtils::getInstance();
    const std::filesystem::path previous = files.getResourceRoot();
    files.setResourceRoot(shipped.path());
    const auto roots = GpsDataLoader::defaultRoots();
    // The resource root belongs to a process-wide singleton. It is restored before the assertion
    // below, which would leave the test early on failure.
    files.setResourceRoot(previous);
    ASSERT_FALSE(roots.empty());
    // The resource root comes last, so any other default root is searched before it.
    EXPECT_EQ(roots.back(), shipped.path());
    EXPECT_EQ(GpsDataLoader::relativePath("mission1-1"), "mapgpsdata/mission1-1.gps");
}

} // namespace
