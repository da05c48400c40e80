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
        self.marks = []  # path lengths noted while building, for objects placed along the road

    def mark(self):
        self.marks.append(self.length)
        return self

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

    def _move(self, run, drop):
        self.x += math.sin(math.radians(self.h)) * run
        self.z += math.cos(math.radians(self.h)) * run
        self.y -= drop
        self.length += math.hypot(run, drop)
        self._emit()

    def jump(self, drop, ramp=False):
        """A cliff with a landing hill: the road stops, and picks up again below the flight path.

        The road ends at a level edge. The hill starts a gap further on, low enough that a car leaving
        the edge at JUMP_SLOWEST still reaches it, and runs down at JUMP_HILL_GRADE to `drop` below the
        edge, about where a car at JUMP_FASTEST comes down. Through the gap the path bends down towards
        the hill, so the track points stay near a flying car and the target search steps through them
        one by one (deeper drops need longer gaps for that).
        """
        gap = drop - 4.0
        reach = _flight_reach(JUMP_FASTEST, drop, JUMP_RAMP_LIFT * JUMP_FASTEST if ramp else 0.0)
        run = max(reach - gap, 10.0)
        top = drop - JUMP_HILL_GRADE * run
        assert _flight_drop(JUMP_SLOWEST, gap) < top
        self.straight(2.0, 0.0, 2.0)
        start = self.length
        # A cubic from the edge (level) to the hill's top (the hill's grade).
        b = (2 * top / gap - JUMP_HILL_GRADE) / (gap * gap)
        a = (-top - b * gap ** 3) / (gap * gap)
        n = 4
        prev = 0.0
        for i in range(1, n + 1):
            x = gap * i / n
            y = a * x * x + b * x ** 3
            self._move(gap / n, prev - y)
            prev = y
        self.gaps.append((start, self.length))
        self.straight(run, JUMP_HILL_GRADE * run, 5.0)
        return self


JUMP_SLOWEST = 16.0  # units/s
JUMP_FASTEST = 35.0  # full boost
JUMP_HILL_GRADE = 0.15
JUMP_RAMP_LIFT = 0.17  # vertical speed per unit of speed off a chain part's kicker ramp


def _flight_drop(speed, distance):
    """How far below the edge a car leaving it level at `speed` is after `distance`."""
    power, y, vy, x = 1500.0, 0.0, 0.0, 0.0
    while x < distance:
        vy -= (9.81 + power / 100.0) * 0.02
        y += vy * 0.02
        x += speed * 0.02
        power += (500.0 - power) * 0.1
    return -y


def _flight_reach(speed, drop, lift):
    """Horizontal distance a car flies before it is `drop` below the edge (the game's air gravity)."""
    power, y, vy, x = 1500.0, 0.0, lift, 0.0
    while y > -drop:
        vy -= (9.81 + power / 100.0) * 0.02
        y += vy * 0.02
        x += speed * 0.02
        power += (500.0 - power) * 0.1
    return x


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


# Chain parts stay near 400 units long: the track points are 3 % of a part apart, and the cars steer
# at a point a few track points ahead, so a longer part would make them cut its bends. Loops run
# longer: their circle is as tight as the steepest grade allows, and the straight out of it has to
# catch a car that drops onto it from the circle's start (a shortcut past the whole loop).
LOOP_LANDING = 100


def walled(path, sides):
    """Walls between consecutive marks of `path`, one (side) per pair of marks, `None` for no wall."""
    walls = []
    for i, side in enumerate(sides):
        if side:
            walls.append(wall(side, pct(path, path.marks[i]), pct(path, path.marks[i + 1])))
    return walls


def medium():
    d = []
    p = S().straight(61, 3).mark().arc(40, 180, 10).mark().straight(20, 2).mark().arc(40, -180, 10).mark().straight(62, 3)
    d.append(("Hairpins", p, walled(p, ["left", None, "right"]), {}))
    p = S().straight(30, 2).arc(55, 150, 12).straight(25, 2).arc(55, -150, 12).straight(30, 2)
    d.append(("Sweepers", p, [], {}))
    p = S().straight(60, 3).jump(22, ramp=True).straight(10, 1).arc(50, 100, 8).straight(25, 2).arc(50, -100, 8).straight(30, 2)
    d.append(("Cliff jump", p, [{"kind": "ramp", "position": [0, -2.4, 46], "length": 14, "width": 22, "height": 2.5}], {}))
    p = S().straight(54, 1).arc(53, 360, 48).straight(LOOP_LANDING, 3)
    d.append(("Loop", p, [{"kind": "loop_colliders"}], {"IsLoopPart": True}))
    p = S().straight(40, 2).arc(38, 90, 6).straight(20, 1).arc(38, -180, 11).straight(20, 1).arc(38, 90, 6).straight(40, 2)
    d.append(("Tight snake", p, [], {}))
    p = S().straight(30, 1).arc(35, 80, 5).arc(35, -160, 9).arc(35, 160, 9).arc(35, -80, 5).straight(30, 1)
    d.append(("Chicanes", p, [{"kind": "side_blocks"}], {}))
    p = S().straight(57, 2).arc(36, 180, 10).straight(20, 2).arc(36, -180, 10).straight(10, 1).jump(20).straight(20, 1)
    d.append(("Jump to hairpins", p, [], {}))
    p = S().straight(68, 2).arc(40, 200, 14).arc(40, -200, 14).straight(68, 2)
    d.append(("Big sweep", p, [character(-22, -2, 40), character(177, -31, 90, 1)], {}))
    p = S().straight(40, 2).arc(50, -120, 8).straight(40, 2).arc(50, 120, 8).straight(40, 2)
    d.append(("Gated elbows", p, [wall("left", 0.1, 0.4), wall("right", 0.55, 0.85), {"kind": "gate_barrier", "percent": 0.93}], {}))
    return [chain("MEDIUM", i, n, p, o, **f) for i, (n, p, o, f) in enumerate(d)]


