#!/usr/bin/env python3
"""Draws the page's app icon: a car drifting round a bend at dusk, and writes it as PNG files.

    python3 web/icon/make_icon.py     (writes web/page/icon-192.png and icon-512.png)

Everything important stays inside the middle 80 %, so a launcher's round or squircle mask keeps it.
"""
import math
import struct
import zlib
from pathlib import Path

SKY_TOP = (27, 42, 74)
SKY_BOTTOM = (74, 36, 104)
ROAD = (44, 50, 64)
EDGE = (235, 238, 245)
DASH = (255, 210, 90)
CAR = (255, 120, 40)
GLASS = (40, 60, 95)
SKID = (20, 22, 30)

# The bend: a ring round a centre off the bottom-right corner, in units of the icon's side.
BEND_CENTRE = (0.86, 0.9)
BEND_RADIUS = 0.5
ROAD_HALF_WIDTH = 0.12
CAR_ANGLE = math.radians(222)  # where on the bend the car is
CAR_SIZE = (0.2, 0.11)  # length, width
CAR_SLIP = math.radians(-30)  # how far the nose points into the bend


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def car_frame(x, y):
    """The point in the car's frame: along its length and across it."""
    cx = BEND_CENTRE[0] + BEND_RADIUS * math.cos(CAR_ANGLE)
    cy = BEND_CENTRE[1] + BEND_RADIUS * math.sin(CAR_ANGLE)
    heading = CAR_ANGLE - math.pi / 2 - CAR_SLIP
    dx, dy = x - cx, y - cy
    return (dx * math.cos(heading) + dy * math.sin(heading), -dx * math.sin(heading) + dy * math.cos(heading))


def rounded_box(u, v, half_length, half_width, radius):
    qx = max(abs(u) - half_length + radius, 0.0)
    qy = max(abs(v) - half_width + radius, 0.0)
    return math.hypot(qx, qy) <= radius


def colour_at(x, y):
    colour = mix(SKY_TOP, SKY_BOTTOM, y)
    dx, dy = x - BEND_CENTRE[0], y - BEND_CENTRE[1]
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx) % (2 * math.pi)
    off = r - BEND_RADIUS
    if abs(off) <= ROAD_HALF_WIDTH:
        colour = ROAD
        if abs(off) >= ROAD_HALF_WIDTH - 0.014:
            colour = EDGE
        elif abs(off) <= 0.008 and int(angle / 0.11) % 2 == 0:
            colour = DASH
        # Skid marks trail the rear wheels back along the bend.
        behind = CAR_ANGLE - angle
        if 0.0 < behind < 0.9:
            for lane in (-0.035, 0.045):
                if abs(off - lane - 0.02 * behind) <= 0.009 * (1 - behind / 0.9) + 0.002:
                    colour = mix(colour, SKID, 0.8)
    u, v = car_frame(x, y)
    half_length, half_width = CAR_SIZE[0] / 2, CAR_SIZE[1] / 2
    if rounded_box(u, v, half_length, half_width, 0.03):
        colour = CAR
        if rounded_box(u - 0.012, v, half_length * 0.42, half_width * 0.72, 0.015):
            colour = GLASS
    return colour


def render(size, samples=3):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    total = [total[i] + c[i] for i in range(3)]
            row += bytes(int(round(t / samples**2)) for t in total)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(__file__).resolve().parent.parent / "page"
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size, render(size)))


if __name__ == "__main__":
    main()
