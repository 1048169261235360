// The result codes of the lobby families, decoded from the reply, find their texts in
// Language: the stamina and purchase tips, and the equipment and hero operations.

#include "RoundTrip.h"

#include "app/Define/Language.h"

#include <functional>

namespace catalogue_test {
namespace {

using ResultTexts = CatalogueRoundTrip;

using Lookup = std::function<std::optional<std::string_view>(int)>;

const Lookup actorTip = [](int code) { return Language::actorTip(code); };
const Lookup mallTip = [](int code) { return Language::mallTip(code); };
Lookup operationTip(int operation)
{
    return [operation](int code) { return Language::tip(operation, code); };
}

TEST_F(ResultTexts, TheDecodedCodeFindsItsText)
{
    struct Case {
        const char* message;
        const char* codeKey;
        int code;
        Lookup lookup;
        std::optional<std::string_view> text;
    };
    const std::vector<Case> cases = {
        // Account: the codes that ACTORTIPS names say what they are.
        {"GS_ActorTips", "bttype", ACTORTIPS::ACTORTIPS_BUYSUCCESS, actorTip, "钻石购买体力成功"},
        {"GS_ActorTips", "bttype", ACTORTIPS::ACTORTIPS_VIDEOSUCCESS, actorTip, "看视频兑换体力成功"},
        {"GS_ActorTips", "bttype", ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS, actorTip, "自动恢复体力成功"},
        {"GS_ActorTips", "bttype", ACTORTIPS::ACTORTIPS_RECOVERYPOWER_TIMELIMIT, actorTip, "恢复体力时间没到"},
        {"GS_ActorTips", "bttype", 17, actorTip, "无法购买(某种条件没达到"},
        {"GS_ActorTips", "bttype", 20, actorTip, "时间限制不能购买"},
        {"GS_ActorTips", "bttype", 21, actorTip, std::nullopt},
        {"GS_ActorTips", "bttype", 255, actorTip, std::nullopt},
        // Shop.
        {"GS_MallTips", "stipsid", GS_MallTips_Enum::MALLTIPS_BUYSUCCESS, mallTip, "购买成功"},
        {"GS_MallTips", "stipsid", 3, mallTip, "金币不足\t\t"},
        {"GS_MallTips", "stipsid", 7, mallTip, "添加物品失败(需要联系GM解决)\t"},
        {"GS_MallTips", "stipsid", 14, mallTip, "无法购买(某种条件没达到）"},
        {"GS_MallTips", "stipsid", 20, mallTip, "背包空间满了 无法添加"},
        {"GS_MallTips", "stipsid", 21, mallTip, std::nullopt},
        {"GS_MallTips", "stipsid", 65535, mallTip, std::nullopt},
        // Equipment and heroes: the replies' nres picks the operation's text.
        {"GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE", "nres", 1, operationTip(Language::tipsUpgrade), "金币不足"},
        {"GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE", "nres", 7, operationTip(Language::tipsUpgrade), "系统错误"},
        {"GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE", "nres", 8, operationTip(Language::tipsUpgrade), std::nullopt},
        {"GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE", "nres", 3, operationTip(Language::tipsCompose),
         "已经是最高品质，无法再合成"},
        {"GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", "nres", 8, operationTip(Language::tipsWeaponUnlock), "系统错误"},
        {"GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", "nres", 5, operationTip(Language::tipsHeroUnlock),
         "所选武器不支持钻石解锁"},
        {"GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", "nres", 6, operationTip(Language::tipsHeroUnlock), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + std::to_string(c.code));
        const auto data = run({c.codeKey, c.message, {{c.codeKey, c.code}}});
        ASSERT_TRUE(data.has_value());
        const int decoded = (*data)[c.codeKey].get<int>();
        EXPECT_EQ(decoded, c.code);
        EXPECT_EQ(c.lookup(decoded), c.text);
    }
}

// Both tip families have a text for every code from 0 to 20 and none beyond.
TEST_F(ResultTexts, EveryCodeOfTheTipFamiliesHasAText)
{
    for (const Lookup& lookup : {actorTip, mallTip}) {
        for (int code = 0; code <= 20; ++code) {
            const auto text = lookup(code);
            ASSERT_TRUE(text.has_value()) << code;
            EXPECT_FALSE(text->empty()) << code;
        }
        EXPECT_FALSE(lookup(-1).has_value());
        EXPECT_FALSE(lookup(21).has_value());
    }
}

// The texts outlive an unload of the table, and are there again after the next load.
TEST_F(ResultTexts, TextsComeBackAfterAnUnload)
{
    const std::optional<std::string_view> before = Language::mallTip(0);
    Language::unload();
    EXPECT_EQ(before, "购买成功");
    EXPECT_EQ(Language::actorTip(0), "钻石购买体力成功");
    EXPECT_TRUE(Language::isLoaded());
}

} // namespace
} // namespace catalogue_test
