#!/usr/bin/env python3
"""Paint the six picture files the programs show.

Everything is drawn procedurally from simple anti-aliased shapes, gradients
and seeded value noise, so the output is the same bytes on every run.

    python3 tools/paint_pictures.py [output_dir]      (default: pictures/)
"""

import math
import os
import random
import struct
import sys

# ======================================================================
# Canvas & primitives
# ======================================================================


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smooth(t):
    t = clamp(t)
    return t * t * (3.0 - 2.0 * t)


def mix(c0, c1, t):
    return (c0[0] + (c1[0] - c0[0]) * t,
            c0[1] + (c1[1] - c0[1]) * t,
            c0[2] + (c1[2] - c0[2]) * t)


def scale_rgb(c, k):
    return (c[0] * k, c[1] * k, c[2] * k)


class Canvas:
    """A float RGB raster (0..255 per channel), one flat list per channel."""

    def __init__(self, w, h, color=(0, 0, 0)):
        self.w, self.h = w, h
        n = w * h
        self.r = [float(color[0])] * n
        self.g = [float(color[1])] * n
        self.b = [float(color[2])] * n

    def fill(self, fn):
        """Set every pixel to fn(x, y), called with the pixel centre."""
        w = self.w
        for y in range(self.h):
            row = y * w
            for x in range(w):
                c = fn(x + 0.5, y + 0.5)
                i = row + x
                self.r[i], self.g[i], self.b[i] = c

    def get(self, x, y):
        x = min(self.w - 1, max(0, int(x)))
        y = min(self.h - 1, max(0, int(y)))
        i = y * self.w + x
        return (self.r[i], self.g[i], self.b[i])

    def copy(self):
        c = Canvas(1, 1)
        c.w, c.h = self.w, self.h
        c.r, c.g, c.b = self.r[:], self.g[:], self.b[:]
        return c

    def rgb_rows(self):
        """Rows of 8-bit (r, g, b) triples, top row first."""
        def q(v):
            return 0 if v <= 0 else 255 if v >= 255 else int(v + 0.5)
        rows = []
        for y in range(self.h):
            i = y * self.w
            rows.append([(q(self.r[i + x]), q(self.g[i + x]), q(self.b[i + x]))
                         for x in range(self.w)])
        return rows


class Shape:
    """A signed distance function (negative inside) plus its bounding box."""
    __slots__ = ("sdf", "box")

    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box


BIG = 1e6


def circle(cx, cy, r):
    hypot = math.hypot
    return Shape(lambda x, y: hypot(x - cx, y - cy) - r,
                 (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)
    irx, iry, irx2, iry2 = 1 / rx, 1 / ry, 1 / (rx * rx), 1 / (ry * ry)
    inner = -min(rx, ry)

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        u = dx * ca + dy * sa
        v = dy * ca - dx * sa
        k0 = math.sqrt(u * u * irx * irx + v * v * iry * iry)
        k1 = math.sqrt(u * u * irx2 * irx2 + v * v * iry2 * iry2)
        # cheap ellipse distance: exact on the rim, good near it
        return inner if k1 == 0 else k0 * (k0 - 1.0) / k1

    hw = math.hypot(rx * ca, ry * sa)
    hh = math.hypot(rx * sa, ry * ca)
    return Shape(sdf, (cx - hw, cy - hh, cx + hw, cy + hh))


def rbox(cx, cy, hw, hh, r=0.0, angle=0.0):
    """Rounded rectangle centred on (cx, cy) with half sizes hw, hh."""
    ca, sa = math.cos(angle), math.sin(angle)
    r = min(r, hw, hh)

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        qx = abs(dx * ca + dy * sa) - hw + r
        qy = abs(dy * ca - dx * sa) - hh + r
        out = math.hypot(qx if qx > 0 else 0.0, qy if qy > 0 else 0.0)
        return out + min(max(qx, qy), 0.0) - r

    ex = abs(hw * ca) + abs(hh * sa)
    ey = abs(hw * sa) + abs(hh * ca)
    return Shape(sdf, (cx - ex, cy - ey, cx + ex, cy + ey))


def capsule(ax, ay, bx, by, ra, rb=None):
    """A thick line from a to b whose radius goes from ra to rb."""
    if rb is None:
        rb = ra
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey or 1e-9
    dr = rb - ra

    def sdf(x, y):
        wx, wy = x - ax, y - ay
        h = (wx * ex + wy * ey) / ee
        h = 0.0 if h < 0 else 1.0 if h > 1 else h
        return math.hypot(wx - ex * h, wy - ey * h) - (ra + dr * h)

    m = max(ra, rb)
    return Shape(sdf, (min(ax, bx) - m, min(ay, by) - m,
                       max(ax, bx) + m, max(ay, by) + m))


def polygon(pts):
    n = len(pts)

    def sdf(x, y):
        vx, vy = pts[0]
        d = (x - vx) ** 2 + (y - vy) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            ee = ex * ex + ey * ey or 1e-9
            h = clamp((wx * ex + wy * ey) / ee)
            bx, by = wx - ex * h, wy - ey * h
            dd = bx * bx + by * by
            if dd < d:
                d = dd
            c1 = y >= yi
            c2 = y < yj
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                s = -s
            j = i
        return s * math.sqrt(d)

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def union(*shapes):
    fs = [s.sdf for s in shapes]
    box = (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
           max(s.box[2] for s in shapes), max(s.box[3] for s in shapes))
    if len(fs) == 2:
        f0, f1 = fs
        return Shape(lambda x, y: min(f0(x, y), f1(x, y)), box)
    return Shape(lambda x, y: min([f(x, y) for f in fs]), box)


def intersect(a, b):
    fa, fb = a.sdf, b.sdf
    box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
           min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))
    return Shape(lambda x, y: max(fa(x, y), fb(x, y)), box)


def subtract(a, b):
    fa, fb = a.sdf, b.sdf
    return Shape(lambda x, y: max(fa(x, y), -fb(x, y)), a.box)


def grow(a, w):
    fa = a.sdf
    x0, y0, x1, y1 = a.box
    return Shape(lambda x, y: fa(x, y) - w, (x0 - w, y0 - w, x1 + w, y1 + w))


class Xf:
    """Places local (model) coordinates on the canvas:
    scale, mirror (facing -1), rotate by angle, then move to (ox, oy)."""

    def __init__(self, ox=0.0, oy=0.0, scale=1.0, facing=1, angle=0.0):
        self.ox, self.oy, self.scale, self.facing = ox, oy, scale, facing
        self.ca, self.sa = math.cos(angle), math.sin(angle)

    def to_px(self, x, y):
        u, v = self.facing * x * self.scale, y * self.scale
        return (self.ox + self.ca * u - self.sa * v,
                self.oy + self.sa * u + self.ca * v)

    def inverse(self):
        """Coefficients of pixel -> local as two affine rows."""
        f, s, ca, sa = self.facing, self.scale, self.ca, self.sa
        return (f * ca / s, f * sa / s, -f * (ca * self.ox + sa * self.oy) / s,
                -sa / s, ca / s, (sa * self.ox - ca * self.oy) / s)

    def pixel_box(self, box):
        x0, y0, x1, y1 = box
        pts = [self.to_px(x, y) for x in (x0, x1) for y in (y0, y1)]
        return (min(p[0] for p in pts), min(p[1] for p in pts),
                max(p[0] for p in pts), max(p[1] for p in pts))


