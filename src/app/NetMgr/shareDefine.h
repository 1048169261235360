/*
 * Fixes the numbers that identify a message and the tables that tie those numbers to message names
 * and rule files. A message is addressed by a root, a main and a sub id; the constants feed
 * MSG_BINDINGS, and two lookups read it, one from name to ids and direction, the other from ids
 * back to the name. The same name is the rule column of MSG_VARIABLE_PARTS, which says where the
 * lists and texts of a body are. Everything is constexpr, so no table needs setting up before use.
 * The ids are wire values: changing one changes the protocol for both ends.
 */
#pragma once

// Message ids, length constants, enumerations and the rule-file list of the game-server
// protocol. Shared by the client, the rule generator and the test server: keep it free of
// any dependency beyond the standard library.

#include <array>
#include <cstdint>
#include <string_view>

// ---------------------------------------------------------------------------------------
// Root ids.
namespace CMD_ROOT {
// Roots run from 0 without a gap. Only the login and plaza roots occur in MSG_BINDINGS, so ids
// under the other three give no name in findMsgName.
inline constexpr std::uint32_t CMDROOT_GATEWAY_MSG = 0;
inline constexpr std::uint32_t CMDROOT_LOGIN_MSG = 1;
inline constexpr std::uint32_t CMDROOT_PLAZA_MSG = 2;
inline constexpr std::uint32_t CMDROOT_GAMESERVER_MSG = 3;
inline constexpr std::uint32_t CMDROOT_WEB_MSG = 4;
// A bound, not a root: one past the highest root, 4 + 1 = 5. A root added above has to push it up.
inline constexpr std::uint32_t CMDROOT_MAX = 5;
} // namespace CMD_ROOT

// Main id of root 1.
namespace GS_LOGIN_MSGID {
// 0 is a real main id under this root, so a zero main cannot be read as "not set".
inline constexpr std::uint32_t LOGIN_MAINID_LOGIN = 0;
} // namespace GS_LOGIN_MSGID

// Sub ids of root 1, main 0.
namespace GS_LOGIN_MSG {
// Requests and replies are two apart here: login is 1 and its counterpart from the server 3,
// registration is 2 and its counterpart 4. The other tables below place a reply directly after its
// request, so do not carry one scheme over to the other.
inline constexpr std::uint32_t LOGIN_MSGID_LOGIN = 1;
inline constexpr std::uint32_t LOGIN_MSGID_REGEDIT = 2;
inline constexpr std::uint32_t LOGIN_MSGID_LOGINEND = 3;
inline constexpr std::uint32_t LOGIN_MSGID_REGEDITEND = 4;
inline constexpr std::uint32_t LOGIN_MSGID_TIPS = 5;
// Bound as client to server, although its message name, SLogin_GetVerification, starts like those
// of the server's messages. Take the direction from MSG_BINDINGS, not from the prefix.
inline constexpr std::uint32_t LOGIN_MSGID_GETVERIFICATION = 6;
inline constexpr std::uint32_t LOGIN_MSGID_RESETPWD = 7;
inline constexpr std::uint32_t LOGIN_MSGID_RESETPWDRET = 8;
// The last bound sub id of this table; 7 and 8 before it have no row in MSG_BINDINGS.
inline constexpr std::uint32_t LOGIN_MSGID_LOGINERROR = 9;
// 10 to 14 are not bound to message names: findMsgName(1, 0, 10) returns an empty view. Code that
// meets one of these ids has to compare with the constant itself.
inline constexpr std::uint32_t LOGIN_MSGID_LOGINNEW = 10;
inline constexpr std::uint32_t LOGIN_MSGID_IOSLOGIN = 11;
inline constexpr std::uint32_t LOGIN_MSGID_REGEDITNEW = 12;
inline constexpr std::uint32_t LOGIN_MSGID_MANDATORYUPGRADE = 13;
inline constexpr std::uint32_t LOGIN_MSGID_DOWNFILE = 14;
} // namespace GS_LOGIN_MSG

// Main ids of root 2.
namespace GS_PLAZA_MSGID {
// The main id selects the sub id table. Sub ids repeat from table to table, so one means nothing
// alone: under root 2, sub 1 is GS_Tips with main 5 but GS_ActorPrivateInfo with main 7.
inline constexpr std::uint32_t GS_PLAZA_MSGID_INTERNAL = 0;
inline constexpr std::uint32_t GS_PLAZA_MSGID_STATUS = 1;
inline constexpr std::uint32_t GS_PLAZA_MSGID_GOODS = 2;
inline constexpr std::uint32_t GS_PLAZA_MSGID_STRENG = 3;
inline constexpr std::uint32_t GS_PLAZA_MSGID_MONSTERMANUAL = 4;
inline constexpr std::uint32_t GS_PLAZA_MSGID_TIPS = 5;
inline constexpr std::uint32_t GS_PLAZA_MSGID_LOGIN = 6;
inline constexpr std::uint32_t GS_PLAZA_MSGID_ACTOR = 7;
inline constexpr std::uint32_t GS_PLAZA_MSGID_CHAT = 8;
inline constexpr std::uint32_t GS_PLAZA_MSGID_CONTAINER = 9;
// Has rules in DMSG_Plaza_Sub_Task.h but no sub id table and no binding, so those message names
// resolve to nullptr in findMsgBinding.
inline constexpr std::uint32_t GS_PLAZA_MSGID_TASK = 10;
inline constexpr std::uint32_t GS_PLAZA_MSGID_SIGN = 11;
inline constexpr std::uint32_t GS_PLAZA_MSGID_MALL = 12;
inline constexpr std::uint32_t GS_PLAZA_MSGID_ACTIVITY = 13;
inline constexpr std::uint32_t GS_PLAZA_MSGID_EXCHANGE = 14;
inline constexpr std::uint32_t GS_PLAZA_MSGID_EMAIL = 15;
inline constexpr std::uint32_t GS_PLAZA_MSGID_PACKET = 16;
inline constexpr std::uint32_t GS_PLAZA_MSGID_RANKING = 17;
inline constexpr std::uint32_t GS_PLAZA_MSGID_CERTIFICATION = 18;
inline constexpr std::uint32_t GS_PLAZA_MSGID_SCENE = 19;
inline constexpr std::uint32_t GS_PLAZA_MSGID_HERO = 20;
inline constexpr std::uint32_t GS_PLAZA_MSGID_TROOPS = 21;
// The weapon upgrade and unlock messages are bound under this main as well, not under
// GS_PLAZA_MSGID_WEAPON, which has no binding.
inline constexpr std::uint32_t GS_PLAZA_MSGID_EQUIP = 22;
inline constexpr std::uint32_t GS_PLAZA_MSGID_WEAPON = 23;
inline constexpr std::uint32_t GS_PLAZA_MSGID_SKILL = 24;
inline constexpr std::uint32_t GS_PLAZA_MSGID_STAGE = 25;
} // namespace GS_PLAZA_MSGID

// ---------------------------------------------------------------------------------------
// Sub ids of root 2, one table per main id. Every table counts from 1; 0 is used only by
// the lobby login.

