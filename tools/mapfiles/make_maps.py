#!/usr/bin/env python3
"""Writes the battle maps (TMX) and their chapter tilesets.

    python3 tools/mapfiles/make_maps.py [--res DIR] [--only NAME ...] [--check]

Every map is laid out from a seed made of its own name, so a run always writes the same
bytes. The maps land in res/map/<stage id>/<name>.tmx (the path the stage tables' map pools
give), the tilesets in res/map/tilesets/chapter<N>.tsx. --check writes nothing and fails
when a shipped file differs from what would be written.

Layout rules that keep every room playable (also checked by the C++ map tests):
- the room is closed by wall rectangles along its edges;
- obstacles (wall and water rectangles and convex polygons) keep at least two tiles between
  each other and the border, so the path network can run between them;
- born points and door slots stand clear of every wall and water shape, and every monster
  born point sees a network point joined to one the player's born point sees, and one of its
  four nearest network points is joined to the one nearest the player.
"""

import argparse
import math
import os
import random
import sys

TILE = 64
# Tile ids of a chapter tileset (gid = id + 1).
T_FLOOR, T_FLOOR2, T_FLOOR3, T_WALL, T_WALL_FACE, T_WATER, T_SHORE, T_DECAL = range(8)
TILE_COUNT = 8

WALL, WATER = "wall", "water"
OFFSET = 64        # how far the network generator pushes key points out of a block
GROWN_RECT = 62    # the generator grows rectangles by OFFSET - 2 on each side
GROWN_POLY = 60    # and polygons by OFFSET - 4 along the corner bisectors
CLEAR = 56         # a born point's distance from every block
GAP = 128          # free room between obstacles, and between obstacles and the border

# Stage id -> (chapter in playing order, map set of the pool's names).
STAGES = {101: (1, 1), 102: (2, 3), 103: (3, 2), 104: (4, 4), 105: (5, 5), 106: (6, 6),
          107: (7, 7), 108: (8, 8)}
GUIDE_STAGE = 201

DECOR_KINDS = ["rock", "bush", "crate", "barrel", "grass", "bones", "crystal", "lamp"]
# Kinds lying flat on the floor go under the actors; the others sort with them.
FLAT_DECOR = {"grass", "bones"}
DECOR_SIZE = {"rock": (64, 48), "bush": (64, 56), "crate": (56, 56), "barrel": (40, 56),
              "grass": (48, 32), "bones": (56, 32), "crystal": (40, 64), "lamp": (32, 80)}


# Chapter tones: floor, wall, water (the guide's rooms use chapter 1).
PALETTES = {
    1: ("#4e7a4f", "#7b5e57", "#2e86c1"),  # meadow
    2: ("#b59a6a", "#7e5a3c", "#2874a6"),  # desert
    3: ("#6b7b84", "#3f4e5c", "#1f8a9e"),  # ruins
    4: ("#c8d3d8", "#566573", "#3c8dbc"),  # snow
    5: ("#5c6b3e", "#4a3b2a", "#3e7d6b"),  # swamp
    6: ("#5b4a48", "#2f2a2a", "#c0392b"),  # lava fields
    7: ("#4a4e69", "#22223b", "#5dade2"),  # crystal caves
    8: ("#7f6f5f", "#4d3b34", "#1b4f72"),  # fortress
}
DECOR_COLORS = {"bush": "#58a05c", "crate": "#9c6b3c", "barrel": "#8e5b34", "bones": "#e5e0d4",
                "crystal": "#a569bd", "lamp": "#f5b041"}
TILE_SHAPES = ["floor", "floor2", "floor3", "wall", "wallFace", "water", "shore", "decal"]


def art_manifest():
    """The resgen manifest of the chapters' tile pictures and decoration sheets."""
    import json
    images, sheets = [], []
    for chapter, (floor, wall, water) in sorted(PALETTES.items()):
        images.append({"path": "img/game/map/tiles/chapter%d.png" % chapter, "kind": "tileset",
                       "size": [TILE * TILE_COUNT, TILE], "tile": TILE, "floor": floor, "wall": wall,
                       "water": water, "tiles": [{"shape": t} for t in TILE_SHAPES]})
        frames = []
        for kind in DECOR_KINDS:
            color = DECOR_COLORS.get(kind, {"rock": wall, "grass": floor}.get(kind))
            if kind == "rock":
                color = "#%02x%02x%02x" % tuple(min(255, int(int(wall[i:i + 2], 16) * 1.4) + 30) for i in (1, 3, 5))
            elif kind == "grass":
                color = "#%02x%02x%02x" % tuple(min(255, int(int(floor[i:i + 2], 16) * 1.2) + 10) for i in (1, 3, 5))
            frames.append({"name": "c%d_%s.png" % (chapter, kind), "kind": "decor", "shape": kind,
                           "size": list(DECOR_SIZE[kind]), "color": color})
        sheets.append({"path": "img/game/map/deco%d" % chapter, "extension": ".plist", "width": 256,
                       "images": frames})
    def listing(items):
        return ",\n".join("  " + json.dumps(item) for item in items)
    return '{\n "images": [\n%s\n ],\n "sheets": [\n%s\n ]\n}\n' % (listing(images), listing(sheets))


