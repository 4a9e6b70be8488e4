#!/usr/bin/env python3
"""Draws the window frame's pictures as PNG files beside this script: the splash picture (102),
the about box's picture (103) and the page-button icons (200 to 204). Run it again after a change;
the build embeds the PNG files, not this script."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, width, height, colour=(255, 255, 255, 0)):
        self.width, self.height = width, height
        self.pixels = [list(colour) for _ in range(width * height)]

    def blend(self, x, y, colour, cover=1.0):
        if not (0 <= x < self.width and 0 <= y < self.height) or cover <= 0:
            return
        r, g, b, a = colour
        alpha = a / 255.0 * min(cover, 1.0)
        p = self.pixels[y * self.width + x]
        out_a = alpha + p[3] / 255.0 * (1 - alpha)
        if out_a > 0:
            for i, c in enumerate((r, g, b)):
                p[i] = round((c * alpha + p[i] * p[3] / 255.0 * (1 - alpha)) / out_a)
        p[3] = round(out_a * 255)

    def shape(self, inside, colour, box=None):
        """Fills what `inside(x, y)` covers (0..1), sampled 4 x 4 per pixel for smooth edges."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                hits = sum(inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
                self.blend(x, y, colour, hits / 16.0)

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
        self.shape(inside, colour, (x0, y0, x1 + 1, y1 + 1))

    def circle(self, cx, cy, r, colour, ring=None):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return d <= r and (ring is None or d >= r - ring)
        self.shape(inside, colour, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def line(self, x0, y0, x1, y1, width, colour):
        length = math.hypot(x1 - x0, y1 - y0) or 1

        def inside(x, y):
            t = max(0, min(1, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / length ** 2))
            return math.hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))) <= width / 2
        pad = width + 1
        self.shape(inside, colour, (min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad))

    def gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
            for x in range(self.width):
                self.pixels[y * self.width + x] = list(colour)

    def save(self, name):
        raw = b"".join(b"\0" + bytes(v for p in self.pixels[y * self.width:(y + 1) * self.width] for v in p)
                       for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(png)


BLUE = (28, 84, 140, 255)
TEAL = (22, 150, 150, 255)
GREEN = (60, 160, 70, 255)
ORANGE = (230, 140, 30, 255)
GREY = (90, 100, 110, 255)
WHITE = (255, 255, 255, 255)


def building(c, x, y, w, h, colour, window):
    c.rect(x, y, x + w, y + h, colour)
    for row in range(int(y + 8), int(y + h - 10), 14):
        for col in range(int(x + 6), int(x + w - 8), 12):
            c.rect(col, row, col + 6, row + 8, window)


def network(c, nodes, colour):
    for (x0, y0), (x1, y1) in zip(nodes, nodes[1:]):
        c.line(x0, y0, x1, y1, 2, colour)
    for x, y in nodes:
        c.circle(x, y, 5, colour)
        c.circle(x, y, 2.5, WHITE)


def splash():
    # Light enough behind the version (upper right) and the status line (lower left) for black text.
    c = Canvas(500, 300)
    c.gradient((236, 243, 250), (196, 216, 236))
    c.rect(0, 0, 499, 14, BLUE)
    c.rect(0, 262, 499, 299, (170, 196, 222, 255))
    for x, w, h in ((40, 60, 150), (110, 46, 110), (166, 70, 190), (246, 40, 90)):
        building(c, x, 262 - h, w, h, (120, 150, 185, 255), (236, 243, 250, 255))
    network(c, [(70, 100), (133, 140), (201, 60), (266, 160), (330, 110)], TEAL)
    c.circle(420, 120, 46, ORANGE, ring=6)
    c.circle(420, 120, 16, ORANGE)
    for angle in range(0, 360, 45):
        a = math.radians(angle)
        c.line(420 + 24 * math.cos(a), 120 + 24 * math.sin(a), 420 + 34 * math.cos(a), 120 + 34 * math.sin(a), 4,
               ORANGE)
    c.save("splash.png")


def about():
    c = Canvas(63, 246)
    c.gradient((28, 84, 140), (22, 150, 150))
    building(c, 12, 150, 38, 96, (236, 243, 250, 200), (28, 84, 140, 255))
    network(c, [(16, 30), (46, 60), (20, 95), (44, 125)], WHITE)
    c.save("about.png")


def icon(name, draw):
    c = Canvas(32, 32)
    c.rect(1, 1, 30, 30, (236, 243, 250, 255), radius=5)
    c.rect(1, 1, 30, 30, (28, 84, 140, 60), radius=5)
    draw(c)
    c.save(name)


def configuration(c):
    for x, knob in ((9, 20), (16, 11), (23, 17)):
        c.line(x, 7, x, 25, 2, GREY)
        c.rect(x - 3.5, knob - 2.5, x + 3.5, knob + 2.5, BLUE, radius=1.5)


def monitoring(c):
    c.line(5, 26, 27, 26, 2, GREY)
    c.line(5, 6, 5, 26, 2, GREY)
    points = [(6, 20), (11, 14), (15, 18), (20, 9), (26, 12)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, 2.5, GREEN)


def controlling(c):
    c.rect(5, 11, 27, 21, GREY, radius=5)
    c.circle(21, 16, 4, WHITE)
    c.circle(16, 16, 13, BLUE, ring=2)


def calibration(c):
    c.circle(16, 16, 11, ORANGE, ring=2.5)
    c.circle(16, 16, 5, ORANGE, ring=2)
    for x0, y0, x1, y1 in ((16, 2, 16, 9), (16, 23, 16, 30), (2, 16, 9, 16), (23, 16, 30, 16)):
        c.line(x0, y0, x1, y1, 2, GREY)


def object_configuration(c):
    c.rect(5, 5, 27, 27, TEAL, radius=3)
    c.rect(8, 8, 24, 24, WHITE, radius=2)
    for y, knob in ((12, 19), (16, 12), (20, 16)):
        c.line(10, y, 22, y, 1.5, GREY)
        c.circle(knob, y, 2, BLUE)


if __name__ == "__main__":
    splash()
    about()
    icon("configuration.png", configuration)
    icon("monitoring.png", monitoring)
    icon("controlling.png", controlling)
    icon("calibration.png", calibration)
    icon("object_configuration.png", object_configuration)
