/*
 * Feeds TMX text to TmxReader and checks the decoded map, from tile layers, objects and tilesets
 * to paths and refusals. MemoryFiles serves the texts by path, mapText() wraps layer data in a
 * complete 3 x 2 map, and gidBytes(), compress() and base64() chain together to produce the binary
 * encodings. One test reads maps from a shared fixtures folder instead and is skipped when that is
 * absent. Refused input is expected to leave one error line, counted by a LogCapture made for the
 * case at hand.
 */
#include "engine/tiled/TmxReader.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <map>

using engine::TmxMap;
using engine::TmxObjectShape;
using engine::TmxReader;

namespace {

// Files served from memory, so each test states its whole fixture.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    // The returned reader points back at this object, so it must not outlive it. Files are looked
    // up at read time, so they can be added in any order before read().
    TmxReader reader() const
    {
        return TmxReader([this](const std::string& path) -> std::optional<std::string> {
            const auto it = files.find(path);
            if (it == files.end()) {
                return std::nullopt;
            }
            return it->second;
        });
    }
};

// Collects bytes in a bit buffer and emits a character for every six bits. The byte 0x4D
// (01001101) gives 010011 = 19, T, and the left-over 01 is filled to 010000 = 16, Q; padding makes
// it "TQ==".
std::string base64(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    // Read as unsigned char, so bytes from 0x80 up are not sign-extended into the buffer.
    for (unsigned char c : bytes) {
        // Old bits are not cleared: they shift out of the unsigned value at the top, and the mask
        // of 63 hides those still there.
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(alphabet[(buffer >> bits) & 63]);
        }
    }
    if (bits > 0) {
        // Two or four bits can be left over; they are shifted up to fill the high end of a last
        // group of six.
        out.push_back(alphabet[(buffer << (6 - bits)) & 63]);
    }
    while (out.size() % 4 != 0) {
        out.push_back('=');
    }
    return out;
}

std::string compress(const std::string& bytes, bool gzip)
{
    z_stream stream{};
    // A window size of 15 writes a zlib header and trailer; adding 16 makes zlib write the gzip
    // wrapper instead.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // A single deflate call with Z_FINISH must fit the whole stream, so the buffer gets the zlib
    // bound plus room for the larger gzip wrapper.
    std::string out(compressBound(static_cast<uLong>(bytes.size())) + 64, '\0');
    // zlib declares its input pointer non-const but does not write through it when compressing.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer to the bytes written, so no zero bytes trail the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Writes each gid as four bytes, lowest first, whatever the host's byte order: 0x80000001 becomes
// 01 00 00 80.
std::string gidBytes(const std::vector<std::uint32_t>& gids)
{
    std::string out;
    for (auto gid : gids) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((gid >> (8 * i)) & 0xff));
        }
    }
    return out;
}

// The map is 3 * 32 = 96 px wide and 2 * 16 = 32 px high, and the expected object positions rest
// on that height. The extra text lands after the ground layer, still inside the map element.
std::string mapText(const std::string& layerData, const std::string& extra = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="32" tileheight="16" infinite="0">
 <properties><property name="bgm" value="music/1.mp3"/><property name="level" type="int" value="4"/></properties>
 <tileset firstgid="1" name="inner" tilewidth="32" tileheight="16" tilecount="4" columns="2">
  <image source="../img/tiles.png" width="64" height="32"/>
 </tileset>
 <layer id="1" name="ground" width="3" height="2">
  <properties><property name="zOrder" value="-2"/></properties>
  )" + layerData + R"(
 </layer>)" + extra + R"(
</map>)";
}

// Six gids for 3 x 2 cells, with an empty cell (0) and a tile 1 whose top bit marks a horizontal
// flip. The text encodings write that last one as decimal 2147483649.
const std::vector<std::uint32_t> kGids = {1, 2, 3, 4, 0, 0x80000001u};

} // namespace

