/*
 * Checks where an account's head picture comes from: the cached file named after the account id,
 * else a hero icon while a download is asked for, else an empty node. The fixture hands the head
 * manager a callback that only records requests. A test then plays the download service by writing
 * a file into the head folder and calling onLoaded(), which moves the file to its cache name and
 * updates a head that shows the icon. A cached file wins over whatever address is given.
 */
#include "app/HeadMgr/HeadMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "src/app/UI/SceneFixture.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Built on first use and shared between the tests as a constant. Being static, it outlives each
// head manager that is given it.
const ConfigMgr& config()
{
    static const ConfigMgr shipped;
    return shipped;
}

class HeadMgrTest : public ::testing::Test {
protected:
    // One recorded download, its fields in the order of the callback's arguments. The defaulted
    // comparison lets a test check a whole request at once.
    struct Request {
        std::string fileName;
        std::string baseUrl;
        bool refresh;
        std::string folder;
        bool operator==(const Request&) const = default;
    };

    // The head manager is declared last, so what it is given is built before it and destroyed
    // after it, including the list its callback writes to.
    HeadMgrTest()
        : heads(plaza, config(), files, [this](const std::string& f, const std::string& u, bool r, const std::string& d) {
              requests.push_back({f, u, r, d});
          })
    {
        files.setWritablePath(harness.writableDir());
        // The id names the cache file, so it is set before a head is asked for. It lies above
        // 2147483647, so cutting it to a signed 32-bit number would give another file name.
        plaza.getPlazaActorMgr()->getModel()->setDBID(4200000001LL);
    }

    std::filesystem::path cacheFile() const { return harness.writableDir() / "head" / "4200000001.png"; }

    // A finished download of the service, where it leaves files.
    std::string downloaded(const std::string& name)
    {
        // The text written here is not a real picture. That is enough where only names and
        // existence are checked.
        const std::filesystem::path path = harness.writableDir() / "head" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "png";
        return path.string();
    }

    // The lobby's models come with the lobby manager, made as the registry makes it.
    scene_testing::SceneWorld world;
    // This and plaza refer into world, which therefore has to be declared before them.
    testing_support::FrameHarness& harness = world.harness;
    engine::FileUtils files;
    PlazaMgr& plaza = world.plazaMgr;
    std::vector<Request> requests;
    HeadMgr heads;
};

// The address names other.png, yet the account's file is shown and nothing is requested: the cache
// is searched by account id, not by address.
TEST_F(HeadMgrTest, ACachedHeadIsShownWithoutDownloading)
{
    downloaded("4200000001.png");
    auto head = heads.getHead("http://127.0.0.1:47002/faces/other.png", {80.0F, 80.0F});
    ASSERT_NE(head->getImage(), nullptr);
    EXPECT_EQ(head->getImageFile(), cacheFile().string());
    EXPECT_EQ(head->getImage()->getContentSize().width, 80.0F);
    EXPECT_TRUE(requests.empty());
}

TEST_F(HeadMgrTest, TheCachedPictureIsReadFromTheWritableFolder)
{
    std::filesystem::create_directories(cacheFile().parent_path());
    // A real picture of known width goes into the cache. Reading back 120 shows that this file was
    // decoded and not replaced by the placeholder.
    std::filesystem::copy_file(std::filesystem::path(GENERATED_RES_DIR) / "ui" / "common" / "ring.png", cacheFile());
    auto head = heads.getHead("", {80.0F, 80.0F});
    ASSERT_NE(head->getImage(), nullptr);
    ASSERT_NE(head->getImage()->getTexture(), nullptr);
    EXPECT_EQ(head->getImage()->getTexture()->width(), 120);
    EXPECT_FALSE(harness.log().contains("cannot be read"));

    // A file that is no picture shows the placeholder, logged.
    std::ofstream(cacheFile(), std::ios::trunc) << "png";
    // The path is the same as before but its content has changed; the logged failure shows that
    // the file was read again.
    auto broken = heads.getHead("", {80.0F, 80.0F});
    ASSERT_NE(broken->getImage(), nullptr);
    EXPECT_NE(broken->getImage()->getTexture(), nullptr);
    EXPECT_TRUE(harness.log().contains("cannot be read"));
}

