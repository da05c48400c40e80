#!/usr/bin/env python3
"""Writes the track part files under assets/tracks/ from the compact designs below.

Each design is a turtle path: straights and arcs with a height drop each, starting at the origin
heading +z. Control points are laid every few units, so the game's Catmull-Rom road follows the
arcs closely. Run it after changing a design, then look at the parts with trackview.
"""
import json
import math
import os
import sys

STEP = 12.0  # spacing of control points along the path


class Path:
    def __init__(self):
        self.x, self.y, self.z, self.h = 0.0, 0.0, 0.0, 0.0
        self.points = [[0.0, 0.0, 0.0]]
        self.length = 0.0
        self.gaps = []  # in path length, converted to percents later

    def _emit(self):
        self.points.append([round(self.x, 3), round(self.y, 3), round(self.z, 3)])

    def straight(self, length, drop=0.0, step=STEP):
        n = max(1, int(math.ceil(length / step)))
        for _ in range(n):
            self.x += math.sin(math.radians(self.h)) * length / n
            self.z += math.cos(math.radians(self.h)) * length / n
            self.y -= drop / n
            self.length += math.hypot(length / n, drop / n)
            self._emit()
        return self

    def arc(self, radius, degrees, drop=0.0):
        arc_len = radius * math.radians(abs(degrees))
        n = max(2, int(math.ceil(arc_len / STEP)))
        side = 1.0 if degrees > 0 else -1.0
        for _ in range(n):
            # Chord of one sub-arc: turn half, move the chord, turn half.
            d = degrees / n
            chord = 2 * radius * math.sin(math.radians(abs(d)) / 2)
            self.h += d / 2
            self.x += math.sin(math.radians(self.h)) * chord
            self.z += math.cos(math.radians(self.h)) * chord
            self.h += d / 2
            self.y -= drop / n
            self.length += math.hypot(arc_len / n, drop / n)
            self._emit()
        del side
        return self

    def jump(self, drop, gap_length=12.0):
        """A cliff: the road stops, drops `drop` over `gap_length` and lands on a road below."""
        # Points close to both edges keep the road flat up to the edge and from the landing on.
        self.straight(2.0, 0.0, 2.0)
        start = self.length
        self.straight(gap_length, drop, gap_length)
        self.gaps.append((start, self.length))
        self.straight(2.0, 0.0, 2.0)
        return self


def road(path, material="TrackRoad", width=None):
    # Percents of the gap ends, from the path length (close to the spline's own length).
    total = path.length
    r = {"material": material, "points": path.points}
    if path.gaps:
        r["gaps"] = [[round(a / total, 4), round(b / total, 4)] for a, b in path.gaps]
    if width is not None:
        r["width"] = width
    return r


def pct(path, along):
    return round(along / path.length, 4)


def chain(pool, pid, name, path, objects=(), spawns=(), material="TrackRoad", **flags):
    part = {"id": pid, "pool": pool, "name": name}
    part.update(flags)
    part["road"] = road(path, material)
    if spawns:
        part["CoinsSpawnPoints"] = list(spawns)
    if objects:
        part["objects"] = list(objects)
    return part


def S():
    return Path()


def wall(side, a, b, height=1.4):
    return {"kind": "hard_wall", "side": side, "from": a, "to": b, "height": height}


def character(x, y, z, dance=-1):
    c = {"kind": "character", "position": [x, y, z]}
    if dance >= 0:
        c["Dance_Id"] = dance
    return c


