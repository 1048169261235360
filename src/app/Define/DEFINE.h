#pragma once

// Shared definitions read by every part of the client: resource paths and path formats,
// names used inside map files, collision categories with their shape tags and contact masks,
// draw orders, attribute keys and ids, door colours, the order of the connection-event
// proxies and the selected server entry. Data and three small bit functions, nothing else.
//
// Path formats carry printf placeholders (%s, %d); fill them with DEFINE::fillFormat.

#include "app/Define/FillFormat.h"
#include "app/Define/ServerInfo.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace DEFINE {

// ---------------------------------------------------------------------------------------------
// Resource paths, relative to the resource search paths.
namespace res {

// UI layout files (layout folder "layout", our JSON layout format).
namespace sutdio {
inline constexpr const char* addBlood_label = "layout/game/addBlood.json";
inline constexpr const char* baoji_label = "layout/game/baoji.json";
inline constexpr const char* boss_coming = "layout/game/boss_coming.json";
inline constexpr const char* boxRewardTip = "layout/rewardTip/gongxihuode1.json";
inline constexpr const char* boxRewardTip2 = "layout/rewardTip/gongxihuode2.json";
inline constexpr const char* bullet_node = "layout/game/bullet_node.json";
inline constexpr const char* dynamicBuffNode = "layout/game/DynamicBuffNode.json";
inline constexpr const char* email_good_item = "layout/email/item.json";
inline constexpr const char* email_layer = "layout/email/email.json";
inline constexpr const char* email_tag_item = "layout/email/emailTitle.json";
inline constexpr const char* game_blue_door = "layout/game/door/blueDoor.json";
inline constexpr const char* game_boss_tip_arrow = "layout/game/BossTipArrow.json";
inline constexpr const char* game_controller = "layout/game/controller.json";
// The door and monster arrows name each other's files; their users rely on that pairing.
inline constexpr const char* game_door_tip_arrow = "layout/game/MonstorTipArrow.json";
inline constexpr const char* game_drop_Skill = "layout/game/dropItem/dropSkill.json";
inline constexpr const char* game_drop_passive_skill = "layout/game/dropItem/dropBuf.json";
inline constexpr const char* game_effect = "layout/game/effect/animation/%s.json"; // effect name
inline constexpr const char* game_gunBT = "layout/game/gunBT.json";
// The monster's resource id, twice.
inline constexpr const char* game_monstor_path = "layout/game/monstor/%d/%d.json";
inline constexpr const char* game_monstor_tip_arrow = "layout/game/DoorTipArrow.json";
inline constexpr const char* game_pause_goods_item = "layout/pauseGame/GoodItem.json";
inline constexpr const char* game_pause_node = "layout/pauseGame/pauseGameNode.json";
inline constexpr const char* game_pause_skill_item = "layout/pauseGame/SkillItem.json";
inline constexpr const char* game_pick_active_skill_info = "layout/game/effect/animation/active_jineng.json";
inline constexpr const char* game_pick_passive_skill_info = "layout/game/effect/animation/buff_jineng.json";
inline constexpr const char* game_red_door = "layout/game/door/redDoor.json";
inline constexpr const char* game_skillBT = "layout/game/skillBT.json";
inline constexpr const char* game_skillToolBT = "layout/game/toolBT.json";
inline constexpr const char* game_skill_preview_path = "layout/game/skill/preview/%s.json"; // preview name
inline constexpr const char* game_skill_replaceBT = "layout/game/effect/animation/active_change.json";
inline constexpr const char* game_summon_path = "layout/game/effect/animation/%s.json"; // summon resource
inline constexpr const char* game_tool_drop_node = "layout/game/toolDrop.json";
inline constexpr const char* game_uiLayer = "layout/game/UILayer.json";
inline constexpr const char* gate_blue_door_effect = "layout/game/door/gate_normal.json";
inline constexpr const char* gate_red_door_effect = "layout/game/door/gate_special.json";
inline constexpr const char* getpower_layer = "layout/getpower/getpower.json";
inline constexpr const char* greenHP_node = "layout/game/greenHP.json";
inline constexpr const char* login_mainlayer = "layout/login/loginLayer.json";
inline constexpr const char* normalRewardTip = "layout/rewardTip/normalReward.json";
inline constexpr const char* novice_guide_jt = "layout/noviceguide/jiantou.json";
inline constexpr const char* novice_guide_sz = "layout/noviceguide/shouzhi.json";
inline constexpr const char* plaza_TipsMsgLayer = "layout/plaza/TipsMsgLayer.json";
inline constexpr const char* plaza_city_info = "layout/plaza/cityInfo.json";
inline constexpr const char* plaza_composeSucceNode = "layout/equip/composeSucceNode.json";
inline constexpr const char* plaza_day_task = "layout/task/dayTask.json";
inline constexpr const char* plaza_equipComposeNode = "layout/equip/equipComposeNode.json";
inline constexpr const char* plaza_equipDetailsNode = "layout/equip/equipDetailsNode.json";
inline constexpr const char* plaza_equipHoreDetailsNode = "layout/equip/equipHeroDetailsNode.json";
inline constexpr const char* plaza_equipLayer = "layout/equip/equipLayer.json";
inline constexpr const char* plaza_equipPropPayNode = "layout/equip/equipPropPayNode.json";
inline constexpr const char* plaza_equipPropPayitemNode = "layout/equip/equipPropPayItemNode.json";
inline constexpr const char* plaza_equipStrengAniNode = "layout/equip/equipStrengAniNode.json";
inline constexpr const char* plaza_equipTips = "layout/equip/equipTips.json";
inline constexpr const char* plaza_equipTxtNode = "layout/equip/equipTxtNode.json";
inline constexpr const char* plaza_equip_item = "layout/equip/equipItem.json";
inline constexpr const char* plaza_equipherounlock = "layout/equip/equipHeroUnlock.json";
inline constexpr const char* plaza_equiplistNode = "layout/equip/equipListNode.json";
inline constexpr const char* plaza_hero_item = "layout/equip/heroItem.json";
inline constexpr const char* plaza_level_item = "layout/plaza/levelItem.json";
inline constexpr const char* plaza_login_argeement = "layout/login/agreement.json";
inline constexpr const char* plaza_login_tips = "layout/login/loginTips.json";
inline constexpr const char* plaza_mainlayer = "layout/plaza/plazaLayer.json";
inline constexpr const char* plaza_packet = "layout/packet/packet.json";
inline constexpr const char* plaza_packet_TableNode = "layout/packet/packetTableNode.json";
inline constexpr const char* plaza_packet_item = "layout/packet/packetItem.json";
inline constexpr const char* plaza_qiang_item = "layout/equip/qiangItem.json";
inline constexpr const char* plaza_setting = "layout/plaza/setting.json";
inline constexpr const char* plaza_start_game = "layout/startGame/startGame.json";
inline constexpr const char* plaza_start_game_baoxiang = "layout/startGame/baoxiang.json";
inline constexpr const char* plaza_start_game_reward = "layout/startGame/reward.json";
inline constexpr const char* plaza_task_itme1 = "layout/task/taskItem1.json";
inline constexpr const char* plaza_task_itme2 = "layout/task/taskItem2.json";
inline constexpr const char* plaza_task_node = "layout/task/taskNode.json";
inline constexpr const char* redHP_node = "layout/game/redHP.json";
inline constexpr const char* rewardGoods = "layout/rewardTip/rewardGoods.json";
inline constexpr const char* settlement_Lose_node = "layout/settlement/loseNode.json";
inline constexpr const char* settlement_good_item = "layout/settlement/goodItem.json";
inline constexpr const char* settlement_good_node = "layout/settlement/goodNode.json";
inline constexpr const char* settlement_light = "layout/settlement/light.json";
inline constexpr const char* settlement_node = "layout/settlement/settlementNode.json";
inline constexpr const char* settlement_reward_Box = "layout/settlement/rewardBox.json";
inline constexpr const char* settlement_win_node = "layout/settlement/winNode.json";
inline constexpr const char* shanbi = "layout/game/shanbi.json";
inline constexpr const char* shop_goodItem_layer = "layout/shop/goodItem.json";
inline constexpr const char* shop_layer = "layout/shop/shop.json";
inline constexpr const char* shop_tagItem_layer = "layout/shop/tagItem.json";
inline constexpr const char* sign_item = "layout/sign/signItem.json";
inline constexpr const char* sign_item_good = "layout/sign/signItemGood.json";
inline constexpr const char* sign_layer = "layout/sign/sign.json";
inline constexpr const char* star_node = "layout/game/starNode.json";
inline constexpr const char* staticBuffNode = "layout/game/StaticBuffNode.json";
inline constexpr const char* subBlood = "layout/game/subBlood.json";
inline constexpr const char* touch_mask_layer = "layout/common/touchMaskLayer.json";
inline constexpr const char* touch_mask_trans_layer = "layout/common/touchMaskTransLayer.json";
} // namespace sutdio

namespace TaskImg {
inline constexpr const char* main = "img/task/%s.png"; // image name
} // namespace TaskImg

namespace bullet {
inline constexpr const char* path = "layout/game/bullet/%s.json"; // the bullet's resource name
} // namespace bullet

// Skeletal-animation data (skeleton data and texture atlas of our skeleton format).
namespace skeleton {
inline constexpr const char* getpower_role_ske = "skeleton/getpower/role_ske.json";
inline constexpr const char* getpower_role_tex = "skeleton/getpower/role_tex.json";
inline constexpr const char* plaza_btn_db_dbbin = "skeleton/plaza/%s_ske.json"; // button animation name
inline constexpr const char* plaza_btn_db_json = "skeleton/plaza/%s_tex.json";  // button animation name
inline constexpr const char* trans_scene_ske = "skeleton/trans/trans_scene_ske.json";
inline constexpr const char* trans_scene_tex = "skeleton/trans/trans_scene_tex.json";
} // namespace skeleton

namespace equip {
// Sprite-frame names inside the equipment screens' sheets (one frame name each).
inline constexpr const char* commonItem = "equip_common/%s.png";
inline constexpr const char* equipPay = "equip_pay/%s.png";
inline constexpr const char* popLayer = "equip_pop/%s.png";
inline constexpr const char* hero = "equip_hero/%s.png";
// Sprite sheets of equipment screens.
inline constexpr const char* resplist = "img/equip/equip.plist";
inline constexpr const char* heroresplist = "img/equip/hero.plist";
inline constexpr const char* commonItemresplist = "img/equip/commonItem.plist";
inline constexpr const char* icon = "img/equip/icon/%s.png"; // the equipment's resource name
} // namespace equip

namespace img {
inline constexpr const char* gold_img = "img/common/gold.png";
inline constexpr const char* diamond_img = "img/common/diamond.png";
inline constexpr const char* game_monstor_ske = "skeleton/monstor/%s_ske.json"; // resource id
inline constexpr const char* game_monstor_tex = "skeleton/monstor/%s_tex.json"; // resource id
// Folder of downloaded head images, under the writable folder.
inline constexpr const char* head_path = "head/";
inline constexpr const char* plaza_mountain = "img/plaza/mountain_%d.png"; // 1 to 5
inline constexpr const char* shop_key = "img/shop/key/%s.png";             // small-icon name
inline constexpr const char* effect_plist = "img/effect/%s.plist";
} // namespace img

namespace item {
inline constexpr const char* icon = "img/item/%s.png"; // the item's icon name
} // namespace item

namespace map {
// Chapter main id, then map name. The file name before ".tmx" names the map's path network.
inline constexpr const char* game_map_tmx_path = "map/%d/%s.tmx";
// The path network of a map, named after the map file's base name.
inline constexpr const char* game_map_gps_path = "mapgpsdata/%s.gps";
} // namespace map

namespace noviceguide {
inline constexpr const char* main = "img/noviceguide/%s.png"; // image name
} // namespace noviceguide

namespace role {
inline constexpr const char* small_icon = "img/role/small/%s.png";          // icon name
inline constexpr const char* big_icon = "img/role/big/%s.png";              // icon name
inline constexpr const char* game_bigRole_ske = "skeleton/bigRole/%s_ske.json"; // resource name
inline constexpr const char* game_bigRole_tex = "skeleton/bigRole/%s_tex.json"; // resource name
inline constexpr const char* game_role_ske = "skeleton/role/%s_ske.json";   // animation resource id
inline constexpr const char* game_role_tex = "skeleton/role/%s_tex.json";   // animation resource id
} // namespace role

namespace settlement {
// Chest index followed by a picture name ("1baoxiang_1").
inline constexpr const char* res = "img/settlement/%s.png";
// Hint text of the settlement screens, shown once the last chest is open.
inline constexpr const char* Tips = "点击屏幕返回大厅";
} // namespace settlement

namespace skill {
inline constexpr const char* active_icon = "img/skill/active/%s.png";   // icon name
inline constexpr const char* passive_icon = "img/skill/passive/%s.png"; // icon name
} // namespace skill

namespace startGame {
inline constexpr const char* title = "img/startGame/%s.png"; // image name
} // namespace startGame

namespace weapon {
inline constexpr const char* icon = "img/weapon/icon/%s.png";        // resource name
inline constexpr const char* big_icon = "img/weapon/bigIcon/%s.png"; // resource name
inline constexpr const char* res = "img/weapon/res/%s.png";          // shown on the battle hero
inline constexpr const char* big_res = "img/weapon/bigRes/%s.png";   // resource name
} // namespace weapon

} // namespace res