TEST(TmxReader, EveryTileLayerEncodingReadsTheSameGids)
{
    const std::string raw = gidBytes(kGids);
    const std::map<std::string, std::string> encodings = {
        {"csv", R"(<data encoding="csv">
1,2,3,
4,0,2147483649
</data>)"},
        {"xml", R"(<data><tile gid="1"/><tile gid="2"/><tile gid="3"/><tile gid="4"/><tile/><tile gid="2147483649"/></data>)"},
        {"base64", "<data encoding=\"base64\">\n   " + base64(raw) + "\n  </data>"},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64(compress(raw, false)) + "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + base64(compress(raw, true)) + "</data>"},
    };
    // Every encoding has to pass the same checks, so a difference points at the decoder for the
    // named one.
    for (const auto& [name, data] : encodings) {
        SCOPED_TRACE(name);
        MemoryFiles files;
        files.files["map/a.tmx"] = mapText(data);
        engine::LogCapture capture;
        auto map = files.reader().read("map/a.tmx");
        ASSERT_TRUE(map.has_value());
        EXPECT_TRUE(capture.errors().empty());
        ASSERT_EQ(map->tileLayers.size(), 1u);
        EXPECT_EQ(map->tileLayers[0].gids, kGids);
        // Cell (2, 1) is index 1 * 3 + 2 = 5, the flipped tile; the mask strips the flag and
        // leaves gid 1.
        EXPECT_EQ(map->tileLayers[0].gidAt(2, 1) & engine::kTmxGidMask, 1u);
        EXPECT_TRUE(map->tileLayers[0].gidAt(2, 1) & engine::kTmxFlipHorizontal);
        // Column 3 must not run on into the next row, where index 3 holds gid 4.
        EXPECT_EQ(map->tileLayers[0].gidAt(3, 0), 0u); // outside the layer
        EXPECT_EQ(map->pixelWidth(), 96);
        EXPECT_EQ(map->pixelHeight(), 32);
        // The source ../img/tiles.png is taken from the map's folder, so "map" and ".." cancel
        // out.
        EXPECT_EQ(map->tilesets[0].imagePath, "img/tiles.png");
        // This property has no type attribute, yet its text can still be read as a number.
        EXPECT_EQ(engine::findProperty(map->tileLayers[0].properties, "zOrder")->asNumber(), -2.0);
        EXPECT_EQ(engine::findProperty(map->properties, "level")->type, "int");
    }
}

TEST(TmxReader, ObjectsComeInFileOrderInYUpMapCoordinates)
{
    MemoryFiles files;
    files.files["map/a.tmx"] = mapText(R"(<data encoding="csv">1,1,1,1,1,1</data>)", R"(
 <objectgroup id="2" name="wallBlock">
  <properties><property name="zOrder" value="3"/></properties>
  <object id="1" x="10" y="4" width="20" height="8">
   <properties><property name="bullet" value="true"/><property name="role" type="bool" value="true"/></properties>
  </object>
  <object id="2" x="40" y="30"><polygon points="0,0 16,0 16,-10"/></object>
  <object id="3" x="5" y="6"><polyline points="0,0 3,4"/></object>
  <object id="4" x="7" y="8" width="4" height="2"><ellipse/></object>
  <object id="5" x="9" y="10"><point/></object>
  <object id="6" gid="2" x="12" y="16" width="32" height="16"/>
  <object id="7" x="1" y="2" width="30" height="10"><text>hi</text></object>
 </objectgroup>)");
    auto map = files.reader().read("map/a.tmx");
    ASSERT_TRUE(map.has_value());
    const auto* group = map->findObjectGroup("wallBlock");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->objects.size(), 7u);
    const auto& rect = group->objects[0];
    EXPECT_EQ(rect.shape, TmxObjectShape::Rectangle);
    EXPECT_DOUBLE_EQ(rect.x, 10);
    // The file gives the top edge measured downwards, so the lower edge is 32 - 4 - 8 = 20 from
    // the bottom.
    EXPECT_DOUBLE_EQ(rect.y, 32 - 4 - 8); // lower edge, y up
    EXPECT_TRUE(engine::findProperty(rect.properties, "role")->asBool());
    const auto& polygon = group->objects[1];
    EXPECT_EQ(polygon.shape, TmxObjectShape::Polygon);
    // A polygon has no height to subtract, so only its origin is flipped: 32 - 30 = 2.
    EXPECT_DOUBLE_EQ(polygon.y, 2);
    ASSERT_EQ(polygon.points.size(), 3u);
    EXPECT_DOUBLE_EQ(polygon.points[2].y, -10); // offsets keep the file's y-down sense
    EXPECT_EQ(group->objects[2].shape, TmxObjectShape::Polyline);
    EXPECT_EQ(group->objects[3].shape, TmxObjectShape::Ellipse);
    EXPECT_DOUBLE_EQ(group->objects[3].y, 32 - 8 - 2);
    EXPECT_EQ(group->objects[4].shape, TmxObjectShape::Point);
    // A point is flipped the same way: 32 - 10 = 22.
    EXPECT_DOUBLE_EQ(group->objects[4].y, 22);
    EXPECT_EQ(group->objects[5].shape, TmxObjectShape::Tile);
    // Only the flip applies, 32 - 16 = 16; subtracting the height too would give 0.
    EXPECT_DOUBLE_EQ(group->objects[5].y, 16); // a tile object's y is its lower edge already
    EXPECT_EQ(group->objects[6].shape, TmxObjectShape::Text);
    EXPECT_EQ(group->objects[6].text, "hi");
    // The order list spans both kinds of layer: the ground tiles first, then this object group.
    ASSERT_EQ(map->layerOrder.size(), 2u);
    EXPECT_EQ(map->layerOrder[1].kind, engine::TmxLayerKind::Objects);
}

