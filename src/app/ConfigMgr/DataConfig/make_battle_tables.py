#!/usr/bin/env python3
"""Battle-side design tables: waves, monster groups, bullets, skills, summons, heroes, monsters.

Called by make_tables.py (which also writes the effect rows named here); running this file
runs make_tables.py whole. Output is deterministic. Id conventions:
- act n of monster m fires bullet or casts skill m x 10 + n (30011, 20022);
- a bullet or skill named by a skill row x takes x x 10 (+ n) (10200 -> 102000);
- effects: bullet b hits with b x 10 + 1 and meets walls with b x 10 + 2; skill s casts with
  s x 10 and marks the actors hit with s x 10 + 1; buff p starts with p x 10 and stays on its
  owner as p x 10 + 3; monsters are born with 90010 (90020 for bosses); a map blast is 90030.
"""

import make_tables as base

ATTRS = base.ATTRS

# ---------------------------------------------------------------------------
# Effects named by the battle tables.
# ---------------------------------------------------------------------------

_effects = {}


def fx(eid, res):
    _effects[eid] = res
    return eid


def effect_rows():
    build_all()
    return [{"id": eid, "res": res, "offset": [0, 0], "anchor_point": ["0.5", "0.5"]}
            for eid, res in sorted(_effects.items())]


MONSTER_BORN = 90010
BOSS_BORN = 90020
MAP_BLAST = 90030

# ---------------------------------------------------------------------------
# Bullets
# ---------------------------------------------------------------------------

# Hero weapon bullets: id: (type_gun, argument_g, type_bullet, argument_b, through_limit)
WEAPON_BULLETS = {
    5001: (1, [400, 1200], 0, [0], 1),
    5002: (1, [480, 1400], 0, [0], 1),
    5003: (2, [320, 1000, 2, 20], 2, [80, 485, 16], 1),
    5004: (7, [400, 1200, 60, 3], 0, [0], 1),
    5005: (1, [480, 1000], 7, [200, 3, 10000, 2000], 1),
    5006: (6, [400, 1200, 15, 3, 27], 0, [0], 1),
    5007: (3, [320, 1200, 35, 3], 0, [0], 1),
    5008: (1, [480, 1600], 0, [0], 99),
    5009: (4, [400, 1400, 10, 3, 50], 0, [0], 1),
    5010: (1, [360, 1200], 3, [23002], 1),
    5101: (1, [480, 1500], 0, [0], 1),
    5102: (6, [440, 1400, 10, 2, 40], 0, [0], 1),
    5103: (3, [320, 1100, 40, 5], 0, [0], 1),
    5104: (1, [720, 2400], 0, [0], 3),
    5105: (6, [280, 600, 30, 2, 20], 3, [23001], 99),
    5106: (9, [520, 800, 120], 2, [120, 6000, 10], 1),
    5107: (5, [500, 1300, 20, 3, 150, 2], 0, [0], 1),
    5108: (100, [2, 420, 1500, 12], 0, [0], 1),
    5109: (2, [600, 1800, 3, 16], 7, [240, 4, 10000, 1500], 1),
    5110: (1, [640, 2000], 1, [51101], 2),
}

# Bullets of monsters and skills: id: (name, type_gun, argument_g, type_bullet, argument_b,
# through_limit, through_wall, fire slot, damage)
OTHER_BULLETS = {
    # children and hero-skill bullets
    51101: ("激光碎片", 3, [200, 1400, 60, 3], 0, [0], 1, 0, "", [0, 0, 5000]),
    101031: ("后射弹", 101, [2, 300, 1200, 20], 0, [0], 1, 0, "", [0, 0, 5000]),
    101041: ("双向弹", 100, [2, 400, 1400, 24], 0, [0], 1, 0, "", [0, 0, 8000]),
    102000: ("手雷", 9, [360, 600, 160], 2, [150, 10000, 20], 1, 1, "", [0, 0, 30000]),
    103020: ("闪电链", 1, [480, 1200], 7, [240, 5, 10000, 1500], 1, 0, "", [0, 0, 20000]),
    103040: ("毒雾弹", 1, [480, 900], 6, [180, 23003, 20, 8000], 1, 0, "", [0, 0, 15000]),
    # guide monsters
    20011: ("炮塔弹", 1, [1920, 500], 0, [0], 1, 0, "fire", [0, 0, 10000]),
    20021: ("尖刺", 3, [400, 500, 30, 3], 0, [0], 1, 0, "", [0, 0, 10000]),
    20031: ("酸液", 1, [400, 450], 0, [0], 1, 0, "fire", [0, 0, 10000]),
    # chapter monsters
    30011: ("毒液", 1, [400, 450], 3, [23003], 1, 0, "fire", [0, 0, 10000]),
    30211: ("飞刺", 3, [300, 500, 40, 3], 0, [0], 1, 0, "", [0, 0, 10000]),
    30302: ("盾兵子弹", 1, [360, 600], 0, [0], 1, 0, "fire", [0, 0, 10000]),
    30342: ("暗影球", 4, [420, 400, 60, 5, 120], 0, [0], 1, 0, "fire", [0, 0, 8000]),
    30362: ("毒泡", 7, [360, 450, 150, 3], 0, [0], 1, 0, "fire", [0, 0, 10000]),
    30372: ("回旋刃", 2, [300, 500, 2, 30], 0, [0], 1, 0, "", [0, 0, 10000]),
    30391: ("重炮弹", 9, [480, 420, 200], 2, [100, 10000, 10], 1, 1, "fire", [0, 0, 12000]),
    30392: ("连发炮", 5, [420, 500, 30, 3, 600, 3], 0, [0], 1, 0, "fire", [0, 0, 8000]),
    30393: ("散射弹", 6, [420, 500, 50, 5, 80], 0, [0], 1, 0, "fire", [0, 0, 8000]),
    30401: ("沙暴弹", 5, [520, 450, 60, 5, 500, 3], 0, [0], 1, 0, "fire", [0, 0, 10000]),
    30404: ("沙卵", 100, [2, 480, 400, 40], 1, [304041], 1, 0, "", [0, 0, 10000]),
    304041: ("沙卵碎片", 3, [240, 400, 120, 4], 0, [0], 1, 0, "", [0, 0, 6000]),
    30412: ("震荡弹", 1, [420, 550], 3, [23004], 1, 0, "fire", [0, 0, 10000]),
    30413: ("霰射", 3, [360, 500, 45, 5], 0, [0], 1, 0, "fire", [0, 0, 8000]),
    303610: ("落地冲击", 3, [200, 400, 360, 6], 0, [0], 1, 0, "", [0, 0, 10000]),
}