IDENTITY = Xf()


def paint(cv, shape, color, alpha=1.0, xf=IDENTITY, soft=1.0):
    """Cover a shape with a colour, anti-aliased by its distance to the edge.

    color is an (r, g, b) tuple or fn(x, y, d) in local coordinates, with d
    the local signed distance; soft widens the edge (in pixels) for blur."""
    bx0, by0, bx1, by1 = xf.pixel_box(shape.box)
    pad = soft + 1.0
    x0 = max(0, int(bx0 - pad))
    y0 = max(0, int(by0 - pad))
    x1 = min(cv.w, int(bx1 + pad) + 1)
    y1 = min(cv.h, int(by1 + pad) + 1)
    if x0 >= x1 or y0 >= y1:
        return
    a00, a01, a02, a10, a11, a12 = xf.inverse()
    sdf = shape.sdf
    k = xf.scale / soft
    fn = color if callable(color) else None
    R, G, B, w = cv.r, cv.g, cv.b, cv.w
    for py in range(y0, y1):
        Y = py + 0.5
        rx, ry = a01 * Y + a02, a11 * Y + a12
        row = py * w
        for px in range(x0, x1):
            X = px + 0.5
            lx, ly = a00 * X + rx, a10 * X + ry
            d = sdf(lx, ly)
            cov = 0.5 - d * k
            if cov <= 0.0:
                continue
            a = alpha if cov >= 1.0 else cov * alpha
            c = fn(lx, ly, d) if fn else color
            i = row + px
            R[i] += (c[0] - R[i]) * a
            G[i] += (c[1] - G[i]) * a
            B[i] += (c[2] - B[i]) * a


def paint_stroke(cv, ax, ay, bx, by, r, color, alpha=1.0):
    """A fast round-ended brush stroke (a capsule) for the painterly passes."""
    x0 = max(0, int(min(ax, bx) - r - 1))
    y0 = max(0, int(min(ay, by) - r - 1))
    x1 = min(cv.w, int(max(ax, bx) + r + 2))
    y1 = min(cv.h, int(max(ay, by) + r + 2))
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey or 1e-9
    cr, cg, cb = color
    R, G, B, w = cv.r, cv.g, cv.b, cv.w
    sqrt = math.sqrt
    for py in range(y0, y1):
        wy = py + 0.5 - ay
        row = py * w
        for px in range(x0, x1):
            wx = px + 0.5 - ax
            h = (wx * ex + wy * ey) / ee
            h = 0.0 if h < 0 else 1.0 if h > 1 else h
            dx, dy = wx - ex * h, wy - ey * h
            cov = r + 0.5 - sqrt(dx * dx + dy * dy)
            if cov <= 0:
                continue
            a = alpha if cov >= 1 else cov * alpha
            i = row + px
            R[i] += (cr - R[i]) * a
            G[i] += (cg - G[i]) * a
            B[i] += (cb - B[i]) * a


def paint_terrain(cv, top, color):
    """Fill below the curve y = top(x), anti-aliased across its slope;
    color(x, y, depth) gets the depth below the curve in pixels."""
    R, G, B, w = cv.r, cv.g, cv.b, cv.w
    for px in range(w):
        X = px + 0.5
        h = top(X)
        slope = (top(X + 0.5) - top(X - 0.5))
        norm = 1.0 / math.sqrt(1.0 + slope * slope)
        for py in range(max(0, int(h - 2 - abs(slope))), cv.h):
            Y = py + 0.5
            cov = 0.5 + (Y - h) * norm
            if cov <= 0:
                continue
            a = 1.0 if cov >= 1 else cov
            c = color(X, Y, Y - h)
            i = py * w + px
            R[i] += (c[0] - R[i]) * a
            G[i] += (c[1] - G[i]) * a
            B[i] += (c[2] - B[i]) * a


class Noise:
    """Smooth value noise on a wrapping 256 x 256 lattice of seeded randoms."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.t = [rng.random() for _ in range(256 * 256)]

    def __call__(self, x, y):
        xf, yf = math.floor(x), math.floor(y)
        fx, fy = x - xf, y - yf
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        xi, yi = int(xf) & 255, int(yf) & 255
        x2, r0, r1 = (xi + 1) & 255, yi << 8, ((yi + 1) & 255) << 8
        t = self.t
        a, b, c, d = t[r0 + xi], t[r0 + x2], t[r1 + xi], t[r1 + x2]
        return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy

    def fbm(self, x, y, octaves=4):
        """Sum of octaves, 0..1; each octave shifted to hide lattice lines."""
        total, amp, norm = 0.0, 0.5, 0.0
        for o in range(octaves):
            total += amp * self(x + o * 31.7, y + o * 17.3)
            norm += amp
            x, y, amp = x * 2.0, y * 2.0, amp * 0.5
        return total / norm


# ======================================================================
# The cow
# ======================================================================
# Model units are pixels at scale 1; y points down, the head is towards +x
# and the origin is the middle of the body. The hooves stand on y = 100.

COW_UDDER = (-35.0, 50.0)
COW_GROUND = 100.0
COW_BELLY = 40.0                         # the body reaches from -40 to 40
COW_TAIL_ROOT = -26.0

WHITE = (250, 249, 244)
BLACK = (28, 28, 32)
INK = (22, 20, 24)
EYE_GREEN = (40, 225, 45)
UDDER_ORANGE = (250, 150, 40)
HORN = (236, 224, 190)
PINK = (240, 176, 172)


def white_fn(top, bottom, rim, tone, dim=1.0):
    """Off-white shaded darker towards the rim and the underside."""
    span = bottom - top

    def fn(x, y, d):
        t = smooth(-d / rim)
        v = clamp((y - top) / span)
        k = dim * (0.80 + 0.20 * t) * (1.0 - 0.13 * v)
        return tone(scale_rgb(WHITE, k))
    return fn


def black_fn(top, bottom, tone):
    span = bottom - top

    def fn(x, y, d):
        v = clamp((y - top) / span)
        return tone(mix((62, 60, 66), BLACK, smooth(v * 1.6)))
    return fn


def draw_cow(cv, x, y, scale=1.0, facing=1, angle=0.0, shadow=0.0, tint=None,
             back=-COW_BELLY):
    """A cartoon cow seen from the side with its head turned to us.

    (x, y) is where the middle of the body lands; facing -1 mirrors it to
    look left; tint = (r, g, b, amount) pulls every colour towards a hue;
    back, the model y of the back line, flattens the body down towards
    the belly, which stays where it is."""
    xf = Xf(x, y, scale, facing, angle)
    flat = (COW_BELLY - back) / (2 * COW_BELLY)

    def on_body(my):
        """Where a model y of the full-height body lands on this one."""
        return COW_BELLY - (COW_BELLY - my) * flat

    ow = max(2.0, 1.1 / scale)          # outline width, at least ~1 pixel

    def tone(c):
        return mix(c, tint[:3], tint[3]) if tint else c

    def inked(shape, fill, width=ow):
        paint(cv, grow(shape, width), tone(INK), xf=xf)
        paint(cv, shape, fill, xf=xf)

    if shadow:
        paint(cv, ellipse(-5, COW_GROUND, 110, 9), (20, 18, 10), alpha=shadow,
              xf=xf, soft=max(2.0, 8 * scale))

    body = rbox(0, (back + COW_BELLY) / 2, 88, (COW_BELLY - back) / 2, 32)
    legs = {"rear_far": -72, "front_far": 72, "rear": -57, "front": 57}

    # the far legs sit behind everything, a little in shadow
    for name in ("rear_far", "front_far"):
        draw_leg(cv, xf, legs[name], inked, tone, dim=0.80)
    draw_tail(cv, xf, tone, on_body(COW_TAIL_ROOT) - COW_TAIL_ROOT)

    # udder under the belly, between the hind legs
    ux, uy = COW_UDDER
    udder = ellipse(ux, uy, 18, 12)
    teats = [capsule(ux + dx, uy + 5, ux + dx * 1.1, uy + 12, 2.6, 2.0)
             for dx in (-11, -4, 4, 11)]
    for t in teats:
        inked(t, tone((235, 120, 30)), ow * 0.8)

    def udder_fn(lx, ly, d):
        t = smooth(-d / 7.0)
        v = clamp((ly - (uy - 12)) / 24.0)
        hi = 1.0 - 0.8 * smooth(1 - math.hypot(lx - ux + 5, ly - uy + 3) / 7)
        c = mix((205, 95, 20), UDDER_ORANGE, t * (1 - 0.35 * v))
        return tone(mix(c, (255, 215, 150), 0.55 * (1 - hi)))
    inked(udder, udder_fn)

    for name in ("rear", "front"):
        draw_leg(cv, xf, legs[name], inked, tone)

    # body and neck as one outlined white mass
    neck = ellipse(80, -22, 28, 24, -0.5)
    trunk = union(body, neck)
    inked(trunk, white_fn(back, COW_BELLY, 14, tone))

    def spot(mx, my, rx, ry, turn=0.0):
        return ellipse(mx, on_body(my), rx, ry * flat, turn)
    patches = [
        union(spot(-38, 28, 30, 20, 0.2), spot(-64, 8, 17, 17), spot(-16, 38, 14, 10)),
        union(spot(6, -34, 24, 13, -0.1), spot(24, -26, 12, 11), spot(-12, -30, 11, 9)),
        union(spot(56, 6, 13, 17, 0.3), spot(47, 20, 9, 9)),
        spot(-80, -22, 9, 12),
    ]
    for p in patches:
        paint(cv, intersect(p, body), black_fn(back, COW_BELLY, tone), xf=xf)

    draw_head(cv, xf, inked, tone, ow)


def draw_leg(cv, xf, lx, inked, tone, dim=1.0):
    leg = capsule(lx, 18, lx + 1, 90, 6.0, 5.0)
    hoof = rbox(lx + 1, 94, 6.6, 6.0, 2.5)
    inked(leg, white_fn(18, 90, 5, tone, dim))

    def hoof_fn(x, y, d):
        return tone(scale_rgb(mix((70, 66, 70), BLACK, clamp((y - 88) / 10)),
                              dim))
    inked(hoof, hoof_fn)


def bezier(ctrl, t):
    """A point on the cubic Bezier curve with the four control points."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = ctrl
    u = 1 - t
    a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
    return (a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3)