def hard():
    d = []
    p = (S().straight(43, 2).mark().arc(32, 180, 10).mark().straight(10, 1).mark().arc(32, -180, 10).mark()
         .straight(15, 1).arc(32, 90, 5).arc(32, -90, 5).straight(25, 2))
    d.append(("Double hairpin", p, walled(p, ["left", None, "right"]), {}))
    p = S().straight(5, 0.5).arc(45, -45, 3).arc(45, 45, 3).straight(5, 0.5).arc(53, 360, 48).straight(LOOP_LANDING, 3)
    d.append(("Tight loop", p, [{"kind": "loop_colliders"}], {"IsLoopPart": True}))
    p = S().straight(40, 2).jump(24).straight(10, 1).arc(35, 80, 5).arc(35, -160, 9).arc(35, 80, 5).straight(30, 2)
    d.append(("Jump chicane", p, [], {}))
    p = S().straight(43, 2).arc(32, 180, 10).straight(10, 1).arc(32, -180, 10).straight(15, 1).arc(32, -90, 5).arc(32, 90, 5).straight(25, 2)
    d.append(("Zigzag", p, [{"kind": "side_blocks"}], {}))
    p = S().straight(30, 2).arc(38, 120, 8).arc(38, -240, 16).arc(38, 120, 8).straight(30, 2)
    d.append(("Big S", p, [], {}))
    p = S().straight(30, 2).jump(20).straight(10, 1).arc(45, 150, 12).straight(15, 1).arc(45, -150, 12).straight(30, 2)
    d.append(("Sweep and drop", p, [], {}))
    p = S().straight(30, 1).arc(32, -90, 5).arc(32, 180, 10).arc(32, -180, 10).arc(32, 90, 5).straight(40, 2)
    d.append(("Walled snake", p, [wall("right", 0.1, 0.3), wall("left", 0.35, 0.6), wall("right", 0.62, 0.85)], {}))
    p = S().straight(10, 0.5).jump(18).straight(5, 0.5).arc(53, -360, 48).straight(LOOP_LANDING, 3)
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
             # The back row of a six-car grid stands about 7 behind the origin: the apron holds it with
             # room for a car's length, so the start road (and every track's spline) stays as it was.
             "objects": [{"kind": "start_gates", "percent": 0.5}, {"kind": "side_borders", "length": 120},
                         {"kind": "road_apron", "length": 16}]}
    platform = {"kind": "finish_platform", "name": "Platform finish",
                "road": road(S().straight(100, 0)),
                "objects": [{"kind": "finish_line", "percent": 0.04},
                            {"kind": "platform_shape", "width": 70, "points": [[0, 0, 60], [0, 0, 180]]},
                            character(-20, 0, 120, 0), character(20, 0, 130, 1), character(0, 0, 170, 2),
                            # Two in the run-out, where the finishing cars knock them over.
                            character(-2, 0, 78, 1), character(3, 0, 90, 0)]}
    # The boost is fixed 1.35 s after the lanes; the ramp stands far enough on for the fastest car.
    boost = S().straight(87, 0)
    for p in boost.points:
        p[1] = 0.0
    jump_road = road(boost)
    jump_road["points"] = [{"position": p, "size": 27} for p in boost.points]
    jump = {"kind": "finish_jump", "name": "Jump finish", "road": jump_road,
            "objects": [{"kind": "boost_ramp", "position": [0, 0, 0]},
                        {"kind": "ramp", "position": [0, 0, 70], "length": 17, "width": 27, "height": 3.5, "tag": "finish_ramp"},
                        {"kind": "finish_road", "from": [0, 0, 87], "to": [0, 0, 101], "width": 30},
                        {"kind": "finish_scale", "position": [0, 0, 0]},
                        {"kind": "jump_firework", "position": [0, 0, 86]}]}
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
