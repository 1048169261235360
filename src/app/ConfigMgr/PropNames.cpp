/*
 * Supplies the fixed lists of table, column and sub-column names, one registry for each half.
 * ConfigMgr's constructor walks the table lists to decide which files to load, so a table absent
 * from both lists is not loaded by it. The has... methods answer membership questions by scanning
 * the matching list. Both registries are built on first use and only read afterwards.
 */
#include "app/ConfigMgr/PropNames.h"

#include <algorithm>

namespace {

// A plain scan, because the lists are not all sorted: the server's columns run up to "work_limit"
// and then start again at "admg", which would break a binary search. The comparison is exact and
// case-sensitive, so "cd" does not match "CD".
bool contains(const std::vector<std::string_view>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// ConfigMgr uses this on the server registry to avoid reading the rule of a shared table twice.
bool NameRegistry::hasTable(std::string_view name) const { return contains(tableName, name); }
bool NameRegistry::hasMainProp(std::string_view name) const { return contains(mainProp, name); }
// The same word can stand at several levels: in the client registry "animation" is both a column
// and a sub-column, and "skill_active" both a table and a column. The check has to be made at the
// level the name is used on.
bool NameRegistry::hasSubProp(std::string_view name) const { return contains(subProp, name); }

// The static local is built once, on the first call, and lives until the program ends. The
// returned reference therefore stays valid, and the views in it point at string literals.
const NameRegistry& PropNames::client()
{
    // The three groups are matched by position: tables, columns, sub-columns. A table name is also
    // a file name: adding one here makes ConfigMgr look for client/<name>.json and, unless the
    // server list has it too, for a rule file of that name. Spelling must match the file exactly,
    // and the order of the tables is the order of loading.
    static const NameRegistry registry{
        {
            "effect", "init", "item", "item_chest", "item_equip", "item_weapon", "skill_active",
            "skill_bullet", "skill_passive", "skill_summon", "sound_general", "stage",
            "stage_battle", "stage_wave", "stars_require", "talk", "unit_hero",
            "unit_hero_animation", "unit_monster", "unit_monster_ai", "unit_monster_animation"},
        {
            "AI_type", "CD", "action", "action1", "action2", "action3", "action4", "action5",
            "action6", "action_delay", "action_logic", "add_limit", "alert_range", "ammo",
            "ammo_limit", "anchor_point", "animation", "animation_type", "area_preview",
            "argument", "argument_b", "argument_g", "battle", "battle_id", "bgm", "bone_cast",
            "bones", "born_effect", "born_point", "bullet", "can_upgrade", "carry_num",
            "collision", "color", "common", "cost_enegy", "damage", "des", "description",
            "duration", "effect_buff", "effect_cast", "effect_hit", "effect_hited", "fire",
            "fire_sound", "firstpass_reward_show", "gap", "hit_sound", "hit_wall",
            "hit_wall_sound", "icon", "icon_small", "id", "item", "keep_range", "level_default",
            "map_pool", "max_num", "model", "name", "need_key", "need_rotation", "next_battle",
            "next_id", "next_wave", "offset", "over_pick", "part", "pre_steage", "prefix",
            "propertytype", "range", "reload_time", "res", "res_drop", "reward_show", "scale",
            "scale_hit", "show", "skill", "skill_active", "skill_passive", "sound_cast",
            "sound_dead", "sound_fire", "sound_hit", "sound_passive", "sound_pickup",
            "sound_reload", "special_flag", "stage", "stage_id", "start_battle", "start_wave",
            "talk", "through_limit", "through_wall", "time", "trigger", "trigger_range", "turn_id",
            "type", "type_bullet", "type_gun", "type_sub", "unit_group_arround", "unit_group_pool",
            "unit_group_radius", "unlock", "value", "voice", "wave", "wave_clear",
            "weapon_default", "work_limit"},
        {
            "HP", "animation", "attack", "back", "birth", "blood", "body", "bullet_event",
            "change_weapon", "collision_box", "crash", "damage_event", "dead", "delay", "drawings",
            "effect", "effect_event", "ending", "foot", "idle", "idle_attack", "loop", "model",
            "positive", "reload", "rotate_point", "shadow", "sound_cast", "text", "walk",
            "walk_attack", "weapon"},
    };
    return registry;
}

// The third group is empty, so hasSubProp is false here for every name. Four tables exist only in
// this registry: "item_equip_upgrade", "player_level", "reward_ran" and "unit_group"; for them
// ConfigMgr loads a rule and a server half but no client half. The grouping described below holds
// for the columns; the table list mixes shared and server-only names alphabetically.
const NameRegistry& PropNames::server()
{
    // The names shared with the client list first, then the server's own.
    static const NameRegistry registry{
        {
            "init", "item", "item_chest", "item_equip", "item_equip_upgrade", "item_weapon",
            "player_level", "reward_ran", "skill_active", "skill_bullet", "skill_passive", "stage",
            "stage_battle", "stage_wave", "stars_require", "talk", "unit_group", "unit_hero",
            "unit_monster", "unit_monster_ai"},
        {
            "CD", "action_delay", "action_logic", "add_limit", "ammo", "ammo_limit", "argument",
            "argument_b", "argument_g", "battle", "battle_id", "bullet", "can_upgrade",
            "carry_num", "color", "cost_enegy", "damage", "des", "duration", "gap", "id",
            "keep_range", "level_default", "map_pool", "max_num", "name", "need_key",
            "next_battle", "next_id", "next_wave", "over_pick", "part", "pre_steage",
            "propertytype", "range", "reload_time", "skill", "skill_active", "skill_passive",
            "stage", "stage_id", "start_battle", "start_wave", "through_limit", "through_wall",
            "time", "trigger", "trigger_range", "turn_id", "type", "type_bullet", "type_gun",
            "type_sub", "unit_group_arround", "unit_group_pool", "unit_group_radius", "unlock",
            "value", "wave", "wave_clear", "weapon_default", "work_limit",
            "admg", "adr", "ar", "aspd", "born_num", "br", "cdmg", "cdr", "chd", "coin_cost",
            "cri", "damage_fix", "def", "def_fix", "delay", "dorp_battle", "drop_limit",
            "drop_type", "eva", "exp", "exp_count", "finish_argument", "finish_type",
            "firstpass_reward_random", "hp", "hp_fix", "hr", "isonly", "kbp", "kbpr", "level",
            "material_cost", "member", "member_min", "menber_max", "next_stage", "num_max",
            "num_min", "player_level_require", "property_equipped", "rdmg", "rdr", "reward_kill",
            "reward_ran", "reward_statics", "reward_wave", "safetime", "skill_list", "spd",
            "stage_drop", "star_1_require", "star_1_reward", "star_2_require", "star_2_reward",
            "star_3_require", "star_3_reward", "times", "upgrade_add", "upgrade_limit"},
        {},
    };
    return registry;
}