TEST(TmxReader, ExternalTilesetsResolveRelativeToTheirOwnFolder)
{
    MemoryFiles files;
    // The two images test both directions from map/tiles: a.png stays in that folder, while
    // ../../img/b.png climbs to the root and into img.
    files.files["map/tiles/set.tsx"] = R"(<tileset name="ext" tilewidth="32" tileheight="16" tilecount="2" columns="0">
  <tile id="0"><image source="a.png" width="32" height="16"/></tile>
  <tile id="1" type="tree"><properties><property name="solid" type="bool" value="true"/></properties><image source="../../img/b.png" width="32" height="16"/></tile>
</tileset>)";
    std::string text = mapText(R"(<data encoding="csv">5,5,5,5,5,6</data>)");
    // Replacing zero characters inserts the tileset just before the closing tag.
    text.replace(text.find("</map>"), 0, " <tileset firstgid=\"5\" source=\"tiles/set.tsx\"/>\n");
    files.files["map/a.tmx"] = text;
    auto map = files.reader().read("map/a.tmx");
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->tilesets.size(), 2u);
    // The inner tileset holds gids 1 to 4 and this one starts at 5, so gid 6 is its tile 1.
    // Further down, gid 4 still belongs to inner, and gid 0, the empty cell, has no tileset.
    const auto* ext = map->tilesetForGid(6);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->name, "ext");
    EXPECT_EQ(ext->sourcePath, "map/tiles/set.tsx");
    // Tiles are keyed by their id within the tileset, not by gid.
    EXPECT_EQ(ext->tiles.at(0).imagePath, "map/tiles/a.png");
    EXPECT_EQ(ext->tiles.at(1).imagePath, "img/b.png");
    EXPECT_EQ(ext->tiles.at(1).type, "tree");
    EXPECT_EQ(map->tilesetForGid(4)->name, "inner");
    EXPECT_EQ(map->tilesetForGid(0), nullptr);
}

TEST(TmxReader, PathsThatLeaveTheRootAreRefusedAndTheMapStillLoads)
{
    struct Case {
        const char* source;
    };
    // The first climbs above the root from "map", the second is absolute, and the third uses
    // backslashes.
    for (const Case c : {Case{"../../../etc/passwd"}, Case{"/etc/passwd"}, Case{"..\\..\\x.tsx"}}) {
        SCOPED_TRACE(c.source);
        MemoryFiles files;
        std::string text = mapText(R"(<data encoding="csv">1,1,1,1,1,1</data>)");
        text.replace(text.find("</map>"), 0, std::string(" <tileset firstgid=\"9\" source=\"") + c.source + "\"/>\n");
        files.files["map/a.tmx"] = text;
        engine::LogCapture capture;
        auto map = files.reader().read("map/a.tmx");
        ASSERT_TRUE(map.has_value());
        // Only the embedded tileset is left. The layer uses gid 1 from it, so the map stays usable
        // without the refused one.
        EXPECT_EQ(map->tilesets.size(), 1u);
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors()[0].find("refused path"), std::string::npos);
    }
    MemoryFiles files;
    engine::LogCapture capture;
    // When the map's own path leaves the root there is nothing to fall back on, so the read fails
    // as a whole.
    EXPECT_FALSE(files.reader().read("../outside.tmx").has_value());
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST(TmxReader, MalformedFilesGiveOneErrorLineAndNoMap)
{
    const std::string good = mapText(R"(<data encoding="csv">1,1,1,1,1,1</data>)");
    // Each text has one reason to be refused. The 3 x 2 layer needs 6 gids, or 24 bytes, so 3 csv
    // cells are too few and the 28 bytes from 7 gids too many. The huge map asks for
    // 10,000,000,000 cells, more than 32 bits can count, and has no layer, so its size alone must
    // stop it.
    const std::map<std::string, std::string> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not xml", "hello"},
        {"no map element", "<tileset/>"},
        {"too few tiles", mapText(R"(<data encoding="csv">1,1,1</data>)")},
        {"bad csv cell", mapText(R"(<data encoding="csv">1,x,1,1,1,1</data>)")},
        {"bad base64", mapText(R"(<data encoding="base64">@@@@</data>)")},
        {"corrupt zlib", mapText("<data encoding=\"base64\" compression=\"zlib\">" + base64("not zlib data") + "</data>")},
        {"zlib too big", mapText("<data encoding=\"base64\" compression=\"zlib\">"
                                 + base64(compress(gidBytes(std::vector<std::uint32_t>(7, 1)), false)) + "</data>")},
        {"zstd", mapText(R"(<data encoding="base64" compression="zstd">AAAA</data>)")},
        {"isometric", R"(<map orientation="isometric" width="1" height="1" tilewidth="1" tileheight="1"/>)"},
        {"infinite", R"(<map orientation="orthogonal" infinite="1" width="1" height="1" tilewidth="1" tileheight="1"/>)"},
        {"huge", R"(<map orientation="orthogonal" width="100000" height="100000" tilewidth="1" tileheight="1"/>)"},
        {"no layer data", R"(<map orientation="orthogonal" width="1" height="1" tilewidth="1" tileheight="1"><layer name="x"/></map>)"},
        {"bad points", mapText(R"(<data encoding="csv">1,1,1,1,1,1</data>)",
                               R"(<objectgroup name="g"><object x="1" y="1"><polygon points="1 2"/></object></objectgroup>)")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        MemoryFiles files;
        files.files["map/m.tmx"] = text;
        engine::LogCapture capture;
        // No partly read map comes back, even when the fault lies in a late element such as the
        // polygon points.
        EXPECT_FALSE(files.reader().read("map/m.tmx").has_value());
        EXPECT_EQ(capture.errors().size(), 1u);
    }
}

