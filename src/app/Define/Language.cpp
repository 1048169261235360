/*
 * Answers text lookups from constant tables compiled into the program. Keyed texts are gathered by
 * load() into a map of groups, which find() searches and text() wraps with an error line and a
 * copy; result texts stay in arrays where the position is the code. One static optional holds the
 * map, and nothing here locks it, so load() and unload() must not run alongside a lookup.
 */
#include "app/Define/Language.h"

#include "engine/base/Log.h"

#include <map>
#include <span>

namespace {

// Both views point at string literals, which outlive the map; that is why unload() leaves
// handed-out views valid. Text built at run time would break this.
struct Entry {
    std::string_view key;
    std::string_view text;
};

constexpr Entry commonTexts[] = {
    {"str_mult", "x"},
    {"time_d", "天"},
    {"time_h", "时"},
    {"time_min", "分"},
    {"time_s", "秒"},
};

// Placeholders follow the syntax of DEFINE::fillFormat: blood_num filled with 30 and 100 gives
// 30/100. Changing their number or kind means changing the callers too.
constexpr Entry formatTexts[] = {
    {"blood_num", "%d/%d"},
    {"str_lv", "lv.%s"},
};

// Some of these are formats as well; stage_pass_id, for one, needs two whole numbers.
constexpr Entry chineseTexts[] = {
    {"DBID", "I D:"},
    {"DOWLOADED", "已下载 %s/%s"},
    {"DOWLOADEDCONFIG", "正在下载配置文件%s/%s"},
    {"NET_ERROR", "网络出错"},
    {"UpdateTips", "有新的更新包需要下载\n下载大小为:"},
    {"cost", "消耗"},
    {"diamond", "钻石"},
    {"name", "名称:"},
    {"no_limlt", "无限"},
    {"num", "个"},
    {"out_time", "已到期"},
    {"pass", "通过"},
    {"record_max", "最高记录："},
    {"stage", "关卡"},
    {"stage_pass_id", "首次通过%d-%d关卡获得"},
    {"str_getpower_canbuy_lefttimes", "今日可兑换次数:"},
    {"str_getpower_canvideo_lefttimes", "今日可看次数:"},
    {"str_left_day_time", ""},
    {"str_mall_get_key", "获取钥匙"},
    {"str_mall_goods_dayLeftFreeTimes", "今日剩余免费次数："},
    {"str_mall_goods_monthLeftFreeTimes", "本月剩余免费次数："},
    {"str_mall_goods_weekLeftFreeTimes", "本周剩余免费次数："},
    {"unlock", "解锁"},
    {"version", "版本号：v%s"},
    {"weaponCast", "武器碎片"},
    {"yuan", "元"},
};

// Two-character labels carry three blanks between their characters.
constexpr Entry attrTexts[] = {
    {"admg", "攻   击"},
    {"ammo", "弹匣容量"},
    {"ammo_limit", "弹   匣"},
    {"aspd_p", "攻   速"},
    {"cdr", "碰撞减伤"},
    {"chd", "暴击伤害"},
    {"cri", "暴   击"},
    {"def", "防   御"},
    {"eva", "闪   避"},
    {"hp", "生   命"},
    {"hr", "生命回复"},
    {"range", "瞄准距离"},
    {"rdmg", "伤   害"},
    {"rdr", "子弹减伤"},
    {"spd", "移动速度"},
    {"spd_p", "移   速"},
};

// tips1-27 belong to the battle guide, 28-34 to the settlement and the lobby's equipment and
// shop guides, 35 and 36 to the end of the guide and the chest.
constexpr Entry noviceguideTexts[] = {
    {"clickScene", "点击屏幕进入下一步"},
    {"startcontent1", "很久以前，怪物从地底的裂缝中涌出，吞没了一座又一座城市。人们躲进最后的堡垒，"
                      "日夜守望，等待着能够扭转局势的英雄出现。"},
    {"startcontent2", "你是堡垒中最年轻的守卫，手中只有一把旧枪和一颗不肯认输的心。指挥官把最后的希望"
                      "交给了你：穿过怪物盘踞的关卡，找到裂缝的源头。"},
    {"startcontent3", "每一道传送门后都藏着更强大的敌人，也藏着能让你变强的武器与装备。拿起武器，勇敢"
                      "前进吧，英雄！整个世界都在等待你的归来。"},
    {"tips1", "这是你的生命值，生命归零战斗就会失败。"},
    {"tips2", "拾取的永久增益会显示在这里，本场战斗一直有效。"},
    {"tips3", "限时增益显示在这里，时间结束后效果消失。"},
    {"tips4", "完成关卡目标可以获得星星，星星越多，通关奖励越丰厚。"},
    {"tips5", "这里是剩余怪物的数量，消灭全部怪物才能前往下一关。"},
    {"tips6", "点击这里可以暂停战斗，查看技能、目标和物品。"},
    {"tips7", "按住屏幕左侧并拖动摇杆，就能控制英雄移动。"},
    {"tips8", "这是武器按钮，点击可以在两把武器之间切换。"},
    {"tips9", "这是道具按钮，携带的道具可以在战斗中使用。"},
    {"tips10", "这是英雄的专属技能，冷却结束后即可释放。"},
    {"tips11", "拾取的技能会出现在这里，点击就能使用。"},
    {"tips12", "按住左侧屏幕拖动，带英雄靠近敌人，英雄会自动瞄准射击。"},
    {"tips13", "消灭所有怪物！"},
    {"tips14", "点击英雄技能，对敌人造成大量伤害！"},
    {"tips15", "怪物掉落了物品，快走过去拾取吧！"},
    {"tips16", "点击使用刚刚拾取的技能！"},
    {"tips17", "按住技能按钮并拖动，可以调整技能释放的方向。"},
    {"tips18", "技能使用后需要冷却，冷却结束才能再次使用，注意把握时机。"},
    {"tips19", "怪物已经清空，走进传送门前往下一关！"},
    {"tips20", "点击切换武器，不同的武器各有所长。"},
    {"tips21", "用新武器消灭怪物！"},
    {"tips22", "这是一个道具，走过去拾取它！"},
    {"tips23", "拾取的道具会放进道具栏，需要时随时可以使用。"},
    {"tips24", "点击使用道具，危急时刻它能救你一命！"},
    {"tips25", "获得的永久增益显示在这里。"},
    {"tips26", "限时增益有持续时间，结束后自动消失。"},
    {"tips27", "击败剩下的怪物，完成新手关卡！"},
    {"tips28", "达成全部关卡目标，就能获得三颗星。"},
    {"tips29", "这里是本次战斗获得的奖励，点击屏幕继续。"},
    {"tips30", "点击这里，进入英雄和装备界面。"},
    {"tips31", "点击升级，提升武器的属性。"},
    {"tips32", "点击装备，让英雄使用这把武器。"},
    {"tips33", "三件相同的装备可以合成一件更高品质的装备。"},
    {"tips34", "点击商店，去领取免费的宝箱吧！"},
    {"tips35", "恭喜你完成了新手引导，开始你的冒险吧！"},
    {"tips36", "点击宝箱，打开它获得丰厚奖励！"},
};

struct Group {
    std::string_view name;
    std::span<const Entry> entries;
};

// A keyed table can be found only once it is listed here, under the name that callers pass as the
// group.
constexpr Group groupTable[] = {
    {Language::common, commonTexts},
    {Language::format, formatTexts},
    {Language::chinese, chineseTexts},
    {Language::attr, attrTexts},
    {Language::noviceguide, noviceguideTexts},
};

// The result-code lists; an empty text is a code with no text.
constexpr std::string_view upgradeTips[] = {
    "升级成功", "金币不足", "玩家等级不足", "武器碎片不足", "uniqueID无效",
    "当前等级已经不允许升级", "当前武器不允许升级", "系统错误",
};
// Position is the result code, so new texts go at the end; inserting one shifts the meaning of the
// codes after it.
constexpr std::string_view composeTips[] = {
    "合成成功", "uniqueID无效", "配置ID不相等", "已经是最高品质，无法再合成",
};
constexpr std::string_view weaponUnlockTips[] = {
    "解锁成功", "已经解锁过了", "缺少资源", "解锁方式无法识别", "钻石不足",
    "所选武器不支持钻石解锁", "所选武器不支持碎片解锁", "所选材料无法用于解锁枪械", "系统错误",
};
// Codes are not shared between lists: too few diamonds is 2 here but 4 in weaponUnlockTips.
constexpr std::string_view heroUnlockTips[] = {
    "解锁成功", "已经解锁过了", "钻石不足", "英雄id出错", "武器配置ID无效", "所选武器不支持钻石解锁",
};
constexpr std::string_view propTips[] = {
    "", "道具不足，请先购买",
};

// The order must match the tips constants of the class, which count from 1: tipsCompose is 2 and
// reads index 1, composeTips.
constexpr std::span<const std::string_view> tipLists[] = {
    upgradeTips, composeTips, weaponUnlockTips, heroUnlockTips, propTips,
};

// Server results of the lobby families, by code from 0. Some texts end in tabs or lack a
// closing parenthesis; they are the server's texts and stand as they are.
constexpr std::string_view actorTips[] = {
    "钻石购买体力成功",
    "看视频兑换体力成功",
    "自动恢复体力成功",
    "体力购买次数限制",
    "体力购买钻石不足",
    "看视频兑换体力次数限制",
    "看视频兑换体力时间间隔不足",
    "恢复体力时间没到",
    "体力已满不能恢复",
    "扣除钻石失败(需要联系GM解决)",
    "添加物品失败(需要联系GM解决)",
    "数据库异常",
    "VIP等级不够",
    "售卖还未开始",
    "售卖已经结束",
    "物品不存在或者已经下架",
    "已经达到最大购买次数",
    "无法购买(某种条件没达到",
    "消耗物品不存在或者不足",
    "用户的商城数据异常",
    "时间限制不能购买",
};
// Close to actorTips in wording but numbered differently: the database error is code 8 here and 11
// there.
constexpr std::string_view mallTips[] = {
    "购买成功",
    "背包出现异常",
    "元宝不足",
    "金币不足\t\t",
    "物品数量达到上限",
    "扣除金币失败(需要联系GM解决)",
    "扣除元宝失败(需要联系GM解决)",
    "添加物品失败(需要联系GM解决)\t",
    "数据库异常",
    "VIP等级不够",
    "售卖还未开始",
    "售卖已经结束",
    "物品不存在或者已经下架",
    "已经达到最大购买次数",
    "无法购买(某种条件没达到）",
    "消耗物品不存在或者不足",
    "用户的商城数据异常",
    "时间限制不能购买",
    "宝箱钥匙不足",
    "兑换券不足",
    "背包空间满了 无法添加",
};

// Negative codes are refused before the cast, which would turn them into huge indexes. With 21
// texts, 0 to 20 answer and -1 or 21 give nothing.
std::optional<std::string_view> codeText(std::span<const std::string_view> list, int code)
{
    if (code < 0 || code >= static_cast<int>(list.size())) {
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(code)];
}

// The keys compare by content, so a caller's view matches whatever memory it points at, and a
// lookup needs no temporary string.
struct Table {
    std::map<std::string_view, std::map<std::string_view, std::string_view>> groups;
};

// An empty optional means not loaded, which keeps that state apart from a loaded table.
std::optional<Table>& table()
{
    static std::optional<Table> loaded;
    return loaded;
}

// The dereference relies on load() leaving the optional filled. The reference must not be kept
// across unload(), which destroys the maps.
const Table& loadedTable()
{
    Language::load();
    return *table();
}

} // namespace