// Main 6.
namespace GS_PLAZA_LOGIN_MSG {
// The lobby login is the triple 2, 6, 0, so a check that rejects sub 0 as "no message" would drop
// it.
inline constexpr std::uint32_t PLAZA_LOGIN_CLIENTLOGIN = 0;
} // namespace GS_PLAZA_LOGIN_MSG

// Main 7.
namespace GS_PLAZA_ACTORINFO_MSG {
// This and PLAZA_ACTOR_VARIABLE come from the server. Only the second has a record list in
// MSG_VARIABLE_PARTS, svariable, which allows one message to carry several changes.
inline constexpr std::uint32_t PLAZA_ACTOR_PRIVATE = 1;
inline constexpr std::uint32_t PLAZA_ACTOR_VARIABLE = 2;
// One of three stamina requests from the client: 3 buys, 4 is by video and 6 by recovery. They are
// not contiguous, as the result message PLAZA_ACTOR_TIPS sits at 5, so a range test from 3 to 6
// would take in a server message.
inline constexpr std::uint32_t PLAZA_ACTOR_BUYPOWER = 3;
inline constexpr std::uint32_t PLAZA_ACTOR_GETPOWER_BYVIDEO = 4;
inline constexpr std::uint32_t PLAZA_ACTOR_TIPS = 5;
inline constexpr std::uint32_t PLAZA_ACTOR_GETPOWER_BYRECOVERY = 6;
// Sent by the server in spite of GET in its name. The body is a counted list, configlist.
inline constexpr std::uint32_t PLAZA_ACTOR_GETPROPERTY_CONFIG = 7;
inline constexpr std::uint32_t PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC = 8;
} // namespace GS_PLAZA_ACTORINFO_MSG

// Main 15.
namespace GS_PLAZA_EMAILL_MSG {
// Requests are odd and their returns one higher up to 6: view 1 and 2, text 3 and 4, pick 5 and 6.
inline constexpr std::uint32_t PLAZA_EMAIL_VIEW = 1;
inline constexpr std::uint32_t PLAZA_EMAIL_VIEWRETURN = 2;
inline constexpr std::uint32_t PLAZA_EMAIL_VIEWTEXT = 3;
inline constexpr std::uint32_t PLAZA_EMAIL_VIEWTEXTRETURN = 4;
inline constexpr std::uint32_t PLAZA_EMAIL_PICK = 5;
inline constexpr std::uint32_t PLAZA_EMAIL_PICKRETURN = 6;
// Sent by the server without a request of its own in this table. It shifts the pairing that
// follows: the delete request is even, 8, and its return odd, 9.
inline constexpr std::uint32_t PLAZA_EMAIL_ADDNEW = 7;
inline constexpr std::uint32_t PLAZA_EMAIL_DEL = 8;
inline constexpr std::uint32_t PLAZA_EMAIL_DELRET = 9;
} // namespace GS_PLAZA_EMAILL_MSG

// Main 22.
namespace GS_PLAZA_EQUIP_MSG {
// A server notice with no request, which is why the requests after it are even and each reply is
// the next odd number: weapon upgrade is 4 and 5, compose 10 and 11.
inline constexpr std::uint32_t PLAZA_EQUIP_NOR_S2C_EQUIPINFO = 1;
inline constexpr std::uint32_t PLAZA_EQUIP_REQ_C2S_MODIFY = 2;
// The name says C2S, but the message is bound as server to client: it is the reply to
// PLAZA_EQUIP_REQ_C2S_MODIFY.
inline constexpr std::uint32_t PLAZA_EQUIP_ACK_C2S_MODIFY = 3;
inline constexpr std::uint32_t PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE = 4;
inline constexpr std::uint32_t PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE = 5;
inline constexpr std::uint32_t PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE = 6;
inline constexpr std::uint32_t PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE = 7;
inline constexpr std::uint32_t PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE = 8;
inline constexpr std::uint32_t PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE = 9;
inline constexpr std::uint32_t PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE = 10;
inline constexpr std::uint32_t PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE = 11;
inline constexpr std::uint32_t PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK = 12;
inline constexpr std::uint32_t PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK = 13;
// The message name is not simply GS_ plus this constant's name, as it is for the ids above.
// MSG_BINDINGS has GS_PLAZA_EQUIP_REQ_SET_WAR_PROP, without C2S, and the reply likewise lacks S2C.
// A name built from the constant would find nothing.
inline constexpr std::uint32_t PLAZA_EQUIP_REQ_C2S_SET_WAR_PROP = 14;
inline constexpr std::uint32_t PLAZA_EQUIP_ACK_S2C_SET_WAR_PROP = 15;
} // namespace GS_PLAZA_EQUIP_MSG

// Main 2.
namespace GS_PLAZA_GOOD_MSG {
// Both goods messages are bound as server to client. This one has no variable part in
// MSG_VARIABLE_PARTS, while PLAZA_GOODS_INFORETURN carries a list counted by btcount.
inline constexpr std::uint32_t PLAZA_GOODS_GOODIDLIST = 1;
inline constexpr std::uint32_t PLAZA_GOODS_INFORETURN = 2;
} // namespace GS_PLAZA_GOOD_MSG

// Main 20.
namespace GS_PLAZA_HERO_MSG {
// In this table a message name is GS_ plus the constant's name. The spelling HEAR is therefore
// part of the lookup string as well; correcting it in one place only would break the match by
// name.
inline constexpr std::uint32_t PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST = 1;
inline constexpr std::uint32_t PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST = 2;
inline constexpr std::uint32_t PLAZA_HERO_REQ_C2S_SELECT_HERO = 3;
inline constexpr std::uint32_t PLAZA_HERO_ACK_S2C_SELECT_HERO = 4;
inline constexpr std::uint32_t PLAZA_HERO_REQ_C2S_UNLOCK_HERO = 5;
inline constexpr std::uint32_t PLAZA_HERO_ACK_S2C_UNLOCK_HERO = 6;
// A server notice, apart from PLAZA_HERO_ACK_S2C_UNLOCK_HERO, which pairs with the client's unlock
// request 5.
inline constexpr std::uint32_t PLAZA_HERO_NOR_S2C_UNLOCK_NEW_HERO = 7;
} // namespace GS_PLAZA_HERO_MSG

// Main 12.
namespace GS_PLAZA_MALL_MSG {
inline constexpr std::uint32_t PLAZA_MALL_GOODSLIST = 1;
// The full private data is a record list, whereas the update, 3, has no variable part and so a
// fixed layout.
inline constexpr std::uint32_t PLAZA_MALL_PRIVATEDATA = 2;
inline constexpr std::uint32_t PLAZA_MALL_UPPRIVATEDATA = 3;
// 4 and 5 are the only client messages of this table. The RMB purchase has a server message of its
// own, the order at 6; results of a purchase come as PLAZA_MALL_TIPS.
inline constexpr std::uint32_t PLAZA_MALL_BUY = 4;
inline constexpr std::uint32_t PLAZA_MALL_RMBBUY = 5;
inline constexpr std::uint32_t PLAZA_MALL_RMBORDER = 6;
inline constexpr std::uint32_t PLAZA_MALL_TIPS = 7;
} // namespace GS_PLAZA_MALL_MSG