// ---------------------------------------------------------------------------------------------
// Sound file path formats per platform (filled with the sound name).
namespace soundPath {
inline constexpr const char* android_sound_path = "sounds/%s.ogg";
inline constexpr const char* ios_sound_path = "";
inline constexpr const char* music_path = "sounds/%s.mp3";
inline constexpr const char* win_sound_path = "sounds/%s.mp3";
} // namespace soundPath

// ---------------------------------------------------------------------------------------------
// Names used inside map files.
namespace mapData {
namespace object {
inline constexpr const char* GPS = "GPS";
inline constexpr const char* boss = "boss";
inline constexpr const char* effect = "effect";
inline constexpr const char* mask = "mask";
inline constexpr const char* monstor = "monster";
inline constexpr const char* nextmission = "nextmission";
inline constexpr const char* role = "player";
inline constexpr const char* wallBlock = "wallBlock";
} // namespace object
namespace Property {
inline constexpr const char* coliderBullet = "bullet";
inline constexpr const char* coliderRole = "role";
inline constexpr const char* flip = "flip";
inline constexpr const char* name = "name";
inline constexpr const char* path = "path";
inline constexpr const char* zOrder = "zOrder";
} // namespace Property
// A decoration's sheet is rootPath + its "path" property + plistEnd; its frame is its
// "name" property + pngEnd.
namespace res {
inline constexpr const char* plistEnd = ".plist";
inline constexpr const char* pngEnd = ".png";
inline constexpr const char* rootPath = "img/game/map";
} // namespace res
namespace wallFlag {
inline constexpr int bullet = 2;
inline constexpr int role = 1;
} // namespace wallFlag
namespace nameRule {
inline constexpr const char* damage = "damage";
inline constexpr const char* fix = "fix";
inline constexpr const char* random = "random";
inline constexpr const char* undamage = "undamage";
} // namespace nameRule
} // namespace mapData

