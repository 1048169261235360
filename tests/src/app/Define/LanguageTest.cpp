/*
 * Checks the lookup of interface texts by group and key, and of result texts by operation and
 * code. The texts are state shared by the process: a lookup builds them when they are not loaded,
 * and unload drops them. The fixture unloads around each test, so none depends on what ran before
 * it.
 */
#include "app/Define/Language.h"

#include "app/Define/FillFormat.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LanguageTexts : public ::testing::Test {
protected:
    void SetUp() override { Language::unload(); }
    void TearDown() override { Language::unload(); }
};

// Counts characters rather than bytes. In UTF-8 the bytes after the first of a character have the
// form 10xxxxxx, and these are skipped: "元" takes three bytes but counts as one.
std::size_t codePoints(std::string_view text)
{
    std::size_t count = 0;
    for (unsigned char c : text) {
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

} // namespace

TEST_F(LanguageTexts, TextsByGroupAndKey)
{
    struct Case {
        std::string_view group;
        std::string_view key;
        std::string_view text;
    };
    const Case cases[] = {
        {Language::common, "time_d", "天"},
        {Language::common, "str_mult", "x"},
        {Language::format, "blood_num", "%d/%d"},
        {Language::chinese, "NET_ERROR", "网络出错"},
        {Language::chinese, "UpdateTips", "有新的更新包需要下载\n下载大小为:"},
        {Language::chinese, "record_max", "最高记录："},
        {Language::chinese, "str_left_day_time", ""},
        {Language::attr, "admg", "攻   击"},
        {Language::attr, "range", "瞄准距离"},
        {Language::noviceguide, "clickScene", "点击屏幕进入下一步"},
    };
    for (const Case& c : cases) {
        // A text that exists but is empty, such as str_left_day_time, is found as "" and must not
        // be mistaken for a missing key.
        EXPECT_EQ(Language::find(c.group, c.key), c.text) << c.group << "." << c.key;
    }
}

TEST_F(LanguageTexts, VersionLineFromTheResourceVersion)
{
    EXPECT_EQ(DEFINE::fillFormat(Language::text(Language::chinese, "version"), "1.2.0"), "版本号：v1.2.0");
    EXPECT_EQ(DEFINE::fillFormat(Language::text(Language::chinese, "DOWLOADED"), "1.5M", "20M"),
              "已下载 1.5M/20M");
}

TEST_F(LanguageTexts, MissingKeyGivesNothingAndTextLogsOnce)
{
    engine::LogCapture capture;
    EXPECT_EQ(Language::find(Language::chinese, "no_such_key"), std::nullopt);
    EXPECT_EQ(Language::find("no_such_group", "NET_ERROR"), std::nullopt);
    // find() stays silent about a missing key, so callers can probe with it. text() is the one
    // that logs.
    EXPECT_TRUE(capture.errors().empty());

    EXPECT_EQ(Language::text(Language::attr, "ar"), "");
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0], "Language:text no text for attr.ar");
}

TEST_F(LanguageTexts, ResultTextsByOperationAndCode)
{
    EXPECT_EQ(Language::tip(Language::tipsCompose, 0), "合成成功");
    EXPECT_EQ(Language::tip(Language::tipsUpgrade, 7), "系统错误");
    EXPECT_EQ(Language::tip(Language::tipsWeaponUnlock, 8), "系统错误");
    EXPECT_EQ(Language::tip(Language::tipsHeroUnlock, 5), "所选武器不支持钻石解锁");
    EXPECT_EQ(Language::tip(Language::tipsProp, 1), "道具不足，请先购买");
    // Codes need not start at 0: this operation has no text for success. Codes outside an
    // operation's list, and operation numbers 0 and 6, give nothing as well.
    EXPECT_EQ(Language::tip(Language::tipsProp, 0), std::nullopt);
    EXPECT_EQ(Language::tip(Language::tipsUpgrade, 8), std::nullopt);
    EXPECT_EQ(Language::tip(Language::tipsCompose, -1), std::nullopt);
    EXPECT_EQ(Language::tip(0, 0), std::nullopt);
    EXPECT_EQ(Language::tip(6, 0), std::nullopt);
}

TEST_F(LanguageTexts, GuideTextsAreAllThere)
{
    for (int page = 1; page <= 3; ++page) {
        const auto text = Language::find(Language::noviceguide, "startcontent" + std::to_string(page));
        ASSERT_TRUE(text.has_value()) << page;
        // The limits are in characters. A byte count would be about three times as high for
        // Chinese text.
        EXPECT_GE(codePoints(*text), 55u) << page;
        EXPECT_LE(codePoints(*text), 91u) << page;
    }
    for (int tip = 1; tip <= 36; ++tip) {
        const auto text = Language::find(Language::noviceguide, "tips" + std::to_string(tip));
        ASSERT_TRUE(text.has_value()) << tip;
        EXPECT_FALSE(text->empty()) << tip;
    }
    // Marks the end of the run, so adding a tip means raising the bound of the loop above.
    EXPECT_EQ(Language::find(Language::noviceguide, "tips37"), std::nullopt);
}

TEST_F(LanguageTexts, UnloadThenLoadBuildsTheTextsAgain)
{
    Language::load();
    EXPECT_TRUE(Language::isLoaded());
    // Holds a view across the unload. It must still read "元" afterwards, so the characters may not
    // live in the storage that unload releases.
    const std::string_view kept = *Language::find(Language::chinese, "yuan");
    Language::unload();
    EXPECT_FALSE(Language::isLoaded());
    EXPECT_EQ(kept, "元");
    // No load() comes before this: the lookup itself builds the texts again.
    EXPECT_EQ(Language::find(Language::chinese, "yuan"), "元");
    EXPECT_TRUE(Language::isLoaded());
}