// Mains 9 (container ids) and 16 (packet id): one table, distinct values.
namespace GS_PLAZA_PACKET_MSG {
// The values stay distinct across both mains, yet the main still counts in a lookup: 2, 9, 1 is
// GS_ContainerInfo, while 2, 16, 1 finds no name.
inline constexpr std::uint32_t PLAZA_CONTAINER_INFO = 1;
inline constexpr std::uint32_t PLAZA_CONTAINER_CHANGE = 2;
inline constexpr std::uint32_t PLAZA_PACKET_NOR_S2C_ALL_THINGS = 3;
} // namespace GS_PLAZA_PACKET_MSG

// Main 19.
namespace GS_PLAZA_SCENE_MSG {
// This pair is bound under shorter names, GS_REQ_C2S_ENTER_STAGE and GS_ACK_S2C_ENTER_STAGE; the
// other scene messages are GS_ plus the constant's name.
inline constexpr std::uint32_t PLAZA_SCENE_REQ_C2S_ENTER_STAGE = 1;
inline constexpr std::uint32_t PLAZA_SCENE_ACK_S2C_ENTER_STAGE = 2;
// 3 to 9 are notices from the client, and no reply is paired with them in this table; 10 and 11
// are notices from the server.
inline constexpr std::uint32_t PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE = 3;
inline constexpr std::uint32_t PLAZA_SCENE_NOR_C2S_PICK_ITEM = 4;
inline constexpr std::uint32_t PLAZA_SCENE_NOR_C2S_USE_WAR_PROP = 5;
inline constexpr std::uint32_t PLAZA_SCENE_NOR_C2S_STAR_COMPLATE = 6;
inline constexpr std::uint32_t PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE = 7;
// The only bound client message with record lists. It has two, data1 and data2, so its sender must
// fill two count fields and two record size fields.
inline constexpr std::uint32_t PLAZA_SCENE_NOR_C2S_RECONNECT_DATA = 8;
inline constexpr std::uint32_t PLAZA_SCENE_NOR_C2S_CHARACTER_DIE = 9;
inline constexpr std::uint32_t PLAZA_SCENE_NOR_S2C_TIPS = 10;
inline constexpr std::uint32_t PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS = 11;
} // namespace GS_PLAZA_SCENE_MSG

// Main 11.
namespace GS_PLAZA_SIGN_MSG {
// Both information messages come from the server; the client's own message, PLAZA_SIGN_CHECK, is
// last at 3.
inline constexpr std::uint32_t PLAZA_SIGN_INFO = 1;
inline constexpr std::uint32_t PLAZA_SIGN_PRIVATEINFO = 2;
inline constexpr std::uint32_t PLAZA_SIGN_CHECK = 3;
} // namespace GS_PLAZA_SIGN_MSG

// Main 25. PLAZA_SCENE_BATTLEDATA is tested under main 19, so its value stands apart from
// every sub id of GS_PLAZA_SCENE_MSG as well.
namespace GS_PLAZA_STAGE_MSG {
// The one request at the head of this table. 2 and 3 come from the server and are bound without
// PLAZA_STAGE in their names, as GS_NOR_S2C_STAGE_INFO and GS_NOR_S2C_INIT_COMPALTE.
inline constexpr std::uint32_t PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO = 1;
inline constexpr std::uint32_t PLAZA_STAGE_NOR_S2C_STAGE_INFO = 2;
inline constexpr std::uint32_t PLAZA_STAGE_NOR_S2C_INIT_COMPALTE = 3;
// GET notwithstanding, 4 to 6 are bound as server to client only, each with a record list called
// configlist. No request for them is bound.
inline constexpr std::uint32_t PLAZA_GET_STAGE_CONFIG = 4;
inline constexpr std::uint32_t PLAZA_GET_STAGEWAVE_CONFIG = 5;
inline constexpr std::uint32_t PLAZA_GET_STAGESTAR_CONFIG = 6;
inline constexpr std::uint32_t PLAZA_C2S_REQ_OPEN_CHEST = 7;
// A server message in spite of C2S in the name: it answers the open request, 7.
inline constexpr std::uint32_t PLAZA_C2S_ACK_OPEN_CHEST = 8;
inline constexpr std::uint32_t PLAZA_C2S_NOR_TEACH_COMPLATE = 9;
// Not bound to a message name, and the value is not unique across mains: 10 is
// PLAZA_SCENE_NOR_S2C_TIPS under main 19.
inline constexpr std::uint32_t PLAZA_REQ_REWARD = 10;
// 11 is skipped because PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS already has it under main 19. For the
// same reason a new scene sub id must not take 12, or the two could not be told apart there.
inline constexpr std::uint32_t PLAZA_SCENE_BATTLEDATA = 12;
} // namespace GS_PLAZA_STAGE_MSG

// Main 5.
namespace GS_PLAZA_TIPS_MSG {
// The constant has the same name as part of its namespace, so qualify it in full:
// GS_PLAZA_TIPS_MSG::PLAZA_TIPS_MSG is the text tip and not the table.
inline constexpr std::uint32_t PLAZA_TIPS_MSG = 1;
inline constexpr std::uint32_t PLAZA_TIPS_REWARD = 2;
} // namespace GS_PLAZA_TIPS_MSG

// ---------------------------------------------------------------------------------------
// Length and count constants the message structures are made with.
inline constexpr int NAME_LEN_DB_32 = 32;
// Length given for szDes in GS_Tips and szCustomNotice in RoomGroupItem. The rule headers use
// these constants as field sizes, so a new value alters the message layout, and the rule modules
// have to be generated again.
inline constexpr int DES_LEN = 128;
inline constexpr int MD5_LEN = 33;
inline constexpr int LOGINKEY_LEN = 32;
inline constexpr int ORDER_LEN = 32;
inline constexpr int MAX_RELATION = 100;
inline constexpr int MAX_AWARDCOUTN = 10;
inline constexpr int MAX_RECEIVEAWARDCOUNT = 10;
inline constexpr int AWARD_GLOD = 38;
inline constexpr int MAX_RELATIONNOTICE = 200;
inline constexpr int MAX_PHONELEN = 24;
inline constexpr int MAX_VERIFICATION = 8;
inline constexpr int AREA_LEN = 32;
inline constexpr int MAX_CHARLEN = 2048;
inline constexpr int GOODSID_GLOD = 1;
inline constexpr int MAX_EMALIGOODS = 12;
inline constexpr int MAX_PAYKEYLEN = 16;
// Number of GameRule records in sShareGameRule of RoomGroupItem. That array is of fixed size and
// has no count field, unlike the lists in MSG_VARIABLE_PARTS.
inline constexpr int MAXGAMERULECOUNT = 12;
// Number of GameRule records in sPrivateGameRule, the second fixed array of RoomGroupItem. Fields
// behind it move if this changes.
inline constexpr int MAXPRIVATEGAMERULECOUNT = 64;
inline constexpr int MAX_URLLEN = 64;
inline constexpr int MAX_STATUSCOUTN = 32;
inline constexpr int TREASUREPRODUCESCOUNT = 15;
inline constexpr int REDPACKETCOUNT = 15;
inline constexpr int MAXINVITATIONFRIENDCOUNT = 100;
inline constexpr int SIGN_LEN_DB_32 = 32;
inline constexpr int OPENBROADWORLDMSG = 1;
inline constexpr int MAX_REQUIRE_FOR_STAR1 = 1;
inline constexpr int MAX_REQUIRE_FOR_STAR2 = 3;
inline constexpr int MAX_REQUIRE_FOR_STAR3 = 5;
inline constexpr int MAX_LIMIT_NUM = 5;
inline constexpr int LAST_RANKING = 1;
inline constexpr int MAX_GRID = 255;