// ---------------------------------------------------------------------------------------------
// Physics collision categories (one bit each), shape tags and contact masks.
namespace coliderFlag {
inline constexpr int role = 1;
inline constexpr int monstor = 2;
inline constexpr int boss = 4;
inline constexpr int bullet = 8;
inline constexpr int monstorBullet = 16;
inline constexpr int water = 32;
inline constexpr int wall = 64;
inline constexpr int testLine = 128;
inline constexpr int drop = 256;
inline constexpr int door = 512;

// Tells the shapes of one body apart.
namespace tag {
inline constexpr int damage = 1;
inline constexpr int crash = 2;
inline constexpr int shadow = 3;
inline constexpr int body = 4;
inline constexpr int gps = 5;
inline constexpr int testRay1 = 6;
inline constexpr int testRay2 = 7;
inline constexpr int monstor = 8;
inline constexpr int hero = 9;
inline constexpr int testRadius = 10;
} // namespace tag

// The contact-test mask of a category; `createGps` is the path-network generation mode
// switch (1 on). No category gives the mask of everything but doors; an unknown category
// gives nothing.
std::optional<int> checkRule(std::optional<int> category, int createGps);

// The same, reading the generation-mode switch at the time of the call.
std::optional<int> getCheckRule_func();
std::optional<int> getCheckRule_func(int category);
// The category as numeric text ("8"); text that is not a whole number gives nothing.
std::optional<int> getCheckRule_func(std::string_view category);

// Sum of the given category values.
int createCustormCheckRule_rule(std::initializer_list<int> categories = {});

// True when the bit is clear in the value (the whole part of value / bit is even).
bool checkContainMask_func(double value, double bit);

} // namespace coliderFlag