BULLET_CLIENT = ["id", "name", "res", "need_rotation", "hit_wall", "effect_hit", "scale", "fire",
                 "damage", "through_wall", "through_limit", "type_bullet", "argument_b",
                 "type_gun", "argument_g", "hit_wall_sound", "hit_sound", "fire_sound"]
BULLET_SERVER = ["id", "damage", "through_wall", "through_limit", "type_bullet", "argument_b",
                 "type_gun", "argument_g"]


def bullet_row(bid, name, gun, arg_g, kind, arg_b, through, wall, fire, damage, res, sounds):
    return {
        "id": bid, "name": name, "res": res, "need_rotation": 1,
        "hit_wall": fx(bid * 10 + 2, "%d_wall" % bid),
        "effect_hit": str(fx(bid * 10 + 1, "%d_hit" % bid)),
        "scale": 100, "fire": fire, "damage": damage, "through_wall": wall,
        "through_limit": through, "type_bullet": kind, "argument_b": arg_b,
        "type_gun": gun, "argument_g": arg_g,
        "hit_wall_sound": sounds[0], "hit_sound": sounds[1], "fire_sound": sounds[2],
    }


def bullet_rows():
    rows = []
    names = {w[0]: w[1] for w in base.WEAPONS}
    for bid, (gun, arg_g, kind, arg_b, through) in WEAPON_BULLETS.items():
        # The weapon plays its own shot sound; the bullet only sounds on impact.
        rows.append(bullet_row(bid, names[bid] + "子弹", gun, arg_g, kind, arg_b, through, 0, "",
                               [0, 0, 10000], bid, ["bullet_wall", "bullet_hit", ""]))
    for bid, (name, gun, arg_g, kind, arg_b, through, wall, fire, damage) in OTHER_BULLETS.items():
        # Hero-skill children show the shooter's current weapon bullet.
        res = -1 if bid in (101031, 101041) else bid
        fire_sound = "%d_f" % bid if bid < 100000 and bid not in (51101,) else ""
        rows.append(bullet_row(bid, name, gun, arg_g, kind, arg_b, through, wall, fire, damage,
                               res, ["bullet_wall", "bullet_hit", fire_sound]))
    rows.sort(key=lambda r: r["id"])
    return rows

# ---------------------------------------------------------------------------
# Passive skills
# ---------------------------------------------------------------------------