// ---------------------------------------------------------------------------------------
// Enumerations of values carried in lobby messages.

// `btpropid` of an account change.
namespace ActorProp {
// These values and those of PROPERTY_INIT both start at 1 and are plain int, so the compiler
// cannot catch a mix-up: 3 is gold here but PROPERTY_INIT_BUYPOWERONECE there.
inline constexpr int ACTOR_PROP_DBID = 1;
inline constexpr int ACTOR_PROP_SEX = 2;
inline constexpr int ACTOR_PROP_GOLD = 3;
inline constexpr int ACTOR_PROP_DIAMONDS = 4;
inline constexpr int ACTOR_PROP_VIPEXP = 5;
inline constexpr int ACTOR_PROP_VIPLEVEL = 6;
inline constexpr int ACTOR_PROP_NEXTVIPLEVELEXP = 7;
inline constexpr int ACTOR_PROP_LASTUPVIPTIMES = 8;
inline constexpr int ACTOR_PROP_LEVEL = 9;
inline constexpr int ACTOR_PROP_EXP = 10;
inline constexpr int ACTOR_PROP_POWER = 11;
inline constexpr int ACTOR_PROP_POWEBUYTIMES = 12;
inline constexpr int ACTOR_PROP_VIDEOTIMES = 13;
inline constexpr int ACTOR_PROP_CERTIFICATION = 14;
inline constexpr int ACTOR_PROP_OFFICIALPAY = 15;
inline constexpr int ACTOR_PROP_OPENFLAG = 16;
inline constexpr int ACTOR_PROP_ISGUEST = 17;
inline constexpr int ACTOR_PROP_EXCHANGECARD = 18;
} // namespace ActorProp

// `nid` of an account setting.
namespace PROPERTY_INIT {
// Identifies a setting, not its value: the constants are keys to compare `nid` with, and a name
// ending in MAX does not give a limit here.
inline constexpr int PROPERTY_INIT_ACTORLEVELMAX = 1;
inline constexpr int PROPERTY_INIT_EQUIPUPDATEMAX = 2;
inline constexpr int PROPERTY_INIT_BUYPOWERONECE = 3;
inline constexpr int PROPERTY_INIT_BUYPOWERPRICENUM = 4;
inline constexpr int PROPERTY_INIT_BUYPOWERPRICETYPE = 5;
inline constexpr int PROPERTY_INIT_BUYPOWERTIMEMAX = 6;
inline constexpr int PROPERTY_INIT_RECOVERPOWERMAX = 7;
inline constexpr int PROPERTY_INIT_RECOVERPOWERONCE = 8;
inline constexpr int PROPERTY_INIT_RECOVERPOWERTIME = 9;
inline constexpr int PROPERTY_INIT_VIDEOPOWERMAX = 10;
inline constexpr int PROPERTY_INIT_VIDEOPOWERONCE = 11;
inline constexpr int PROPERTY_INIT_VIDEOPOWERTIME = 12;
} // namespace PROPERTY_INIT

// `bttype` of a lobby text tip.
namespace PLAZA_TIPS_ID {
// 0 is a proper kind, so a btType left at zero reads as a normal tip rather than as a missing one.
inline constexpr int PLAZA_TIPS_NORMAL = 0;
inline constexpr int PLAZA_TIPS_BINDPHONE = 1;
inline constexpr int PLAZA_TIPS_CLOSECLIENT = 2;
inline constexpr int PLAZA_TIPS_ERROR_DB = 3;
inline constexpr int PLAZA_TIPS_ERROR_KICK = 4;
inline constexpr int PLAZA_TIPS_ERROR_LOGIN = 5;
inline constexpr int PLAZA_TIPS_LIMITALLRECHARGE = 6;
inline constexpr int PLAZA_TIPS_LIMITEVERYDAYRECHARGE = 7;
inline constexpr int PLAZA_TIPS_RESETPWD = 8;
inline constexpr int PLAZA_TIPS_RESETPWDERROR = 9;
inline constexpr int PLAZA_TIPS_VERIFICATION_MSG = 10;
inline constexpr int PLAZA_TIPS_WARADDREWARD = 11;
inline constexpr int PLAZA_TIPS_WAROFFLINEREWARD = 12;
inline constexpr int PLAZA_TIPS_WEB = 13;
} // namespace PLAZA_TIPS_ID

// Result codes of a stamina request (`bttype` of GS_ActorTips, 0 to 20); the four named
// ones carry the time of the last recovery.
namespace ACTORTIPS {
// The success codes do not follow from the sub ids of the requests: buying is sub 3 with code 0,
// video sub 4 with code 1, recovery sub 6 with code 2. Map them one by one instead of subtracting.
inline constexpr int ACTORTIPS_BUYSUCCESS = 0;
inline constexpr int ACTORTIPS_VIDEOSUCCESS = 1;
inline constexpr int ACTORTIPS_RECOVERYSUCCESS = 2;
// The only named code outside 0 to 2. A test for "up to 2" would miss it when picking out the
// results that carry a recovery time.
inline constexpr int ACTORTIPS_RECOVERYPOWER_TIMELIMIT = 7;
} // namespace ACTORTIPS

// `btstate` of a mail; 1 is a read mail whose attachment is still there.
namespace EMAILSTATE {
// Do not treat every value other than 0 as finished: state 1 still has something to collect. Only
// EMAILSTATE_CLOSE marks the end.
inline constexpr int EMAILSTATE_NEW = 0;
inline constexpr int EMAILSTATE_CLOSE = 2;
} // namespace EMAILSTATE

// `btpricetype` of a shop offer.
namespace MALL_PRICETYPE {
// 0 means an offer paid for by watching a video, so a zero price type must not be taken for a
// missing one.
inline constexpr int MALL_PRICETYPE_FREEVIDEO = 0;
inline constexpr int MALL_PRICETYPE_GOLD = 1;
inline constexpr int MALL_PRICETYPE_DIAMONDS = 2;
inline constexpr int MALL_PRICETYPE_RMB = 3;
inline constexpr int MALL_PRICETYPE_BOX_KEY = 4;
inline constexpr int MALL_PRICETYPE_EXCHANGE = 5;
} // namespace MALL_PRICETYPE