// Where the mask functions read the path-network generation mode (CREATE_GPS) from. Start-up
// points it at the start-up settings; until then the mode counts as off (0).
void setCreateGpsReader(std::function<int()> reader);
int createGps();

// ---------------------------------------------------------------------------------------------
// Global draw orders; larger is drawn later.
namespace renderOder {
inline constexpr int hpLable = 500;
inline constexpr int jumpAttct = 500;
inline constexpr int drop = 550;
inline constexpr int jumpWord = 600;
inline constexpr int bullet = 700;
inline constexpr int effect = 800;
inline constexpr int skill = 900;
inline constexpr int UILAYER1 = 1000;
inline constexpr int UILAYERBUFF = 1001;
inline constexpr int UILAYERPROGRESS = 1002;
inline constexpr int UILAYERLABEL = 1003;
inline constexpr int UILAYERTEXTFONT = 1004;
inline constexpr int UIPOP = 1100;
inline constexpr int NOVICEGUIDE = 1200;
inline constexpr int TRANSLAYER = 2000;
} // namespace renderOder

// ---------------------------------------------------------------------------------------------
// Attribute keys; actors, equipment and records keep their attributes in dictionaries keyed by
// these texts.
namespace constProp {
inline constexpr const char* admg = "admg";
inline constexpr const char* adr = "adr";
inline constexpr const char* ar = "ar";
inline constexpr const char* ar_fix = "ar_fix";
inline constexpr const char* ar_fix_bymax = "ar_fix_bymax";
inline constexpr const char* aspd = "aspd";
inline constexpr const char* aspd_p = "aspd_p";
inline constexpr const char* br = "br";
inline constexpr const char* cdmg = "cdmg";
inline constexpr const char* cdr = "cdr";
inline constexpr const char* chd = "chd";
inline constexpr const char* cri = "cri";
inline constexpr const char* def = "def";
inline constexpr const char* def_p = "def_p";
inline constexpr const char* dmg = "dmg";
inline constexpr const char* dmg_p = "dmg_p";
inline constexpr const char* eva = "eva";
inline constexpr const char* hp = "hp";
inline constexpr const char* hp_bycur = "hp_bycur";
inline constexpr const char* hp_bymax = "hp_bymax";
inline constexpr const char* hp_cur = "hp_cur";
inline constexpr const char* hp_p = "hp_p";
inline constexpr const char* hr = "hr";
inline constexpr const char* kbp = "kbp";
inline constexpr const char* kbpr = "kbpr";
inline constexpr const char* passive_skill_duration_fix = "passive_skill_duration_fix";
inline constexpr const char* passive_skill_duration_fix_bymax = "passive_skill_duration_fix_bymax";
inline constexpr const char* rdmg = "rdmg";
inline constexpr const char* rdr = "rdr";
inline constexpr const char* spd = "spd";
inline constexpr const char* spd_p = "spd_p";
inline constexpr const char* through_limit_fix = "through_limit_fix";
inline constexpr const char* trigger_ar_fix = "trigger_ar_fix";
inline constexpr const char* trigger_ar_fix_bymax = "trigger_ar_fix_bymax";

// Every key, in name order.
inline constexpr std::array<const char*, 34> all = {
    admg, adr, ar, ar_fix, ar_fix_bymax, aspd, aspd_p, br, cdmg, cdr, chd, cri,
    def, def_p, dmg, dmg_p, eva, hp, hp_bycur, hp_bymax, hp_cur, hp_p, hr, kbp, kbpr,
    passive_skill_duration_fix, passive_skill_duration_fix_bymax, rdmg, rdr, spd, spd_p,
    through_limit_fix, trigger_ar_fix, trigger_ar_fix_bymax};

bool isKey(std::string_view name);
} // namespace constProp