TEST_F(HeadMgrTest, TheHeroIconStandsInUntilTheDownloadArrives)
{
    // The chosen unique id 7 matches the record whose nid is 1001, and that nid gives the icon
    // name role_1001.png.
    plaza.getHeroMgr()->getModel()->setHeroData(
        {{"nherouniqueid", 7}, {"nnumhero", 1}, {"nheros", {{"nid", 1001}, {"nuniqueid", 7}}}});
    auto head = heads.getHead("  http://127.0.0.1:47002/faces/ab12.png ", {64.0F, 64.0F});
    EXPECT_EQ(head->getImageFile(), "img/role/small/role_1001.png");
    // Whatever the picture's own size, it is drawn at the head's.
    const engine::Sprite* image = head->getImage();
    ASSERT_NE(image->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(image->getScaleX() * static_cast<float>(image->getTexture()->width()), 64.0F);
    EXPECT_FLOAT_EQ(image->getScaleY() * static_cast<float>(image->getTexture()->height()), 64.0F);
    ASSERT_EQ(requests.size(), 1u);
    // The blanks around the address are cut off, then it is split at its last slash: ab12.png
    // becomes the file name and the part before the slash the base address.
    EXPECT_EQ(requests[0], (Request{"ab12.png", "http://127.0.0.1:47002/faces", true, "head/"}));

    // The head made above is still alive, so the arrival has to change its picture in place.
    heads.onLoaded("ab12.png", downloaded("ab12.png"));

    // Kept under the account's id, not the server's name for it.
    EXPECT_TRUE(std::filesystem::exists(cacheFile()));
    EXPECT_FALSE(std::filesystem::exists(harness.writableDir() / "head" / "ab12.png"));
    EXPECT_EQ(head->getImageFile(), cacheFile().string());
}

// With no hero there is no icon to show, and the later arrival does not fill the empty node
// either. The file is cached all the same, so the next head shows it and the request count stays
// at 1 despite the changed address.
TEST_F(HeadMgrTest, WithoutHeroTheNodeStaysEmptyAndTheNextHeadUsesTheCache)
{
    auto head = heads.getHead("http://127.0.0.1:47002/faces/x.png", {64.0F, 64.0F});
    EXPECT_EQ(head->getImage(), nullptr);
    heads.onLoaded("x.png", downloaded("x.png"));
    EXPECT_EQ(head->getImage(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(cacheFile()));

    auto next = heads.getHead("http://127.0.0.1:47002/faces/changed.png", {64.0F, 64.0F});
    EXPECT_EQ(next->getImageFile(), cacheFile().string());
    EXPECT_EQ(requests.size(), 1u);
}

// The node is destroyed while its download is still open. The arrival must not touch it, but must
// still move the file to the account's name.
TEST_F(HeadMgrTest, AHeadGoneBeforeTheArrivalStillGetsItsFileCached)
{
    heads.getHead("http://127.0.0.1:47002/faces/y.png", {64.0F, 64.0F}).reset();
    heads.onLoaded("y.png", downloaded("y.png"));
    EXPECT_TRUE(std::filesystem::exists(cacheFile()));
}

TEST_F(HeadMgrTest, AddressesWithoutBothPartsAskForNothing)
{
    // Each address lacks a file name or a base: the one ending in a slash has an empty name,
    // "/face.png" an empty base. The list is not emptied between rounds, so the first address
    // reported is the one that asked.
    for (const char* url : {"", "   ", "face.png", "http://127.0.0.1:47002/faces/", "/face.png"}) {
        auto head = heads.getHead(url, {10.0F, 10.0F});
        EXPECT_TRUE(requests.empty()) << url;
    }
}

} // namespace