# id: (name, description, type, argument, duration, over_pick, add_limit, pick-up, cast fx, buff fx)
PASSIVES = [
    (20001, "弹药补给", "补满备用弹药", 0, [10000], 0, 0, 0, True, True, False),
    (20002, "小药包", "恢复5%的生命", 1, [0, 500], 0, 0, 0, True, True, False),
    (20003, "中药包", "恢复30%的生命", 1, [0, 3000], 0, 0, 0, True, True, False),
    (20004, "大药包", "恢复80%的生命", 1, [0, 8000], 0, 0, 0, True, True, False),
    (20005, "急救箱", "恢复全部生命", 1, [0, 10000], 0, 0, 0, True, True, False),
    (21001, "强健体魄", "生命上限提高5%，可叠加", 7, [0, 500, 0, 500], -1, 2, 99, True, True, False),
    (21002, "火力强化", "所有伤害提高10%，可叠加", 3, [0, 1000, 0, 1000, 0, 1000], -1, 2, 10,
     True, True, False),
    (21003, "快速射击", "攻击速度提高10%，可叠加", 2, [1000], -1, 2, 10, True, True, False),
    (21004, "灵巧身法", "闪避提高1%，可叠加", 4, [11, 100, 0, 100, 0], -1, 2, 10, True, True, False),
    (21005, "精准瞄准", "暴击率提高2%，可叠加", 4, [12, 200, 0, 200, 0], -1, 2, 10, True, True, False),
    (21006, "致命一击", "暴击伤害提高10%，可叠加", 4, [13, 1000, 0, 1000, 0], -1, 2, 10,
     True, True, False),
    (21007, "远程瞄具", "射程提高10%", 19, [1000, 40], -1, 1, 0, True, True, False),
    (21008, "嗜血", "暴击时按伤害的5%恢复生命", 21, [0, 500], -1, 1, 0, True, True, False),
    (21009, "燃烧弹头", "射击时有5%几率点燃敌人", 23, [500, 23001], -1, 1, 0, True, True, False),
    (21010, "冰冻弹头", "射击时有5%几率减速敌人", 23, [500, 23002], -1, 1, 0, True, True, False),
    (21011, "剧毒弹头", "射击时有5%几率使敌人中毒", 23, [500, 23003], -1, 1, 0, True, True, False),
    (21012, "震荡弹头", "射击时有5%几率眩晕敌人", 23, [500, 23004], -1, 1, 0, True, True, False),
    (21013, "穿透弹头", "子弹可多穿透一个敌人，可叠加", 24, [1, 1], -1, 2, 5, True, True, False),
    # Debuffs carried by bullets and skills.
    (23001, "燃烧", "持续受到灼烧伤害", 17, [500, 1000], 3000, 1, 0, False, True, True),
    (23002, "减速", "移动速度降低40%", 15, [4000], 2000, 1, 0, False, True, True),
    (23003, "中毒", "每秒损失1%的生命", 16, [1000, 100, 500], 4000, 2, 3, False, True, True),
    (23004, "眩晕", "无法移动和攻击", 14, [0], 1000, 1, 0, False, True, True),
    # Buffs of the heroes' own skills and tools.
    (101030, "后方火力", "射击时向身后追加子弹", 5, [101031, 5000], 8000, 1, 0, False, True, True),
    (101040, "双向射击", "子弹变为向两侧发射", 6, [101041, 8000], 6000, 1, 0, False, True, True),
    (101050, "无敌护盾", "短时间内免疫所有伤害", 13, [0], 3000, 1, 0, False, True, True),
    (101070, "隐身", "站立或移动时不会被发现", 8, [0], 5000, 1, 0, False, True, True),
    (101080, "战意", "射击时有几率提升攻击速度", 27, [2000, 101081], 10000, 1, 0, False, True, True),
    (101081, "战意激发", "攻击距离和感知范围提高", 26, [60, 60], 3000, 1, 0, False, True, False),
    (102020, "猎杀", "击杀怪物时恢复生命", 20, [0, 300], 20000, 1, 0, False, True, True),
    (102030, "持久", "增益效果持续时间延长50%", 25, [5000], 20000, 1, 0, False, True, True),
    # Monster passives.
    (31001, "坚盾", "抵挡三次伤害", 18, [3], -1, 0, 0, False, False, True),
    (31002, "分裂", "死亡时分裂出两只小史莱姆", 10, [80, 2, 3032, 0], -1, 0, 0, False, False, False),
    (31003, "爆裂", "死亡时爆炸伤害周围的目标", 11, [120, 5, 10000, 0, 0], -1, 0, 0, False, False,
     False),
    (31004, "吸血", "每次攻击恢复生命", 22, [5, 0], -1, 0, 0, False, False, False),
]

PASSIVE_CLIENT = ["id", "name", "description", "effect_cast", "special_flag", "icon", "res_drop",
                  "sound_pickup", "sound_passive", "type", "argument", "duration", "over_pick",
                  "add_limit", "effect_buff"]
PASSIVE_SERVER = ["id", "type", "argument", "duration", "over_pick", "add_limit"]


def passive_rows():
    rows = []
    for (pid, name, desc, kind, arg, duration, over, limit, pickup, cast, buff) in PASSIVES:
        rows.append({
            "id": pid, "name": name, "description": desc,
            "effect_cast": fx(pid * 10, "%d_cast" % pid) if cast else 0, "special_flag": 0,
            "icon": "passive_%d" % pid, "res_drop": "passive_drop_%d" % pid if pickup else "",
            "sound_pickup": "ges_pick_passive" if pickup else "",
            "sound_passive": "passive_%d" % pid if cast else "",
            "type": kind, "argument": arg, "duration": duration, "over_pick": over,
            "add_limit": limit, "effect_buff": fx(pid * 10 + 3, "%d_buff" % pid) if buff else 0,
        })
    return rows

# ---------------------------------------------------------------------------
# Active skills
# ---------------------------------------------------------------------------