def all_maps():
    """(stage id, chapter, map name) of every shipped map, in pool order."""
    maps = []
    for stage, (chapter, mapset) in sorted(STAGES.items()):
        for m in range(1, 11):
            maps.append((stage, chapter, "mission%d-%d" % (mapset, m)))
    maps.append((GUIDE_STAGE, 0, "noviceguide-1"))
    maps.append((GUIDE_STAGE, 0, "noviceguide-2"))
    return maps


# ------------------------------------------------------------------------------------------
# Geometry (map pixels, origin bottom-left, y up)

class Rect:
    def __init__(self, x, y, w, h, kind):
        self.x, self.y, self.w, self.h, self.kind = x, y, w, h, kind

    def bbox(self):
        return (self.x, self.y, self.x + self.w, self.y + self.h)

    def contains(self, px, py, margin=0.0):
        return (self.x - margin < px < self.x + self.w + margin
                and self.y - margin < py < self.y + self.h + margin)

    def key_points(self):
        x, y, w, h, o = self.x, self.y, self.w, self.h, OFFSET
        return [(x - o, y - o), (x - o, y + h + o), (x + w + o, y + h + o), (x + w + o, y - o)]

    def grown(self, by):
        return [(self.x - by, self.y - by), (self.x - by, self.y + self.h + by),
                (self.x + self.w + by, self.y + self.h + by), (self.x + self.w + by, self.y - by)]

    def corners(self):
        return self.grown(0)


class Poly:
    """A convex polygon: origin (x, y) and vertex offsets, y up."""

    def __init__(self, x, y, pts, kind):
        self.x, self.y, self.pts, self.kind = x, y, pts, kind

    def corners(self):
        return [(self.x + px, self.y + py) for px, py in self.pts]

    def bbox(self):
        c = self.corners()
        return (min(p[0] for p in c), min(p[1] for p in c), max(p[0] for p in c), max(p[1] for p in c))

    def contains(self, px, py, margin=0.0):
        return point_in_convex(self.corners(), px, py, margin)

    def _pushed(self, dist):
        out = []
        n = len(self.pts)
        for i in range(n):
            vx, vy = self.pts[i]
            ppx, ppy = self.pts[i - 1]
            nx, ny = self.pts[(i + 1) % n]
            ax, ay = unit(vx - ppx, vy - ppy)
            bx, by = unit(vx - nx, vy - ny)
            c = abs(ax * by - ay * bx)
            if c == 0:
                continue
            out.append((self.x + vx + (ax + bx) * dist / c, self.y + vy + (ay + by) * dist / c))
        return out

    def key_points(self):
        return self._pushed(OFFSET)

    def grown(self, by):
        return self._pushed(by)


def unit(x, y):
    d = math.hypot(x, y)
    return (x / d, y / d) if d else (0.0, 0.0)


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def point_in_convex(corners, px, py, margin=0.0):
    """Inside the convex polygon grown by `margin` (either winding)."""
    n = len(corners)
    sign = 0
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        ex, ey = b[0] - a[0], b[1] - a[1]
        length = math.hypot(ex, ey)
        if length == 0:
            continue
        side = (ex * (py - a[1]) - ey * (px - a[0])) / length
        if sign == 0:
            sign = 1 if area2(corners) > 0 else -1
        if side * sign < -margin:
            return False
    return True


def area2(corners):
    return sum(corners[i][0] * corners[(i + 1) % len(corners)][1]
               - corners[(i + 1) % len(corners)][0] * corners[i][1] for i in range(len(corners)))


def segment_hits_convex(p, q, corners):
    """True when the segment p-q overlaps the convex polygon (separating axis test)."""
    axes = []
    n = len(corners)
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        axes.append((-(b[1] - a[1]), b[0] - a[0]))
    axes.append((-(q[1] - p[1]), q[0] - p[0]))
    for ax, ay in axes:
        if ax == 0 and ay == 0:
            continue
        s1 = p[0] * ax + p[1] * ay
        s2 = q[0] * ax + q[1] * ay
        proj = [c[0] * ax + c[1] * ay for c in corners]
        if max(s1, s2) <= min(proj) or min(s1, s2) >= max(proj):
            return False
    return True


def dist_point_segment(px, py, a, b):
    ex, ey = b[0] - a[0], b[1] - a[1]
    l2 = ex * ex + ey * ey
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - a[0]) * ex + (py - a[1]) * ey) / l2))
    return math.hypot(px - a[0] - t * ex, py - a[1] - t * ey)