def draw_tail(cv, xf, tone, drop):
    """A black tail hanging from the rump and ending in a curl and a tuft;
    drop moves it down with a flatter back."""
    ctrl = ((-84, COW_TAIL_ROOT), (-104, -24), (-112, 10), (-104, 34))
    pts = [(px, py + drop) for px, py in (bezier(ctrl, i / 12) for i in range(13))]
    # the curl: a shrinking spiral turning back up beside the end
    cx, cy = -113, 32 + drop
    a0 = math.atan2(34 + drop - cy, -104 - cx)
    r0 = math.hypot(34 + drop - cy, -104 - cx)
    for i in range(1, 19):
        a = a0 + i * 0.42
        r = r0 * (1 - i / 30)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    col = tone(BLACK)
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        paint(cv, capsule(ax, ay, bx, by, 2.4), col, xf=xf)
    ex, ey = pts[-1]
    paint(cv, ellipse(ex + 1, ey - 2, 3, 4.5, -0.6), col, xf=xf)


def draw_head(cv, xf, inked, tone, ow):
    hx, hy = 118, -48
    # ears and horns first: the head covers their roots
    for side in (-1, 1):
        ear = ellipse(hx + side * 32, hy - 14, 13, 6, side * 0.35)
        inked(ear, white_fn(hy - 20, hy - 8, 4, tone))
        paint(cv, ellipse(hx + side * 33, hy - 13.5, 8, 2.8, side * 0.35),
              tone(PINK), xf=xf)
        horn = capsule(hx + side * 13, hy - 26, hx + side * 19, hy - 39, 3.8, 1.7)
        inked(horn, tone(HORN), ow * 0.8)
    head = rbox(hx, hy, 27, 28, 11)
    inked(head, white_fn(hy - 28, hy + 28, 10, tone))
    paint(cv, intersect(ellipse(hx + 18, hy - 5, 16, 19, 0.3), head),
          black_fn(hy - 28, hy + 28, tone), xf=xf)
    # eyes: bright green with a black pupil and a glint
    for ex in (hx - 11, hx + 11):
        ey = hy - 7
        inked(circle(ex, ey, 6.5), tone(EYE_GREEN), ow * 0.8)
        paint(cv, circle(ex + 1.2, ey + 0.8, 3.1), tone(BLACK), xf=xf)
        paint(cv, circle(ex - 1.8, ey - 2.0, 1.5), tone((255, 255, 255)), xf=xf)
    # muzzle with nostrils
    muzzle = rbox(hx, hy + 24, 23, 13, 12)

    def muzzle_fn(x, y, d):
        t = smooth(-d / 6)
        return tone(scale_rgb((248, 226, 220), 0.86 + 0.14 * t))
    inked(muzzle, muzzle_fn)
    for side in (-1, 1):
        paint(cv, ellipse(hx + side * 9, hy + 23, 3.4, 4.9, 0.25 * side),
              tone(BLACK), xf=xf)
    smile = [(hx - 7, hy + 30), (hx - 3, hy + 31.8), (hx + 3, hy + 31.8), (hx + 7, hy + 30)]
    for (ax, ay), (bx, by) in zip(smile, smile[1:]):
        paint(cv, capsule(ax, ay, bx, by, 0.9), tone(INK), xf=xf)


# ======================================================================
# The pictures
# ======================================================================

PASTURE_SIZE = (430, 336)
UDDER_RECT = (191, 227, 47, 32)          # left, top, width, height
BLUN_BUTTON = (168, 112, 105, 41)        # Blun's Command2 over the pasture
# Blun's button lies just above the cow's back and the udder, so the belly, cannot move:
# this cow has a flatter body, its back 8 rows lower and 5 rows clear of the button.
PASTURE_COW_BACK = -32.0