# id: (name, description, type, argument, damage, CD, trigger_range, work_limit, preview, action)
HERO_ACTION = "Skill"
ACTIVES = [
    (100, "切换武器", "在主武器和副武器之间切换", 0, [0], [], 1000, 0, 0, "", ""),
    (10101, "战术翻滚", "向前翻滚一段距离，躲避攻击", 1, [300, 400], [], 5000, 0, 0, "preview_line",
     HERO_ACTION),
    (10102, "自动炮台", "在原地放置一座自动射击的炮台", 2, [102, 10000], [], 15000, 0, 0, "",
     HERO_ACTION),
    (10103, "后方火力", "一段时间内射击时向身后追加子弹", 3, [101030], [], 12000, 0, 0, "",
     HERO_ACTION),
    (10104, "双向射击", "一段时间内子弹向两侧发射", 3, [101040], [], 12000, 0, 0, "", HERO_ACTION),
    (10105, "无敌护盾", "短时间内免疫所有伤害", 3, [101050], [], 15000, 0, 0, "", HERO_ACTION),
    (10106, "瞬移", "短暂蓄力后瞬移到前方", 4, [250, 200], [], 6000, 0, 0, "preview_line",
     HERO_ACTION),
    (10107, "隐身", "进入隐身状态，怪物无法发现你", 3, [101070], [], 15000, 0, 0, "", HERO_ACTION),
    (10108, "战意", "一段时间内射击有几率提升攻击速度", 3, [101080], [], 15000, 0, 0, "", HERO_ACTION),
    (10109, "地雷", "在脚下埋设地雷", 5, [109, 10000], [], 10000, 0, 0, "", HERO_ACTION),
    (10110, "随机应变", "战斗开始时随机获得一种技能",
     6, [10101, 10103, 10104, 10105, 10106, 10107], [], 8000, 0, 0, "", HERO_ACTION),
    (10200, "手雷", "投掷手雷，对范围内的怪物造成大量伤害", 20, [102000], [], 7000, 0, 0,
     "preview_line", ""),
    (10201, "捕兽夹", "放置一个捕兽夹困住怪物", 2, [201, 5000], [], 10000, 0, 0, "", ""),
    (10202, "猎杀", "一段时间内击杀怪物会恢复生命", 3, [102020], [], 20000, 0, 0, "", ""),
    (10203, "持久", "一段时间内增益效果持续更久", 3, [102030], [], 20000, 0, 0, "", ""),
    (10301, "火焰风暴", "向前方喷出火焰风暴，灼烧扇形范围内的怪物",
     23, [120, 320, fx(103012, "10301_sector")], [0, 30000, 0], 12000, 0, 0, "preview_sector", ""),
    (10302, "闪电链", "释放闪电，在多个怪物之间弹射", 20, [103020], [], 10000, 0, 0,
     "preview_line", ""),
    (10303, "冰霜新星", "冻结周围的怪物，使其减速", 22, [300, 99, 23002, 3000], [0, 15000, 0],
     12000, 0, 0, "preview_circle", ""),
    (10304, "毒雾弹", "发射毒雾弹，使范围内的怪物中毒", 20, [103040], [], 9000, 0, 0,
     "preview_line", ""),
    # Monster skills (act n of monster m is m x 10 + n).
    (20022, "尖刺冲撞", "", 10, [500, 400], [10000, 0, 0], 4000, 160, 0, "", ""),
    (30021, "冲锋", "", 10, [600, 500], [12000, 0, 0], 4000, 200, 0, "", ""),
    (30031, "跳跃扑击", "", 13, [400, 2, 300, 240], [0, 15000, 0], 6000, 200, 1, "", ""),
    (30041, "喷火", "", 23, [60, 140, fx(300412, "30041_sector")], [0, 12000, 0], 3000, 100, 0, "",
     ""),
    (30221, "自爆", "", 18, [600, 120, MAP_BLAST], [0, 30000, 0], 1000, 60, 0, "", ""),
    (30301, "盾击", "", 11, [1], [0, 15000, 0], 4000, 80, 0, "", ""),
    (30341, "召唤史莱姆", "", 16, [2, 3032, 120, 15000], [], 10000, 480, 0, "", ""),
    (30351, "追猎", "", 17, [500, 1500], [15000, 0, 0], 6000, 300, 0, "", ""),
    (30361, "毒泡弹跳", "", 14, [400, 3, 200, 303610, 200], [0, 10000, 0], 8000, 400, 1, "", ""),
    (30371, "旋风斩", "", 12, [400, 2000], [0, 8000, 0], 7000, 100, 3, "", ""),
    (30381, "闪现", "", 4, [200, 300], [], 5000, 300, 0, "", ""),
    (30382, "背刺", "", 23, [90, 120, fx(303822, "30382_sector")], [0, 20000, 0, 5000, 2000],
     3000, 80, 0, "", ""),
    (30402, "连环冲撞", "", 15, [700, 400, 3, 300], [15000, 0, 0], 9000, 640, 0, "", ""),
    (30403, "召唤沙虫", "", 16, [3, 3020, 160, 0], [], 15000, 800, 0, "", ""),
    (30411, "重锤", "", 11, [1], [0, 20000, 0, 5000, 1000], 5000, 120, 0, "", ""),
    (30414, "猛冲", "", 10, [650, 500], [15000, 0, 0], 6000, 300, 0, "", ""),
]

ACTIVE_CLIENT = ["id", "name", "description", "type", "argument", "damage", "effect_cast",
                 "bone_cast", "special_flag", "icon", "res_drop", "action", "effect_hited",
                 "sound_cast", "sound_hit", "trigger_range", "CD", "area_preview", "work_limit"]
ACTIVE_SERVER = ["id", "type", "argument", "damage", "trigger_range", "CD", "work_limit"]
DROPPED_SKILLS = {10200, 10201, 10202, 10203, 10301, 10302, 10303, 10304}


def active_rows():
    rows = []
    for (sid, name, desc, kind, arg, damage, cd, trigger, limit, preview, action) in ACTIVES:
        monster = sid >= 20000
        hits = kind in (11, 12, 13, 22, 23)
        if sid == 100:
            cast = 0
        else:
            cast = fx(sid * 10, "%d_cast" % sid)
        rows.append({
            "id": sid, "name": name, "description": desc, "type": kind, "argument": arg,
            "damage": damage if damage else [10000, 10000, 10000], "effect_cast": cast,
            "bone_cast": "" if sid == 100 else ("foot" if monster else "effect"),
            "special_flag": 0, "icon": "active_%d" % sid,
            "res_drop": "drop_%d" % sid if sid in DROPPED_SKILLS else "",
            "action": action,
            "effect_hited": str(fx(sid * 10 + 1, "%d_hit" % sid)) if hits else "",
            "sound_cast": "" if sid == 100 else "skill_%d" % sid,
            "sound_hit": "skill_hit" if hits else "",
            "trigger_range": trigger, "CD": cd, "area_preview": preview, "work_limit": limit,
        })
    return rows

# ---------------------------------------------------------------------------
# Summons
# ---------------------------------------------------------------------------

SUMMONS = [102, 103, 108, 109, 200, 201, 304, 305, 30903, 31011, 31212, 31902, 31903]
SUMMONS_WITHOUT_BIRTH = {108, 200, 305, 31011, 31903}