// Attribute keys by number, from 1: attribute numbers in configuration rows index this list.
// Its first 18 positions are the battle_prop ids plus one.
inline constexpr std::array<const char*, 30> constPropID = {
    constProp::hp, constProp::def, constProp::spd, constProp::hr, constProp::br,
    constProp::cdmg, constProp::admg, constProp::ar, constProp::aspd, constProp::rdmg,
    constProp::eva, constProp::cri, constProp::chd, constProp::kbp, constProp::kbpr,
    constProp::cdr, constProp::rdr, constProp::adr, constProp::hp_p, constProp::def_p,
    constProp::dmg, constProp::dmg_p, constProp::aspd_p, constProp::spd_p, constProp::hp_cur,
    constProp::hp_bymax, constProp::hp_bycur, constProp::ar_fix,
    constProp::passive_skill_duration_fix_bymax, constProp::through_limit_fix};

// The key at a 1-based position of constPropID; nothing outside 1..30.
std::optional<std::string_view> constPropByID(int id);

// ---------------------------------------------------------------------------------------------
// The server's battle attribute ids: keys of the attribute tables of spawn records.
namespace battle_prop {
inline constexpr int ATTRTYPE_BATTLE_HP = 0;
inline constexpr int ATTRTYPE_BATTLE_DEF = 1;
inline constexpr int ATTRTYPE_BATTLE_SPD = 2;
inline constexpr int ATTRTYPE_BATTLE_HR = 3;
inline constexpr int ATTRTYPE_BATTLE_BR = 4;
inline constexpr int ATTRTYPE_BATTLE_CDMG = 5;
inline constexpr int ATTRTYPE_BATTLE_ADMG = 6;
inline constexpr int ATTRTYPE_BATTLE_AR = 7;
inline constexpr int ATTRTYPE_BATTLE_ASPD = 8;
inline constexpr int ATTRTYPE_BATTLE_RDMG = 9;
inline constexpr int ATTRTYPE_BATTLE_EVA = 10;
inline constexpr int ATTRTYPE_BATTLE_CRI = 11;
inline constexpr int ATTRTYPE_BATTLE_CHD = 12;
inline constexpr int ATTRTYPE_BATTLE_KBP = 13;
inline constexpr int ATTRTYPE_BATTLE_KBPR = 14;
inline constexpr int ATTRTYPE_BATTLE_CDR = 15;
inline constexpr int ATTRTYPE_BATTLE_RDR = 16;
inline constexpr int ATTRTYPE_BATTLE_ADR = 17;
inline constexpr int count = 18;
} // namespace battle_prop