def distance_to(shape, px, py):
    """0 inside the shape, else the distance to its outline."""
    if shape.contains(px, py):
        return 0.0
    c = shape.corners()
    return min(dist_point_segment(px, py, c[i], c[(i + 1) % len(c)]) for i in range(len(c)))


def boxes_apart(a, b, gap):
    return a[2] + gap <= b[0] or b[2] + gap <= a[0] or a[3] + gap <= b[1] or b[3] + gap <= a[1]


# ------------------------------------------------------------------------------------------
# The path network as the generator builds it, to check a layout before it is written

def network(shapes):
    keys = []
    for s in [s for s in shapes if isinstance(s, Rect)] + [s for s in shapes if isinstance(s, Poly)]:
        keys.extend(s.key_points())
    grown = [with_box(s.grown(GROWN_RECT if isinstance(s, Rect) else GROWN_POLY)) for s in shapes]
    edges = {i: set() for i in range(len(keys))}
    for i in range(len(keys)):
        for j in range(i + 1, len(keys)):
            if not any(segment_hits_boxed(keys[i], keys[j], g) for g in grown):
                edges[i].add(j)
                edges[j].add(i)
    used = [i for i in range(len(keys)) if edges[i]]
    return keys, edges, used


def with_box(corners):
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return (min(xs), min(ys), max(xs), max(ys)), corners


def segment_hits_boxed(p, q, boxed):
    (x0, y0, x1, y1), corners = boxed
    if max(p[0], q[0]) <= x0 or min(p[0], q[0]) >= x1 or max(p[1], q[1]) <= y0 or min(p[1], q[1]) >= y1:
        return False
    return segment_hits_convex(p, q, corners)


def sees(p, q, shapes):
    return not any(segment_hits_boxed(p, q, with_box(s.corners())) for s in shapes)


def reachable_from(starts, edges):
    seen = set(starts)
    todo = list(starts)
    while todo:
        i = todo.pop()
        for j in edges[i]:
            if j not in seen:
                seen.add(j)
                todo.append(j)
    return seen


def nearest_visible(p, keys, used, shapes, count=4):
    """Of the `count` network points nearest p (Manhattan, earlier first on a tie), those p sees."""
    ranked = sorted(used, key=lambda i: (abs(keys[i][0] - p[0]) + abs(keys[i][1] - p[1]), i))[:count]
    return [i for i in ranked if sees(p, keys[i], shapes)]


def layout_problems(room):
    """What keeps a layout from being shipped; empty when it is fine."""
    shapes = room["shapes"]
    keys, edges, used = network(shapes)
    problems = []
    player = room["player"][0]
    start = nearest_visible(player, keys, used, shapes)
    if not start:
        return ["the player's born point sees no network point"]
    joined = reachable_from(start, edges)
    for group in ("monster", "boss", "nextmission"):
        for p in room[group]:
            near = nearest_visible(p, keys, used, shapes)
            if not any(i in joined for i in near):
                problems.append("%s point %s is not joined to the player" % (group, p))
    # As the battle asks: a chasing monster goes from one of its four nearest network points
    # to the network point nearest the hero.
    if used and not problems:
        def nearest(q, count):
            return sorted(used, key=lambda i: (abs(keys[i][0] - q[0]) + abs(keys[i][1] - q[1]), i))[:count]
        target = reachable_from(nearest(player, 1), edges)
        for group in ("monster", "boss"):
            for p in room[group]:
                if not any(i in target for i in nearest(p, 4)):
                    problems.append("%s point %s has no path to the point nearest the player" % (group, p))
    return problems


# ------------------------------------------------------------------------------------------
# Room layouts