def summon_rows():
    return [{"id": sid, "res": sid,
             "animation": {"collision_box": "collision",
                           "birth": "" if sid in SUMMONS_WITHOUT_BIRTH else "start",
                           "loop": "loop", "ending": "", "effect": "effect"}}
            for sid in SUMMONS]

# ---------------------------------------------------------------------------
# Heroes
# ---------------------------------------------------------------------------

HERO_DESCRIPTIONS = {
    1001: "Zelquor前线基地的王牌新兵，枪法稳健，总是第一个冲向战场。",
    1003: "来自北方的神枪手，擅长在后撤中反击追兵。",
    1004: "前特种部队队员，能同时压制两侧的敌人。",
    1005: "基地的医疗兵，护盾装置让她在枪林弹雨中毫发无伤。",
    1006: "参加过第一次怪物战争的老兵，身手依旧敏捷。",
    1007: "神秘的侦察兵，能够隐匿身形潜入怪物巢穴。",
    1010: "身披重甲的巨汉，战斗中总能随机应变。",
}
HERO_UNLOCK = {
    1001: ["0:0:0"],
    1003: ["4:9003:30"],
    1004: ["1:300:0", "4:9004:40"],
    1005: ["2:10205:0"],
    1006: ["4:9006:50"],
    1007: ["1:50:0", "2:10105:0"],
    1010: ["1:1000:0", "4:9010:80"],
}
HERO_TRIALS = [(1001048, 1001, 48), (1007072, 1007, 72), (1007024, 1007, 24)]
HERO_CLIENT = ["id", "name", "description", "model", "icon", "scale", "scale_hit",
               "weapon_default", "skill_active", "skill_passive", "turn_id", "unlock"]
HERO_SERVER = (["id", "times", "weapon_default", "skill_active", "skill_passive", "turn_id"]
               + ATTRS + ["safetime", "unlock"])
HERO_STATS = {"hp": 1320, "cdmg": 252, "admg": 252, "rdmg": 252, "chd": 5000, "spd": 240}


def hero_rows():
    rows = []
    for hid, name in base.HERO_NAMES.items():
        row = {"id": hid, "name": name, "description": HERO_DESCRIPTIONS[hid], "times": -1,
               "model": str(hid), "icon": "role_%d" % hid, "scale": 75, "scale_hit": 100,
               "weapon_default": 5000 + hid % 1000, "skill_active": [100, 10100 + hid % 1000],
               "skill_passive": [0], "turn_id": 0}
        row.update({a: HERO_STATS.get(a, 0) for a in ATTRS})
        row.update({"safetime": 500, "unlock": HERO_UNLOCK[hid]})
        rows.append(row)
    by_id = {r["id"]: r for r in rows}
    for (tid, hid, length) in HERO_TRIALS:
        copy = dict(by_id[hid])
        copy.update({"id": tid, "turn_id": hid, "times": length})
        rows.append(copy)
    return rows


def hero_animation_rows():
    return [{
        "id": n,
        "res": {"model": str(n)},
        "prefix": {"back": "Back_", "positive": "Positive_"},
        "common": {"dead": "Dead", "idle": "Idle", "walk": "Walk", "idle_attack": "Idle_Attack",
                   "walk_attack": "Walk_Attack"},
        "show": {"change_weapon": "Positive_Show_ChangeWeapon", "idle": "Positive_Show_Idle"},
        "collision": {"body": "collision", "shadow": "shadow"},
        "bones": {"weapon": "weapon", "HP": "HP", "blood": "blood", "reload": "Reload",
                  "rotate_point": "rotation", "effect": "effect"},
    } for n in range(1001, 1011)]

# ---------------------------------------------------------------------------
# Monsters
# ---------------------------------------------------------------------------

# AI rows: id: (kind, alert, keep, action_logic, delays)
MONSTER_AI = {
    3001: (1, 480, 60, "-1", []),
    3002: (2, 426, 400, "{1}", [3500]),
    3003: (2, 426, 400, "{1,2}", [3500, 3500]),
    3004: (2, 426, 400, "{1,2,3}", [3500, 3500, 7000]),
    3005: (1, 400, 60, "{1}", [3500]),
    3006: (1, 400, 60, "{1,2}", [3000, 5000]),
    3007: (1, 400, 60, "{1}", [2000]),
    3008: (3, 500, 320, "{1}", [3000]),
    3009: (3, 500, 320, "{1,2}", [8000, 3000]),
    3010: (3, 500, 320, "[1,2]", [3000]),
    3011: (2, 300, 100, "{1}", [3000]),
    3012: (0, 400, 60, "-1", []),
    3013: (2, 300, 100, "{1,2}", [3000, 3000]),
    3014: (2, 300, 100, "{1,[2,3],4}", [4000, 3000, 5000]),
    3015: (2, 640, 640, "{1,2,3,4}", [3000, 6000, 10000, 4000]),
}