// Attack-interval bounds in seconds.
namespace aspd_range {
inline constexpr double fast = 0.033;
inline constexpr double slow = -1;
} // namespace aspd_range

// Doors are configured, created and found under their colour.
namespace door_color {
inline constexpr const char* blue = "blue";
inline constexpr const char* red = "red";
} // namespace door_color

// Positions at which the login, lobby and battle message proxies take connection events.
namespace netProxySort {
inline constexpr int login = 1;
inline constexpr int plaza = 2;
inline constexpr int game = 3;
} // namespace netProxySort

namespace eyeRange {
inline constexpr int monstor = 300;
} // namespace eyeRange

namespace materialType {
inline constexpr int updateMaterial = 13;
} // namespace materialType

// Equipment error texts: what an upgrade, a merge, an unlock, a hero unlock or a war prop can
// fail with. Kept beside the result pop-ups' own tables; nothing reads this list.
inline constexpr std::array<std::string_view, 24> Equip_tips = {
    "金币不足",
    "玩家等级不足",
    "武器碎片不足",
    "uniqueID无效",
    "当前等级已经不允许升级",
    "当前武器不允许升级",
    "系统错误",
    "配置ID不相等",
    "已经是最高品质，无法再合成",
    "已经解锁过了",
    "缺少资源",
    "解锁方式无法识别",
    "钻石不足",
    "所选武器不支持钻石解锁",
    "所选武器不支持碎片解锁",
    "所选材料无法用于解锁枪械",
    "英雄id出错",
    "武器配置ID无效",
    "道具不足，请先购买",
    "装备不存在",
    "装备已经穿戴",
    "英雄未解锁",
    "材料不足，无法合成",
    "背包已满",
};

// The selected server entry: `testSever_online` of the server list. Its game port is drawn
// once start-up has seeded the random source (ServerList::drawOnlinePort).
ServerInfo selectServerInfo();

// The selected entry's WeChat-login address.
std::string webUrl();

} // namespace DEFINE