class Room:
    def __init__(self, rng, cols, rows):
        self.rng, self.cols, self.rows = rng, cols, rows
        self.w, self.h = cols * TILE, rows * TILE
        self.shapes = []
        # Playable floor inside the border walls (one tile each side, two at the top).
        self.inner = (TILE, TILE, self.w - TILE, self.h - 2 * TILE)
        self.reserved = []  # (x, y, radius) kept free for the player and the doors

    def border(self):
        w, h = self.w, self.h
        self.shapes += [Rect(0, 0, w, TILE, WALL), Rect(0, h - 2 * TILE, w, 2 * TILE, WALL),
                        Rect(0, TILE, TILE, h - 3 * TILE, WALL), Rect(w - TILE, TILE, TILE, h - 3 * TILE, WALL)]

    def obstacles(self):
        return self.shapes[4:]

    def fits(self, shape, attached=False):
        bb = shape.bbox()
        x0, y0, x1, y1 = self.inner
        if attached:
            # A spur out of the border wall: it touches the border on one side only.
            touching = [bb[0] == x0, bb[1] == y0, bb[2] == x1, bb[3] == y1]
            if touching.count(True) != 1:
                return False
            x0, y0, x1, y1 = (x0 - GAP if touching[0] else x0, y0 - GAP if touching[1] else y0,
                              x1 + GAP if touching[2] else x1, y1 + GAP if touching[3] else y1)
        if bb[0] < x0 + GAP or bb[1] < y0 + GAP or bb[2] > x1 - GAP or bb[3] > y1 - GAP:
            return False
        gap = GAP + (32 if isinstance(shape, Poly) else 0)
        for other in self.obstacles():
            if not boxes_apart(bb, other.bbox(), gap):
                return False
        for rx, ry, rr in self.reserved:
            if distance_to(shape, rx, ry) < rr:
                return False
        return True

    def try_add(self, shape, attached=False):
        if self.fits(shape, attached):
            self.shapes.append(shape)
            return True
        return False

    # Obstacle makers; positions in tiles unless said otherwise.
    def rect(self, cx, cy, tw, th, kind):
        return Rect(int(cx) * TILE, int(cy) * TILE, tw * TILE, th * TILE, kind)

    def random_cell(self, tw, th):
        r = self.rng
        return r.randint(2, max(2, self.cols - 3 - tw)), r.randint(2, max(2, self.rows - 4 - th))

    def scatter(self, count, maker, tries=60):
        placed = 0
        for _ in range(tries):
            if placed >= count:
                break
            if self.try_add(maker()):
                placed += 1
        return placed

    def spur(self, kind=WALL):
        """A wall (or water inlet) growing out of one side of the room."""
        r = self.rng
        side = r.randint(0, 3)
        depth = r.randint(2, max(2, (self.rows if side in (0, 2) else self.cols) // 4))
        if side in (0, 2):  # out of the bottom or the top
            x = r.randint(3, self.cols - 5)
            y = 1 if side == 0 else self.rows - 2 - depth
            shape = self.rect(x, y, 1, depth, kind)
        else:  # out of the left or the right
            y = r.randint(3, self.rows - 6)
            x = 1 if side == 1 else self.cols - 1 - depth
            shape = self.rect(x, y, depth, 1, kind)
        return self.try_add(shape, attached=True)

    def spurs(self, count, kind=WALL):
        placed = 0
        for _ in range(40):
            if placed >= count:
                break
            placed += self.spur(kind)
        return placed

    def rect_block(self, kind, sizes):
        tw, th = self.rng.choice(sizes)
        cx, cy = self.random_cell(tw, th)
        return self.rect(cx, cy, tw, th, kind)

    def poly_block(self, kind, shape):
        r = self.rng
        x0, y0, x1, y1 = self.inner
        cx = r.randint(int(x0 + GAP + 120), int(x1 - GAP - 120))
        cy = r.randint(int(y0 + GAP + 120), int(y1 - GAP - 120))
        return Poly(cx, cy, polygon_points(r, shape), kind)


def polygon_points(r, shape):
    """Whole-number vertices, counter-clockwise, around (0, 0)."""
    if shape == "rock":
        n = r.randint(5, 7)
        base = r.randint(60, 100)
        angles = sorted(r.uniform(0, 2 * math.pi) for _ in range(n))
        pts = [(round(math.cos(a) * base * r.uniform(0.85, 1.15)),
                round(math.sin(a) * base * r.uniform(0.85, 1.15))) for a in angles]
        return convex_hull(pts)
    if shape == "hex":
        rx, ry = r.randint(110, 190), r.randint(80, 140)
        turn = r.uniform(0, math.pi / 6)
        return convex_hull([(round(math.cos(turn + k * math.pi / 3) * rx),
                             round(math.sin(turn + k * math.pi / 3) * ry)) for k in range(6)])
    if shape == "tri":
        s = r.randint(90, 140)
        turn = r.uniform(0, 2 * math.pi)
        return convex_hull([(round(math.cos(turn + k * 2 * math.pi / 3) * s),
                             round(math.sin(turn + k * 2 * math.pi / 3) * s)) for k in range(3)])
    if shape == "diamond":
        a, b = r.randint(90, 150), r.randint(70, 120)
        return [(0, -b), (a, 0), (0, b), (-a, 0)]
    # A turned bar.
    length, thick = r.randint(180, 320), r.randint(48, 72)
    turn = r.choice([1, -1]) * r.uniform(math.pi / 8, 3 * math.pi / 8)
    ux, uy = math.cos(turn), math.sin(turn)
    vx, vy = -uy, ux
    hl, ht = length / 2, thick / 2
    return convex_hull([(round(ux * sx * hl + vx * sy * ht), round(uy * sx * hl + vy * sy * ht))
                        for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))])


