/*
 * Builds TiledMapNode from a small map text and checks its layer children, its size and the pixels
 * it draws. parse() turns the text into a TmxMap without reading files, and twoColourSheet()
 * paints the tile sheet in memory. The drawing test registers that sheet under the path the map's
 * image resolves to, renders one frame off screen and samples tile centres.
 */
#include "engine/tiled/TiledMapNode.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/tiled/TmxReader.h"

#include <gtest/gtest.h>

using render_test::near;
using render_test::OffscreenFrame;

namespace {

// A 3 x 2 map of 32 px tiles over a sheet of two tiles: red (gid 1) and blue (gid 2).
const char* kMap = R"(<map orientation="orthogonal" width="3" height="2" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="two" tilewidth="32" tileheight="32" tilecount="2" columns="2">
  <image source="tiles/two.png" width="64" height="32"/>
 </tileset>
 <layer name="ground" width="3" height="2"><data encoding="csv">1,2,0,
2,1,1</data></layer>
 <layer name="top" width="3" height="2" visible="0"><data encoding="csv">2,2,2,2,2,2</data></layer>
</map>)";

// The tileset is embedded, so a file source that finds nothing is enough. The path given still
// matters: its folder "map" turns tiles/two.png into map/tiles/two.png.
engine::TmxMap parse()
{
    auto map = engine::TmxReader([](const std::string&) -> std::optional<std::string> { return std::nullopt; })
                   .readText(kMap, "map/test.tmx");
    EXPECT_TRUE(map.has_value());
    return *map;
}

std::unique_ptr<engine::Texture> twoColourSheet()
{
    auto texture = engine::Texture::blank("map/tiles/two.png", 64, 32);
    std::uint8_t* pixels = texture->pixels();
    const int pitch = texture->pitch();
    for (int y = 0; y < 32; ++y) {
        // Rows are stepped by pitch, which may be larger than the 64 * 4 bytes of visible pixels.
        auto* row = pixels + y * pitch;
        for (int x = 0; x < 64; ++x) {
            const bool red = x < 32;
            row[x * 4] = red ? 255 : 0, row[x * 4 + 1] = 0, row[x * 4 + 2] = red ? 0 : 255, row[x * 4 + 3] = 255;
        }
    }
    return texture;
}

} // namespace

TEST(TiledMapNode, LayersAreChildrenInFileOrderAndTheMapHasItsPixelSize)
{
    engine::TiledMapNode node(parse());
    // 3 tiles of 32 px across and 2 down give 96 x 64.
    EXPECT_EQ(node.getContentSize(), engine::Size(96, 64));
    EXPECT_EQ(node.getAnchorPoint(), engine::Vec2(0, 0));
    ASSERT_EQ(node.getLayers().size(), 2u);
    EXPECT_EQ(node.getLayers()[0]->getName(), "ground");
    // Without a zOrder property the layer takes its place in the file, here 1.
    EXPECT_EQ(node.getLayers()[1]->getLocalZOrder(), 1);
    EXPECT_FALSE(node.getLayer("top")->isVisible());
    // Arguments are column, then row from the top of the file: the second cell of "1,2,0".
    EXPECT_EQ(node.getLayer("ground")->tileGidAt(1, 0), 2u);
    EXPECT_EQ(node.getLayer("missing"), nullptr);
}

TEST(TiledMapNode, TheFileTopRowIsDrawnAtTheTopOfTheMap)
{
    OffscreenFrame frame;
    // The key must equal the resolved image path, or the map would not find this sheet.
    engine::ResourceProvider::instance().addTexture("map/tiles/two.png", twoColourSheet());
    auto scene = engine::Scene::create("MapScene");
    auto* map = scene->addChild(std::make_unique<engine::TiledMapNode>(parse()));
    // With the anchor at (0, 0) this is the lower left corner, so the first column's centre is x =
    // 100 + 16 = 116.
    map->setPosition(100, 100);
    frame.render(*scene, "tiled_map");
    // File row 0 (red, blue, empty) is the upper row: y 132..164.
    EXPECT_TRUE(near(frame.at(116, 148), 255, 0, 0));
    EXPECT_TRUE(near(frame.at(148, 148), 0, 0, 255));
    EXPECT_TRUE(near(frame.at(180, 148), 0, 0, 0)); // gid 0 draws nothing
    // File row 1 (blue, red, red) is the lower row: y 100..132.
    EXPECT_TRUE(near(frame.at(116, 116), 0, 0, 255));
    EXPECT_TRUE(near(frame.at(180, 116), 255, 0, 0));
    // Six cells less the one with gid 0.
    EXPECT_EQ(map->getLayer("ground")->drawnTiles(), 5u);
    EXPECT_EQ(map->getLayer("top")->drawnTiles(), 0u); // hidden layers are not drawn
}

TEST(TiledMapNode, AMissingMapFileGivesNoNode)
{
    engine::LogCapture capture;
    // The failure shows as a null pointer and one error line.
    EXPECT_EQ(engine::TiledMapNode::create("map/none/missing.tmx"), nullptr);
    EXPECT_EQ(capture.errors().size(), 1u);
}