def super_easy():
    d = []
    d.append(("Gentle S", S().straight(60, 2).arc(150, 30, 4).straight(40, 2).arc(150, -30, 4).straight(80, 2), []))
    d.append(("Left sweep", S().straight(50, 2).arc(140, -35, 4).straight(30, 2).arc(140, 35, 4).straight(70, 2), []))
    d.append(("Wave", S().straight(40, 1).arc(120, 25, 3).arc(120, -50, 5).arc(120, 25, 3).straight(60, 2), []))
    d.append(("Long glide", S().straight(80, 3).arc(200, 20, 3).straight(60, 3).arc(200, -20, 3).straight(60, 2),
              [{"kind": "side_blocks"}]))
    d.append(("Dancers", S().straight(50, 2).arc(100, -40, 4).straight(40, 2).arc(100, 40, 4).straight(50, 2),
              [character(-16, -2, 30, 0), character(16, -2, 42, 1)]))
    d.append(("Easy right", S().straight(60, 2).arc(130, 45, 5).straight(20, 1).arc(130, -45, 5).straight(50, 2), []))
    d.append(("Swing", S().straight(40, 1).arc(110, -30, 3).arc(110, 60, 6).arc(110, -30, 3).straight(40, 2), []))
    d.append(("Drop in", S().straight(70, 4).arc(160, 30, 4).arc(160, -30, 4).straight(70, 4), []))
    d.append(("First bend", S().straight(50, 2).arc(80, 60, 5).straight(30, 2).arc(80, -60, 5).straight(60, 2), []))
    return [chain("SUPER_EASY", i, n, p, o) for i, (n, p, o) in enumerate(d)]


def easy():
    d = []
    p = S().straight(40, 2).arc(50, 120, 8).straight(30, 2).arc(50, -120, 8).straight(40, 2)
    d.append(("Two elbows", p, [], [4, 14]))
    p = S().straight(40, 2).arc(45, -100, 7).straight(20, 1).arc(45, 100, 7).straight(50, 2)
    d.append(("Walled elbow", p, [wall("right", 0.12, 0.45), wall("left", 0.5, 0.85)], []))
    p = S().straight(40, 2).arc(40, 70, 5).arc(40, -140, 9).arc(40, 70, 5).straight(40, 2)
    d.append(("Chicane", p, [], []))
    p = S().straight(50, 2).arc(60, 90, 7).straight(60, 3).arc(60, -90, 7).straight(40, 2)
    d.append(("Barrier bend", p, [{"kind": "gate_barrier", "percent": 0.93}], []))
    p = S().straight(40, 2).arc(50, -130, 9).straight(20, 1).arc(50, 130, 9).straight(40, 2)
    d.append(("Lined bends", p, [{"kind": "side_blocks"}], []))
    p = S().straight(60, 2).arc(55, 110, 8).arc(55, -110, 8).straight(50, 2)
    d.append(("Crowd S", p, [character(30, -6, 60, 2), character(-20, -10, 150)], []))
    p = S().straight(40, 2).arc(45, 90, 6).straight(20, 1).arc(45, -180, 11).straight(20, 1).arc(45, 90, 6).straight(40, 2)
    d.append(("Snake", p, [], []))
    return [chain("EASY", i, n, p, o, s) for i, (n, p, o, s) in enumerate(d)]


def medium():
    d = []
    p = S().straight(100, 4).arc(40, 180, 10).straight(50, 3).arc(40, -180, 10).straight(120, 4)
    d.append(("Hairpins", p, [wall("left", 0.2, 0.42), wall("right", 0.55, 0.77)], {}))
    p = S().straight(40, 2).arc(70, 150, 12).straight(30, 2).arc(70, -150, 12).straight(40, 2)
    d.append(("Sweepers", p, [], {}))
    p = S().straight(80, 3).jump(22).straight(70, 3).arc(55, 100, 8).straight(40, 2).arc(55, -100, 8).straight(40, 2)
    d.append(("Cliff jump", p, [{"kind": "ramp", "position": [0, -2.6, 66], "length": 14, "width": 22, "height": 2.5}], {}))
    p = S().straight(80, 2).arc(75, 360, 55).straight(100, 3)
    d.append(("Loop", p, [{"kind": "loop_colliders"}], {"IsLoopPart": True}))
    p = S().straight(40, 2).arc(38, 90, 6).straight(20, 1).arc(38, -180, 11).straight(20, 1).arc(38, 90, 6).straight(40, 2)
    d.append(("Tight snake", p, [], {}))
    p = S().straight(30, 1).arc(35, 80, 5).arc(35, -160, 9).arc(35, 160, 9).arc(35, -80, 5).straight(30, 1)
    d.append(("Chicanes", p, [{"kind": "side_blocks"}], {}))
    p = S().straight(80, 3).jump(20).straight(60, 2).arc(40, 180, 10).straight(40, 2).arc(40, -180, 10).straight(100, 3)
    d.append(("Jump to hairpins", p, [], {}))
    p = S().straight(110, 4).arc(65, 200, 14).arc(65, -200, 14).straight(110, 3)
    d.append(("Big sweep", p, [character(90, -8, 60), character(-40, -20, 220, 1)], {}))
    p = S().straight(40, 2).arc(50, -120, 8).straight(40, 2).arc(50, 120, 8).straight(40, 2)
    d.append(("Gated elbows", p, [wall("left", 0.1, 0.4), wall("right", 0.55, 0.85), {"kind": "gate_barrier", "percent": 0.93}], {}))
    return [chain("MEDIUM", i, n, p, o, **f) for i, (n, p, o, f) in enumerate(d)]