def convex_hull(pts):
    pts = sorted(set(pts))
    if len(pts) < 3:
        return pts
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def plan_pillars(room, level):
    sizes = [(1, 1), (2, 2), (1, 2), (2, 1), (3, 2)]
    room.scatter(4 + level, lambda: room.rect_block(WALL, sizes))
    room.scatter(1 + level // 3, lambda: room.poly_block(WALL, "rock"))


def plan_lake(room, level):
    r = room.rng
    room.spurs(room.rng.randint(0, 1), WATER)
    tw, th = r.randint(3, 4 + level // 2), r.randint(2, 3 + level // 3)
    cx, cy = room.cols // 2 - tw // 2 + r.randint(-1, 1), (room.rows - 1) // 2 - th // 2 + r.randint(-1, 1)
    if r.random() < 0.5:
        room.try_add(room.rect(cx, cy, tw, th, WATER))
    else:
        room.try_add(Poly(cx * TILE + tw * TILE // 2, cy * TILE + th * TILE // 2, polygon_points(r, "hex"), WATER))
    room.scatter(3 + level // 2, lambda: room.rect_block(WALL, [(1, 1), (2, 1), (1, 2)]))
    room.scatter(1 + level // 4, lambda: room.poly_block(WALL, "tri"))


def plan_river(room, level):
    r = room.rng
    if r.random() < 0.5 and room.rows >= 14:
        # Across the room, broken by crossings wide enough to walk through.
        y = (room.rows - 1) // 2 + r.randint(-1, 0)
        x = 3
        while x < room.cols - 5:
            length = r.randint(3, 6)
            length = min(length, room.cols - 4 - x)
            if length >= 2:
                room.try_add(room.rect(x, y, length, 1 + (level >= 5), WATER))
            x += length + 3
    else:
        # Up the room.
        x = room.cols // 2 + r.randint(-2, 1)
        y = 3
        while y < room.rows - 6:
            length = min(r.randint(2, 4), room.rows - 6 - y)
            if length >= 2:
                room.try_add(room.rect(x, y, 1 + (level >= 6), length, WATER))
            y += length + 3
    room.scatter(2 + level // 2, lambda: room.rect_block(WALL, [(1, 1), (2, 2)]))
    room.scatter(1 + level // 3, lambda: room.poly_block(WALL, "rock"))


def plan_bars(room, level):
    r = room.rng
    room.spurs(1 + level // 3)
    horizontal = r.random() < 0.6
    for _ in range(3 + level // 2):
        if horizontal:
            room.scatter(1, lambda: room.rect_block(WALL, [(r.randint(3, 5 + level // 2), 1)]), tries=20)
        else:
            room.scatter(1, lambda: room.rect_block(WALL, [(1, r.randint(2, 3 + level // 3))]), tries=20)
    room.scatter(1 + level // 3, lambda: room.rect_block(WATER, [(2, 2), (3, 2)]))


def plan_rocks(room, level):
    room.scatter(3 + level // 2, lambda: room.poly_block(WALL, room.rng.choice(["rock", "rock", "tri", "diamond"])))
    room.scatter(1 + level // 3, lambda: room.poly_block(WATER, "hex"))
    room.scatter(1 + level // 3, lambda: room.rect_block(WALL, [(1, 1), (2, 1)]))


def plan_diagonals(room, level):
    room.spurs(1)
    room.scatter(2 + level // 2, lambda: room.poly_block(WALL, "bar"))
    room.scatter(2 + level // 3, lambda: room.rect_block(WALL, [(1, 1), (2, 2)]))
    room.scatter(level // 3, lambda: room.poly_block(WATER, "diamond"))


def plan_ponds(room, level):
    r = room.rng
    room.scatter(2 + level // 3, lambda: room.rect_block(WATER, [(2, 2), (3, 2), (2, 3)]))
    room.scatter(1 + level // 3, lambda: room.poly_block(WATER, r.choice(["hex", "diamond"])))
    room.scatter(2 + level // 2, lambda: room.rect_block(WALL, [(1, 1), (1, 2), (2, 1)]))


def plan_bunkers(room, level):
    r = room.rng
    room.spurs(2)
    # Blocks near the four corners, then the middle.
    x0, x1 = 3, room.cols - 6
    y0, y1 = 3, room.rows - 7
    for cx, cy in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        tw, th = r.choice([(2, 1), (1, 2), (2, 2), (3, 1)])
        room.try_add(room.rect(cx + r.randint(0, 1), cy + r.randint(0, 1), tw, th, WALL))
    room.scatter(1 + level // 3, lambda: room.poly_block(r.choice([WALL, WATER]), r.choice(["hex", "rock"])))
    room.scatter(level // 2, lambda: room.rect_block(WALL, [(1, 1)]))


PLANS = [plan_pillars, plan_lake, plan_river, plan_bars, plan_rocks, plan_diagonals, plan_ponds, plan_bunkers]


def room_size(rng, chapter):
    if chapter == 0:
        return 20, 13
    return 20 + 2 * (chapter - 1) + rng.randint(0, 2), 13 + chapter - 1 + rng.randint(0, 2)


def clear_points(room, min_clear, count, avoid, spacing, rng):
    """Up to `count` points on the floor, each at least `min_clear` from every block, outside
    the (x, y, radius) circles of `avoid` and `spacing` apart, spread out by taking the
    candidate farthest from those chosen before."""
    x0, y0, x1, y1 = room.inner
    candidates = []
    step = 32
    y = y0 + 96
    while y <= y1 - 96:
        x = x0 + 96
        while x <= x1 - 96:
            if (all(distance_to(s, x, y) >= min_clear for s in room.shapes)
                    and all(math.hypot(x - ax, y - ay) >= r for ax, ay, r in avoid)):
                candidates.append((x, y))
            x += step
        y += step
    rng.shuffle(candidates)
    chosen = []
    for _ in range(count):
        best, best_d = None, -1.0
        for c in candidates:
            d = min((math.hypot(c[0] - o[0], c[1] - o[1]) for o in chosen), default=1e9)
            if d >= spacing and d > best_d:
                best, best_d = c, d
        if best is None:
            break
        chosen.append(best)
        candidates.remove(best)
    return chosen


def build_room(name, chapter, attempt):
    rng = random.Random("%s/%d" % (name, attempt))
    cols, rows = room_size(rng, chapter)
    room = Room(rng, cols, rows)
    room.border()
    x0, y0, x1, y1 = room.inner
    player = (rng.randint(int(x0 + 160), int(x1 - 160)) // 32 * 32, int(y0 + 128))
    doors = []
    door_count = 1 if chapter == 0 else rng.randint(2, 3)
    for k in range(door_count):
        doors.append((int(x0 + (x1 - x0) * (k + 1) / (door_count + 1)) // 32 * 32, int(y1 - 96)))
    room.reserved = [(player[0], player[1], 200)] + [(d[0], d[1], 140) for d in doors]

    if chapter == 0:
        if name.endswith("-1"):
            room.try_add(room.rect(cols // 2 - 1, rows // 2 - 1, 2, 2, WALL))
        else:
            room.try_add(room.rect(5, 5, 2, 1, WALL))
            room.try_add(Poly(14 * TILE, 7 * TILE, polygon_points(rng, "diamond"), WATER))
            room.try_add(room.rect(cols - 7, 4, 1, 2, WALL))
    else:
        index = int(name.split("-")[1])
        level = chapter - 1 + (index - 1) // 4
        # Every room has at least one polygon block; it goes first, while there is room.
        room.scatter(1, lambda: room.poly_block(rng.choice([WALL, WALL, WATER]),
                                                rng.choice(["rock", "hex", "diamond", "tri", "bar"])))
        PLANS[(index - 1 + 3 * chapter) % len(PLANS)](room, level)
        # A second, lighter plan so no two rooms of a chapter share a shape.
        PLANS[(index * 5 + chapter) % len(PLANS)](room, max(0, level // 2 - 1))

    monster_count = 8 + min(4, chapter // 2) + rng.randint(0, 2)
    avoid = [(player[0], player[1], 400)] + [(d[0], d[1], 128) for d in doors]
    monsters = clear_points(room, CLEAR, monster_count, avoid, 128, rng)
    avoid += [(m[0], m[1], 96) for m in monsters]
    bosses = clear_points(room, CLEAR + 40, 1, avoid, 0, rng) if chapter else []
    return {
        "name": name, "chapter": chapter, "cols": cols, "rows": rows, "w": room.w, "h": room.h,
        "shapes": room.shapes, "player": [player], "monster": monsters, "boss": bosses,
        "nextmission": doors, "rng": rng, "room": room,
    }


def make_room(name, chapter):
    """The first layout of the name's seed sequence that passes every check."""
    why = []
    for attempt in range(200):
        room = build_room(name, chapter, attempt)
        if len(room["monster"]) < 8:
            why = ["%d monster born points" % len(room["monster"])]
            continue
        if len(room["shapes"]) < 4 + (1 if chapter == 0 else 4):
            why = ["too few obstacles"]
            continue
        if chapter and not any(isinstance(s, Poly) for s in room["shapes"]):
            why = ["no polygon"]
            continue
        why = layout_problems(room)
        if not why:
            return room
    raise SystemExit("make_maps: no layout for %s: %s" % (name, "; ".join(why)))


# ------------------------------------------------------------------------------------------
# Tiles and decorations

def tile_layers(room):
    cols, rows = room["cols"], room["rows"]
    rng = random.Random("tiles/" + room["name"])
    ground = []
    blocks = []
    kind_at = {}
    for row in range(rows):
        for col in range(cols):
            cx, cy = col * TILE + TILE / 2, (rows - 1 - row) * TILE + TILE / 2
            kind = None
            for s in room["shapes"]:
                if s.contains(cx, cy):
                    kind = s.kind
                    if kind == WALL:
                        break
            kind_at[(col, row)] = kind
    for row in range(rows):
        for col in range(cols):
            roll = rng.random()
            ground.append(T_FLOOR3 if roll < 0.05 else T_FLOOR2 if roll < 0.2 else T_FLOOR)
            kind = kind_at[(col, row)]
            if kind == WALL:
                below = kind_at.get((col, row + 1))
                blocks.append(T_WALL if below == WALL or row == rows - 1 else T_WALL_FACE)
            elif kind == WATER:
                above = kind_at.get((col, row - 1))
                blocks.append(T_WATER if above == WATER else T_SHORE)
            else:
                blocks.append(None)
    return ground, blocks


def decorations(room):
    rng = random.Random("decor/" + room["name"])
    chapter = room["chapter"] or 1
    x0, y0, x1, y1 = room["room"].inner
    points = room["player"] + room["monster"] + room["boss"] + room["nextmission"]
    count = 6 + room["cols"] // 4
    placed = []
    for _ in range(count * 20):
        if len(placed) >= count:
            break
        kind = rng.choice(DECOR_KINDS)
        w, h = DECOR_SIZE[kind]
        x = rng.randint(int(x0) + 8, int(x1) - w - 8)
        y = rng.randint(int(y0) + 8, int(y1) - 2 * h - 8)
        # The picture stands one height above the object's rectangle; both stay on the floor.
        box = (x, y, x + w, y + 2 * h)
        clear = all(boxes_apart(box, s.bbox(), 12) for s in room["shapes"])
        free = all(not (box[0] - 72 < px < box[2] + 72 and box[1] - 72 < py < box[3] + 72) for px, py in points)
        apart = all(boxes_apart(box, other[1], 24) for other in placed)
        if clear and free and apart:
            placed.append(((kind, x, y, w, h, rng.random() < 0.5), box))
    return [p[0] for p in placed]


# ------------------------------------------------------------------------------------------
# Writing

def fmt(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def write_tmx(room):
    cols, rows, mh = room["cols"], room["rows"], room["h"]
    chapter = room["chapter"] or 1
    ground, blocks = tile_layers(room)
    out = []
    next_id = [1]

    def oid():
        value = next_id[0]
        next_id[0] += 1
        return value

    def csv(ids):
        lines = []
        for row in range(rows):
            cells = [str(0 if t is None else t + 1) for t in ids[row * cols:(row + 1) * cols]]
            lines.append(",".join(cells) + ("," if row < rows - 1 else ""))
        return "\n".join(lines)

    def prop(name, value, kind=None):
        typed = ' type="%s"' % kind if kind else ""
        return '    <property name="%s"%s value="%s"/>' % (name, typed, value)

    objects = []

    def group(gid, name, color, z, items):
        objects.append(' <objectgroup id="%d" name="%s" color="%s">' % (gid, name, color))
        if z is not None:
            objects.append("  <properties>")
            objects.append(prop("zOrder", z, "int").replace("    ", "   ", 1))
            objects.append("  </properties>")
        objects.extend(items)
        objects.append(" </objectgroup>")

    def points(items):
        return ['  <object id="%d" x="%s" y="%s">\n   <point/>\n  </object>' % (oid(), fmt(x), fmt(mh - y))
                for x, y in items]

    group(3, "player", "#5dade2", 0, points(room["player"]))
    group(4, "monster", "#ec7063", None, points(room["monster"]))
    group(5, "boss", "#a93226", None, points(room["boss"]))
    group(6, "nextmission", "#58d68d", None, points(room["nextmission"]))
    walls = []
    for s in room["shapes"]:
        bullet = "true" if s.kind == WALL else "false"
        props = "   <properties>\n%s\n%s\n   </properties>" % (prop("bullet", bullet, "bool"), prop("role", "true", "bool"))
        if isinstance(s, Rect):
            walls.append('  <object id="%d" name="%s" x="%s" y="%s" width="%s" height="%s">\n%s\n  </object>'
                         % (oid(), s.kind, fmt(s.x), fmt(mh - s.y - s.h), fmt(s.w), fmt(s.h), props))
        else:
            pts = " ".join("%s,%s" % (fmt(px), fmt(-py)) for px, py in s.pts)
            walls.append('  <object id="%d" name="%s" x="%s" y="%s">\n%s\n   <polygon points="%s"/>\n  </object>'
                         % (oid(), s.kind, fmt(s.x), fmt(mh - s.y), props, pts))

    masks = []
    for kind, x, y, w, h, flip in decorations(room):
        z = -5 if kind in FLAT_DECOR else 0
        props = "\n".join([prop("flip", "true" if flip else "false", "bool"),
                           prop("name", "c%d_%s" % (chapter, kind)),
                           prop("path", "/deco%d" % chapter),
                           prop("zOrder", z, "int")])
        masks.append('  <object id="%d" x="%s" y="%s" width="%s" height="%s">\n   <properties>\n%s\n   </properties>\n  </object>'
                     % (oid(), fmt(x), fmt(mh - y - h), fmt(w), fmt(h), props))

    group(7, "wallBlock", "#f5b041", None, walls)
    group(8, "mask", "#aab7b8", None, masks)

    out.append('<?xml version="1.0" encoding="UTF-8"?>')
    out.append('<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="9" nextobjectid="%d">'
               % (cols, rows, TILE, TILE, next_id[0]))
    out.append(' <tileset firstgid="1" source="../tilesets/chapter%d.tsx"/>' % chapter)
    for lid, lname, z, ids in ((1, "ground", -20, ground), (2, "blocks", -10, blocks)):
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (lid, lname, cols, rows))
        out.append("  <properties>")
        out.append('   <property name="zOrder" type="int" value="%d"/>' % z)
        out.append("  </properties>")
        out.append('  <data encoding="csv">')
        out.append(csv(ids))
        out.append("</data>")
        out.append(" </layer>")
    out.extend(objects)
    out.append("</map>")
    return "\n".join(out) + "\n"


def write_tsx(chapter):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<tileset version="1.10" tiledversion="1.10.2" name="chapter%d" tilewidth="%d" tileheight="%d" '
            'tilecount="%d" columns="%d">\n'
            ' <image source="../../img/game/map/tiles/chapter%d.png" width="%d" height="%d"/>\n'
            '</tileset>\n' % (chapter, TILE, TILE, TILE_COUNT, TILE_COUNT, chapter, TILE * TILE_COUNT, TILE))


def write_svg(room):
    """An overview picture of a layout: blocks, born points, doors and the network's edges."""
    w, h = room["w"], room["h"]
    keys, edges, _ = network(room["shapes"])
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="-128 -128 %d %d">'
           % ((w + 256) // 2, (h + 256) // 2, w + 256, h + 256),
           '<rect x="0" y="0" width="%d" height="%d" fill="#4a6b4f"/>' % (w, h)]
    for i in edges:
        for j in edges[i]:
            if i < j:
                out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#ffffff" stroke-opacity="0.25"/>'
                           % (keys[i][0], h - keys[i][1], keys[j][0], h - keys[j][1]))
    for s in room["shapes"]:
        pts = " ".join("%.1f,%.1f" % (x, h - y) for x, y in s.corners())
        out.append('<polygon points="%s" fill="%s"/>' % (pts, "#7b5e57" if s.kind == WALL else "#2e86c1"))
    for group, color in (("player", "#5dade2"), ("monster", "#ec7063"), ("boss", "#a93226"), ("nextmission", "#58d68d")):
        for x, y in room[group]:
            out.append('<circle cx="%d" cy="%d" r="24" fill="%s" stroke="#000"/>' % (x, h - y, color))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def outputs(only, svg=False):
    files = {"art/maps.json": art_manifest()}
    for chapter in range(1, 9):
        files["map/tilesets/chapter%d.tsx" % chapter] = write_tsx(chapter)
    for stage, chapter, name in all_maps():
        if only and name not in only:
            continue
        room = make_room(name, chapter)
        files["map/%d/%s.tmx" % (stage, name)] = write_tmx(room)
        if svg:
            files["preview/%s.svg" % name] = write_svg(room)
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--res", default=os.path.join(here, "..", "..", "res"), help="resource folder to write into")
    parser.add_argument("--only", nargs="*", default=[], help="map names to write (default: all)")
    parser.add_argument("--check", action="store_true", help="compare with the files there instead of writing")
    parser.add_argument("--preview", metavar="DIR", help="also write an SVG overview of every layout into DIR")
    args = parser.parse_args()
    stale = []
    for rel, text in sorted(outputs(set(args.only), bool(args.preview)).items()):
        if rel.startswith("preview/"):
            os.makedirs(args.preview, exist_ok=True)
            with open(os.path.join(args.preview, os.path.basename(rel)), "w", encoding="utf-8") as f:
                f.write(text)
            continue
        path = os.path.join(args.res, rel)
        if args.check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        stale.append(rel + " (differs)")
            except OSError:
                stale.append(rel + " (missing)")
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    if stale:
        print("make_maps: out of date:\n  " + "\n  ".join(stale), file=sys.stderr)
        print("Regenerate with: python3 tools/mapfiles/make_maps.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