TEST(TmxReader, MapsSavedByAStandardEditorReadOrAreRefused)
{
    const std::filesystem::path root = std::filesystem::path(SHARED_FIXTURES_DIR) / "tiled-examples";
    if (!std::filesystem::exists(root)) {
        GTEST_SKIP() << "shared fixtures not present";
    }
    // Built from a folder instead of a file function; the paths below are relative to that folder.
    TmxReader reader(root.string());
    // The flag says whether the map must load without errors or be refused with one error line.
    const std::map<std::string, bool> maps = {
        {"desert.tmx", true},          {"sewers.tmx", true},
        {"orthogonal-outside.tmx", true}, {"forest/forest.tmx", true},
        {"rpg/island.tmx", true},      {"sticker-knight/map/sandbox.tmx", true},
        {"isometric_grass_and_water.tmx", false}, {"hexagonal-mini.tmx", false},
    };
    for (const auto& [path, readable] : maps) {
        SCOPED_TRACE(path);
        engine::LogCapture capture;
        auto map = reader.read(path);
        EXPECT_EQ(map.has_value(), readable);
        if (readable) {
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(capture.errors().empty()) << capture.errors().front();
            ASSERT_TRUE(map.has_value());
            EXPECT_FALSE(map->tilesets.empty());
            EXPECT_FALSE(map->layerOrder.empty());
        } else {
            EXPECT_EQ(capture.errors().size(), 1u);
        }
    }
    auto outside = reader.read("orthogonal-outside.tmx");
    ASSERT_TRUE(outside.has_value());
    EXPECT_EQ(engine::findProperty(outside->properties, "enemyTint")->type, "color");
    std::size_t objects = 0;
    for (const auto& group : outside->objectGroups) {
        objects += group.objects.size();
        for (const auto& object : group.objects) {
            // Flipped positions should stay between 0 and the map height; the small margin absorbs
            // floating-point rounding.
            EXPECT_GE(object.y, -1e-6);
            EXPECT_LE(object.y, outside->pixelHeight() + 1e-6);
        }
    }
    // The total over the groups catches objects that were dropped or read twice.
    EXPECT_EQ(objects, 29u);
}

TEST(TmxReader, JoinUnderRootTable)
{
    struct Case {
        const char* base;
        const char* relative;
        std::optional<std::string> expected;
    };
    // An expected nullopt means the path is refused. From "map/x", the ".." removes x and gives
    // map/img/b.png; from "map", the first ".." reaches the root and the second would leave it. A
    // "." step is dropped, while absolute, empty and backslash paths are turned down whatever the
    // base.
    const Case cases[] = {
        {"map", "a.tsx", "map/a.tsx"},
        {"map/x", "../img/b.png", "map/img/b.png"},
        {"", "a/./b.png", "a/b.png"},
        {"map", "../../x", std::nullopt},
        {"", "..", std::nullopt},
        {"map", "/abs", std::nullopt},
        {"map", "", std::nullopt},
        {"map", "a\\b", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
        // Comparing optionals keeps a refusal distinct from an empty string.
        EXPECT_EQ(TmxReader::joinUnderRoot(c.base, c.relative), c.expected);
    }
}