def hard():
    d = []
    p = S().straight(100, 4).arc(35, 180, 10).straight(40, 2).arc(35, -180, 10).straight(40, 2).arc(35, 90, 5).arc(35, -90, 5).straight(80, 3)
    d.append(("Double hairpin", p, [wall("left", 0.18, 0.36), wall("right", 0.45, 0.62)], {}))
    p = S().straight(80, 2).arc(62, 360, 55).straight(50, 2).arc(40, -90, 5).arc(40, 90, 5).straight(60, 2)
    d.append(("Tight loop", p, [{"kind": "loop_colliders"}], {"IsLoopPart": True}))
    p = S().straight(80, 3).jump(24).straight(50, 2).arc(35, 80, 5).arc(35, -160, 9).arc(35, 80, 5).straight(50, 2)
    d.append(("Jump chicane", p, [], {}))
    p = S().straight(110, 4).arc(36, 180, 10).straight(40, 2).arc(36, -180, 10).straight(60, 2).arc(36, -90, 5).arc(36, 90, 5).straight(80, 3)
    d.append(("Zigzag", p, [{"kind": "side_blocks"}], {}))
    p = S().straight(60, 2).arc(40, 120, 8).arc(40, -240, 16).arc(40, 120, 8).straight(80, 3)
    d.append(("Big S", p, [], {}))
    p = S().straight(110, 4).arc(60, 150, 12).straight(40, 2).jump(20).straight(40, 2).arc(60, -150, 12).straight(90, 3)
    d.append(("Sweep and drop", p, [], {}))
    p = S().straight(30, 1).arc(32, -90, 5).arc(32, 180, 10).arc(32, -180, 10).arc(32, 90, 5).straight(40, 2)
    d.append(("Walled snake", p, [wall("right", 0.1, 0.3), wall("left", 0.35, 0.6), wall("right", 0.62, 0.85)], {}))
    p = S().straight(80, 2).arc(70, -360, 55).straight(60, 2).jump(18).straight(80, 2)
    d.append(("Loop and jump", p, [{"kind": "loop_colliders"}], {"IsLoopPart": True}))
    return [chain("HARD", i, n, p, o, **f) for i, (n, p, o, f) in enumerate(d)]


def bonus_borders(length, step=40.0):
    blocks = []
    z = 20.0
    while z + step < length:
        for side in (1, -1):
            blocks.append({"position": [side * 15.0, 0.5, z], "size": [16.0, 1.0, step - 4]})
        z += step
    return {"kind": "bonus_borders", "blocks": blocks}


def bonus_platform():
    parts = []
    designs = [("Coin ring", 1, False), ("Cone ring", 1, True), ("Double ring", 2, True), ("Wide ring", 1, True), ("Triple ring", 3, False)]
    for i, (name, layers, cones) in enumerate(designs):
        length = 260.0
        p = S().straight(length, 6)
        centre_z = 140.0
        y = -6 * centre_z / length
        ring = {"kind": "coin_circle", "centre": [0, round(y, 2), centre_z], "coinsLayersCount": layers, "UseCones": cones}
        if name == "Wide ring":
            ring["radius"] = 26
        shape = {"kind": "platform_shape", "width": 90,
                 "points": [[0, round(-6 * 70 / length, 2), 70], [0, round(-6 * 210 / length, 2), 210]]}
        part = {"id": i, "pool": "BONUS_PLATFORM", "name": name, "isBonusPlatform": True,
                "road": road(p, "TrackRoadDark", 19.5), "objects": [shape, ring, bonus_borders(70)]}
        parts.append(part)
    return parts


