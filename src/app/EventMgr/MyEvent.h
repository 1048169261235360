#pragma once

#include <span>
#include <string_view>

// The event ids carried by the event bus, by group and key. The texts are the contract
// between the modules that fire and those that listen; several do not follow the
// "EVENT_" + group + key pattern and must stay exactly as they are.
namespace MyEvent {

// The hero's life notices to the battle manager: birth with the hero's data when a gate starts, death from the hero.
namespace GAME_ROLE_NT_EVENT {
inline constexpr std::string_view BORN = "GAME_ROLE_NT_EVENT_BORN";
inline constexpr std::string_view DEAD = "GAME_ROLE_NT_EVENT_DEAD";
inline constexpr std::string_view RESURGENCE = "GAME_ROLE_NT_EVENT_RESURGENCE"; // handled, never fired
} // namespace GAME_ROLE_NT_EVENT

// Star goals: the goal counters listen to battle facts, which are broadcast with the fire-all; the goal description and the star reached go to the HUD.
namespace GAME_STAR_EVENT {
inline constexpr std::string_view ADD_RULE_MONSTOR_NUM = "EVENT.GAME_STAR_EVENT_ADD_RULE_MONSTOR_NUM"; // not used
inline constexpr std::string_view ADD_RULE_MONSTOR_WAVE = "EVENT_GAME_STAR_EVENT_ADD_RULE_MONSTOR";
inline constexpr std::string_view ADD_STAR_DESC = "EVENT_GAME_STAR_EVENT_ADD_STAR_DESC";
inline constexpr std::string_view FINISH_RULE_MONSTOR_WAVE = "EVENT_GAME_STAR_EVENT_FINISH_RULE_MONSTOR_WAVE";
inline constexpr std::string_view FINISH_RULE_SPECIAL_GATE = "EVENT_GAME_STAR_EVENT_FINISH_RULE_SPECIAL_GATE"; // not used
inline constexpr std::string_view FIRE_STAR = "EVENT_GAME_STAR_EVENT_FIRE_STAR";
inline constexpr std::string_view HURT_HERO = "EVENT_GAME_STAR_EVENT_HURT_HERO";
inline constexpr std::string_view KILL_RULE_MONSTOR = "EVENT_GAME_STAR_EVENT_KILL_RULE_MONSTOR";
inline constexpr std::string_view RULE_BORN_MONSTOR = "EVENT_GAME_STAR_EVENT_RULE_BORN_MONSTOR";
inline constexpr std::string_view RULE_GAME_FINISH = "EVENT_GAME_STAR_EVENT_RULE_GAME_FINISH";
inline constexpr std::string_view RULE_HERO_BLOOD = "EVENT_GAME_STAR_EVENT_RULE_HERO_BLOOD";
inline constexpr std::string_view RULE_SKILL_ATTACK_MONSTOR = "EVENT_GAME_STAR_EVENT_RULE_SKILL_ATTACK_MONSTOR";
inline constexpr std::string_view RULE_SKILL_KILL_MONSTOR = "EVENT_GAME_STAR_EVENT_RULE_SKILL_KILL_MONSTOR";
} // namespace GAME_STAR_EVENT

// The HUD's pick-up card: shown for a picked-up skill, hidden after its delay.
namespace GAME_PICK_SKILL_INFO {
inline constexpr std::string_view HIDE = "EVENT_GAME_PICK_SKILL_INFO_HIDE";
inline constexpr std::string_view SHOW = "EVENT_GAME_PICK_SKILL_INFO_SHOW";
} // namespace GAME_PICK_SKILL_INFO

// The HUD's counters of living monsters and of gates.
namespace GAME_CTL_INFO_EVENT {
inline constexpr std::string_view UPDATE_MONSTOR_NUM = "EVENT_GAME_CTL_INFO_EVENT_UPDATE_MONSTOR_NUM";
inline constexpr std::string_view UPDATE_STAGE_NUM = "EVENT_GAME_CTL_INFO_EVENT_UPDATE_STAGE_NUM";
} // namespace GAME_CTL_INFO_EVENT

// Blocking and unblocking the HUD's touch input during scripted moments.
namespace GAME_CTL_TOUCH_MASK {
inline constexpr std::string_view TOUCH_MASK = "EVENT_GAME_CTL_TOUCH_MASK_TOUCH_MASK";
inline constexpr std::string_view TOUCH_NOT_MASK = "EVENT_GAME_CTL_TOUCH_MASK_TOUCH_NOT_MASK";
} // namespace GAME_CTL_TOUCH_MASK

// Monster birth and recycling, to the monster manager.
namespace GAME_MONSTOR_EVENT {
inline constexpr std::string_view BORN = "GAME_MONSTOR_EVENT_BORN";
inline constexpr std::string_view RECYCLE = "GAME_MONSTOR_EVENT_RECYCLE";
} // namespace GAME_MONSTOR_EVENT

// Bullet birth by direction or by angle, and recycling, to the bullet manager.
namespace GAME_BULLET_EVENT {
inline constexpr std::string_view BORN = "GAME_BULLET_EVENT_BORN";
inline constexpr std::string_view BORN_BY_ANGLE = "GAME_BULLET_EVENT_BORN_BY_ANGLE";
inline constexpr std::string_view RECYCLE = "GAME_BULLET_EVENT_RECYCLE";
} // namespace GAME_BULLET_EVENT

// The hero's movement from the joystick (run in a direction, stop) and the hiding and showing of the hero.
namespace GAME_CTL_EVENT {
inline constexpr std::string_view HIDE = "GAME_CTL_EVENT_HIDE";
inline constexpr std::string_view RUN = "GAME_CTL_EVENT_RUN";
inline constexpr std::string_view SHOW = "GAME_CTL_EVENT_SHOW";
inline constexpr std::string_view STOP = "GAME_CTL_EVENT_STOP";
} // namespace GAME_CTL_EVENT

// The HUD's skill, tool and weapon buttons: adding a skill or a gun, enabling, disabling, cooldown progress, gun updates.
namespace GAME_SKILL_BT_EVENT {
inline constexpr std::string_view ADDGUN = "GAME_SKILL_BT_EVENT_ADDGUN";
inline constexpr std::string_view ADDSKILL = "GAME_SKILL_BT_EVENT_ADD";
inline constexpr std::string_view DISABLE = "GAME_SKILL_BT_EVENT_DISABLE";
inline constexpr std::string_view ENABLE = "GAME_SKILL_BT_EVENT_ENABLE";
inline constexpr std::string_view PREADDSKILL = "GAME_SKILL_BT_EVENT_PREADDSKILL"; // handled, never fired
inline constexpr std::string_view PROGRESS = "GAME_SKILL_BT_EVENT_PROGRESS";
inline constexpr std::string_view UPDATEGUN = "GAME_SKILL_BT_EVENT_UPDATEGUN";
} // namespace GAME_SKILL_BT_EVENT

// The boss warning on the HUD, broadcast when a boss is born.
namespace GAME_BOSS_COMMING {
inline constexpr std::string_view BOSS_COMMING = "GAME_BOSS_COMMING";
} // namespace GAME_BOSS_COMMING

// Life bars on the HUD: the hero's, and the boss bar with its showing and hiding.
namespace GAME_BLOOD_EVENT {
inline constexpr std::string_view BOSS = "GAME_BLOOD_EVENT_BOSS";
inline constexpr std::string_view HERO = "GAME_BLOOD_EVENT_HERO";
inline constexpr std::string_view HIDE_BOSS = "GAME_BLOOD_EVENT_HIDE_BOSS";
inline constexpr std::string_view SHOW_BOSS = "GAME_BLOOD_EVENT_SHOW_BOSS";
} // namespace GAME_BLOOD_EVENT

// Off-screen monster arrows on the HUD (add, update, recycle; the add answers the new arrow), and the lobby's reward tip pop-up.
namespace GAME_TIP_EVENT {
inline constexpr std::string_view ADD = "GAME_TIP_EVENT_ADD";
inline constexpr std::string_view RECYLE = "GAME_TIP_EVENT_RECYCLE";
inline constexpr std::string_view REWARD = "GAME_TIP_EVENT_REWARD";
inline constexpr std::string_view UPDATE = "GAME_TIP_EVENT_UPDATE";
} // namespace GAME_TIP_EVENT

// The hero's position handed to the battle camera, which follows it.
namespace GAME_MOVE_CAMERA {
inline constexpr std::string_view MOVE = "GAME_MOVE_CAMERA_MOVE";
} // namespace GAME_MOVE_CAMERA

// Buff icons on the HUD, in two sub-groups: `DYNAMIC` (timed buffs) and `STATIC` (lasting ones).
namespace GAME_BUFF_EVENT {
namespace DYNAMIC {
inline constexpr std::string_view ADDICON = "GAME_BUFF_EVENT_DYNAMIC_ADDICON";
inline constexpr std::string_view DELICON = "GAME_BUFF_EVENT_DYNAMIC_DELICON";
inline constexpr std::string_view UPDATEICON = "GAME_BUFF_EVENT_DYNAMIC_UPDATEICON";
inline constexpr std::string_view UPDATEICONINFO = "GAME_BUFF_EVENT_DYNAMIC_UPDATEICONINFO";
} // namespace DYNAMIC
namespace STATIC {
inline constexpr std::string_view ADDICON = "GAME_BUFF_EVENT_STATIC_ADDICON";
inline constexpr std::string_view DELICON = "GAME_BUFF_EVENT_STATIC_DELICON";
inline constexpr std::string_view UPDATEICONINFO = "GAME_BUFF_EVENT_STATIC_UPDATEICONINFO";
} // namespace STATIC
} // namespace GAME_BUFF_EVENT

// Skills, in three sub-groups: `ACTIVE` (adding a skill, which answers the new skill; aim preview begin, update and end; perform; the replace dialog), `PASSIVE` (adding, which answers the new skill; removing) and `SUMMON`.
namespace GAME_SKILL_EVENT {
namespace ACTIVE {
inline constexpr std::string_view ADDSKILL = "GAME_SKILL_EVENT_ACTIVE_ADDSKILL";
inline constexpr std::string_view BEGINPREVIEW = "GAME_SKILL_EVENT_BEGINPREVIEW";
inline constexpr std::string_view DELSKILL = "GAME_SKILL_EVENT_ACTIVE_DELSKILL"; // handled, never fired
inline constexpr std::string_view ENDPREVIEW = "GAME_SKILL_EVENT_ENDPREVIEW";
inline constexpr std::string_view PERFORM = "GAME_SKILL_EVENT_PERFORM";
inline constexpr std::string_view REPLACE_HIDE = "GAME_SKILL_EVENT_REPLACE_HIDE";
inline constexpr std::string_view REPLACE_SHOW = "GAME_SKILL_EVENT_REPLACE_SHOW";
inline constexpr std::string_view REPLACE_SKILL = "GAME_SKILL_EVENT_REPLACE_SKILL";
inline constexpr std::string_view UPDATEPREVIEW = "GAME_SKILL_EVENT_UPDATEPREVIEW";
} // namespace ACTIVE
namespace PASSIVE {
inline constexpr std::string_view ADDSKILL = "GAME_SKILL_EVENT_PASSIVE_ADDSKILL";
inline constexpr std::string_view DELSKILL = "GAME_SKILL_EVENT_PASSIVE_DELSKILL";
} // namespace PASSIVE
namespace SUMMON {
inline constexpr std::string_view ADD_OBJ = "GAME_SKILL_EVENT_SUMMON_ADD_OBJ"; // handled, never fired
} // namespace SUMMON
} // namespace GAME_SKILL_EVENT

// Door birth and recycling; nothing fires or listens to them.
namespace GAME_DOOR_EVENT {
inline constexpr std::string_view BORN = "GAME_DOOR_EVENT_BORN"; // not used
inline constexpr std::string_view RECYCLE = "GAME_DOOR_EVENT_RECYCLE"; // not used
} // namespace GAME_DOOR_EVENT

// Drops made and collected, to the drop manager.
namespace GAME_DROP_EVENT {
inline constexpr std::string_view COLLECT = "EVENT_GAME_DROP_EVENT_COLLECT";
inline constexpr std::string_view DROP = "EVENT_GAME_DROP_EVENT_DROP";
} // namespace GAME_DROP_EVENT

// The stage flow, to the battle manager: the enter-stage reply arrived, a wave finished (by index), go to the next gate, a sub-stage is about to end.
namespace GAME_STAGE {
inline constexpr std::string_view ENTER_STAGE = "EVENT_GAME_STAGE_ENTER_STAGE";
inline constexpr std::string_view FINISH_WAVE_INDEX = "ENTER_GAME_STAGE_FINISH_WAVE_INDEX";
inline constexpr std::string_view GOTO_NEXT_GATE = "ENTER_GAME_STAGE_GOTO_NEXT_GATE";
inline constexpr std::string_view PRE_END_SUB_STAGE = "EVENT_GAME_STAGE_PRE_END_SUB_STAGE";
} // namespace GAME_STAGE

// Scene changes, to the scene manager.
namespace SCENE {
inline constexpr std::string_view GOTO_GAME = "EVENT.SCENE_GOTO_GAME"; // handled, never fired
inline constexpr std::string_view GOTO_LOGIN = "EVENT.SCENE_GOTO_LOGIN"; // handled, never fired
inline constexpr std::string_view GOTO_PLAZA = "EVENT.SCENE_GOTO_PLAZA";
} // namespace SCENE

// The equipment, weapon and hero screens of the lobby, and the guide's waiting for them.
namespace HALL_EQUIP_EVENT {
inline constexpr std::string_view CHANGE_EQUIPDATA = "CHANGE_EQUIPDATA";
inline constexpr std::string_view CLOSR_COMPOSE_NODE = "CLOSR_COMPOSE_NODE";
inline constexpr std::string_view COMPOSE_RESULT = "COMPOSE_RESULT"; // not used
inline constexpr std::string_view EQUIP_CHANGE_HERO = "EQUIP_CHANGE_HERO";
inline constexpr std::string_view EQUIP_LAYER_CLOSE = "EQUIP_LAYER_CLOSE";
inline constexpr std::string_view EQUIP_TIPS = "EQUIP_TIPS"; // not used
inline constexpr std::string_view SET_PROP_INFO = "SET_PROP_INFO";
inline constexpr std::string_view UNLOCK_HERO_ASK = "UNLOCK_HERO_ASK";
inline constexpr std::string_view UNLOCK_WEAPON = "UNLOCK_WEAPON";
inline constexpr std::string_view UPDATE_COMPOSE = "UPDATE_COMPOSE";
inline constexpr std::string_view UPDATE_GUN = "UPDATE_GUN";
inline constexpr std::string_view UPDATE_SGRENG = "UPDATE_SGRENG"; // not used
inline constexpr std::string_view UPDATE_SLOSLIST = "UPDATE_SLOSLIST"; // not used
} // namespace HALL_EQUIP_EVENT

// Refresh of the player's account data on the lobby screens.
namespace HALL_REFRESH_ROLE_INFO {
inline constexpr std::string_view UPDATE = "EVENT_HALL_REFRESH_ROLE_INFO_UPDATE";
} // namespace HALL_REFRESH_ROLE_INFO

// The mail screen: opening and the refresh of its list and its content.
namespace HALL_EMAIL_EVENT {
inline constexpr std::string_view BEGIN_ENTER = "EVENT_HALL_EMAIL_EVENT_BEGIN_ENTER";
inline constexpr std::string_view UPDATE_CONTENT_DATA = "EVENT_HALL_EMAIL_EVENT_UPDATE_CONTENT_DATA";
inline constexpr std::string_view UPDATE_TAG_DATA = "EVENT_HALL_EMAIL_EVENT_UPDATE_TAG_DATA";
} // namespace HALL_EMAIL_EVENT

// A successful sign-in, to the sign-in screen.
namespace SIGN_EVENT {
inline constexpr std::string_view SIGN_RETURN = "EVENT_SIGN_SUCCESS_UPDATE_CELL";
} // namespace SIGN_EVENT

// Refresh of the stamina purchase screen; it has a listener but nothing fires it.
namespace GETPOWER_EVENT {
inline constexpr std::string_view UPDATE_DATA = "EVENT_GETPOWER_EVENT_UPDATE_DATA"; // handled, never fired
} // namespace GETPOWER_EVENT

// Chapter rewards on the chapter entry screen.
namespace STAGER_EVENT {
inline constexpr std::string_view GETSTAGE_REWARD = "EVENT_STAGER_EVENT_GETSTAGE_REWARD";
inline constexpr std::string_view OPRN_BOX = "EVENT_PLAZA_STARTGAME_OPEN_BOX"; // not used
} // namespace STAGER_EVENT

// Tips of the login server, to the login screens.
namespace LOGIN_EVENT {
inline constexpr std::string_view LOGIN_TIPS_EVENT = "EVENT_LOGIN_TIPS_EVENT";
} // namespace LOGIN_EVENT

// Showing the settlement, to the battle manager.
namespace GAME_SETTLE {
inline constexpr std::string_view SHOW_GAME_SETTLE = "SHOW_GAME_SETTLE";
} // namespace GAME_SETTLE

// The lobby scene's transition curtain.
namespace HALL_TRANS {
inline constexpr std::string_view CLOSE = "EVENT_HALL_TRANS_CLOSE";
inline constexpr std::string_view OPEN = "EVENT_HALL_TRANS_OPEN";
inline constexpr std::string_view PLAY_CLOSE = "EVENT_HALL_TRANS_PLAY_CLOSE";
inline constexpr std::string_view PLAY_OPEN = "EVENT_HALL_TRANS_PLAY_OPEN"; // handled, never fired
inline constexpr std::string_view READY_OPEN = "EVENT_HALL_TRANS_READY_OPEN"; // handled, never fired
} // namespace HALL_TRANS

// The battle scene's transition curtain.
namespace GAME_TRANS {
inline constexpr std::string_view CLOSE = "EVENT_GAME_TRANS_CLOSE"; // handled, never fired
inline constexpr std::string_view OPEN = "EVENT_GAME_TRANS_OPEN"; // handled, never fired
inline constexpr std::string_view PLAY_CLOSE = "EVENT_GAME_TRANS_PLAY_CLOSE";
inline constexpr std::string_view PLAY_OPEN = "EVENT_GAME_TRANS_PLAY_OPEN"; // handled, never fired
inline constexpr std::string_view READY_OPEN = "EVENT_GAME_TRANS_READY_OPEN";
} // namespace GAME_TRANS

// The novice guide: battle and lobby facts that move the guide on, and queries that answer the screen position and touch rectangle of a control (the ids whose keys end in UIPOS or POSUI, answered by the screen that owns the control).
namespace NOVICE_GUIDE {
inline constexpr std::string_view BORN_MONSTOR = "EVENT_NOVICE_GUIDE_BORN_MONSTOR";
inline constexpr std::string_view BOX_UIPOS = "EVENT_NOVICE_GUIDE_BOX_UIPOS";
inline constexpr std::string_view BUY_BOX = "EVENT_NOVICE_GUIDE_BUY_BOX";
inline constexpr std::string_view CANCLE_PAUSE = "EVENT_NOVICE_GUIDE_CANCLE_PAUSE";
inline constexpr std::string_view CLICK_MERGE = "EVENT_NOVICE_GUIDE_OPEN_CLICK_MERGE";
inline constexpr std::string_view CLOSE_BOX = "EVENT_NOVICE_GUIDE_CLOSE_BOX";
inline constexpr std::string_view CLOSE_COMPOSE = "EVENT_NOVICE_GUIDE_OPEN_CLOSE_COMPOSE";
inline constexpr std::string_view CLOSE_EQUIP = "EVENT_NOVICE_GUIDE_CLOSE_EQUIP";
inline constexpr std::string_view CLOSE_GUIDE = "EVENT_NOVICE_GUIDE_CLOSE";
inline constexpr std::string_view COMPOSE_POSUI = "EVENT_NOVICE_GUIDE_COMPOSE_POSUI";
inline constexpr std::string_view DOOR_INFO = "EVENT_NOVICE_GUIDE_USER_DOOR_INFO";
inline constexpr std::string_view DROP_SKILL = "EVENT_NOVICE_GUIDE_GROP_SKILL";
inline constexpr std::string_view ENDGUIDE = "EVENT_NOVICE_GUIDE_ENDGUIDE";
inline constexpr std::string_view ENTER_DOOR = "EVENT_NOVICE_GUIDE_ENTER_DOOR";
inline constexpr std::string_view EXCHANGE_BTN = "EVENT_NOVICE_GUIDE_EXCHANGE_BTN";
inline constexpr std::string_view EXCHANGE_SKILL = "EVENT_NOVICE_GUIDE_EXCHANGE_SKILL"; // not used
inline constexpr std::string_view FIRE_BULLET = "EVENT_NOVICE_GUIDE_FIRE_BULLET";
inline constexpr std::string_view GAME_START = "EVENT_NOVICE_GUIDE_GAME_START";
inline constexpr std::string_view GET_EQUIP_UIPOS = "EVENT_NOVICE_GUIDE_ET_EQUIP_UIPOS";
inline constexpr std::string_view LOAD_EQUIP = "EVENT_NOVICE_GUIDE_LOAD_EQUIP";
inline constexpr std::string_view NO_MONSTOR = "EVENT_NOVICE_GUIDE_NO_MONSTOR";
inline constexpr std::string_view OPEN_BOX = "EVENT_NOVICE_GUIDE_OPEN_BOX";
inline constexpr std::string_view OPEN_COMPOSE = "EVENT_NOVICE_GUIDE_OPEN_COMPOSE";
inline constexpr std::string_view OPEN_SHOP = "EVENT_NOVICE_GUIDE_OPEN_SHOP";
inline constexpr std::string_view OPEN_WEAPON = "EVENT_NOVICE_GUIDE_OPEN_WEAPON";
inline constexpr std::string_view PICK_UP_ITEM = "EVENT_NOVICE_GUIDE_PICK_UP_ITEM";
inline constexpr std::string_view PUSH_BTN = "EVENT_NOVICE_GUIDE_PUSH_BTN";
inline constexpr std::string_view SCENE_LOAD = "EVENT_NOVICE_GUIDE_SCENE_LOAD"; // fired, never handled
inline constexpr std::string_view START_STTLE = "EVENT_NOVICE_GUIDE_START_STTLE";
inline constexpr std::string_view WEAPON_POSUI = "EVENT_NOVICE_GUIDE_WEAPON_POSUI";
inline constexpr std::string_view WEAR_WEAPON = "EVENT_NOVICE_GUIDE_WEAR_WEAPON";
} // namespace NOVICE_GUIDE

// One row of the whole table, for tools and checks over all ids.
struct Entry {
    std::string_view group;
    std::string_view subGroup; // empty in groups without sub-groups
    std::string_view key;
    std::string_view id;
};

// Every id, group by group in table order.
std::span<const Entry> table();

} // namespace MyEvent