def paint_cloud(cv, cx, base, width, height, rng, noise, top_col=(255, 255, 255),
                low_col=(200, 212, 230)):
    """A cumulus: a row of overlapping puffs cut flat along the bottom."""
    puffs = []
    n = max(4, int(width / (height * 0.45)))
    for i in range(n):
        t = i / (n - 1)
        bump = math.sin(math.pi * t) ** 0.7
        r = height * (0.28 + 0.45 * bump) * rng.uniform(0.8, 1.1)
        px = cx + (t - 0.5) * (width - 2 * r * 0.6)
        py = base - r * 0.55 - height * 0.35 * bump * rng.uniform(0.6, 1.0)
        puffs.append(circle(px, py, r))
    shape = intersect(union(*puffs), Shape(lambda x, y: y - base,
                                           (-BIG, -BIG, BIG, base)))
    top = base - height

    def fn(x, y, d):
        v = clamp((y - top) / height)
        rim = smooth(-d / (height * 0.25))
        n_ = noise.fbm(x * 0.04, y * 0.04, 3)
        k = smooth(v * 1.1 - 0.15 + (n_ - 0.5) * 0.5)
        c = mix(top_col, low_col, k)
        return mix(c, top_col, (1 - rim) * (1 - v) * 0.6)
    paint(cv, shape, fn, soft=1.3)


def ridge_top(noise, base, amp, freq, seed_y):
    """A jagged skyline: smooth swells plus sharp, ridged detail."""
    def top(x):
        s = noise.fbm(x * freq, seed_y, 3)
        r = 1 - abs(noise(x * freq * 4, seed_y + 40) - 0.5) * 2
        return base - amp * s - amp * 0.25 * r
    return top


def paint_pasture():
    W, H = PASTURE_SIZE
    cv = Canvas(W, H)
    rng = random.Random(430)
    nz = Noise(4301)
    cv.fill(lambda x, y: mix((52, 112, 205), (165, 205, 240), smooth(y / 200)))
    paint_cloud(cv, 95, 78, 190, 70, rng, nz)
    paint_cloud(cv, 330, 58, 170, 55, rng, nz)
    paint_cloud(cv, 250, 128, 120, 34, rng, nz)

    # far ridge, hazy; it sinks to a saddle where Blun's button lies over the sky
    far_base = 190
    ridge = ridge_top(nz, far_base, 70, 0.012, 3.0)
    saddle_x = BLUN_BUTTON[0] + BLUN_BUTTON[2] / 2

    def far(x):
        top = ridge(x)
        return top + (far_base - top) * 0.6 * math.exp(-((x - saddle_x) / 80) ** 2)

    def far_fn(x, y, dep):
        n_ = nz.fbm(x * 0.05, y * 0.08, 3)
        e = nz.fbm((x + 1) * 0.05, (y - 1) * 0.08, 3) - n_
        c = mix((128, 138, 140), (150, 150, 130), n_)
        return scale_rgb(c, 0.95 + e * 3.0 - clamp(dep / 60) * 0.08)
    paint_terrain(cv, far, far_fn)

    # nearer rocky hills: brown-grey rock embossed by noise, with strata
    near = ridge_top(nz, 212, 55, 0.018, 9.0)

    def rock_fn(x, y, dep):
        n_ = nz.fbm(x * 0.06, y * 0.06, 4)
        e = (nz.fbm(x * 0.06 - 0.05, y * 0.06 - 0.05, 4) - n_) * 9.0
        strata = 0.5 + 0.5 * math.sin(y * 0.45 + n_ * 9.0)
        c = mix((118, 100, 78), (150, 136, 110), n_)
        c = mix(c, (88, 72, 55), 0.35 * strata * strata)
        c = mix(c, (112, 108, 58), clamp((dep - 10) / 30) * 0.5)
        return scale_rgb(c, clamp(1.0 + e, 0.55, 1.45))
    paint_terrain(cv, near, rock_fn)
    # a few boulders on the slope
    for _ in range(14):
        bx = rng.uniform(0, W)
        by = near(bx) + rng.uniform(4, 18)
        paint_boulder(cv, bx, by, rng.uniform(5, 11), rng, nz)

    # the ground: rough brown and olive earth
    def ground_top(x):
        return 214 + 5 * math.sin(x * 0.02) + 4 * nz(x * 0.03, 70.0)

    def ground_fn(x, y, dep):
        p = clamp((y - 205) / (H - 205))          # 0 far .. 1 near
        sx, sy = 0.05 + 0.05 * p, 0.16 + 0.08 * p
        m = nz.fbm(x * 0.012, y * 0.03, 3)
        n_ = nz.fbm(x * sx, y * sy, 4)
        e = (nz.fbm(x * sx - 0.06, y * sy - 0.06, 4) - n_) * 6.0
        c = mix((138, 96, 56), (116, 112, 48), smooth((m - 0.35) * 3.0))
        c = mix(c, (92, 66, 40), 0.4 * smooth((n_ - 0.5) * 4))
        return scale_rgb(c, clamp(1.0 + e, 0.6, 1.4) * (1.0 - 0.15 * p))
    paint_terrain(cv, ground_top, ground_fn)
    for _ in range(220):
        gx, gy = rng.uniform(0, W), rng.uniform(218, H)
        p = (gy - 214) / (H - 214)
        if rng.random() < 0.5:
            paint_pebble(cv, gx, gy, 0.8 + 3.0 * p * rng.random(), rng)
        else:
            paint_tuft(cv, gx, gy, 3 + 9 * p, rng)

    draw_cow(cv, *pasture_cow_anchor(), scale=1.0, facing=-1, shadow=0.35,
             back=PASTURE_COW_BACK)
    return cv


def pasture_cow_anchor():
    """Place the cow so its udder sits in the middle of UDDER_RECT."""
    left, top, w, h = UDDER_RECT
    ux, uy = COW_UDDER
    facing = -1
    return (left + w / 2 - facing * ux, top + 5 - COW_BELLY)   # belly 5 rows in


def paint_boulder(cv, x, y, r, rng, nz):
    pts = []
    n = 7
    for i in range(n):
        a = math.pi + i * math.pi / (n - 1)
        rr = r * rng.uniform(0.75, 1.1)
        pts.append((x + rr * 1.3 * math.cos(a), y + rr * math.sin(a)))
    shape = polygon(pts)

    def fn(px, py, d):
        lit = clamp(((x - px) + (y - py)) / (2 * r) + 0.5)
        c = mix((92, 80, 66), (176, 164, 140), lit)
        return scale_rgb(c, 0.9 + 0.2 * nz(px * 0.3, py * 0.3))
    paint(cv, shape, fn)


def paint_pebble(cv, x, y, r, rng):
    base = rng.choice([(120, 108, 92), (96, 84, 70), (140, 128, 110)])
    paint(cv, ellipse(x, y + r * 0.3, r * 1.3, r * 0.6), (70, 50, 30), alpha=0.5)
    paint(cv, ellipse(x, y, r * 1.2, r * 0.7),
          lambda px, py, d: mix(base, (210, 200, 180), clamp((y - py) / r) * 0.5))


def paint_tuft(cv, x, y, size, rng):
    greens = [(104, 112, 40), (132, 128, 52), (88, 92, 36)]
    for _ in range(rng.randint(3, 6)):
        a = -math.pi / 2 + rng.uniform(-0.7, 0.7)
        ln = size * rng.uniform(0.5, 1.0)
        paint(cv, capsule(x, y, x + math.cos(a) * ln, y + math.sin(a) * ln,
                          max(0.5, size * 0.08), 0.3), rng.choice(greens))