def bonus_long():
    d = []
    d.append(("Straight run", S().straight(500, 20), True))
    d.append(("Long dive", S().straight(450, 30), True))
    d.append(("Rolling right", S().straight(60, 2).arc(300, 25, 8).straight(60, 3).arc(300, -25, 8).straight(80, 3), False))
    d.append(("Rolling left", S().straight(60, 2).arc(300, -25, 8).straight(60, 3).arc(300, 25, 8).straight(80, 3), False))
    d.append(("Coin highway", S().straight(600, 25), True))
    d.append(("Lazy S", S().straight(40, 2).arc(250, 30, 10).arc(250, -30, 10).straight(60, 3), False))
    parts = []
    for i, (name, p, borders) in enumerate(d):
        objects = [bonus_borders(p.length)] if borders else [{"kind": "side_blocks"}]
        parts.append({"id": i, "pool": "BONUS_LONG", "name": name, "road": road(p), "objects": objects})
    return parts


def fixed():
    start = {"kind": "start", "name": "Start",
             # Flat where the grid stands: the cars start at the start line's height.
             "road": road(S().straight(84, 0).straight(36, 2)),
             "objects": [{"kind": "start_gates", "percent": 0.5}, {"kind": "side_borders", "length": 120}]}
    platform = {"kind": "finish_platform", "name": "Platform finish",
                "road": road(S().straight(100, 0)),
                "objects": [{"kind": "finish_line", "percent": 0.04},
                            {"kind": "platform_shape", "width": 70, "points": [[0, 0, 60], [0, 0, 180]]},
                            character(-20, 0, 120, 0), character(20, 0, 130, 1), character(0, 0, 170, 2)]}
    boost = S().straight(75, 0)
    for p in boost.points:
        p[1] = 0.0
    jump_road = road(boost)
    jump_road["points"] = [{"position": p, "size": 27} for p in boost.points]
    jump = {"kind": "finish_jump", "name": "Jump finish", "road": jump_road,
            "objects": [{"kind": "boost_ramp", "position": [0, 0, 20]},
                        {"kind": "ramp", "position": [0, 0, 58], "length": 17, "width": 27, "height": 3.5, "tag": "finish_ramp"},
                        {"kind": "finish_road", "from": [0, 0, 80], "to": [0, 0, 101], "width": 30},
                        {"kind": "finish_scale", "position": [0, 0, 0]},
                        {"kind": "side_borders", "length": 100},
                        {"kind": "jump_firework", "position": [0, 0, 70]}]}
    return {"fixed/start.json": start, "fixed/finish_platform.json": platform, "fixed/finish_jump.json": jump}


def check(name, part):
    pts = [p["position"] if isinstance(p, dict) else p for p in part["road"]["points"]]
    minz = min(p[2] for p in pts)
    maxz = max(p[2] for p in pts)
    endy = pts[-1][1]
    miny = min(p[1] for p in pts)
    if minz < -1 or maxz > pts[-1][2] + 1e-6:
        print(f"warning: {name}: road leaves the part's z band ({minz:.1f}..{maxz:.1f}, ends {pts[-1][2]:.1f})")
    if miny < endy - 5:
        print(f"warning: {name}: dips {endy - miny:.1f} below its end")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "tracks")
    files = {}
    for folder, prefix, parts in (("super_easy", "se", super_easy()), ("easy", "ea", easy()), ("medium", "md", medium()),
                                  ("hard", "hd", hard()), ("bonus_platform", "bp", bonus_platform()),
                                  ("bonus_long", "bl", bonus_long())):
        for part in parts:
            files[f"{folder}/{prefix}_{part['id']:02d}.json"] = part
    files.update(fixed())
    for rel, part in sorted(files.items()):
        check(rel, part)
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(part, f, indent=1)
            f.write("\n")
    config = {"TestTrackConfig": ["medium/md_02.json", "medium/md_03.json", "hard/hd_00.json"]}
    with open(os.path.join(out, "test_track_config.json"), "w") as f:
        json.dump(config, f, indent=1)
        f.write("\n")
    print(f"wrote {len(files)} parts")


if __name__ == "__main__":
    main()