# id: (name, AI row, scale, type_sub, attributes, passives, acts)
# Attributes: hp, def, spd, cdmg, admg, rdmg, aspd, cri, chd, kbp.
MONSTERS = {
    2000: ("游荡丧尸", 3012, 100, 1, (600, 0, 180, 60, 60, 60, 500, 0, 5000, 20), [0], []),
    2001: ("炮塔虫", 3002, 100, 1, (500, 0, 120, 50, 50, 50, 500, 0, 5000, 0), [0],
           ["b:20011|action1|rng_t:1920"]),
    2002: ("刺甲虫", 3003, 100, 1, (700, 0, 200, 70, 70, 70, 500, 0, 5000, 20), [0],
           ["b:20021|action1|rng_t:400", "s:20022|action2|rng_t:240"]),
    2003: ("喷吐虫", 3005, 100, 1, (600, 0, 180, 60, 60, 60, 500, 0, 5000, 20), [0],
           ["b:20031|action1|rng_t:400"]),
    3000: ("丧尸", 3001, 100, 1, (945, 0, 204, 98, 98, 98, 300, 0, 7500, 20), [0], []),
    3001: ("毒液虫", 3005, 100, 1, (820, 0, 180, 90, 90, 90, 400, 0, 7500, 20), [0],
           ["b:30011|action1|rng_t:400"]),
    3002: ("冲锋犬", 3011, 100, 1, (880, 0, 230, 100, 100, 100, 300, 0, 7500, 20), [0],
           ["s:30021|action1|rng_t:240"]),
    3003: ("跳跳虫", 3011, 100, 1, (900, 0, 200, 100, 100, 100, 300, 0, 7500, 20), [0],
           ["s:30031|action1|rng_t:200"]),
    3004: ("喷火虫", 3007, 110, 2, (1100, 10, 190, 110, 110, 110, 300, 0, 7500, 20), [0],
           ["s:30041|action1|rng_t:60"]),
    3020: ("甲虫", 3012, 80, 1, (500, 0, 220, 70, 70, 70, 300, 0, 5000, 20), [0], []),
    3021: ("飞刺甲虫", 3008, 80, 1, (560, 0, 200, 70, 70, 70, 300, 0, 5000, 20), [0],
           ["b:30211|action1|rng_t:300"]),
    3022: ("自爆甲虫", 3007, 80, 1, (400, 0, 260, 60, 60, 60, 300, 0, 5000, 0), [31003],
           ["s:30221|action1|rng_t:60"]),
    3023: ("爆裂甲虫", 3012, 90, 1, (620, 0, 210, 80, 80, 80, 300, 0, 5000, 20), [31003], []),
    3030: ("盾甲兵", 3013, 110, 2, (1400, 30, 160, 120, 120, 120, 400, 500, 7500, 10), [31001],
           ["s:30301|action1|rng_t:80", "b:30302|action2|rng_t:360"]),
    3031: ("分裂史莱姆", 3012, 120, 2, (1300, 0, 150, 110, 110, 110, 400, 0, 7500, 10), [31002], []),
    3032: ("小史莱姆", 3012, 70, 1, (360, 0, 210, 60, 60, 60, 300, 0, 5000, 20), [31004], []),
    3034: ("召唤巫师", 3009, 100, 2, (1200, 10, 150, 100, 100, 100, 400, 500, 7500, 10), [0],
           ["s:30341|action1|rng_t:200", "b:30342|action2|rng_t:420"]),
    3035: ("狂暴猎犬", 3011, 100, 1, (1000, 0, 240, 120, 120, 120, 300, 500, 7500, 20), [0],
           ["s:30351|action1|rng_t:300"]),
    3036: ("跳弹蟾蜍", 3003, 110, 2, (1300, 10, 170, 110, 110, 110, 400, 0, 7500, 10), [0],
           ["s:30361|action1|rng_t:200", "b:30362|action2|rng_t:360"]),
    3037: ("旋风战士", 3006, 110, 2, (1500, 20, 200, 130, 130, 130, 300, 500, 7500, 10), [0],
           ["b:30372|action1|rng_t:300", "s:30371|action2|rng_t:100"]),
    3038: ("闪现刺客", 3010, 100, 2, (1100, 0, 220, 140, 140, 140, 300, 1000, 10000, 20), [0],
           ["s:30381|action1|rng_t:300", "s:30382|action2|rng_t:80"]),
    3039: ("重炮虫", 3004, 120, 2, (1600, 30, 140, 130, 130, 130, 400, 0, 7500, 0), [0],
           ["b:30391|action1|rng_t:480", "b:30392|action2|rng_t:420",
            "b:30393|action3|rng_t:420"]),
    3040: ("沙虫首领", 3015, 150, 3, (12000, 40, 160, 180, 180, 180, 500, 500, 10000, 0), [0],
           ["b:30401|action1|rng_t:520", "s:30402|action2|rng_t:200",
            "s:30403|action3|rng_t:400", "b:30404|action4|rng_t:480"]),
    3041: ("精英屠夫", 3014, 130, 2, (4200, 40, 180, 160, 160, 160, 400, 500, 10000, 0), [0],
           ["s:30411|action1|rng_t:80", "b:30412|action2|rng_t:420",
            "b:30413|action3|rng_t:360", "s:30414|action4|rng_t:300"]),
}

MONSTER_CLIENT = ["id", "name", "description", "animation", "AI_type", "sound_dead", "scale",
                  "scale_hit", "type_sub"]
MONSTER_SERVER = ["id", "type_sub"] + ATTRS + ["skill_passive", "skill_list"]


def act_of(entry):
    kind, rest = entry.split(":", 1)
    ident, action, _ = rest.split("|")
    return kind, int(ident), action


def monster_rows():
    rows = []
    for mid, (name, ai, scale, sub, stats, passives, acts) in MONSTERS.items():
        hp, df, spd, cdmg, admg, rdmg, aspd, cri, chd, kbp = stats
        values = {"hp": hp, "def": df, "spd": spd, "cdmg": cdmg, "admg": admg, "rdmg": rdmg,
                  "aspd": aspd, "cri": cri, "chd": chd, "kbp": kbp, "ar": -1}
        row = {"id": mid, "name": name, "description": "", "animation": mid, "AI_type": ai,
               "sound_dead": "monster_dead", "scale": scale, "scale_hit": scale, "type_sub": sub}
        row.update({a: values.get(a, 0) for a in ATTRS})
        row.update({"skill_passive": passives, "skill_list": acts})
        rows.append(row)
    return rows