// `nlableflag` of a shop offer; 0 is no label.
namespace MALL_FLAG {
// The labels start at 1 to leave 0 free for an offer without one.
inline constexpr int MALL_FLAG_HOT = 1;
inline constexpr int MALL_FLAG_TOP = 2;
} // namespace MALL_FLAG

// `stipsid` of a purchase result (0 to 20).
namespace GS_MallTips_Enum {
// Overlaps in range with ACTORTIPS, where 0 is also a success, so a code can be read only together
// with the message it came in.
inline constexpr int MALLTIPS_BUYSUCCESS = 0;
} // namespace GS_MallTips_Enum

// ---------------------------------------------------------------------------------------
// Rule modules: the header each was generated from and the module's name. A module is the
// file OUTPUT_PATH + name + PROTO_MODULE_EXT; its header is INPUT_PATH + header. Both
// folders are relative to the source root (src/).

struct ProtoFile {
    // File name only, without a folder; INPUT_PATH goes in front of it.
    std::string_view header;
    // Stored rather than derived from the header name, since no single rule covers all rows: most
    // modules add PROTO_ in front, but ShareConfigDef has no prefix. Both members are string
    // views, so a row with the two swapped still compiles.
    std::string_view module;
};

namespace PROTO_PATH {
// Both folders end in a slash and the extension starts with a dot, so the parts join without
// further separators. Two string views cannot be added with +, so a path has to be built in a
// std::string.
inline constexpr std::string_view INPUT_PATH = "app/NetMgr/protoUtil/data/";
inline constexpr std::string_view OUTPUT_PATH = "app/NetMgr/protoUtil/proto/";
inline constexpr std::string_view PROTO_MODULE_EXT = ".json";
// The element count is deduced from the list, so a new module needs only a new row. The Task row,
// for instance, gives app/NetMgr/protoUtil/proto/PROTO_DMSG_Plaza_Sub_Task.json. Keep the
// PROTO_PATH:: qualifier: FILE is also the name of the C stream type.
inline constexpr std::array FILE = {
    ProtoFile{"DMSG_Login_Sub_Login.h", "PROTO_DMSG_Login_Sub_Login"},
    ProtoFile{"DMSG_Plaza_Sub_Login.h", "PROTO_DMSG_Plaza_Sub_Login"},
    ProtoFile{"DMSG_Plaza_Sub_Actor.h", "PROTO_DMSG_Plaza_Sub_Actor"},
    ProtoFile{"DMSG_Plaza_Sub_Packet.h", "PROTO_DMSG_Plaza_Sub_Packet"},
    ProtoFile{"DMSG_Plaza_Sub_Container.h", "PROTO_DMSG_Plaza_Sub_Container"},
    ProtoFile{"DMSG_Plaza_Sub_Goods.h", "PROTO_DMSG_Plaza_Sub_Goods"},
    ProtoFile{"DMSG_Plaza_Sub_EMaill.h", "PROTO_DMSG_Plaza_Sub_EMaill"},
    ProtoFile{"DMSG_Plaza_Sub_Equip.h", "PROTO_DMSG_Plaza_Sub_Equip"},
    ProtoFile{"DMSG_Plaza_Sub_Hero.h", "PROTO_DMSG_Plaza_Sub_Hero"},
    ProtoFile{"DMSG_Plaza_Sub_Mall.h", "PROTO_DMSG_Plaza_Sub_Mall"},
    ProtoFile{"DMSG_Plaza_Sub_Scene.h", "PROTO_DMSG_Plaza_Sub_Scene"},
    ProtoFile{"DMSG_Plaza_Sub_Sign.h", "PROTO_DMSG_Plaza_Sub_Sign"},
    ProtoFile{"DMSG_Plaza_Sub_Stage.h", "PROTO_DMSG_Plaza_Sub_Stage"},
    ProtoFile{"DMSG_Plaza_Sub_Task.h", "PROTO_DMSG_Plaza_Sub_Task"},
    ProtoFile{"DMSG_Plaza_Sub_Tips.h", "PROTO_DMSG_Plaza_Sub_Tips"},
    ProtoFile{"ShareConfigDef.h", "ShareConfigDef"},
};
} // namespace PROTO_PATH

// ---------------------------------------------------------------------------------------
// Which message name travels under which ids, for the client's proxies and the test server
// alike. Messages that no one ever sends (the reset pair, the task family, ...) have no ids.

enum class MsgDirection { ClientToServer, ServerToClient };

// An aggregate filled by position. The three ids have the same type, so a row with main and sub
// exchanged compiles and simply binds the wrong message.
struct MsgBinding {
    // Must equal the name of the rule struct letter for letter, for example GS_Tips in
    // DMSG_Plaza_Sub_Tips.h; lookups compare it exactly, including case.
    std::string_view name;
    std::uint32_t root;
    std::uint32_t main;
    std::uint32_t sub;
    // The reliable statement of who sends the message. Prefixes and C2S or S2C inside a name
    // contradict it in several rows.
    MsgDirection direction;
};

namespace msg_binding_detail {
// Short names for the rows below. They have a namespace of their own because words like LOGIN and
// PLAZA would otherwise land in the global scope of each file that includes this header.
inline constexpr MsgDirection C2S = MsgDirection::ClientToServer;
inline constexpr MsgDirection S2C = MsgDirection::ServerToClient;
inline constexpr std::uint32_t LOGIN = CMD_ROOT::CMDROOT_LOGIN_MSG;
inline constexpr std::uint32_t PLAZA = CMD_ROOT::CMDROOT_PLAZA_MSG;
} // namespace msg_binding_detail