def cut(cv, left, top, w, h):
    """A new canvas holding exactly the given rectangle of cv."""
    out = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            src = (top + y) * cv.w + left + x
            i = y * w + x
            out.r[i], out.g[i], out.b[i] = cv.r[src], cv.g[src], cv.b[src]
    return out


def paint_landscape():
    W, H = 865, 649
    rng = random.Random(865)
    nz = Noise(8651)
    ref = Canvas(W, H)
    # Window draws a bar across rows 280 to 305 that must run through the sky just above the
    # land: the farthest hills' line stays within rows 313 to 330, clear of the bar even
    # where brush strokes reach up over it.
    horizon = 322

    ref.fill(lambda x, y: mix((40, 168, 190), (150, 222, 214), smooth(y / horizon)))
    for cx, base, w, h in ((180, 120, 260, 80), (520, 90, 220, 60),
                           (760, 200, 200, 70), (380, 250, 160, 40)):
        paint_cloud(ref, cx, base, w, h, rng, nz, low_col=(190, 215, 220))

    hills = [
        (lambda x: horizon + 4 - 9 * math.sin(x * 0.007 + 1) - 10 * nz.fbm(x * 0.004, 1, 2),
         (150, 190, 120), (120, 165, 110)),
        (lambda x: horizon + 38 - 22 * math.sin(x * 0.008 + 2.5) - 14 * nz.fbm(x * 0.01, 2, 2),
         (170, 200, 80), (125, 160, 60)),
        (lambda x: horizon + 113 - 45 * math.sin(x * 0.005 - 0.6) - 20 * nz.fbm(x * 0.008, 3, 2),
         (196, 214, 70), (140, 170, 50)),
        (lambda x: 470 + 60 * math.sin(x * 0.004 + 2.2) + 20 * nz.fbm(x * 0.01, 4, 2),
         (210, 222, 80), (150, 180, 55)),
    ]
    for top, light, dark in hills:
        def fn(x, y, dep, light=light, dark=dark):
            n_ = nz.fbm(x * 0.01, y * 0.02, 3)
            return mix(light, dark, clamp(dep / 160 + (n_ - 0.5) * 0.8))
        paint_terrain(ref, top, fn)

    cv = ref.copy()
    # brush strokes pick their colour from the reference and follow the land
    for radius, length, step in ((6.0, 22, 11), (3.2, 12, 7)):
        spots = [(gx + rng.uniform(0, step), gy + rng.uniform(0, step))
                 for gy in range(-4, H, step) for gx in range(-4, W, step)]
        rng.shuffle(spots)
        for sx, sy in spots:
            c = ref.get(sx, sy)
            j = rng.uniform(-14, 14)
            c = (c[0] + j + rng.uniform(-6, 6), c[1] + j + rng.uniform(-6, 6),
                 c[2] + j + rng.uniform(-6, 6))
            a = (nz(sx * 0.01, sy * 0.01) - 0.5) * 1.2
            if sy > horizon - 90:
                a = a * 0.5 + 0.2 * math.sin(sx * 0.008)
            dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
            paint_stroke(cv, sx - dx, sy - dy, sx + dx, sy + dy, radius, c, 0.8)

    # dabs of wild flowers, bigger towards the front
    for _ in range(260):
        fx, fy = rng.uniform(0, W), rng.uniform(440, H)
        if 590 < fx < 790 and fy < 545:
            continue
        r = 0.8 + 2.2 * (fy - 440) / (H - 440)
        c = rng.choice([(255, 250, 235), (250, 230, 80), (245, 245, 250), (240, 200, 60)])
        paint_stroke(cv, fx - r * 0.6, fy, fx + r * 0.6, fy + rng.uniform(-0.5, 0.5), r, c, 0.9)
    draw_cow(cv, 680, 470, scale=0.55, facing=1, shadow=0.3)
    for _ in range(40):
        gx, gy = rng.uniform(610, 760), rng.uniform(520, 535)
        paint_stroke(cv, gx, gy, gx + rng.uniform(-2, 2), gy - rng.uniform(4, 9),
                     1.2, (150, 180, 50), 0.8)
    return cv


def paint_underwater():
    W, H = 624, 280
    rng = random.Random(624)
    nz = Noise(6241)

    def water(x, y):
        v = y / H
        c = mix((28, 78, 140), (6, 18, 52), smooth(v))
        n_ = nz.fbm(x * 0.01, y * 0.02, 3)
        return scale_rgb(c, 0.85 + 0.3 * n_)
    cv = Canvas(W, H)
    cv.fill(water)
    # shafts of light slanting down from the surface
    for i in range(6):
        x = 60 + i * 105 + rng.uniform(-30, 30)
        w0, w1 = rng.uniform(10, 25), rng.uniform(40, 80)
        shaft = polygon([(x - w0, -5), (x + w0, -5), (x + w1 + 70, H), (x - w1 + 70, H)])
        paint(cv, shaft, (90, 150, 200), alpha=0.12, soft=14)
    # sea floor
    def floor_top(x):
        return 250 + 8 * math.sin(x * 0.02) + 10 * nz(x * 0.03, 5.0)

    def floor_fn(x, y, dep):
        n_ = nz.fbm(x * 0.08, y * 0.15, 3)
        return scale_rgb(mix((40, 52, 58), (62, 66, 60), n_), 1 - clamp(dep / 40) * 0.4)
    paint_terrain(cv, floor_top, floor_fn)
    for _ in range(10):
        rx = rng.uniform(0, W)
        paint(cv, ellipse(rx, floor_top(rx) + 4, rng.uniform(8, 20), rng.uniform(5, 10)),
              lambda px, py, d: mix((20, 30, 40), (60, 70, 72), clamp(-d / 8)))

    # a far row of weed dimmed by the water, then the near plants;
    # shorter under the cow so it stays clear
    for i in range(12):
        x = rng.uniform(0, W)
        grow_weed(cv, x, floor_top(x) - 4, -math.pi / 2 + rng.uniform(-0.3, 0.3),
                  rng.uniform(70, 140), 3.5, 1, rng, (24, 80, 90))
    hues = [(60, 170, 60), (90, 190, 70), (40, 150, 80), (110, 180, 60)]
    for i in range(10):
        x = 15 + i * 66 + rng.uniform(-18, 18)
        height = rng.uniform(120, 220) * (0.6 if x < 230 else 1.0)
        grow_weed(cv, x, floor_top(x) + 6, -math.pi / 2 + rng.uniform(-0.25, 0.25),
                  height, rng.uniform(4.5, 6.5), 2, rng, rng.choice(hues))

    draw_cow(cv, 120, 95, scale=0.42, facing=1, angle=-0.22,
             tint=(30, 80, 140, 0.2))
    # bubbles rising from the cow and the weeds
    for _ in range(26):
        bx = rng.choice([190, 200, rng.uniform(0, W)]) + rng.uniform(-6, 6)
        by = rng.uniform(5, 240) if bx > 260 else rng.uniform(5, 80)
        r = rng.uniform(1.5, 4.5)
        paint(cv, subtract(circle(bx, by, r), circle(bx, by, r - 0.9)),
              (170, 210, 240), alpha=0.7)
        paint(cv, circle(bx - r * 0.35, by - r * 0.35, r * 0.3), (230, 245, 255), 0.8)
    return cv