def monster_animation_rows():
    rows = []
    for mid, (_, _, _, sub, _, _, acts) in MONSTERS.items():
        row = {"id": mid, "res": str(mid), "animation_type": 1,
               "born_effect": BOSS_BORN if sub == 3 else MONSTER_BORN,
               "common": {"idle": "Idle", "walk": "Walk", "dead": "Dead"},
               "bones": {"HP": "HP", "blood": "blood", "effect": "foot"},
               "collision": {"foot": "shadow", "attack": "collision_attack", "body": "collision",
                             "crash": "collision_crash"}}
        # Monsters without acts only hurt by contact and need no action record.
        for n in range(1, len(acts) + 1):
            kind, ident, _ = act_of(acts[n - 1])
            row["action%d" % n] = {"animation": "Attack%d" % n, "bullet_event": "bullet%d" % n,
                                   "damage_event": "damage%d" % n, "effect_event": "effect%d" % n,
                                   "sound_cast": "%d_%s" % (ident, kind)}
        rows.append(row)
    return rows


def monster_ai_rows():
    return [{"id": aid, "AI_type": kind, "alert_range": alert, "keep_range": keep,
             "action_logic": logic, "action_delay": delays}
            for aid, (kind, alert, keep, logic, delays) in MONSTER_AI.items()]

# ---------------------------------------------------------------------------
# Monster groups
# ---------------------------------------------------------------------------

# Guide groups: id: (members, born_num, isonly)
GUIDE_GROUPS = {
    20201: ([2000], 1, 1), 20301: ([2001], 1, 1), 20501: ([2003], 1, 1),
    20701: ([2002], 2, 0), 20702: ([2000, 2003], 3, 0), 20901: ([3000], 3, 0),
    20906: ([3022], 2, 0), 21101: ([3001, 3020], 3, 0), 21102: ([3022], 3, 0),
    21301: ([3002, 3003], 4, 0),
}

# Monsters met first in each chapter (by chapter number).
NEW_MELEE = {1: [3000, 3002], 2: [3003], 3: [3032], 4: [3035], 5: [3037], 6: [3038], 7: [], 8: []}
NEW_RANGED = {1: [3001], 2: [3004], 3: [3021], 4: [3034], 5: [3036], 6: [3039], 7: [], 8: []}
ELITES = {1: [3003], 2: [3030], 3: [3031], 4: [3030, 3034], 5: [3036, 3037], 6: [3038, 3039],
          7: [3041], 8: [3041]}


def chapter_groups(number):
    melee, ranged = [], []
    for n in range(1, number + 1):
        melee += NEW_MELEE[n]
        ranged += NEW_RANGED[n]
    grow = (number - 1) // 2
    cid = base.CHAPTERS[number - 1][0]
    g = {}
    if number == 1:
        g[cid * 100 + 10] = ([3000], 3, 0)
    g[cid * 100 + 11] = (melee[-3:], 3 + grow, 0)
    g[cid * 100 + 12] = ([3000, 3001, 3002, 3003] if number == 1 else (melee + ranged)[-4:],
                         2 + grow, 0)
    g[cid * 100 + 13] = ([3020, 3022], 4 + grow, 0)
    g[cid * 100 + 14] = (ranged[-2:], 2 + grow, 0)
    g[cid * 100 + 15] = ([3040], 1, 1)
    g[cid * 100 + 16] = ([3020, 3021, 3022, 3023], 4 + grow, 0)
    g[cid * 100 + 17] = (ELITES[number], 1 if number >= 7 else 2, 2)
    return g


def group_rows():
    groups = dict(GUIDE_GROUPS)
    for number in range(1, 9):
        groups.update(chapter_groups(number))
    return [{"id": gid, "member": members, "isonly": only, "delay": 200, "born_num": num}
            for gid, (members, num, only) in sorted(groups.items())]

# ---------------------------------------------------------------------------
# Waves
# ---------------------------------------------------------------------------

# Guide sub-stage 20101: (born points, group, finish type, kill rewards)
GUIDE_WAVES_1 = [
    ([6], 20201, 1, []), ([3], 20301, 2, ["200000|10000|1"]), ([4], 20201, 2, []),
    ([5], 20301, 1, []), ([2], 20501, 2, ["200002|10000|1"]), ([8], 20701, 2, []),
    ([1], 20501, 2, []), ([3], 20701, 1, ["200001|10000|1"]), ([5], 20501, 2, []),
    ([7], 20702, 1, []),
]
# Guide sub-stage 20102.
GUIDE_WAVES_2 = [
    ([2, 4], 20901, 1, []), ([5], 20906, 1, []), ([3, 6], 21101, 1, ["4002|2000|1"]),
    ([1, 7], 21102, 1, []), ([4, 8], 21301, 1, []),
]