void Language::load()
{
    if (table()) {
        return;
    }
    // Filled aside and moved in last, so an exception during the build leaves the table unloaded,
    // not half filled.
    Table built;
    for (const Group& group : groupTable) {
        auto& texts = built.groups[group.name];
        for (const Entry& entry : group.entries) {
            // emplace keeps the first entry of a repeated key and drops later ones silently, so
            // keys must be unique within a group.
            texts.emplace(entry.key, entry.text);
        }
    }
    table() = std::move(built);
}

void Language::unload()
{
    table().reset();
}

bool Language::isLoaded()
{
    return table().has_value();
}

// An unknown group and an unknown key give the same answer; both names must match exactly,
// including case.
std::optional<std::string_view> Language::find(std::string_view group, std::string_view key)
{
    const Table& texts = loadedTable();
    const auto groupIt = texts.groups.find(group);
    if (groupIt == texts.groups.end()) {
        return std::nullopt;
    }
    const auto textIt = groupIt->second.find(key);
    if (textIt == groupIt->second.end()) {
        return std::nullopt;
    }
    return textIt->second;
}

std::string Language::text(std::string_view group, std::string_view key)
{
    if (const std::optional<std::string_view> found = find(group, key)) {
        return std::string(*found);
    }
    // The views need not end in a null character, so their lengths are passed as the precision.
    engine::logError("Language:text no text for %.*s.%.*s", static_cast<int>(group.size()),
                     group.data(), static_cast<int>(key.size()), key.data());
    return {};
}

std::optional<std::string_view> Language::tip(int operation, int code)
{
    Language::load();
    // Operations count from 1, so 0 and 6 are refused before operation - 1 is used as an index.
    if (operation < 1 || operation > static_cast<int>(std::size(tipLists))) {
        return std::nullopt;
    }
    const std::span<const std::string_view> list = tipLists[operation - 1];
    // An empty slot keeps the later codes in place and counts as no text here, whereas codeText()
    // hands back whatever the slot holds.
    if (code < 0 || code >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(code)].empty()) {
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(code)];
}

std::optional<std::string_view> Language::actorTip(int code)
{
    Language::load();
    return codeText(actorTips, code);
}

// Texts come back untrimmed: code 3 still ends in its two tabs, which matters to a caller that
// measures or compares it.
std::optional<std::string_view> Language::mallTip(int code)
{
    Language::load();
    return codeText(mallTips, code);
}