def grow_weed(cv, x, y, angle, length, width, depth, rng, hue):
    """A swaying stem that sprouts thinner side stems and ends in a blade."""
    segs = 12
    pts, angles = [(x, y)], [angle]
    a = angle
    phase, sway = rng.uniform(0, 6.28), rng.uniform(0.08, 0.16)
    for i in range(1, segs + 1):
        a += sway * math.sin(phase + i * 0.6)
        x += math.cos(a) * length / segs
        y += math.sin(a) * length / segs
        pts.append((x, y))
        angles.append(a)
    dark, light = mix((8, 40, 30), hue, 0.3), hue
    tip = width * 0.45

    def width_at(i):
        return width + (tip - width) * i / segs

    # side stems first so the main stem covers their roots
    if depth > 0:
        side = rng.choice((-1, 1))
        for i in range(3, segs - 2, 3):
            grow_weed(cv, *pts[i], angles[i] + side * rng.uniform(0.45, 0.75),
                      length * (1 - i / segs) * rng.uniform(0.55, 0.8),
                      width_at(i) * 0.75, depth - 1, rng, hue)
            side = -side
    # leaves along the stem, alternating sides
    for i in range(2, segs, 3):
        px, py = pts[i]
        la = angles[i] + (0.7 if (i // 3) % 2 else -0.7)
        ln = width_at(i) * 3.2
        blade(cv, px + math.cos(la) * ln, py + math.sin(la) * ln, ln,
              width_at(i) * 1.4, la, dark, light)
    blade(cv, x + math.cos(a) * width * 2.4, y + math.sin(a) * width * 2.4,
          width * 3.0, tip * 1.8, a, dark, light)

    stem = tapered_path(pts, width, tip)
    paint(cv, stem, lambda px, py, d: mix(dark, light, smooth(-d / width * 1.6)))


def tapered_path(pts, r0, r1):
    """A smooth thick line through pts, its radius going from r0 to r1."""
    segs = list(zip(pts, pts[1:]))
    n = len(segs)

    def sdf(x, y):
        best = 1e9
        for k, ((ax, ay), (bx, by)) in enumerate(segs):
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            h = clamp((wx * ex + wy * ey) / ((ex * ex + ey * ey) or 1e-9))
            r = r0 + (r1 - r0) * (k + h) / n
            d = math.hypot(wx - ex * h, wy - ey * h) - r
            if d < best:
                best = d
        return best

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    m = max(r0, r1)
    return Shape(sdf, (min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m))


def blade(cv, x, y, length, width, angle, dark, light):
    w = max(width, 1.0)
    paint(cv, ellipse(x, y, length, w, angle),
          lambda px, py, d: mix(dark, light, smooth(-d / w) * 0.85))


# ---------------------------------------------------------------------- the 3-D room

ROOM_SIZE = (548, 380)


class Room:
    """A tiny ray tracer: camera at the origin looking down +z, y down.

    A brown floor at y = 1, a grey back wall at z = 4 with an octagonal
    tunnel of mauve and grey frames, a dark cylinder hanging from above, a
    marble cone, a cube, and a hidden stand-in for the painted cow that only
    casts its shadow."""

    F = 330.0
    VP = (274.0, 140.0)
    WALL_Z = 4.0
    END_Z = 10.5
    APO = 0.85                            # tunnel apothem
    LIGHT = (-2.2, -2.8, -1.2)

    def __init__(self, nz):
        self.nz = nz
        a = self.APO
        # (z front, depth, inner apothem, outer apothem, colour)
        self.frames = [(3.86, 0.14, a, a + 0.16, (160, 118, 150))]
        for i in range(8):
            self.frames.append((4.5 + 0.75 * i, 0.12, a - 0.1, a,
                                (150, 108, 142) if i % 2 else (150, 148, 156)))
        self.cone = (-1.3, 3.0, 0.34, 1.0)          # x, z, base radius, height
        self.cyl = (0.0, 3.4, 0.3, -0.85)           # x, z, radius, bottom y
        self.cube = (1.3, 3.1, 0.3, -0.6)            # x, z, half size, turn
        cc, cs = math.cos(self.cube[3]), math.sin(self.cube[3])
        self.cube_rot = (cc, cs)
        self.cow_parts = []                          # ellipsoids for shadows

    # -- intersections (origin o, direction d; t along d) --
    def hit_cyl(self, o, d):
        cx, cz, r, ybot = self.cyl
        ox, oy, oz = o[0] - cx, o[1], o[2] - cz
        dx, dy, dz = d
        a = dx * dx + dz * dz
        b = 2 * (ox * dx + oz * dz)
        c = ox * ox + oz * oz - r * r
        disc = b * b - 4 * a * c
        if disc >= 0 and a > 0:
            t = (-b - math.sqrt(disc)) / (2 * a)
            if t > 1e-4 and oy + t * dy <= ybot:
                px, pz = ox + t * dx, oz + t * dz
                return t, (px / r, 0.0, pz / r), "side"
        if dy != 0:
            t = (ybot - oy) / dy
            px, pz = ox + t * dx, oz + t * dz
            if t > 1e-4 and px * px + pz * pz <= r * r:
                return t, (0.0, 1.0, 0.0), "cap"
        return None

    def hit_cone(self, o, d):
        cx, cz, rad, hgt = self.cone
        ya = 1.0 - hgt
        k2 = (rad / hgt) ** 2
        ox, oy, oz = o[0] - cx, o[1] - ya, o[2] - cz
        dx, dy, dz = d
        a = dx * dx + dz * dz - k2 * dy * dy
        b = 2 * (ox * dx + oz * dz - k2 * oy * dy)
        c = ox * ox + oz * oz - k2 * oy * oy
        disc = b * b - 4 * a * c
        if disc < 0 or abs(a) < 1e-12:
            return None
        sq = math.sqrt(disc)
        for t in sorted(((-b - sq) / (2 * a), (-b + sq) / (2 * a))):
            if t > 1e-4 and 0 <= oy + t * dy <= hgt:
                px, py, pz = ox + t * dx, oy + t * dy, oz + t * dz
                n = (px, -k2 * py, pz)
                ln = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2) or 1
                return t, (n[0] / ln, n[1] / ln, n[2] / ln), "cone"
        return None

    def hit_cube(self, o, d):
        cx, cz, h, _ = self.cube
        cc, cs = self.cube_rot
        # into the cube's own frame: turned about the vertical axis
        ox, oy, oz = o[0] - cx, o[1] - (1.0 - h), o[2] - cz
        lox, loz = cc * ox + cs * oz, -cs * ox + cc * oz
        ldx, ldz = cc * d[0] + cs * d[2], -cs * d[0] + cc * d[2]
        lo, ld = (lox, oy, loz), (ldx, d[1], ldz)
        tmin, tmax, axis, sign = -1e9, 1e9, 0, 1.0
        for k in range(3):
            if abs(ld[k]) < 1e-12:
                if abs(lo[k]) > h:
                    return None
                continue
            t1, t2 = (-h - lo[k]) / ld[k], (h - lo[k]) / ld[k]
            s = -1.0
            if t1 > t2:
                t1, t2, s = t2, t1, 1.0
            if t1 > tmin:
                tmin, axis, sign = t1, k, s
            tmax = min(tmax, t2)
        if tmin > tmax or tmin < 1e-4:
            return None
        n = [0.0, 0.0, 0.0]
        n[axis] = sign
        wx, wz = cc * n[0] - cs * n[2], cs * n[0] + cc * n[2]
        return tmin, (wx, n[1], wz), "cube%d%d" % (axis, sign > 0)

    def hit_cow(self, o, d):
        for (cx, cy, cz, rx, ry, rz) in self.cow_parts:
            ox, oy, oz = (o[0] - cx) / rx, (o[1] - cy) / ry, (o[2] - cz) / rz
            dx, dy, dz = d[0] / rx, d[1] / ry, d[2] / rz
            a = dx * dx + dy * dy + dz * dz
            b = 2 * (ox * dx + oy * dy + oz * dz)
            c = ox * ox + oy * oy + oz * oz - 1
            disc = b * b - 4 * a * c
            if disc >= 0:
                t = (-b - math.sqrt(disc)) / (2 * a)
                if 1e-4 < t < 1:
                    return True
        return False

    def shadowed(self, p):
        lx, ly, lz = self.LIGHT
        d = (lx - p[0], ly - p[1], lz - p[2])
        for hit in (self.hit_cone, self.hit_cube, self.hit_cyl):
            h = hit(p, d)
            if h and h[0] < 1.0:
                return True
        return self.hit_cow(p, d)

    # -- the octagonal tunnel, using the octagon "radius" of the direction --
    @staticmethod
    def oct_norm(x, y):
        ax, ay = abs(x), abs(y)
        return max(ax, ay, (ax + ay) * 0.70710678)

    @staticmethod
    def oct_normal(x, y):
        """Outward normal of the octagon face that direction (x, y) meets."""
        ax, ay = abs(x), abs(y)
        sx = 1.0 if x >= 0 else -1.0
        sy = 1.0 if y >= 0 else -1.0
        diag = (ax + ay) * 0.70710678
        if ax >= ay and ax >= diag:
            return (sx, 0.0), 0 if sx > 0 else 4
        if ay >= diag:
            return (0.0, sy), 2 if sy > 0 else 6
        return (sx * 0.70710678, sy * 0.70710678), 10 + (sx > 0) + 2 * (sy > 0)

    def hit_back(self, d):
        """Back wall, frames, tunnel walls and end wall (primary rays only)."""
        dx, dy = d[0], d[1]
        on = self.oct_norm(dx, dy)
        best = None
        if on * self.WALL_Z >= self.APO:
            best = (self.WALL_Z, "wall", None)
        elif on > 0 and self.APO / on < self.END_Z:
            best = (self.APO / on, "tunnel", None)
        else:
            best = (self.END_Z, "end", None)
        for i, (z0, depth, a_in, a_out, col) in enumerate(self.frames):
            if z0 >= best[0]:
                break
            a0 = on * z0
            if a_in <= a0 <= a_out:
                return (z0, "front%d" % i, col)
            if a0 < a_in and on > 0:
                z_in = a_in / on
                if z_in <= z0 + depth and z_in < best[0]:
                    return (z_in, "inner%d" % i, col)
        return best

    def trace(self, sx, sy):
        """Colour and a surface key for the pixel-space point (sx, sy)."""
        d = ((sx - self.VP[0]) / self.F, (sy - self.VP[1]) / self.F, 1.0)
        o = (0.0, 0.0, 0.0)
        best_t, kind, n, extra = 1e9, None, None, None
        for hit in (self.hit_cone, self.hit_cube, self.hit_cyl):
            h = hit(o, d)
            if h and h[0] < best_t:
                best_t, n, kind = h
        if d[1] > 0 and 1.0 / d[1] < min(best_t, self.WALL_Z):
            best_t, kind, n = 1.0 / d[1], "floor", (0.0, -1.0, 0.0)
        if best_t > self.WALL_Z - 0.2:
            z, k, col = self.hit_back(d)
            if z < best_t:
                best_t, kind, extra = z, k, col
                if k == "wall" or k == "end" or k.startswith("front"):
                    n = (0.0, 0.0, -1.0)
                else:
                    (nx, ny), face = self.oct_normal(d[0], d[1])
                    n = (-nx, -ny, 0.0)
                    kind = "%s/%d" % (k, face)
        p = (d[0] * best_t, d[1] * best_t, best_t)
        albedo, shine, gloss = self.material(kind, p, n, extra)
        col = self.shade(p, n, d, albedo, shine, gloss, kind)
        shadow = col[3]
        return col[:3], (kind, shadow, self.checker(p) if kind == "floor" else 0)

    @staticmethod
    def checker(p):
        return (math.floor(p[0] / 0.5) + math.floor(p[2] / 0.5)) & 1

    def material(self, kind, p, n, extra):
        nz = self.nz
        x, y, z = p
        if kind == "floor":
            grain = nz.fbm(x * 3, z * 14, 3)
            base = (120, 78, 46) if self.checker(p) else (88, 56, 34)
            return scale_rgb(base, 0.8 + 0.45 * grain), 0.15, 20
        if kind == "wall":
            k = 0.85 + 0.25 * nz.fbm(x * 2.5, y * 2.5, 4)
            return scale_rgb((150, 146, 150), k), 0.05, 8
        if kind == "end":
            return (70, 56, 74), 0.0, 1
        if kind.startswith("tunnel"):
            k = 0.85 + 0.25 * nz.fbm(x * 4 + z, y * 4 + z * 2, 3)
            return scale_rgb((120, 118, 128), k), 0.05, 8
        if kind.startswith("front") or kind.startswith("inner"):
            return extra, 0.25, 30
        if kind == "cone":
            u = math.atan2(z - self.cone[1], x - self.cone[0])
            v = nz.fbm(u * 1.2 + 5, y * 3, 4)
            vein = abs(math.sin(y * 9 + u * 2 + v * 10))
            c = mix((236, 232, 230), (200, 196, 204), v)
            c = mix((110, 84, 110), c, smooth(vein * 2.5))
            return c, 0.5, 40
        if kind.startswith("cube"):
            return (138, 96, 128), 0.3, 24
        if kind == "side":
            return (46, 44, 56), 0.9, 60
        if kind == "cap":
            return (58, 56, 68), 0.6, 40
        return (0, 0, 0), 0, 1

    def shade(self, p, n, d, albedo, shine, gloss, kind):
        lx, ly, lz = self.LIGHT
        L = (lx - p[0], ly - p[1], lz - p[2])
        ll = math.sqrt(L[0] ** 2 + L[1] ** 2 + L[2] ** 2)
        L = (L[0] / ll, L[1] / ll, L[2] / ll)
        diff = n[0] * L[0] + n[1] * L[1] + n[2] * L[2]
        inside = kind.startswith(("tunnel", "inner", "front", "end")) and p[2] > 4.2
        shadow = 0
        if diff > 0 and not inside and self.shadowed(
                (p[0] + n[0] * 1e-3, p[1] + n[1] * 1e-3, p[2] + n[2] * 1e-3)):
            shadow, diff = 1, 0.0
        diff = max(0.0, diff)
        dl = math.sqrt(d[0] ** 2 + d[1] ** 2 + 1)
        V = (-d[0] / dl, -d[1] / dl, -1 / dl)
        Hx, Hy, Hz = L[0] + V[0], L[1] + V[1], L[2] + V[2]
        hl = math.sqrt(Hx * Hx + Hy * Hy + Hz * Hz) or 1
        sp = max(0.0, (n[0] * Hx + n[1] * Hy + n[2] * Hz) / hl) ** gloss * shine
        if shadow or diff == 0:
            sp = 0.0
        att = min(1.2, (6.0 / ll) ** 1.5)            # pool of light, dimmer far off
        amb = 0.26
        k = amb + 0.95 * diff * att
        fog = math.exp(-max(0.0, p[2] - self.WALL_Z) * 0.22)
        c = (albedo[0] * k + 255 * sp, albedo[1] * k + 255 * sp, albedo[2] * k + 255 * sp)
        c = mix((24, 20, 28), c, fog)
        return (c[0], c[1], c[2], shadow)

    def place_cow(self, sx, sy, scale, facing):
        """Stand-in ellipsoids where the painted cow is, for its shadow."""
        # the hooves touch the floor: that row fixes the depth
        ground_row = sy + COW_GROUND * scale
        z = self.F / (ground_row - self.VP[1])
        per = z / self.F                                  # world units per pixel

        def world(mx, my):
            px = sx + facing * mx * scale
            py = sy + my * scale
            return (px - self.VP[0]) * per, (py - self.VP[1]) * per

        bx, by = world(0, 0)
        hx, hy = world(118, -40)
        u = scale * per
        self.cow_parts = [(bx, by, z, 88 * u, 38 * u, 30 * u),
                          (hx, hy, z, 26 * u, 30 * u, 22 * u)]
        for mx in (-64, 64):
            lx_, ly_ = world(mx, 58)
            self.cow_parts.append((lx_, ly_, z, 7 * u, 40 * u, 7 * u))


def paint_room():
    W, H = ROOM_SIZE
    room = Room(Noise(5481))
    cow = (292, 238, 0.74, -1)
    room.place_cow(*cow)
    cv = Canvas(W, H)
    keys = [None] * (W * H)
    for y in range(H):
        for x in range(W):
            c, key = room.trace(x + 0.5, y + 0.5)
            i = y * W + x
            cv.r[i], cv.g[i], cv.b[i] = c
            keys[i] = key
    # where the surface changes under a pixel, average a 3 x 3 grid of rays
    for y in range(H):
        for x in range(W):
            i = y * W + x
            k = keys[i]
            if ((x > 0 and keys[i - 1] != k) or (x < W - 1 and keys[i + 1] != k) or
                    (y > 0 and keys[i - W] != k) or (y < H - 1 and keys[i + W] != k)):
                acc = [0.0, 0.0, 0.0]
                for sy in (1 / 6, 0.5, 5 / 6):
                    for sx in (1 / 6, 0.5, 5 / 6):
                        c, _ = room.trace(x + sx, y + sy)
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                cv.r[i], cv.g[i], cv.b[i] = acc[0] / 9, acc[1] / 9, acc[2] / 9
    sx, sy, scale, facing = cow
    draw_cow(cv, sx, sy, scale=scale, facing=facing, shadow=0.45)
    return cv


# ======================================================================
# File writers
# ======================================================================


def bmp_bytes(cv):
    """A 24-bit bottom-up BI_RGB bitmap file."""
    row_size = (cv.w * 3 + 3) & ~3
    pad = b"\0" * (row_size - cv.w * 3)
    image = bytearray()
    for row in reversed(cv.rgb_rows()):
        for r, g, b in row:
            image += bytes((b, g, r))
        image += pad
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 24, 0, len(image),
                       3780, 3780, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 54)
    return head + info + bytes(image)


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
         (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
         (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
         (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

# '.' is transparent; the rest name palette entries
ICON_INKS = {"K": 0, "G": 2, "S": 7, "D": 8, "L": 10, "W": 15}

ICON = [
    "................................",
    "................................",
    "........KK............KK........",
    ".......KSSK..........KSSK.......",
    ".......KSSK..........KSSK.......",
    "........KSKKKKKKKKKKKKSK........",
    ".......KWWWWWWWWWWWWWWWWK.......",
    "...KKKKKWWWWWWWWWWWWWWWWKKKKK...",
    ".KKWWSSKWWWWWWWWWWWWWWWWKSSWWKK.",
    "KWWSSSSKWWWWWWWWWWWWWWWWKSSSSWWK",
    ".KKWWSSKWWKKKWWWWWWKKKWWKSSWWKK.",
    "...KKKKKWKLLLKWWWWKLLLKWKKKKK...",
    ".......KWKLKLKWWWWKLKLKWK.......",
    ".......KWKLLLKWWWWKLLLKWK.......",
    ".......KWWKKKWWWWWWKKKWWK.......",
    ".......KWWWWWWWWWWWWWKKKK.......",
    ".......KWWWWWWWWWWWKKKKKK.......",
    ".......KWWWWWWWWWWKKKKKKK.......",
    ".......KWWWWWWWWWKKKKKKKK.......",
    ".......KWWWWWWWWWWKKKKKKK.......",
    "......KKKKKKKKKKKKKKKKKKKK......",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....",
    "....KWWWWKKWWWWWWWWWWKKWWWWK....",
    "....KWWWWKKWWWWWWWWWWKKWWWWK....",
    "....KWWWWWWWWWWWWWWWWWWWWWWK....",
    "....KWWWWWWWWWWWWWWWWWWWWWWK....",
    ".....KSWWWWWWWWWWWWWWWWWWSK.....",
    "......KKKKKKKKKKKKKKKKKKKK......",
    "................................",
    "................................",
    "................................",
    "................................",
]


def ico_bytes(grid):
    """A 32 x 32, 16-colour icon: header, one entry, DIB with XOR and AND."""
    assert len(grid) == 32 and all(len(r) == 32 for r in grid)
    xor = bytearray()
    mask = bytearray()
    for row in reversed(grid):
        idx = [ICON_INKS.get(ch, 0) for ch in row]
        xor += bytes((idx[i] << 4) | idx[i + 1] for i in range(0, 32, 2))
        bits = 0
        for ch in row:
            bits = (bits << 1) | (ch == ".")
        mask += bits.to_bytes(4, "big")
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA16)
    dib = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask),
                      0, 0, 0, 0) + palette + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(dib), 22)
    return head + entry + dib


# ======================================================================
# Main
# ======================================================================


def main(argv):
    out = argv[1] if len(argv) > 1 else "pictures"
    os.makedirs(out, exist_ok=True)

    def save(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    save("cow.ico", ico_bytes(ICON))
    pasture = paint_pasture()
    save("cow_pasture.bmp", bmp_bytes(pasture))
    save("udder.bmp", bmp_bytes(cut(pasture, *UDDER_RECT)))
    save("landscape.bmp", bmp_bytes(paint_landscape()))
    save("octagon_room.bmp", bmp_bytes(paint_room()))
    save("underwater.bmp", bmp_bytes(paint_underwater()))


if __name__ == "__main__":
    main(sys.argv)