// Built by a lambda called on the spot, which lets the using directive and the alias M serve the
// rows without leaking out of it. As the array is constexpr, the call runs at compile time. Names
// and id triples are both unique in the table; keep them so, because the lookups stop at the first
// match and would hide a second row.
inline constexpr std::array MSG_BINDINGS = [] {
    using namespace msg_binding_detail;
    namespace M = GS_PLAZA_MSGID;
    // The login root has this one main id, so its rows share a local constant.
    constexpr std::uint32_t L0 = GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN;
    // std::array deduces its type and length from the elements, which must all be of one type;
    // hence MsgBinding is spelled out in each row instead of bare braces. Row order has no effect
    // on the lookups while names and ids stay unique.
    return std::array{
        // Login server.
        MsgBinding{"CLogin_Login", LOGIN, L0, GS_LOGIN_MSG::LOGIN_MSGID_LOGIN, C2S},
        MsgBinding{"CLogin_Regedit", LOGIN, L0, GS_LOGIN_MSG::LOGIN_MSGID_REGEDIT, C2S},
        MsgBinding{"SLogin_Login", LOGIN, L0, GS_LOGIN_MSG::LOGIN_MSGID_LOGINEND, S2C},
        MsgBinding{"SLogin_Regedit", LOGIN, L0, GS_LOGIN_MSG::LOGIN_MSGID_REGEDITEND, S2C},
        MsgBinding{"SLogin_Tips", LOGIN, L0, GS_LOGIN_MSG::LOGIN_MSGID_TIPS, S2C},
        MsgBinding{"SLogin_GetVerification", LOGIN, L0, GS_LOGIN_MSG::LOGIN_MSGID_GETVERIFICATION, C2S},
        MsgBinding{"SLogin_LoginError", LOGIN, L0, GS_LOGIN_MSG::LOGIN_MSGID_LOGINERROR, S2C},
        // Lobby login.
        MsgBinding{"GS_Login", PLAZA, M::GS_PLAZA_MSGID_LOGIN, GS_PLAZA_LOGIN_MSG::PLAZA_LOGIN_CLIENTLOGIN, C2S},
        // Account.
        MsgBinding{"GS_ActorPrivateInfo", PLAZA, M::GS_PLAZA_MSGID_ACTOR, GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_PRIVATE,
                   S2C},
        MsgBinding{"GS_ActorVariable", PLAZA, M::GS_PLAZA_MSGID_ACTOR, GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_VARIABLE,
                   S2C},
        MsgBinding{"GS_ActorBuyPower", PLAZA, M::GS_PLAZA_MSGID_ACTOR, GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_BUYPOWER,
                   C2S},
        MsgBinding{"GS_ActorGetPowerByVideo", PLAZA, M::GS_PLAZA_MSGID_ACTOR,
                   GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_GETPOWER_BYVIDEO, C2S},
        MsgBinding{"GS_ActorTips", PLAZA, M::GS_PLAZA_MSGID_ACTOR, GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_TIPS, S2C},
        MsgBinding{"GS_ActorGetPowerByRecovdry", PLAZA, M::GS_PLAZA_MSGID_ACTOR,
                   GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_GETPOWER_BYRECOVERY, C2S},
        MsgBinding{"GS_ActorGetPropertyInit", PLAZA, M::GS_PLAZA_MSGID_ACTOR,
                   GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_GETPROPERTY_CONFIG, S2C},
        MsgBinding{"GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", PLAZA, M::GS_PLAZA_MSGID_ACTOR,
                   GS_PLAZA_ACTORINFO_MSG::PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC, S2C},
        // Bag, container and goods.
        MsgBinding{"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", PLAZA, M::GS_PLAZA_MSGID_PACKET,
                   GS_PLAZA_PACKET_MSG::PLAZA_PACKET_NOR_S2C_ALL_THINGS, S2C},
        MsgBinding{"GS_ContainerInfo", PLAZA, M::GS_PLAZA_MSGID_CONTAINER, GS_PLAZA_PACKET_MSG::PLAZA_CONTAINER_INFO,
                   S2C},
        MsgBinding{"GS_ContainerChange", PLAZA, M::GS_PLAZA_MSGID_CONTAINER,
                   GS_PLAZA_PACKET_MSG::PLAZA_CONTAINER_CHANGE, S2C},
        MsgBinding{"GS_GoodsInfoReturn", PLAZA, M::GS_PLAZA_MSGID_GOODS, GS_PLAZA_GOOD_MSG::PLAZA_GOODS_INFORETURN,
                   S2C},
        MsgBinding{"GS_GoodIDList", PLAZA, M::GS_PLAZA_MSGID_GOODS, GS_PLAZA_GOOD_MSG::PLAZA_GOODS_GOODIDLIST, S2C},
        // Mail.
        MsgBinding{"GS_EmailView", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_VIEW, C2S},
        MsgBinding{"GS_EmailViewReturn", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_VIEWRETURN,
                   S2C},
        MsgBinding{"GS_EmailViewText", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_VIEWTEXT, C2S},
        MsgBinding{"GS_EmailViewTextReturn", PLAZA, M::GS_PLAZA_MSGID_EMAIL,
                   GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_VIEWTEXTRETURN, S2C},
        MsgBinding{"GS_EmailPick", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_PICK, C2S},
        MsgBinding{"GS_EmailPickReturn", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_PICKRETURN,
                   S2C},
        MsgBinding{"GS_EmailNew", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_ADDNEW, S2C},
        MsgBinding{"GS_EmailDel", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_DEL, C2S},
        MsgBinding{"GS_EmailDelRet", PLAZA, M::GS_PLAZA_MSGID_EMAIL, GS_PLAZA_EMAILL_MSG::PLAZA_EMAIL_DELRET, S2C},
        // Equipment.
        MsgBinding{"GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_NOR_S2C_EQUIPINFO, S2C},
        MsgBinding{"GS_PLAZA_EQUIP_REQ_C2S_MODIFY", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_REQ_C2S_MODIFY, C2S},
        MsgBinding{"GS_PLAZA_EQUIP_ACK_C2S_MODIFY", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_ACK_C2S_MODIFY, S2C},
        MsgBinding{"GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE, C2S},
        MsgBinding{"GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE, S2C},
        MsgBinding{"GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE, C2S},
        MsgBinding{"GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE, S2C},
        MsgBinding{"GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE, C2S},
        MsgBinding{"GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE, S2C},
        MsgBinding{"GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE, C2S},
        MsgBinding{"GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE, S2C},
        MsgBinding{"GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK, C2S},
        MsgBinding{"GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK, S2C},
        MsgBinding{"GS_PLAZA_EQUIP_REQ_SET_WAR_PROP", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_REQ_C2S_SET_WAR_PROP, C2S},
        MsgBinding{"GS_PLAZA_EQUIP_ACK_SET_WAR_PROP", PLAZA, M::GS_PLAZA_MSGID_EQUIP,
                   GS_PLAZA_EQUIP_MSG::PLAZA_EQUIP_ACK_S2C_SET_WAR_PROP, S2C},
        // Heroes.
        MsgBinding{"GS_PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST", PLAZA, M::GS_PLAZA_MSGID_HERO,
                   GS_PLAZA_HERO_MSG::PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST, C2S},
        MsgBinding{"GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", PLAZA, M::GS_PLAZA_MSGID_HERO,
                   GS_PLAZA_HERO_MSG::PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST, S2C},
        MsgBinding{"GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", PLAZA, M::GS_PLAZA_MSGID_HERO,
                   GS_PLAZA_HERO_MSG::PLAZA_HERO_REQ_C2S_SELECT_HERO, C2S},
        MsgBinding{"GS_PLAZA_HERO_ACK_S2C_SELECT_HERO", PLAZA, M::GS_PLAZA_MSGID_HERO,
                   GS_PLAZA_HERO_MSG::PLAZA_HERO_ACK_S2C_SELECT_HERO, S2C},
        MsgBinding{"GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", PLAZA, M::GS_PLAZA_MSGID_HERO,
                   GS_PLAZA_HERO_MSG::PLAZA_HERO_REQ_C2S_UNLOCK_HERO, C2S},
        MsgBinding{"GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", PLAZA, M::GS_PLAZA_MSGID_HERO,
                   GS_PLAZA_HERO_MSG::PLAZA_HERO_ACK_S2C_UNLOCK_HERO, S2C},
        MsgBinding{"GS_PLAZA_HERO_NOR_S2C_UNLOCK_NEW_HERO", PLAZA, M::GS_PLAZA_MSGID_HERO,
                   GS_PLAZA_HERO_MSG::PLAZA_HERO_NOR_S2C_UNLOCK_NEW_HERO, S2C},
        // Shop.
        MsgBinding{"GS_MallGoodsList", PLAZA, M::GS_PLAZA_MSGID_MALL, GS_PLAZA_MALL_MSG::PLAZA_MALL_GOODSLIST, S2C},
        MsgBinding{"GS_MallPrivateData", PLAZA, M::GS_PLAZA_MSGID_MALL, GS_PLAZA_MALL_MSG::PLAZA_MALL_PRIVATEDATA,
                   S2C},
        MsgBinding{"GS_MallUpDatePrivateData", PLAZA, M::GS_PLAZA_MSGID_MALL,
                   GS_PLAZA_MALL_MSG::PLAZA_MALL_UPPRIVATEDATA, S2C},
        MsgBinding{"GS_MallBuy", PLAZA, M::GS_PLAZA_MSGID_MALL, GS_PLAZA_MALL_MSG::PLAZA_MALL_BUY, C2S},
        MsgBinding{"GS_MallRMBBuy", PLAZA, M::GS_PLAZA_MSGID_MALL, GS_PLAZA_MALL_MSG::PLAZA_MALL_RMBBUY, C2S},
        MsgBinding{"GS_MallRmbOrder", PLAZA, M::GS_PLAZA_MSGID_MALL, GS_PLAZA_MALL_MSG::PLAZA_MALL_RMBORDER, S2C},
        MsgBinding{"GS_MallTips", PLAZA, M::GS_PLAZA_MSGID_MALL, GS_PLAZA_MALL_MSG::PLAZA_MALL_TIPS, S2C},
        // Battle scene.
        MsgBinding{"GS_REQ_C2S_ENTER_STAGE", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_REQ_C2S_ENTER_STAGE, C2S},
        MsgBinding{"GS_ACK_S2C_ENTER_STAGE", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_ACK_S2C_ENTER_STAGE, S2C},
        MsgBinding{"GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE, C2S},
        MsgBinding{"GS_PLAZA_SCENE_NOR_C2S_PICK_ITEM", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_PICK_ITEM, C2S},
        MsgBinding{"GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_USE_WAR_PROP, C2S},
        MsgBinding{"GS_PLAZA_SCENE_NOR_C2S_STAR_COMPLATE", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_STAR_COMPLATE, C2S},
        MsgBinding{"GS_PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE, C2S},
        MsgBinding{"GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_RECONNECT_DATA, C2S},
        MsgBinding{"GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_C2S_CHARACTER_DIE, C2S},
        MsgBinding{"GS_PLAZA_SCENE_NOR_S2C_TIPS", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_S2C_TIPS, S2C},
        MsgBinding{"GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS", PLAZA, M::GS_PLAZA_MSGID_SCENE,
                   GS_PLAZA_SCENE_MSG::PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS, S2C},
        // Sign-in.
        MsgBinding{"GS_SignCheck", PLAZA, M::GS_PLAZA_MSGID_SIGN, GS_PLAZA_SIGN_MSG::PLAZA_SIGN_CHECK, C2S},
        MsgBinding{"GS_SignConfig", PLAZA, M::GS_PLAZA_MSGID_SIGN, GS_PLAZA_SIGN_MSG::PLAZA_SIGN_INFO, S2C},
        MsgBinding{"GS_SignPrivateInfo", PLAZA, M::GS_PLAZA_MSGID_SIGN, GS_PLAZA_SIGN_MSG::PLAZA_SIGN_PRIVATEINFO, S2C},
        // Stage.
        MsgBinding{"GS_NOR_S2C_STAGE_INFO", PLAZA, M::GS_PLAZA_MSGID_STAGE,
                   GS_PLAZA_STAGE_MSG::PLAZA_STAGE_NOR_S2C_STAGE_INFO, S2C},
        MsgBinding{"GS_PLAZA_C2S_REQ_OPEN_CHEST", PLAZA, M::GS_PLAZA_MSGID_STAGE,
                   GS_PLAZA_STAGE_MSG::PLAZA_C2S_REQ_OPEN_CHEST, C2S},
        MsgBinding{"GS_PLAZA_C2S_ACK_OPEN_CHEST", PLAZA, M::GS_PLAZA_MSGID_STAGE,
                   GS_PLAZA_STAGE_MSG::PLAZA_C2S_ACK_OPEN_CHEST, S2C},
        MsgBinding{"GS_PLAZA_C2S_NOR_TEACH_COMPLATE", PLAZA, M::GS_PLAZA_MSGID_STAGE,
                   GS_PLAZA_STAGE_MSG::PLAZA_C2S_NOR_TEACH_COMPLATE, C2S},
        MsgBinding{"GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO", PLAZA, M::GS_PLAZA_MSGID_STAGE,
                   GS_PLAZA_STAGE_MSG::PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO, C2S},
        MsgBinding{"GS_NOR_S2C_INIT_COMPALTE", PLAZA, M::GS_PLAZA_MSGID_STAGE,
                   GS_PLAZA_STAGE_MSG::PLAZA_STAGE_NOR_S2C_INIT_COMPALTE, S2C},
        MsgBinding{"GS_StageConfig", PLAZA, M::GS_PLAZA_MSGID_STAGE, GS_PLAZA_STAGE_MSG::PLAZA_GET_STAGE_CONFIG, S2C},
        MsgBinding{"GS_StageWaveConfig", PLAZA, M::GS_PLAZA_MSGID_STAGE, GS_PLAZA_STAGE_MSG::PLAZA_GET_STAGEWAVE_CONFIG,
                   S2C},
        MsgBinding{"GS_StageStarConfig", PLAZA, M::GS_PLAZA_MSGID_STAGE, GS_PLAZA_STAGE_MSG::PLAZA_GET_STAGESTAR_CONFIG,
                   S2C},
        // Tips.
        MsgBinding{"GS_Tips", PLAZA, M::GS_PLAZA_MSGID_TIPS, GS_PLAZA_TIPS_MSG::PLAZA_TIPS_MSG, S2C},
        MsgBinding{"GS_RewardTips", PLAZA, M::GS_PLAZA_MSGID_TIPS, GS_PLAZA_TIPS_MSG::PLAZA_TIPS_REWARD, S2C},
    };
}();

// The binding of a message name; nullptr for a name without ids.
constexpr const MsgBinding* findMsgBinding(std::string_view name) {
    // The loop variable has to be a reference: with a copy, the address returned below would point
    // to a local that is gone after the return. The scan is linear over the whole table, and can
    // also run at compile time for a constant name.
    for (const MsgBinding& binding : MSG_BINDINGS) {
        // Compares contents, not addresses, so the name may come from any buffer. "GS_Tips" yields
        // root 2, main 5, sub 1, server to client; "gs_tips" matches nothing.
        if (binding.name == name) {
            // Points into the table itself, which lives as long as the program. The caller neither
            // owns nor frees it, and may keep the pointer.
            return &binding;
        }
    }
    // Reached for a misspelt name and equally for a rule without ids, such as GS_TaskInfo, so
    // check the result before reading the ids from it.
    return nullptr;
}

// The message name bound to the ids; empty for ids without a message.
constexpr std::string_view findMsgName(std::uint32_t root, std::uint32_t main, std::uint32_t sub) {
    // The reverse of findMsgBinding over the same rows, so a row added once serves both
    // directions.
    for (const MsgBinding& binding : MSG_BINDINGS) {
        // All three ids have to agree, since sub ids repeat under different mains. For 2, 5, 2 the
        // rows of main 5 are reached near the end and the second gives GS_RewardTips; 2, 7, 2
        // stops much earlier at GS_ActorVariable. The direction is not checked.
        if (binding.root == root && binding.main == main && binding.sub == sub) {
            // The view refers to a string literal, so it stays valid after the call and needs no
            // copy.
            return binding.name;
        }
    }
    // A default view, whose data() is null: test it with empty() and do not pass the pointer to a
    // function that expects a C string.
    return {};
}

// ---------------------------------------------------------------------------------------
// Every variable part of the catalogue: kind 2 a list of records counted by `countKey`, kind
// 3 a text whose byte length `countKey` holds. `sizeKey` names the field that carries the
// byte size of one record (empty where the message has none). The one count-0 field left out
// is `senterrule` of RoomGroupItem, which the protocol gives no count field; nothing uses it.

struct MsgVariablePart {
    // Name of the rule struct, the same string as MsgBinding::name where the message is bound. It
    // may occur in several rows, one for each variable part.
    std::string_view rule;
    // Either VARIABLE_PART_RECORDS or VARIABLE_PART_TEXT. It decides how the number in countKey is
    // to be read: as records or as bytes.
    int kind;
    // Unique only together with the rule: "configlist" and "data1" each occur under several
    // messages. Field keys are the names from the rule headers in lower case, so goodsList becomes
    // "goodslist".
    std::string_view key;
    // Names another field of the same message, not a number. The sender has to keep that field
    // equal to the length of the part.
    std::string_view countKey;
    // With it, the bytes taken by a list are count times size: 3 records of 8 bytes fill 24. A
    // text has no use for it, as its count is already in bytes.
    std::string_view sizeKey;
};

// The kinds are plain numbers from the rule format, so these two have to agree with it and cannot
// be renumbered here alone.
inline constexpr int VARIABLE_PART_RECORDS = 2;
// Counts bytes, not characters: a character stored in three bytes adds 3 to the length field.
inline constexpr int VARIABLE_PART_TEXT = 3;

// Written by hand beside the rule headers, so a list or text added to a message there needs a row
// here too. Take the count from the field the list itself refers to: GS_RewardTips has several
// count fields, but goodslist goes with ugoodsitemcount. GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS has
// four rows, each with its own count and size, so a search must not stop at the first row of a
// rule. For the rules at the end, from GS_VipInfo on, findMsgBinding returns nullptr.
inline constexpr std::array MSG_VARIABLE_PARTS = {
    MsgVariablePart{"GS_ActorVariable", VARIABLE_PART_RECORDS, "svariable", "uitemcount", "uitemsize"},
    MsgVariablePart{"GS_ActorGetPropertyInit", VARIABLE_PART_RECORDS, "configlist", "uitemcount", "uitemsize"},
    MsgVariablePart{"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", VARIABLE_PART_RECORDS, "data1", "nguncount", "nguninfosize"},
    MsgVariablePart{"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", VARIABLE_PART_RECORDS, "data2", "nequipcount",
                    "nequipinfosize"},
    MsgVariablePart{"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", VARIABLE_PART_RECORDS, "data3", "nwarpropcount",
                    "nwarpropsize"},
    MsgVariablePart{"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", VARIABLE_PART_RECORDS, "data4", "nnormalpropcount",
                    "nnormalpropsize"},
    MsgVariablePart{"GS_ContainerInfo", VARIABLE_PART_RECORDS, "packet", "scontainercount", "scontainersize"},
    MsgVariablePart{"GS_GoodsInfoReturn", VARIABLE_PART_RECORDS, "goodsconfigs", "btcount", "uitemsize"},
    MsgVariablePart{"GS_EmailViewReturn", VARIABLE_PART_RECORDS, "viewitem", "nitemcount", "nitemsize"},
    MsgVariablePart{"GS_EmailViewTextReturn", VARIABLE_PART_RECORDS, "data1", "lgoodsitemcount", "ngoodsitemsize"},
    MsgVariablePart{"GS_EmailViewTextReturn", VARIABLE_PART_TEXT, "data2", "stextlen", ""},
    MsgVariablePart{"GS_EmailPickReturn", VARIABLE_PART_RECORDS, "goodlist", "nitemcount", "nitemsize"},
    MsgVariablePart{"GS_MallGoodsList", VARIABLE_PART_RECORDS, "data1", "utagcount", "utagstructsize"},
    MsgVariablePart{"GS_MallGoodsList", VARIABLE_PART_RECORDS, "data2", "ugoodscount", "ugoodsstructsize"},
    MsgVariablePart{"GS_MallPrivateData", VARIABLE_PART_RECORDS, "data", "uitemcount", "uitemsize"},
    MsgVariablePart{"GS_ACK_S2C_ENTER_STAGE", VARIABLE_PART_RECORDS, "pickitemarr", "upickitemarrcount",
                    "uiteminfosize"},
    MsgVariablePart{"GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA", VARIABLE_PART_RECORDS, "data1", "uwavearrcount",
                    "uwaveinfosize"},
    MsgVariablePart{"GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA", VARIABLE_PART_RECORDS, "data2", "uitemarrcount",
                    "uiteminfosize"},
    MsgVariablePart{"GS_SignConfig", VARIABLE_PART_RECORDS, "reward", "btitemcount", "btitemsize"},
    MsgVariablePart{"GS_StageConfig", VARIABLE_PART_RECORDS, "configlist", "uitemcount", "uitemsize"},
    MsgVariablePart{"GS_StageWaveConfig", VARIABLE_PART_RECORDS, "configlist", "uitemcount", "uitemsize"},
    MsgVariablePart{"GS_StageStarConfig", VARIABLE_PART_RECORDS, "configlist", "uitemcount", "uitemsize"},
    MsgVariablePart{"GS_RewardTips", VARIABLE_PART_RECORDS, "goodslist", "ugoodsitemcount", "ugoodsitemsize"},
    // Rules that the client never binds.
    MsgVariablePart{"GS_VipInfo", VARIABLE_PART_RECORDS, "data", "uitemcount", "uitemsize"},
    MsgVariablePart{"GS_GoodsDropBoxInfo", VARIABLE_PART_RECORDS, "data1", "udropboxitemcount", "udropboxitemsize"},
    MsgVariablePart{"GS_GoodsDropBoxInfo", VARIABLE_PART_RECORDS, "data2", "udropboxgoodsitemcount",
                    "udropboxgoodsitemsize"},
    MsgVariablePart{"GS_TaskInfo", VARIABLE_PART_RECORDS, "task", "staskcount", "sitemsize"},
    MsgVariablePart{"GS_TaskView", VARIABLE_PART_RECORDS, "data", "ucount", "uitemsize"},
};