# Chapter battles by battle number: per wave (fixed group suffixes, circle group suffix or 0,
# finish type, finish argument). Suffix 10 becomes 11 outside chapter 101.
BATTLE_WAVES = {
    1: [([10], 0, 1, 2), ([12], 0, 1, 2), ([11, 14], 0, 2, 20000), ([16], 0, 1, 0)],
    2: [([12], 0, 1, 2), ([14], 13, 0, 0), ([11, 12], 0, 1, 3), ([17], 0, 1, 0)],
    3: [([11], 0, 1, 2), ([16], 0, 2, 15000), ([14], 13, 1, 3), ([12, 14], 0, 1, 2),
        ([17], 0, 1, 0)],
    4: [([12, 11], 0, 1, 3), ([16], 0, 0, 0), ([14, 17], 0, 1, 2), ([11], 13, 2, 20000),
        ([16, 17], 0, 1, 0)],
    5: [([11, 12], 0, 1, 3), ([14], 13, 1, 2), ([16], 0, 2, 15000), ([17, 12], 0, 1, 2),
        ([11, 14], 0, 1, 0), ([15], 13, 3, 3040)],
}

WAVE_CLIENT = ["id", "battle_id", "wave", "next_wave", "type", "born_point", "unit_group_pool",
               "unit_group_arround", "unit_group_radius", "wave_clear"]
WAVE_SERVER = ["id", "battle_id", "wave", "next_wave", "type", "hp_fix", "damage_fix", "def_fix",
               "unit_group_pool", "unit_group_arround", "unit_group_radius", "wave_clear",
               "reward_kill", "finish_type", "finish_argument", "reward_wave"]


def wave(sid, n, last, points, pool, arround, finish, argument, rewards, fixes):
    return {"id": sid * 100 + n, "battle_id": sid, "wave": n,
            "next_wave": 0 if last else sid * 100 + n + 1, "type": 1,
            "hp_fix": fixes[0], "damage_fix": fixes[1], "def_fix": fixes[2],
            "born_point": points, "unit_group_pool": pool, "unit_group_arround": arround,
            "unit_group_radius": 300 if arround[0] else 0,
            "wave_clear": 1 if finish == 3 else 0, "reward_kill": rewards,
            "finish_type": finish, "finish_argument": argument, "reward_wave": 0}


def born_points(sid, n, count):
    points = []
    k = 0
    while len(points) < count:
        p = (sid * 7 + n * 3 + k * 5) % 8 + 1
        if p not in points:
            points.append(p)
        k += 1
    return points


def wave_rows():
    rows = []
    for sid, waves in ((20101, GUIDE_WAVES_1), (20102, GUIDE_WAVES_2)):
        for n, (points, group, finish, rewards) in enumerate(waves, start=1):
            rows.append(wave(sid, n, n == len(waves), points, [group], [0], finish, 0, rewards,
                             (100, 100, 100)))
    for number in range(1, 9):
        cid = base.CHAPTERS[number - 1][0]
        for battle in range(1, 6):
            sid = cid * 100 + battle
            waves = BATTLE_WAVES[battle]
            fixes = (100 + 25 * (number - 1) + 5 * (battle - 1),
                     100 + 15 * (number - 1) + 3 * (battle - 1),
                     100 + 10 * (number - 1))
            for n, (pool, ring, finish, argument) in enumerate(waves, start=1):
                groups = [cid * 100 + (11 if s == 10 and number > 1 else s) for s in pool]
                rewards = ["4000|600|2", "4003|300|1"]
                if n == 2:
                    rewards.append("4004|400|1")
                if n == len(waves) - 1:
                    rewards.append("4006|300|1")
                if finish == 3:
                    rewards = ["4002|10000|1", "4007|10000|1"]
                rows.append(wave(sid, n, n == len(waves), born_points(sid, n, 2 + len(groups)),
                                 groups, [cid * 100 + ring, 0] if ring else [0], finish, argument,
                                 rewards, fixes))
    return rows

# ---------------------------------------------------------------------------


_built = {}


def build_all():
    if not _built:
        _built.update({
            "skill_bullet": bullet_rows(), "skill_passive": passive_rows(),
            "skill_active": active_rows(), "skill_summon": summon_rows(),
            "unit_hero": hero_rows(), "unit_hero_animation": hero_animation_rows(),
            "unit_monster": monster_rows(), "unit_monster_ai": monster_ai_rows(),
            "unit_monster_animation": monster_animation_rows(), "unit_group": group_rows(),
            "stage_wave": wave_rows(),
        })
        _effects[MONSTER_BORN] = "monster_born"
        _effects[BOSS_BORN] = "boss_born"
        _effects[MAP_BLAST] = "map_blast"
    return _built


def make_all():
    t = build_all()
    base.write_halves("skill_bullet", t["skill_bullet"], BULLET_CLIENT, BULLET_SERVER)
    base.write_halves("skill_passive", t["skill_passive"], PASSIVE_CLIENT, PASSIVE_SERVER)
    base.write_halves("skill_active", t["skill_active"], ACTIVE_CLIENT, ACTIVE_SERVER)
    base.write("client", "skill_summon", t["skill_summon"])
    base.write_halves("unit_hero", t["unit_hero"], HERO_CLIENT, HERO_SERVER)
    base.write("client", "unit_hero_animation", t["unit_hero_animation"])
    base.write_halves("unit_monster", t["unit_monster"], MONSTER_CLIENT, MONSTER_SERVER)
    base.write_halves("unit_monster_ai", t["unit_monster_ai"],
                      ["id", "AI_type", "alert_range", "keep_range", "action_logic",
                       "action_delay"],
                      ["id", "keep_range", "action_logic", "action_delay"])
    base.write("client", "unit_monster_animation", t["unit_monster_animation"])
    base.write("server", "unit_group", t["unit_group"])
    base.write_halves("stage_wave", t["stage_wave"], WAVE_CLIENT, WAVE_SERVER)


if __name__ == "__main__":
    base.main()
