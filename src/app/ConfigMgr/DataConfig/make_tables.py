#!/usr/bin/env python3
"""Writes the rule files and the lobby-side design tables under this folder.

Run it from anywhere: python3 src/app/ConfigMgr/DataConfig/make_tables.py
With --output DIR the files go under DIR instead (the up-to-date test compares them).
The output is deterministic; the ConfigMgr tests recompute the formula tables
(upgrade costs, player levels, equipment attributes, voice lines, weapon effects)
and compare them with the files written here, so edit the content here and rerun.
The battle-side tables (waves, groups, bullets, skills, summons, heroes,
monsters) and the effect rows they name come from make_battle_tables.py, which
main() runs too.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # make_battle_tables is imported; keep the data folder clean

HERE = os.path.dirname(os.path.abspath(__file__))
# Where write() puts the files: this folder unless main() is given --output.
OUTPUT = HERE

# ---------------------------------------------------------------------------
# Rules: (column, Control, Group, Type) in the designers' column order.
# ---------------------------------------------------------------------------

K, N, S, X = "[KEY]", "[NODE]", "[SEED]", "[NO]"
I, T, AI, AT = "int", "string", "array<int>", "array<string>"

ATTRS = ["hp", "def", "spd", "hr", "br", "cdmg", "admg", "ar", "aspd",
         "rdmg", "eva", "cri", "chd", "kbp", "kbpr", "cdr", "rdr", "adr"]

RULES = {
    "init": [
        ("id", K, "refId", I), ("name", N, "property", T),
        ("propertytype", N, "property", I), ("value", N, "value", T),
        ("des", X, "des", T)],
    "item": [
        ("id", K, "client", I), ("item", N, "client", T), ("icon", N, "client", T),
        ("icon_small", N, "client", T), ("description", N, "client", T),
        ("type", N, "type", I), ("type_sub", N, "type", I), ("trigger", N, "skill", I),
        ("time", N, "time", I), ("carry_num", N, "limit", I), ("max_num", N, "limit", I)],
    "item_chest": [
        ("id", K, "refId", I), ("reward_statics", N, "reward", AT),
        ("reward_ran", N, "reward", AI), ("need_key", N, "unlock", I),
        ("reward_show", N, "client", AT)],
    "item_equip": [
        ("id", K, "refId", I), ("name", N, "client", T), ("times", N, "time", I),
        ("level_default", N, "level", I), ("res", N, "client", T), ("part", N, "type", I),
        ("color", N, "type", I), ("property_equipped", N, "property", AT),
        ("upgrade_limit", N, "upgrade", I), ("upgrade_add", N, "upgrade", AT),
        ("next_id", N, "upgrade", I), ("can_upgrade", N, "level", I)],
    "item_equip_upgrade": [
        ("id", K, "a", I), ("level", N, "a", I), ("player_level_require", N, "a", I),
        ("material_cost", N, "a", I), ("coin_cost", N, "a", I)],
    "item_weapon": [
        ("id", K, "refId", I), ("name", N, "client", T), ("level_default", N, "level", I),
        ("times", N, "time", I), ("res", N, "client", T), ("icon", N, "client", T),
        ("turn_id", N, "client", I), ("sound_fire", N, "sound", T),
        ("sound_reload", N, "sound", T), ("type", N, "type", I), ("part", N, "type", I),
        ("color", N, "color", I), ("ammo", N, "damage", I), ("ammo_limit", N, "damage", I),
        ("reload_time", N, "damage", I), ("gap", N, "damage", I), ("range", N, "damage", I),
        ("property_equipped", N, "peoperty", AT), ("upgrade_add", N, "upgrade", AT),
        ("bullet", N, "bullet", I), ("skill", N, "skill", AI), ("fire", N, "animation", T),
        ("unlock", N, "unlock", AT), ("can_upgrade", N, "level", I)],
    "player_level": [
        ("id", K, "a", I), ("level", N, "a", I), ("exp", N, "a", I), ("exp_count", N, "a", I)],
    "reward_ran": [
        ("id", K, "refId", I), ("drop_type", N, "type", I), ("member", N, "menber", AT),
        ("member_min", N, "menber", I), ("menber_max", N, "menber", I),
        ("num_min", N, "menber", I), ("num_max", N, "menber", I)],
    "effect": [
        ("id", K, "refId", I), ("res", N, "res", T), ("offset", N, "offset", AI),
        ("anchor_point", N, "offset", AT)],
    "stage": [
        ("id", K, "refId", I), ("stage", N, "stage", I), ("pre_steage", N, "stage", I),
        ("next_stage", N, "stage", I), ("map_pool", N, "stage", AT), ("type", N, "stage", I),
        ("bgm", N, "sound", T), ("start_battle", N, "stage", I), ("name", N, "stage", T),
        ("icon", N, "stage", T), ("description", N, "stage", T),
        ("reward_show", N, "stage", AI), ("cost_enegy", N, "stage", I),
        ("star_1_require", N, "stars", AI), ("star_2_require", N, "stars", AI),
        ("star_3_require", N, "stars", AI), ("star_1_reward", N, "reward", I),
        ("star_2_reward", N, "reward", I), ("star_3_reward", N, "reward", I),
        ("stage_drop", N, "reward", I), ("drop_limit", N, "reward", AT)],
    "stage_battle": [
        ("id", K, "refId", I), ("stage_id", N, "battle", I), ("battle", X, "battle", I),
        ("type", N, "battle", I), ("next_battle", N, "battle", I),
        ("start_wave", N, "battle", I), ("dorp_battle", N, "reward", I),
        ("firstpass_reward_random", N, "firstpass", AI),
        ("firstpass_reward_show", N, "firstpass", AT)],
    "stage_wave": [
        ("id", K, "refId", I), ("battle_id", N, "association", I),
        ("wave", N, "association", I), ("next_wave", N, "association", I),
        ("type", N, "type", I), ("hp_fix", N, "property_fix", I),
        ("damage_fix", N, "property_fix", I), ("def_fix", N, "property_fix", I),
        ("born_point", N, "born_config", AI), ("unit_group_pool", N, "born_config", AI),
        ("unit_group_arround", N, "born_config", AI),
        ("unit_group_radius", N, "born_config", I), ("wave_clear", N, "born_config", I),
        ("reward_kill", N, "reward", AT), ("finish_type", N, "reward", I),
        ("finish_argument", N, "reward", I), ("reward_wave", N, "reward", I)],
    "unit_group": [
        ("id", K, "refId", I), ("member", N, "member", AI), ("isonly", N, "member", I),
        ("delay", N, "member", I), ("born_num", N, "member", I)],
    "stars_require": [
        ("id", K, "refId", I), ("description", N, "client", T), ("type", N, "require", I),
        ("argument", N, "require", AI)],
    "talk": [
        ("id", K, "refId", I), ("type", N, "property", I), ("drawings", S, "talk", T),
        ("text", S, "talk", T), ("delay", S, "talk", I), ("next_id", N, "index", I)],
    "sound_general": [
        ("id", K, "refId", I), ("voice", N, "property", T), ("res", N, "value", T)],
    "skill_bullet": [
        ("id", K, "refid", I), ("name", X, "client", T), ("res", N, "client", I),
        ("need_rotation", N, "client", I), ("hit_wall", N, "client", I),
        ("effect_hit", N, "client", T), ("scale", N, "client", I), ("fire", N, "client", T),
        ("damage", N, "bullet", AI), ("through_wall", N, "bullet", I),
        ("through_limit", N, "bullet", I), ("type_bullet", N, "bullet", I),
        ("argument_b", N, "bullet", AI), ("type_gun", N, "gun", I),
        ("argument_g", N, "gun", AI), ("hit_wall_sound", N, "sound", T),
        ("hit_sound", N, "sound", T), ("fire_sound", N, "sound", T)],
    "skill_active": [
        ("id", K, "refId", I), ("name", N, "client", T), ("description", N, "client", T),
        ("type", N, "type", I), ("argument", N, "damage", AI), ("damage", N, "damage", AI),
        ("effect_cast", N, "client", I), ("bone_cast", N, "client", T),
        ("special_flag", N, "client", I), ("icon", N, "client", T),
        ("res_drop", N, "client", T), ("action", N, "client", T),
        ("effect_hited", N, "client", T), ("sound_cast", N, "client", T),
        ("sound_hit", N, "client", T), ("trigger_range", N, "trigger", I),
        ("CD", N, "cast", I), ("area_preview", N, "cline", T), ("work_limit", N, "working", I)],
    "skill_passive": [
        ("id", K, "refId", I), ("name", N, "client", T), ("description", N, "client", T),
        ("effect_cast", N, "client", I), ("special_flag", N, "client", I),
        ("icon", N, "client", T), ("res_drop", N, "client", T),
        ("sound_pickup", N, "client", T), ("sound_passive", N, "client", T),
        ("type", N, "working", I), ("argument", N, "damage", AI),
        ("duration", N, "working", I), ("over_pick", N, "working", I),
        ("add_limit", N, "working", I), ("effect_buff", N, "client", I)],
    "skill_summon": [
        ("id", K, "refId", I), ("res", N, "res", I),
        ("collision_box", S, "animation", T), ("birth", S, "animation", T),
        ("loop", S, "animation", T), ("ending", S, "animation", T),
        ("effect", S, "animation", T)],
    "unit_hero": (
        [("id", K, "id", I), ("name", N, "client", T), ("description", N, "client", T),
         ("times", N, "time", I), ("model", N, "client", T), ("icon", N, "client", T),
         ("scale", N, "clinet", I), ("scale_hit", N, "clinet", I),
         ("weapon_default", N, "default", I), ("skill_active", N, "default", AI),
         ("skill_passive", N, "default", AI), ("turn_id", N, "default", I)]
        + [(a, N, "property", I) for a in ATTRS]
        + [("safetime", N, "property", I), ("unlock", N, "unlock", AT)]),
    "unit_hero_animation": [
        ("id", K, "refId", I), ("model", S, "res", T),
        ("back", S, "prefix", T), ("positive", S, "prefix", T),
        ("dead", S, "common", T), ("idle", S, "common", T), ("walk", S, "common", T),
        ("idle_attack", S, "common", T), ("walk_attack", S, "common", T),
        ("change_weapon", S, "show", T),
        ("body", S, "collision", T), ("shadow", S, "collision", T),
        ("weapon", S, "bones", T), ("HP", S, "bones", T), ("blood", S, "bones", T),
        ("reload", S, "bones", T), ("rotate_point", S, "bones", T),
        ("effect", S, "bones", T)],
    "unit_monster": (
        [("id", K, "id", I), ("name", N, "client", T), ("description", N, "client", T),
         ("animation", N, "clinet", I), ("AI_type", N, "AI", I),
         ("sound_dead", N, "client", T), ("scale", N, "clinet", I),
         ("scale_hit", N, "clinet", I), ("type_sub", N, "type", I)]
        + [(a, N, "property", I) for a in ATTRS]
        + [("skill_passive", N, "property", AI), ("skill_list", N, "action", AT)]),
    "unit_monster_ai": [
        ("id", K, "id", I), ("AI_type", N, "AI", I), ("alert_range", N, "AI", I),
        ("keep_range", N, "AI", I), ("action_logic", N, "action", T),
        ("action_delay", N, "action", AI)],
    "unit_monster_animation": [
        ("id", K, "refId", I), ("res", N, "res", T), ("animation_type", N, "res", I),
        ("born_effect", N, "res", I),
        ("idle", S, "common", T), ("walk", S, "common", T), ("dead", S, "common", T),
        ("HP", S, "bones", T), ("blood", S, "bones", T), ("effect", S, "bones", T),
        ("foot", S, "collision", T), ("attack", S, "collision", T),
        ("body", S, "collision", T), ("crash", S, "collision", T),
        ("animation", S, "action1", T), ("bullet_event", S, "action1", T),
        ("damage_event", S, "action1", T), ("effect_event", S, "action1", T),
        ("sound_cast", S, "action1", T)],
}

# ---------------------------------------------------------------------------
# Output helpers: one row per line keeps the files readable and diffs small.
# ---------------------------------------------------------------------------


def dump_rows(rows):
    lines = [json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows]
    return "[\n  " + ",\n  ".join(lines) + "\n]\n"


def write(half, table, rows):
    path = os.path.join(OUTPUT, half, table + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump_rows(rows))


def pick(row, columns):
    return {c: row[c] for c in columns if c in row}


def write_halves(table, rows, client_cols, server_cols):
    write("client", table, [pick(r, client_cols) for r in rows])
    write("server", table, [pick(r, server_cols) for r in rows])


def write_rules():
    for table, entries in RULES.items():
        write("rule", table, [{"name": n, "Control": c, "Group": g, "Type": t}
                              for (n, c, g, t) in entries])

# ---------------------------------------------------------------------------
# init
# ---------------------------------------------------------------------------


INIT = [
    (1, "level_limit", 1, "100", "玩家等级上限"),
    (2, "energy_limit", 1, "20", "体力上限"),
    (3, "energy_recover", 1, "600", "体力恢复一次所需时间（秒）"),
    (4, "energy_buy_cost_type", 1, "1", "购买体力消耗的货币类型"),
    (5, "energy_buy_cost_num", 1, "100", "购买一次体力的价格"),
    (6, "energy_buy_gain", 1, "20", "购买一次获得的体力"),
    (7, "energy_buy_ad_limit", 1, "10", "每日观看视频领取体力的次数"),
    (8, "energy_buy_ad_recover", 1, "180", "两次观看视频的间隔（秒）"),
    (9, "energy_buy_ad_gain", 1, "5", "观看一次视频获得的体力"),
    (10, "equip_upgrade_color_require", 1, "3", "装备合成升品所需同名装备数量"),
    (11, "energy_recover_for_once", 1, "1", "每次恢复的体力"),
    (12, "energy_buy_diamonds_limit", 1, "10", "每日钻石购买体力的次数"),
    (13, "ini_hero_select", 3, "1001,1002", "初始可选英雄"),
    (14, "main_stage_random_count", 1, "5", "主线关卡随机次数"),
    (15, "proportion_hp_harmful", 1, "2000", "生命低于此万分比时提示受伤"),
    (16, "proportion_hp_danger", 1, "1500", "生命低于此万分比时提示危险"),
    (17, "countdown_battle_start", 1, "3000", "战斗开始倒计时（毫秒）"),
    (18, "countdown_battle_end", 1, "3000", "战斗结束倒计时（毫秒）"),
]


def make_init():
    rows = [{"id": i, "name": n, "propertytype": p, "value": v, "des": d}
            for (i, n, p, v, d) in INIT]
    cols = ["id", "name", "propertytype", "value", "des"]
    write_halves("init", rows, cols, cols)

# ---------------------------------------------------------------------------
# Weapons and their effects
# ---------------------------------------------------------------------------


# id: (name, type, color, ammo, gap, range, reload, attr base, attr per level, unlock)
WEAPONS = [
    (5001, "沙鹰手枪", 1, 1, 30, 250, 400, 750, 36, 13, ["0:0:0"]),
    (5002, "左轮手枪", 1, 1, 32, 350, 480, 1150, 36, 13, ["0:0:0"]),
    (5003, "双管短枪", 1, 1, 32, 350, 320, 1150, 36, 13, ["0:0:0"]),
    (5004, "冲锋手枪", 1, 1, 30, 250, 400, 750, 36, 13, ["0:0:0"]),
    (5005, "能量手枪", 1, 1, 30, 250, 480, 750, 44, 17, ["0:0:0"]),
    (5006, "迷你冲锋枪", 1, 1, 22, 250, 320, 550, 44, 17, ["0:0:0"]),
    (5007, "信号手枪", 1, 1, 28, 300, 440, 900, 44, 17, ["0:0:0"]),
    (5008, "穿甲手枪", 1, 1, 20, 400, 480, 1200, 52, 20, ["0:0:0"]),
    (5009, "激光手枪", 1, 1, 30, 250, 400, 750, 52, 20, ["0:0:0"]),
    (5010, "电磁手枪", 1, 1, 24, 300, 360, 800, 52, 20, ["0:0:0"]),
    (5101, "突击步枪", 2, 1, 40, 150, 480, 1500, 60, 20, ["0:0:0"]),
    (5102, "轻机枪", 2, 2, 60, 120, 440, 2200, 72, 24, ["1:200:0"]),
    (5103, "霰弹枪", 2, 2, 8, 700, 320, 1600, 90, 30, ["2:10105:0"]),
    (5104, "狙击步枪", 2, 3, 5, 1100, 720, 2000, 150, 50, ["4:9104:30"]),
    (5105, "火焰喷射器", 2, 3, 80, 100, 280, 2400, 84, 28, ["1:500:0", "2:10305:0"]),
    (5106, "榴弹发射器", 2, 3, 6, 900, 520, 2200, 132, 44, ["4:9106:30"]),
    (5107, "等离子步枪", 2, 4, 36, 200, 500, 1600, 120, 40, ["1:800:0"]),
    (5108, "加特林", 2, 4, 120, 80, 420, 3000, 108, 36, ["4:9108:50"]),
    (5109, "电磁步枪", 2, 5, 24, 300, 600, 1800, 168, 56, ["1:1200:0", "4:9109:60"]),
    (5110, "激光炮", 2, 5, 12, 600, 640, 2400, 198, 66, ["2:10805:0"]),
]

# Trial copies: id = base id x 1000 + trial length.
WEAPON_TRIALS = [(5102024, 5102, 24)]

WEAPON_CLIENT = ["id", "name", "level_default", "res", "icon", "turn_id", "sound_fire",
                 "sound_reload", "type", "part", "color", "ammo", "ammo_limit",
                 "reload_time", "gap", "range", "bullet", "skill", "fire", "unlock",
                 "can_upgrade"]
WEAPON_SERVER = ["id", "level_default", "times", "turn_id", "type", "part", "color",
                 "ammo", "ammo_limit", "reload_time", "gap", "range", "property_equipped",
                 "upgrade_add", "bullet", "skill", "unlock", "can_upgrade"]


def weapon_row(w):
    (wid, name, wtype, color, ammo, gap, rng, reload, base, per, unlock) = w
    return {
        "id": wid, "name": name, "level_default": 1, "times": -1,
        "res": "weapon_%d" % wid, "icon": "weapon_icon_%d" % wid, "turn_id": 0,
        "sound_fire": "%d_f" % wid, "sound_reload": "ges_reload",
        "type": wtype, "part": 5, "color": color, "ammo": ammo, "ammo_limit": -1,
        "reload_time": reload, "gap": gap, "range": rng,
        "property_equipped": ["cdmg|%d" % base, "admg|%d" % base, "rdmg|%d" % base],
        "upgrade_add": ["cdmg|%d" % per, "admg|%d" % per, "rdmg|%d" % per],
        "bullet": wid, "skill": [0], "fire": "%d|zidandian" % (wid * 10),
        "unlock": unlock, "can_upgrade": 1,
    }


def weapon_rows():
    rows = [weapon_row(w) for w in WEAPONS]
    by_id = {r["id"]: r for r in rows}
    for (tid, base, length) in WEAPON_TRIALS:
        r = dict(by_id[base])
        r.update({"id": tid, "times": length, "turn_id": base, "name": r["name"] + "（体验）"})
        rows.append(r)
    return rows


def make_weapons():
    write_halves("item_weapon", weapon_rows(), WEAPON_CLIENT, WEAPON_SERVER)


def make_effects():
    import make_battle_tables
    rows = []
    for w in WEAPONS:
        wid = w[0]
        for kind, suffix in ((0, "fire"), (1, "hit"), (2, "wall")):
            rows.append({"id": wid * 10 + kind, "res": "%d_%s" % (wid, suffix),
                         "offset": [0, 0], "anchor_point": ["0.5", "0.5"]})
    # Weapon bullets name their weapon's hit and wall effects again; keep one row per id.
    known = {r["id"]: r for r in rows}
    for r in make_battle_tables.effect_rows():
        if r["id"] in known:
            assert known[r["id"]] == r, r
        else:
            rows.append(r)
    rows.sort(key=lambda r: r["id"])
    write("client", "effect", rows)

# ---------------------------------------------------------------------------
# Equipment
# ---------------------------------------------------------------------------


EQUIP_NAMES = {
    1: ["战术头盔", "钢铁头盔", "夜视头盔"],
    2: ["作战服", "防弹背心", "迷彩外套"],
    3: ["作战长裤", "护膝长裤", "迷彩短裤"],
    4: ["作战靴", "轻便跑鞋", "钢头皮靴"],
}
# Quality 1 values; quality c scales them by (c + 1) / 2, rounded half up.
EQUIP_BASE = {1: ("def", 13, 5), 2: ("hp", 186, 67), 3: ("hp", 186, 67), 4: ("def", 13, 5)}


def scaled(value, color):
    return (value * (color + 1) + 1) // 2


def equip_rows():
    rows = []
    for color in range(1, 6):
        for part in range(1, 5):
            key, base, per = EQUIP_BASE[part]
            for variant in range(1, 4):
                eid = 6000 + color * 100 + part * 10 + variant
                rows.append({
                    "id": eid, "name": EQUIP_NAMES[part][variant - 1], "times": -1,
                    "level_default": 1, "res": "part%d_%d" % (part, variant),
                    "part": part, "color": color,
                    "property_equipped": ["%s|%d" % (key, scaled(base, color))],
                    "upgrade_limit": 20,
                    "upgrade_add": ["%s|%d" % (key, scaled(per, color))],
                    "next_id": eid + 100 if color < 5 else 0, "can_upgrade": 1,
                })
    by_id = {r["id"]: r for r in rows}
    for copy_id, base, level in ((6111024, 6111, 3), (6112022, 6112, 4)):
        r = dict(by_id[base])
        r.update({"id": copy_id, "can_upgrade": 0, "level_default": level})
        rows.append(r)
    return rows


def make_equip():
    write_halves("item_equip", equip_rows(),
                 ["id", "name", "level_default", "res", "part", "color", "can_upgrade"],
                 ["id", "times", "level_default", "part", "color", "property_equipped",
                  "upgrade_limit", "upgrade_add", "next_id", "can_upgrade"])


def make_equip_upgrade():
    rows = [{"id": n, "level": n, "player_level_require": n,
             "material_cost": 1 if n == 1 else 2 * (n - 1), "coin_cost": 300 * n}
            for n in range(1, 51)]
    write("server", "item_equip_upgrade", rows)


def make_player_level():
    rows = []
    for n in range(1, 101):
        if n < 100:
            rows.append({"id": n, "level": n, "exp": 1000 * n, "exp_count": 1000 * n * (n + 1) // 2})
        else:
            rows.append({"id": n, "level": n, "exp": 0, "exp_count": rows[-1]["exp_count"]})
    write("server", "player_level", rows)

# ---------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------


HERO_NAMES = {1001: "杰克", 1003: "艾琳", 1004: "雷诺", 1005: "莉莉", 1006: "老枪",
              1007: "夜莺", 1010: "泰坦"}


def item(iid, name, icon, desc, itype, type_sub=0, trigger=0, time=-1, carry=0, max_num=-1,
         icon_small=None):
    return {"id": iid, "item": name, "icon": icon,
            "icon_small": icon_small if icon_small is not None else icon + "_s",
            "description": desc, "type": itype, "type_sub": type_sub, "trigger": trigger,
            "time": time, "carry_num": carry, "max_num": max_num}


def item_rows():
    rows = []
    currencies = [(1, "钻石", "稀有货币，可在商店购买各种道具"),
                  (2, "金币", "通用货币，用于强化装备和武器"),
                  (3, "体力", "进入关卡时消耗"),
                  (4, "经验", "提升玩家等级所需的经验"),
                  (5, "兑换券", "可在商店兑换指定商品")]
    for (n, name, desc) in currencies:
        rows.append(item(n, name, "item_%d0" % n, desc, n))
    for (n, name, desc) in currencies:
        rows.append(item(n * 10, name, "item_%d0" % n, desc, n))
    bags = {
        11: ("小袋钻石", "item_10", "打开获得少量钻石"),
        12: ("中袋钻石", "item_10", "打开获得一些钻石"),
        13: ("大袋钻石", "item_10", "打开获得大量钻石"),
        14: ("一箱钻石", "item_10", "打开获得海量钻石"),
        15: ("限时钻石", "item_10", "活动期间发放的钻石，当场使用"),
        21: ("小袋金币", "item_20", "打开获得少量金币"),
        22: ("中袋金币", "item_20", "打开获得一些金币"),
        23: ("大袋金币", "item_20", "打开获得大量金币"),
        24: ("一箱金币", "item_20", "打开获得海量金币"),
        25: ("限时金币", "item_20", "活动期间发放的金币，当场使用"),
        31: ("体力药剂", "item_30", "使用后恢复体力"),
    }
    for iid, (name, icon, desc) in bags.items():
        limited = iid in (15, 25)
        rows.append(item(iid, name, icon, desc, 9, time=0 if limited else -1,
                         max_num=0 if limited else -1))
    rows.append(item(3000, "手雷", "item_3000", "投掷后爆炸，对范围内的怪物造成伤害", 11,
                     trigger=10200, carry=3))
    rows.append(item(3001, "手雷（体验）", "item_3000", "限时体验的手雷，到期后消失", 11,
                     trigger=10200, time=24, carry=3))
    rows.append(item(7000, "铜钥匙", "item_7000", "用于开启铜宝箱", 9))
    rows.append(item(7001, "银钥匙", "item_7001", "用于开启银宝箱", 9))
    materials = {1: "头盔强化石", 2: "衣服强化石", 3: "裤子强化石", 4: "鞋子强化石", 5: "武器强化石"}
    for part, name in materials.items():
        rows.append(item(8000 + part, name, "item_%d" % (8000 + part),
                         "强化%s所需的材料" % name[:2], 13, type_sub=part))
    for hid, name in HERO_NAMES.items():
        fid = 9000 + hid % 1000
        rows.append(item(fid, "%s碎片" % name, "item_%d" % fid, "集齐后可解锁英雄%s" % name, 9))
    for w in WEAPONS:
        if w[2] == 2:
            fid = 9000 + (w[0] - 5000)
            rows.append(item(fid, "%s碎片" % w[1], "item_%d" % fid, "集齐后可解锁%s" % w[1], 9))
    for r in weapon_rows():
        rows.append(item(r["id"], r["name"], r["res"], "武器：%s" % r["name"], 20))
    for r in equip_rows():
        rows.append(item(r["id"], r["name"], r["res"], "装备：%s" % r["name"], 21))
    rows.sort(key=lambda r: r["id"])
    return rows


def make_items():
    rows = item_rows()
    write_halves("item", rows, list(rows[0].keys()),
                 ["id", "type", "type_sub", "trigger", "time", "carry_num", "max_num"])


def make_chests():
    statics = ["3|20", "1|400", "2|5"]
    chests = [(2000, 7000, [3000, 3001]), (2001, 7001, [3000]), (2003, 0, [3000]),
              (2004, 0, [3001])]
    rows = [{"id": cid, "reward_statics": statics, "reward_ran": pools, "need_key": key,
             "reward_show": statics} for (cid, key, pools) in chests]
    write_halves("item_chest", rows, ["id", "need_key", "reward_show"],
                 ["id", "reward_statics", "reward_ran", "need_key"])


def make_reward_pools():
    pools = [
        # id, drop type, members, member min, member max, num min, num max
        (3000, 3, ["2|1"], 1, 1, 10, 30),
        (3001, 3, ["2|1"], 1, 1, 10, 30),
        (3002, 3, ["1|1"], 1, 1, 1, 5),
        (4000, 2, ["20001|40", "20002|30", "20003|20", "20004|8", "20005|2"], 1, 1, 1, 1),
        (4001, 2, ["20001|1"], 1, 1, 1, 1),
        (4002, 2, ["20002|50", "20003|30", "20004|15", "20005|5"], 1, 1, 1, 1),
        (4003, 2, ["21001|10", "21002|10", "21003|10", "21004|10", "21005|10", "21006|10",
                   "21007|10", "21008|10", "21009|5", "21010|5", "21011|5", "21012|5",
                   "21013|5"], 1, 1, 1, 1),
        (4004, 1, ["10301|25", "10302|25", "10303|25", "10304|25"], 1, 1, 1, 1),
        (4005, 2, ["21001|20", "21002|20", "21003|20", "21013|10"], 2, 2, 1, 1),
        (4006, 1, ["10200|1"], 1, 1, 1, 1),
        (4007, 1, ["10201|30", "10202|35", "10203|35"], 1, 1, 1, 1),
        (6000, 3, ["%d|1" % (6100 + p * 10 + v) for p in range(1, 5) for v in range(1, 4)],
         1, 1, 1, 1),
        (6001, 3, ["%d|1" % (6200 + p * 10 + v) for p in range(1, 5) for v in range(1, 4)],
         1, 1, 1, 1),
        (200000, 1, ["10302|1"], 1, 1, 1, 1),
        (200001, 2, ["20001|1"], 1, 1, 1, 1),
        (200002, 2, ["20003|1"], 1, 1, 1, 1),
    ]
    rows = [{"id": pid, "drop_type": kind, "member": members, "member_min": mmin,
             "menber_max": mmax, "num_min": nmin, "num_max": nmax}
            for (pid, kind, members, mmin, mmax, nmin, nmax) in pools]
    write("server", "reward_ran", rows)

# ---------------------------------------------------------------------------
# Stages
# ---------------------------------------------------------------------------


CHAPTERS = [
    # id, number, name, map and button number
    (101, 1, "废弃营地", 1), (102, 2, "迷雾森林", 3), (103, 3, "荒漠小镇", 2),
    (104, 4, "冰封峡谷", 4), (105, 5, "熔岩工厂", 5), (106, 6, "地下基地", 6),
    (107, 7, "沉没港口", 7), (108, 8, "末日之城", 8),
]

STAGE_CLIENT = ["id", "stage", "pre_steage", "map_pool", "bgm", "start_battle", "name",
                "icon", "description", "reward_show", "cost_enegy"]
STAGE_SERVER = ["id", "stage", "pre_steage", "next_stage", "map_pool", "type",
                "start_battle", "cost_enegy", "star_1_require", "star_2_require",
                "star_3_require", "star_1_reward", "star_2_reward", "star_3_reward",
                "stage_drop", "drop_limit"]


def stage_rows():
    rows = []
    for i, (cid, number, name, maps) in enumerate(CHAPTERS):
        rows.append({
            "id": cid, "stage": number, "pre_steage": CHAPTERS[i - 1][0] if i else 0,
            "next_stage": CHAPTERS[i + 1][0] if i + 1 < len(CHAPTERS) else 0,
            "map_pool": ["mission%d-%d" % (maps, k) for k in range(1, 11)], "type": 0,
            "bgm": "bgm_m%02d" % number, "start_battle": cid * 100 + 1, "name": name,
            "icon": "mission%d" % maps, "description": name, "reward_show": [20, 10, 4000],
            "cost_enegy": 5, "star_1_require": [100], "star_2_require": [112, 3041230, 3012110],
            "star_3_require": [115, 2001215, 97], "star_1_reward": 1000, "star_2_reward": 1001,
            "star_3_reward": 1002, "stage_drop": 4003, "drop_limit": ["2|132"],
        })
    rows.append({
        "id": 201, "stage": 1, "pre_steage": 0, "next_stage": 0,
        "map_pool": ["noviceguide-1", "noviceguide-2"], "type": 1, "bgm": "bgm_m01",
        "start_battle": 20101, "name": "新手训练", "icon": "mission1",
        "description": "新手训练", "reward_show": [20, 10, 4000], "cost_enegy": 0,
        "star_1_require": [2], "star_2_require": [3], "star_3_require": [1],
        "star_1_reward": 200101, "star_2_reward": 200102, "star_3_reward": 200103,
        "stage_drop": 4003, "drop_limit": ["2|132"],
    })
    return rows


def stage_battle_rows():
    rows = []
    for (cid, _, _, _) in CHAPTERS:
        for n in range(1, 6):
            sid = cid * 100 + n
            rows.append({
                "id": sid, "stage_id": cid, "battle": n, "type": 1,
                "next_battle": sid + 1 if n < 5 else 0, "start_wave": sid * 100 + 1,
                "dorp_battle": 110000 + sid,
                "firstpass_reward_random": [2003] if sid == 10101 else [2004],
                "firstpass_reward_show": ["3|20", "1|400", "2|5", "1|0"],
            })
    for n in (1, 2):
        sid = 20100 + n
        rows.append({
            "id": sid, "stage_id": 201, "battle": n, "type": 1,
            "next_battle": sid + 1 if n < 2 else 0, "start_wave": sid * 100 + 1,
            "dorp_battle": 0, "firstpass_reward_random": [0], "firstpass_reward_show": [],
        })
    return rows


def make_stages():
    write_halves("stage", stage_rows(), STAGE_CLIENT, STAGE_SERVER)
    both = ["id", "stage_id", "battle", "type", "next_battle", "start_wave"]
    write_halves("stage_battle", stage_battle_rows(), both + ["firstpass_reward_show"],
                 both + ["dorp_battle", "firstpass_reward_random"])

# ---------------------------------------------------------------------------
# Star goals
# ---------------------------------------------------------------------------


SKILL_NAMES = {10200: "手雷", 10301: "火焰风暴", 10302: "闪电链", 10303: "冰霜新星",
               10304: "毒雾弹"}
MONSTER_NAMES = {3022: "自爆甲虫", 3040: "沙虫首领"}


def star_text(kind, arg):
    if kind == 1:
        return "全灭所有怪物"
    if kind == 3:
        return "消灭所有[%s]" % MONSTER_NAMES[arg[0]]
    if kind == 4:
        return "无伤击杀[%s]" % MONSTER_NAMES[arg[0]]
    if kind == 5:
        return "通关时剩余生命不低于[%d%%]" % arg[0]
    skill = SKILL_NAMES[arg[0]]
    forms = {6: "用[%s]一次消灭[%d]个怪物", 7: "用[%s]累计消灭[%d]个怪物",
             8: "用[%s]一次击中[%d]个怪物", 9: "用[%s]累计击中[%d]个怪物"}
    return forms[kind] % (skill, arg[1])


def star_rows():
    goals = [(1, 3, [3022]), (2, 8, [10302, 1]), (3, 6, [10200, 1]),
             (100, 1, [1, 2, 3, 4, 5]), (98, 3, [3040]), (97, 4, [3040])]
    for gid, pct in zip(range(111, 120), (15, 25, 40, 50, 60, 70, 80, 90, 100)):
        goals.append((gid, 5, [pct]))
    goals += [(3012220, 6, [10301, 20]), (2002203, 6, [10200, 3]), (2002205, 6, [10200, 5])]
    for count in (30, 50, 80, 100):
        goals.append((int("30412%d" % count), 7, [10304, count]))
    for count in (5, 10, 15):
        goals.append((int("20012%02d" % count), 7, [10200, count]))
    goals += [(3012110, 8, [10301, 10]), (3012115, 8, [10301, 15]),
              (3032103, 8, [10303, 3]), (3032105, 8, [10303, 5]),
              (3032110, 8, [10302, 10]), (3032115, 8, [10302, 15])]
    for prefix, skill in (("30111", 10301), ("30211", 10302), ("30311", 10303)):
        for count in (30, 50, 80, 100):
            goals.append((int("%s%d" % (prefix, count)), 9, [skill, count]))
    return [{"id": gid, "description": star_text(kind, arg), "type": kind, "argument": arg}
            for (gid, kind, arg) in goals]


def make_stars():
    write_halves("stars_require", star_rows(), ["id", "description"], ["id", "type", "argument"])

# ---------------------------------------------------------------------------
# Dialogue
# ---------------------------------------------------------------------------


GUIDE_LINES = [
    (101, 102, "hero_100111", "[1]，欢迎来到前线基地！我是你的向导，接下来由我带你熟悉战斗。准备好了吗，[1]？"),
    (102, 0, "-1", "没问题！有[1]在，这些怪物一个也跑不掉。"),
    (201, 0, "-1", "按住屏幕左侧拖动摇杆，就可以控制英雄移动。"),
    (301, 0, "-1", "点击技能按钮，释放英雄的专属技能！"),
    (304, 0, "-1", "技能冷却结束后就能再次使用。"),
    (401, 0, "-1", "怪物掉落了东西，靠近就能拾取。"),
    (501, 0, "-1", "你拾取了新技能，点击右侧的技能按钮试试看！"),
    (601, 0, "-1", "地上还有补给，别忘了捡起来。"),
    (701, 0, "-1", "遇到成群的怪物时，扔出手雷可以一次炸飞一片！"),
    (801, 0, "-1", "干得漂亮！训练完成，真正的战斗就要开始了。"),
]

STORY = {
    10101: ["这里就是废弃营地，到处都是怪物的痕迹。", "小心，前面有动静！",
            "别慌，按训练时教的来。", "清理掉这些家伙，我们继续前进。"],
    10102: ["营地的物资仓库就在前面。", "怪物好像在守着什么东西。", "冲进去看看！"],
    10201: ["森林里起雾了，什么都看不清。", "听，雾里有怪物在爬行。",
            "保持警惕，跟紧我。", "穿过这片森林就能找到失踪的侦察队。"],
    10202: ["地上有侦察队留下的记号。", "记号指向森林深处。", "加快脚步，他们可能还活着！"],
    10301: ["小镇被黄沙掩埋了一半。", "沙子下面有东西在动。", "准备战斗！"],
    10302: ["镇长的日记里提到了地下的巢穴。", "巢穴的入口就在水塔下面。", "我们得把它找出来。"],
    10401: ["峡谷里冷得刺骨。", "冰层下冻着好多怪物。", "别让它们醒过来……太迟了！"],
    10402: ["冰桥快撑不住了。", "怪物从两边包抄过来。", "冲过去，别回头！"],
    10501: ["熔岩工厂还在运转。", "是谁在控制这些机器？", "先关掉主闸门。"],
    10502: ["闸门后面全是怪物。", "它们是被热量吸引过来的。", "把它们全部清理掉！"],
    10601: ["地下基地的电力中断了。", "黑暗里有很多双眼睛。", "打开照明，准备迎敌。"],
    10602: ["实验室的门被打开了。", "这些怪物就是从这里跑出去的。", "销毁所有样本！"],
    10701: ["港口的船都沉了。", "水里有巨大的影子。", "守住码头！"],
    10702: ["最后一艘船还能开动。", "怪物正爬上甲板。", "撑到船离港为止！"],
    10801: ["这就是末日之城。", "所有怪物都从这里来。", "结束这一切吧。"],
    10802: ["城中心的巨塔在发光。", "怪物的首领就在塔顶。", "伙伴们，这是最后一战了。",
            "所有人都在等我们的好消息。", "出发！"],
}


def talk_rows():
    rows = []
    for (lid, nxt, drawings, text) in GUIDE_LINES:
        rows.append({"id": lid, "type": 1, "next_id": nxt,
                     "talk": {"delay": 1500, "drawings": drawings, "text": text}})
    for sid, lines in STORY.items():
        for i, text in enumerate(lines, start=1):
            lid = sid * 100 + i
            rows.append({"id": lid, "type": 2, "next_id": lid + 1 if i < len(lines) else 0,
                         "talk": {"delay": 1500, "drawings": "-1" if i % 2 else "-2",
                                  "text": text}})
    return rows


def make_talk():
    rows = talk_rows()
    write_halves("talk", rows, ["id", "type", "next_id", "talk"], ["id"])

# ---------------------------------------------------------------------------
# Sounds
# ---------------------------------------------------------------------------


SOUND_ROLES = [
    ("gse_portal", "portal"), ("ges_gain_money", "gain_item"), ("ges_victory", "victory"),
    ("ges_defeat", "defeat"), ("ges_boss_come", "boss_come"),
    ("ges_pick_active", "pick_active"), ("ges_pick_passive", "pick_passive"),
    ("share_click", "ges_click"), ("share_purchase", "mall_succeed"),
    ("share_compose", "merge_equipment"), ("share_loading1", "stage_loading"),
    ("share_loading2", "stage_loading_2"), ("share_case", "open_check"),
    ("share_levelup", "equip_upgrade"), ("bgm_lobby", "bgm_lobby"), ("bgm_login", "bgm_login"),
    ("share_gain", "congratulate_gain"), ("share_Settlement", "chest_open"),
]


def make_sounds():
    rows = [{"id": i, "voice": voice, "res": res}
            for i, (res, voice) in enumerate(SOUND_ROLES, start=1)]
    for n in range(19, 56):
        rows.append({"id": n, "voice": "guide_step_%02d" % (n - 18), "res": "PY_%03d" % (n - 18)})
    write("client", "sound_general", rows)


def main(argv=None):
    global OUTPUT
    args = sys.argv[1:] if argv is None else argv
    if args:
        if len(args) != 2 or args[0] != "--output":
            sys.exit("usage: make_tables.py [--output DIR]")
        OUTPUT = os.path.abspath(args[1])
    # Run as a script this module is __main__; make_battle_tables imports it as make_tables
    # and must see the same OUTPUT.
    sys.modules.setdefault("make_tables", sys.modules[__name__])
    write_rules()
    make_init()
    make_items()
    make_chests()
    make_equip()
    make_equip_upgrade()
    make_weapons()
    make_effects()
    make_player_level()
    make_reward_pools()
    make_stages()
    make_stars()
    make_talk()
    make_sounds()
    import make_battle_tables
    make_battle_tables.make_all()


if __name__ == "__main__":
    main()
