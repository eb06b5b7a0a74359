"""Drawing pieces the skins are dressed in: patterns, faces, hats and outfit details.

Every function returns SVG markup in the coordinates of the man's own part file it belongs to:
  head  60x60, bomb centre (30, 36), radius 21, collar 23..37 x 10..18, eyes at y 36, mouth y 47
  torso 44x56, shirt 3..41 x 3..53, neck (22, 4), belt 41..48
  arm   18x48, sleeve 3..15 x 2.5..36.5 (shoulder at the top), glove centre (9, 38) r 7.5
  leg   24x56, trouser 3..16 x 2.5..44.5 (hip at the top), shoe 2.5..21.5 x 40..53 (toe right)
Pieces may reach outside those canvases by the margins build_skins.py adds to each part.
"""

import math
import random

INK = "#1F1A2E"
WHITE = "#FFFFFF"


def attrs(**kw):
    """SVG attributes from keywords: stroke_width -> stroke-width; None values are left out."""
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        out.append('%s="%s"' % (key.rstrip("_").replace("_", "-"), value))
    return " ".join(out)


def shape(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def path(d, fill="none", stroke=INK, width=2.0, **kw):
    kw.setdefault("stroke_linecap", "round")
    return shape("path", d=d, fill=fill, stroke=stroke if stroke else None,
                 stroke_width=width if stroke else None, stroke_linejoin="round", **kw)


def circle(cx, cy, r, fill, stroke=INK, width=2.0, **kw):
    return shape("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if stroke else None,
                 stroke_width=width if stroke else None, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=2.0, **kw):
    return shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if stroke else None,
                 stroke_width=width if stroke else None, **kw)


def rect(x, y, w, h, fill, stroke=INK, width=2.0, rx=None, **kw):
    return shape("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke if stroke else None,
                 stroke_width=width if stroke else None, stroke_linejoin="round", **kw)


def group(*parts, transform=None, opacity=None):
    return "<g %s>%s</g>" % (attrs(transform=transform, opacity=opacity), "".join(parts))


# ---------------------------------------------------------------- patterns (clipped by caller)

def stripes_h(box, period, band, colour, offset=0.0):
    x0, y0, x1, y1 = box
    out, y = [], y0 + offset
    while y < y1:
        out.append(rect(x0, y, x1 - x0, band, colour, stroke=None))
        y += period
    return "".join(out)


def stripes_v(box, period, band, colour, offset=0.0):
    x0, y0, x1, y1 = box
    out, x = [], x0 + offset
    while x < x1:
        out.append(rect(x, y0, band, y1 - y0, colour, stroke=None))
        x += period
    return "".join(out)


def dots(box, spacing, r, colour, stagger=True):
    x0, y0, x1, y1 = box
    out, row, y = [], 0, y0 + spacing / 2
    while y < y1 + r:
        x = x0 + (spacing / 2 if stagger and row % 2 else 0)
        while x < x1 + r:
            out.append(circle(round(x, 2), round(y, 2), r, colour, stroke=None))
            x += spacing
        y += spacing
        row += 1
    return "".join(out)


def plaid(box, size, dark, light):
    """Checks: translucent bands both ways, thin light lines between."""
    return (stripes_h(box, size * 2, size, dark) + stripes_v(box, size * 2, size, dark)
            + stripes_h(box, size * 2, 0.8, light, size * 1.5) + stripes_v(box, size * 2, 0.8, light, size * 1.5))


def checks(box, size, colour):
    x0, y0, x1, y1 = box
    out = []
    j, y = 0, y0
    while y < y1:
        i, x = 0, x0
        while x < x1:
            if (i + j) % 2 == 0:
                out.append(rect(round(x, 2), round(y, 2), size, size, colour, stroke=None))
            x += size
            i += 1
        y += size
        j += 1
    return "".join(out)


def zigzag(box, period, height, colour, width=2.0, step=6.0):
    x0, y0, x1, y1 = box
    out, y = [], y0 + period / 2
    while y < y1:
        pts, x, up = [], x0 - step, True
        while x <= x1 + step:
            pts.append("%.1f %.1f" % (x, y - height / 2 if up else y + height / 2))
            x += step
            up = not up
        out.append(path("M" + " L".join(pts), stroke=colour, width=width))
        y += period
    return "".join(out)


def camo(box, colours, count, seed, size=(3.0, 7.0)):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    out = []
    for n in range(count):
        cx, cy = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        rx, ry = rnd.uniform(*size), rnd.uniform(*size) * 0.7
        out.append(ellipse(round(cx, 1), round(cy, 1), round(rx, 1), round(ry, 1), colours[n % len(colours)],
                           stroke=None, transform="rotate(%d %.1f %.1f)" % (rnd.randint(-40, 40), cx, cy)))
    return "".join(out)


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        pts.append("%.2f %.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def star(cx, cy, outer, fill, stroke=INK, width=1.2, inner_ratio=0.45):
    return path(star_points(cx, cy, outer, outer * inner_ratio), fill=fill, stroke=stroke, width=width)


def scatter_stars(box, count, size, colour, seed):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    return "".join(star(round(rnd.uniform(x0, x1), 1), round(rnd.uniform(y0, y1), 1), size, colour, stroke=None)
                   for _ in range(count))


def flower(cx, cy, r, petal, middle, stroke=INK):
    petals = "".join(circle(round(cx + r * 0.62 * math.cos(math.radians(a)), 2),
                            round(cy + r * 0.62 * math.sin(math.radians(a)), 2), r * 0.48, petal, stroke=stroke, width=0.8)
                     for a in range(0, 360, 72))
    return petals + circle(cx, cy, r * 0.38, middle, stroke=None)


# ---------------------------------------------------------------- faces (replace the head's face)

def eyes(look="round", pupil=INK, white=WHITE, dx=0.0):
    """The two eyes of the default face in other moods."""
    if look == "round":
        return (ellipse(25 + dx, 36, 4.5, 6, white) + ellipse(37 + dx, 36, 4.5, 6, white)
                + circle(26 + dx, 34.5, 2.3, pupil, stroke=None) + circle(38 + dx, 34.5, 2.3, pupil, stroke=None))
    if look == "happy":
        return path("M21 37 Q25 32 29 37", stroke=white, width=2.6) + path("M33 37 Q37 32 41 37", stroke=white, width=2.6)
    if look == "sleepy":
        return (path("M20.5 36 Q25 39 29.5 36", stroke=white, width=2.4) + path("M32.5 36 Q37 39 41.5 36", stroke=white, width=2.4))
    if look == "angry":
        return (ellipse(25, 37, 4.2, 5, white) + ellipse(37, 37, 4.2, 5, white)
                + circle(26, 37, 2.2, pupil, stroke=None) + circle(36, 37, 2.2, pupil, stroke=None)
                + path("M19.5 29 L29 32.5", stroke=INK, width=3) + path("M42.5 29 L33 32.5", stroke=INK, width=3))
    if look == "big":
        return (circle(24.5, 35, 6, white) + circle(37.5, 35, 6, white)
                + circle(25.5, 34, 3, pupil, stroke=None) + circle(38.5, 34, 3, pupil, stroke=None)
                + circle(26.5, 32.8, 1, WHITE, stroke=None) + circle(39.5, 32.8, 1, WHITE, stroke=None))
    raise ValueError(look)


def mouth(look="smile", colour=WHITE):
    if look == "smile":
        return path("M26 47 Q31 50 36 47", stroke=colour, width=2, stroke_opacity="0.8")
    if look == "grin":
        return path("M24 45 Q31 52 38 45 Z", fill=WHITE, stroke=INK, width=1.6)
    if look == "open":
        return ellipse(31, 47.5, 3, 2.6, "#7A1E2C", stroke=INK, width=1.5)
    if look == "flat":
        return path("M26 47.5 L36 47.5", stroke=colour, width=2)
    if look == "fangs":
        return (path("M25 46 Q31 50 37 46", stroke=WHITE, width=2)
                + path("M27 47 L28.2 50.5 L29.4 47.8 Z", fill=WHITE, stroke=INK, width=0.8)
                + path("M32.6 47.8 L33.8 50.5 L35 47 Z", fill=WHITE, stroke=INK, width=0.8))
    raise ValueError(look)


def face(eye="round", mouth_look="smile", pupil=INK, white=WHITE, mouth_colour=WHITE):
    return eyes(eye, pupil, white) + mouth(mouth_look, mouth_colour)


def sunglasses(lens="#1F1A2E", frame=INK, glint=True):
    lenses = (path("M17 31 H29 Q29 40 23 40 Q17 40 17 31 Z", fill=lens, stroke=frame, width=2)
              + path("M33 31 H45 Q45 40 39 40 Q33 40 33 31 Z", fill=lens, stroke=frame, width=2)
              + path("M29 32 H33", stroke=frame, width=2) + path("M17 31.5 L11 30", stroke=frame, width=2)
              + path("M45 31.5 L50 30", stroke=frame, width=2))
    if glint:
        lenses += path("M19.5 33 L22.5 33", stroke=WHITE, width=1.4, stroke_opacity="0.8")
        lenses += path("M35.5 33 L38.5 33", stroke=WHITE, width=1.4, stroke_opacity="0.8")
    return lenses


def eyepatch():
    return (path("M10 27 Q30 20 50 31", stroke=INK, width=2)
            + path("M19 30 H31 Q31 41 25 41 Q19 41 19 30 Z", fill=INK, stroke=INK, width=1.5)
            + ellipse(37, 36, 4.5, 6, WHITE) + circle(38, 34.5, 2.3, INK, stroke=None))


def domino_mask(colour):
    return (path("M14 33 Q17 27 24 29 Q30 31 31 31 Q32 31 38 29 Q45 27 48 33 Q46 40 39 40 Q33 40 31 36"
                 " Q29 40 23 40 Q16 40 14 33 Z", fill=colour, stroke=INK, width=2)
            + ellipse(24, 34.5, 3.4, 3, WHITE, stroke=None) + ellipse(38, 34.5, 3.4, 3, WHITE, stroke=None)
            + circle(24.6, 34.5, 1.7, INK, stroke=None) + circle(38.6, 34.5, 1.7, INK, stroke=None))


def glasses(frame=INK, round_=False):
    if round_:
        lens = circle(24, 35, 5.5, WHITE, stroke=frame, width=2, fill_opacity="0.25") + \
               circle(38, 35, 5.5, WHITE, stroke=frame, width=2, fill_opacity="0.25")
    else:
        lens = rect(17.5, 31, 12, 8.5, WHITE, stroke=frame, width=2, rx=1.5, fill_opacity="0.25") + \
               rect(32.5, 31, 12, 8.5, WHITE, stroke=frame, width=2, rx=1.5, fill_opacity="0.25")
    return lens + path("M29.5 34 H32.5", stroke=frame, width=2)


def moustache(colour):
    return path("M31 42 Q26 39 22 42 Q20 45 17 43 Q19 48 25 46 Q29 45 31 43.5 Q33 45 37 46 Q43 48 45 43"
                " Q42 45 40 42 Q36 39 31 42 Z", fill=colour, stroke=INK, width=1.5)


def beard(colour, long_=False):
    if long_:
        return path("M11 38 Q12 50 20 56 Q25 66 31 71 Q37 66 42 56 Q50 50 51 38 Q45 47 38 46 Q31 44 24 46"
                    " Q17 47 11 38 Z", fill=colour, stroke=INK, width=2)
    return path("M11 39 Q12 53 22 57 Q31 61 40 57 Q50 53 51 39 Q45 47 38 46 Q31 44 24 46 Q17 47 11 39 Z",
                fill=colour, stroke=INK, width=2)


def whiskers(colour=INK):
    return "".join(path(d, stroke=colour, width=1.3) for d in
                   ("M20 45 L9 43", "M20 47 L9 48.5", "M42 45 L53 43", "M42 47 L53 48.5"))


def cheeks(colour="#F28BA8"):
    return (ellipse(19, 44, 3.2, 2.2, colour, stroke=None, fill_opacity="0.8")
            + ellipse(43, 44, 3.2, 2.2, colour, stroke=None, fill_opacity="0.8"))


# ---------------------------------------------------------------- headgear (head coordinates)

def bandana(colour, dot=None):
    cap = path("M9.5 30 Q9 14 30 13 Q51 14 50.5 30 Q40 24 30 24 Q20 24 9.5 30 Z", fill=colour, stroke=INK, width=2.5)
    knot = (path("M49 27 Q57 24 59 30 Q55 30 52 29 Z", fill=colour, stroke=INK, width=2)
            + path("M50 29 Q56 33 55 39 Q52 35 49 31 Z", fill=colour, stroke=INK, width=2))
    spots = ""
    if dot:
        spots = "".join(circle(x, y, 1.4, dot, stroke=None) for x, y in ((18, 20), (26, 17), (34, 17), (42, 20), (22, 23.5), (38, 23.5), (30, 21)))
    return cap + spots + knot


def headband(colour, tails=True, y=24):
    band = path("M9 %s Q30 %s 51 %s L51 %s Q30 %s 9 %s Z" % (y + 2, y - 4, y + 2, y + 8, y + 2, y + 8),
                fill=colour, stroke=INK, width=2)
    if tails:
        band += path("M50 %s Q58 %s 62 %s L59 %s Q56 %s 50 %s Z" % (y + 3, y + 1, y + 8, y + 11, y + 6, y + 8),
                     fill=colour, stroke=INK, width=1.8)
        band += path("M50 %s Q57 %s 58 %s L55 %s Q53 %s 50 %s Z" % (y + 5, y + 9, y + 16, y + 17, y + 11, y + 8),
                     fill=colour, stroke=INK, width=1.8)
    return band


def brim_hat(crown, brim, band=None, crown_top=0.0, brim_y=15.0, brim_w=29.0, crown_w=13.0, dent=True):
    """A hat with a wide brim sitting on the head top; the crown rises to crown_top."""
    c = path("M%s %s Q%s %s %s %s Q30 %s %s %s Q%s %s %s %s Z" % (
        30 - crown_w, brim_y, 30 - crown_w - 1, crown_top + 3, 30 - crown_w + 4, crown_top + 1,
        crown_top + (3 if dent else -1), 30 + crown_w - 4, crown_top + 1, 30 + crown_w + 1, crown_top + 3,
        30 + crown_w, brim_y), fill=crown, stroke=INK, width=2.5)
    if band:
        c += path("M%s %s Q30 %s %s %s" % (30 - crown_w + 0.5, brim_y - 4, brim_y - 6, 30 + crown_w - 0.5, brim_y - 4),
                  stroke=band, width=3.5, stroke_linecap="butt")
    b = ellipse(30, brim_y + 1, brim_w, 4, brim, width=2.5)
    return b + c


def beanie(colour, trim, pompom):
    cap = path("M9 26 Q8 8 30 6 Q52 8 51 26 Z", fill=colour, stroke=INK, width=2.5)
    band = rect(7.5, 21, 45, 8, trim, width=2.5, rx=4)
    tip = path("M44 12 Q56 10 60 20", stroke=INK, width=5.5) + path("M44 12 Q56 10 60 20", stroke=colour, width=3)
    return tip + cap + band + circle(60, 22, 5, pompom, width=2)


def crown(gold="#F2C230", gem="#D55E00", gem2="#0072B2"):
    body = path("M12 24 L11 7 L18.5 14 L24 3 L30 12 L36 3 L41.5 14 L49 7 L48 24 Q30 19 12 24 Z",
                fill=gold, stroke=INK, width=2.5)
    return (body + circle(24, 19, 2.2, gem, width=1.2) + circle(36, 19, 2.2, gem2, width=1.2)
            + circle(30, 18, 1.6, WHITE, width=1) + circle(24, 3, 1.6, gold, width=1) + circle(36, 3, 1.6, gold, width=1))


def ears(outer, inner, kind="cat"):
    if kind == "cat":
        left = path("M11 28 L9 9 L24 17 Z", fill=outer, stroke=INK, width=2.5) + path("M13 23 L12 13.5 L20 18 Z", fill=inner, stroke=None)
        right = path("M49 28 L51 9 L36 17 Z", fill=outer, stroke=INK, width=2.5) + path("M47 23 L48 13.5 L40 18 Z", fill=inner, stroke=None)
        return left + right
    if kind == "round":
        return (circle(12, 18, 7.5, outer, width=2.5) + circle(48, 18, 7.5, outer, width=2.5)
                + (circle(12, 18, 3.5, inner, stroke=None) + circle(48, 18, 3.5, inner, stroke=None) if inner else ""))
    raise ValueError(kind)


def horns(horn="#F4EBD0", helmet="#8C96A6"):
    left = path("M11 27 Q-2 24 -6 6 Q2 15 13 18 Z", fill=horn, stroke=INK, width=2.5)
    right = path("M49 27 Q62 24 66 6 Q58 15 47 18 Z", fill=horn, stroke=INK, width=2.5)
    cap = path("M9 30 Q8 13 30 12 Q52 13 51 30 Q30 25 9 30 Z", fill=helmet, stroke=INK, width=2.5)
    rim = path("M9.5 29 Q30 23.5 50.5 29", stroke="#5A6372", width=3)
    rivets = "".join(circle(x, y, 1.3, "#D9DEE6", stroke=None) for x, y in ((16, 24), (30, 22), (44, 24)))
    nose = rect(28, 25, 4, 13, helmet, width=1.8, rx=1.5)
    return left + right + cap + rim + rivets + nose


def mohawk(colour, light):
    """Spikes along the middle of the head, over the bomb: the fuse stands out of them."""
    spikes = path("M19 27 L12 5 L23 16 L21 -4 L29 13 L31 -8 L35 12 L41 -3 L40 16 L49 6 L42 27 Q30 21 19 27 Z",
                  fill=colour, stroke=INK, width=2.5)
    return spikes + path("M24 19 L22 4 M30.5 15 L31 -2 M36 17 L40 4", stroke=light, width=1.6)


def afro(colour):
    bumps = "".join(circle(round(30 + 27 * math.cos(math.radians(a)), 1), round(30 + 23 * math.sin(math.radians(a)), 1),
                           9, colour, width=2.5) for a in range(180, 361, 30))
    return bumps + ellipse(30, 30, 28, 22, colour, stroke=None)


def headphones(band, cup, pad):
    arc = path("M7 34 Q5 9 30 8 Q55 9 53 34", stroke=INK, width=7) + path("M7 34 Q5 9 30 8 Q55 9 53 34", stroke=band, width=4)
    cups = rect(1, 27, 11, 17, cup, width=2.5, rx=5) + rect(48, 27, 11, 17, cup, width=2.5, rx=5)
    pads = rect(9, 29, 4, 13, pad, width=1.5, rx=2) + rect(47, 29, 4, 13, pad, width=1.5, rx=2)
    return arc + pads + cups


def helmet_dome(colour, rim, badge=None, strap=None):
    dome = path("M8 28 Q7 8 30 7 Q53 8 52 28 Z", fill=colour, stroke=INK, width=2.5)
    brim = path("M4 28 Q30 23 56 28 Q58 32 54 32 Q30 28 6 32 Q2 32 4 28 Z", fill=rim, stroke=INK, width=2.5)
    ridge = path("M30 8 V26", stroke=INK, width=1.5, stroke_opacity="0.5")
    out = dome + ridge + brim
    if badge:
        out += path("M24 14 L30 10 L36 14 L35 22 L30 26 L25 22 Z", fill=badge, stroke=INK, width=1.8)
    if strap:
        out += path("M9 31 Q14 52 30 55 Q46 52 51 31", stroke=strap, width=1.8)
    return out


def hair_cap(colour, part_x=22, shine="#FFFFFF"):
    hair = path("M9.5 31 Q8 12 30 12 Q52 12 50.5 31 Q47 21 40 19 Q%s 22 %s 18 Q20 20 14 22 Q11 25 9.5 31 Z" % (part_x + 6, part_x),
                fill=colour, stroke=INK, width=2.5)
    return hair + path("M%s 14 Q%s 17 %s 20" % (part_x, part_x + 1, part_x + 4), stroke=shine, width=1.6, stroke_opacity="0.6") + \
        path("M34 15 Q42 16 46 22", stroke=shine, width=1.6, stroke_opacity="0.6")


def widow_peak(colour):
    return path("M9.5 32 Q8 12 30 12 Q52 12 50.5 32 Q47 22 40 21 Q34 22 30 28 Q26 22 20 21 Q13 22 9.5 32 Z",
                fill=colour, stroke=INK, width=2.5)


def hood(colour, trim=None):
    outer = path("M3 40 Q1 6 30 4 Q59 6 57 40 Q55 56 45 60 L45 50 Q50 40 49 32 Q45 17 30 17 Q15 17 11 32"
                 " Q10 40 15 50 L15 60 Q5 56 3 40 Z", fill=colour, stroke=INK, width=2.5)
    if trim:
        outer += path("M12 50 Q9 36 13 28 Q19 17 30 17 Q41 17 47 28 Q51 36 48 50", stroke=trim, width=3)
    return outer


def visor_band(colour, slit=INK):
    return (path("M9 28 Q30 22 51 28 L51 41 Q30 36 9 41 Z", fill=colour, stroke=INK, width=2.5)
            + path("M14 33 Q30 29.5 46 33", stroke=slit, width=3)
            + "".join(path("M%s 37 V40" % x, stroke=slit, width=1.6) for x in (20, 25, 35, 40)))


def space_visor(glass, frame):
    return (rect(11, 26, 38, 20, frame, width=2.5, rx=9)
            + rect(14, 28.5, 32, 15, glass, width=1.8, rx=7)
            + path("M18 32 Q23 30 28 31", stroke=WHITE, width=2, stroke_opacity="0.85")
            + circle(41, 39, 1.5, WHITE, stroke=None, fill_opacity="0.6"))


def goggles(strap, rim, glass):
    return (path("M8 34 Q30 30 52 34", stroke=strap, width=4.5)
            + rect(14, 27, 32, 15, rim, width=2.5, rx=6) + rect(16.5, 29.5, 27, 10, glass, width=1.5, rx=4.5)
            + path("M30 29.5 V39.5", stroke=rim, width=2)
            + path("M19 32 L23 32", stroke=WHITE, width=1.5, stroke_opacity="0.9"))


def snorkel(colour):
    return (path("M50 40 Q55 40 55 34 L55 6", stroke=INK, width=6) + path("M50 40 Q55 40 55 34 L55 6", stroke=colour, width=3.2)
            + rect(52, 2, 6, 6, colour, width=1.8, rx=1.5))


def antennae(stalk, tip, spread=1.0):
    left = path("M17 20 Q%s 6 %s 1" % (12 - 4 * spread, 8 - 5 * spread), stroke=stalk, width=2.4)
    right = path("M43 20 Q%s 6 %s 1" % (48 + 4 * spread, 52 + 5 * spread), stroke=stalk, width=2.4)
    return left + right + circle(8 - 5 * spread, 1, 3.4, tip, width=1.8) + circle(52 + 5 * spread, 1, 3.4, tip, width=1.8)


def head_mirror(band="#E8ECF2", disc="#C9D3E0"):
    return (path("M9.5 27 Q30 19 50.5 27", stroke=INK, width=5) + path("M9.5 27 Q30 19 50.5 27", stroke=band, width=2.8)
            + circle(30, 20, 7, disc, width=2.2) + circle(30, 20, 2.2, INK, stroke=None)
            + path("M25.5 17 Q27 15 29 15", stroke=WHITE, width=1.3))


def toque(colour=WHITE):
    """A chef's hat pushed to the left, so the fuse still stands up on the right."""
    puff = "".join(circle(x, y, r, colour, width=2.5) for x, y, r in ((11, 5, 8), (20, -1, 9.5), (30, 2, 8)))
    band = path("M5 25 Q4 12 8 10 H34 Q37 12 36 21 Q20 19 5 25 Z", fill=colour, stroke=INK, width=2.5)
    return puff + band + path("M7 17 Q20 13.5 35 14.5", stroke="#C9D3E0", width=1.5) + \
        path("M14 10 V15.5 M21 10 V14.5 M28 10 V14.5", stroke="#C9D3E0", width=1.2)


def sailor_cap(colour=WHITE, band="#1F3A66"):
    return (path("M14 16 Q14 5 30 4 Q46 5 46 16 Z", fill=colour, stroke=INK, width=2.5)
            + path("M10 17 Q30 11 50 17 Q51 22 46 21 Q30 17 14 21 Q9 22 10 17 Z", fill=colour, stroke=INK, width=2.5)
            + path("M15 13.5 Q30 9.5 45 13.5", stroke=band, width=2.2))


def kabuto(shell="#2B2233", crest="#F2C230", cord="#C0392B"):
    shell_d = path("M7 30 Q6 10 30 9 Q54 10 53 30 Q30 24 7 30 Z", fill=shell, stroke=INK, width=2.5)
    flaps = (path("M7 30 Q2 36 4 44 L12 40 Q9 35 10 30 Z", fill=shell, stroke=INK, width=2)
             + path("M53 30 Q58 36 56 44 L48 40 Q51 35 50 30 Z", fill=shell, stroke=INK, width=2))
    crest_d = path("M30 22 Q22 10 9 1 Q19 12 26 22 Z M30 22 Q38 10 51 1 Q41 12 34 22 Z", fill=crest, stroke=INK, width=2)
    disc = circle(30, 20, 4, crest, width=2) + circle(30, 20, 1.6, cord, stroke=None)
    lace = path("M9 27 Q30 21 51 27", stroke=cord, width=2)
    return flaps + shell_d + lace + crest_d + disc


def hat_straw():
    return brim_hat("#E9C46A", "#F2D58A", band="#C0392B", crown_top=2, brim_w=31, crown_w=12) + \
        path("M2 17 Q30 11 58 17", stroke="#C9A24A", width=1.2) + path("M6 19.5 Q30 14 54 19.5", stroke="#C9A24A", width=1.2)


def fedora(colour, band):
    return brim_hat(colour, colour, band=band, crown_top=1, brim_y=16, brim_w=26, crown_w=13)


def pumpkin_face(glow="#FFD23F"):
    eye_l = path("M18 38 L23 29 L28 38 Z", fill=glow, stroke=INK, width=1.8)
    eye_r = path("M34 38 L39 29 L44 38 Z", fill=glow, stroke=INK, width=1.8)
    nose = path("M29 42 L31 39 L33 42 Z", fill=glow, stroke=INK, width=1.4)
    grin = path("M17 44 Q31 56 45 44 L41 46 L39 43.5 L36 47.5 L33 44.5 L30 48 L27 44.5 L24 47.5 L21 44 Z",
                fill=glow, stroke=INK, width=1.8)
    return eye_l + eye_r + nose + grin


def pumpkin_stem():
    return (path("M26 17 Q25 8 31 4 L34 7 Q30 10 31 17 Z", fill="#4E8A2E", stroke=INK, width=2)
            + path("M31 9 Q40 2 47 8 Q40 12 33 11 Z", fill="#6BAF3E", stroke=INK, width=1.8))


def skull_face():
    skull = path("M14 36 Q13 20 30 20 Q47 20 46 36 Q46 44 40 46 L40 52 L20 52 L20 46 Q14 44 14 36 Z",
                 fill="#F4F1E8", stroke=INK, width=2)
    sockets = ellipse(24, 36, 4.5, 5, INK, stroke=None) + ellipse(36, 36, 4.5, 5, INK, stroke=None)
    nose = path("M30 40 L28 44 H32 Z", fill=INK, stroke=None)
    teeth = "".join(path("M%s 47 V52" % x, stroke=INK, width=1.4) for x in (24, 28, 32, 36))
    return skull + sockets + nose + teeth + path("M20 49 H40", stroke=INK, width=1.2)


def panda_face():
    patches = (ellipse(24, 37, 5.5, 7, INK, stroke=None, transform="rotate(20 24 37)")
               + ellipse(36, 37, 5.5, 7, INK, stroke=None, transform="rotate(-20 36 37)"))
    eyes_ = circle(24.5, 36, 2.4, WHITE, stroke=None) + circle(35.5, 36, 2.4, WHITE, stroke=None)
    pupils = circle(25, 36, 1.2, INK, stroke=None) + circle(35, 36, 1.2, INK, stroke=None)
    nose = ellipse(30, 44, 3, 2, INK, stroke=None)
    return patches + eyes_ + pupils + nose + path("M30 46 Q27.5 49 25 47.5 M30 46 Q32.5 49 35 47.5", stroke=INK, width=1.4)


def penguin_face():
    mask = path("M30 27 Q22 20 15 27 Q10 36 14 46 Q20 56 30 56 Q40 56 46 46 Q50 36 45 27 Q38 20 30 27 Z",
                fill="#F4F6F8", stroke=None)
    beak = path("M25 41 L35 41 L30 48 Z", fill="#F28C28", stroke=INK, width=1.6)
    return mask + eyes("round") + beak


def frog_face(green, light):
    bulge = circle(19, 20, 8.5, green, width=2.5) + circle(41, 20, 8.5, green, width=2.5)
    whites = circle(19, 19, 5.5, WHITE, width=1.5) + circle(41, 19, 5.5, WHITE, width=1.5)
    pupils = ellipse(19.5, 19.5, 2.8, 3.4, INK, stroke=None) + ellipse(41.5, 19.5, 2.8, 3.4, INK, stroke=None)
    grin = path("M15 42 Q30 53 45 42", stroke=INK, width=2.4)
    belly = ellipse(30, 47, 12, 7, light, stroke=None, fill_opacity="0.55")
    return belly + bulge + whites + pupils + grin + cheeks("#F28BA8")


def tiger_face():
    muzzle = ellipse(25.5, 45, 5.5, 4.5, "#FFF5E6", stroke=None) + ellipse(36.5, 45, 5.5, 4.5, "#FFF5E6", stroke=None)
    nose = path("M28 41 L34 41 L31 44.5 Z", fill="#E86A8C", stroke=INK, width=1.3)
    eyes_ = (ellipse(24, 34, 4, 5, "#F7E27A", stroke=INK, width=1.8) + ellipse(38, 34, 4, 5, "#F7E27A", stroke=INK, width=1.8)
             + ellipse(24.5, 34, 1.4, 3.6, INK, stroke=None) + ellipse(38.5, 34, 1.4, 3.6, INK, stroke=None))
    return muzzle + nose + eyes_ + whiskers() + path("M31 44.5 V47 M31 47 Q28.5 49.5 26.5 48 M31 47 Q33.5 49.5 35.5 48", stroke=INK, width=1.3)


def tiger_stripes():
    return "".join(path(d, fill=INK, stroke=None) for d in (
        "M30 15 L27 22 L30 26 L33 22 Z", "M10 30 L19 31 L11 34 Z", "M50 30 L41 31 L49 34 Z",
        "M9.5 40 L17 40.5 L10 43 Z", "M50.5 40 L43 40.5 L50 43 Z", "M21 17 L23 24 L19 19 Z", "M39 17 L37 24 L41 19 Z"))


def zombie_face():
    return (circle(24, 35, 6, "#F3F1C6", width=2) + circle(25, 34.5, 2.4, INK, stroke=None)
            + circle(38, 36.5, 3.6, "#F3F1C6", width=2) + circle(38.6, 36.5, 1.5, INK, stroke=None)
            + path("M24 48 Q31 45 38 48.5", stroke=INK, width=2)
            + path("M40 22 L44 31 M39.5 24.5 L43 23 M41.5 27.5 L45 26", stroke=INK, width=1.5)
            + path("M14 42 L19 46", stroke=INK, width=1.5) + path("M15 45.5 L17 43", stroke=INK, width=1.2))


def three_eyes(glow="#C8FF4D"):
    return (circle(30, 31, 7, WHITE, width=2) + circle(30.5, 30.5, 3.6, INK, stroke=None) + circle(31.8, 29.2, 1.2, WHITE, stroke=None)
            + circle(18.5, 38, 4, WHITE, width=1.8) + circle(19, 38, 2, INK, stroke=None)
            + circle(41.5, 38, 4, WHITE, width=1.8) + circle(42, 38, 2, INK, stroke=None)
            + path("M25 47 Q30 50.5 35 47", stroke=glow, width=2.2))


def robot_face(led="#5CF2FF"):
    return (rect(16, 29, 11, 8, led, width=2, rx=1.5) + rect(34, 29, 11, 8, led, width=2, rx=1.5)
            + rect(22, 43, 17, 7, "#2A2F3A", width=1.8, rx=1.5)
            + "".join(path("M%s 43.5 V49.5" % x, stroke=led, width=1.3) for x in (25.5, 29, 32.5, 36))
            + "".join(circle(x, y, 1.4, "#D9DEE6", width=0.8) for x, y in ((12, 30), (48, 30), (13, 44), (47, 44))))


def clown_face():
    return (path("M16 44 Q31 60 46 44 Q38 50 31 50 Q24 50 16 44 Z", fill="#D9262E", stroke=INK, width=1.6)
            + path("M18.5 33 L21 27 L23.5 33 M36.5 33 L39 27 L41.5 33", stroke="#2A67C9", width=2)
            + eyes("round") + circle(31, 42, 4.5, "#E8262E", width=2) + circle(29.8, 40.8, 1.2, WHITE, stroke=None))


def clown_hair(colours=("#F28C28", "#E8262E", "#F2C230")):
    out = []
    for i, (x, y) in enumerate(((6, 26), (3, 33), (7, 40), (54, 26), (57, 33), (53, 40))):
        out.append(circle(x, y, 6.5, colours[i % len(colours)], width=2.2))
    return "".join(out)


def vampire_face():
    eyes_ = (ellipse(24.5, 36, 4.2, 4.8, WHITE) + ellipse(37.5, 36, 4.2, 4.8, WHITE)
             + circle(25, 36.5, 2.2, "#C0182C", stroke=None) + circle(37, 36.5, 2.2, "#C0182C", stroke=None)
             + path("M19 30 L29 32 M43 30 L33 32", stroke=INK, width=2.6))
    return eyes_ + mouth("fangs")


# ---------------------------------------------------------------- outfits (torso coordinates)

def tie(colour, knot=None):
    return (path("M19.5 8 L24.5 8 L23.5 12 L25.5 33 L22 37 L18.5 33 L20.5 12 Z", fill=colour, stroke=INK, width=1.6)
            + rect(19.5, 7, 5, 5, knot or colour, width=1.4, rx=1))


def bow_tie(colour):
    return (path("M22 9 L14 5 L14 14 Z", fill=colour, stroke=INK, width=1.5) + path("M22 9 L30 5 L30 14 Z", fill=colour, stroke=INK, width=1.5)
            + circle(22, 9.5, 2.2, colour, width=1.3))


def lapels(colour, inner=None, cut=30):
    left = path("M9 6 Q14 4 17 4 L22 %s L16 %s Q10 20 6 11 Z" % (cut, cut - 8), fill=colour, stroke=INK, width=1.8)
    right = path("M35 6 Q30 4 27 4 L22 %s L28 %s Q34 20 38 11 Z" % (cut, cut - 8), fill=colour, stroke=INK, width=1.8)
    return (path("M17 4 L22 %s L27 4 Z" % cut, fill=inner, stroke=None) if inner else "") + left + right


def open_jacket(colour, inner):
    """A jacket open over a shirt: the shirt shows in a V down to the belt."""
    return path("M15 4 L22 30 L29 4 L29 41 L15 41 Z", fill=inner, stroke=INK, width=1.6) + \
        path("M22 30 V41", stroke=colour, width=0.1)


def overalls(denim, button="#F2C230"):
    bib = path("M12 20 H32 V47 H12 Z", fill=denim, stroke=INK, width=2)
    straps = path("M9 7 L14 20 M35 7 L30 20", stroke=denim, width=4) + path("M9 7 L14 20 M35 7 L30 20", stroke=INK, width=0.8)
    pocket = rect(17, 26, 10, 7, denim, width=1.3, rx=1)
    return straps + bib + pocket + circle(14, 22, 1.8, button, width=1) + circle(30, 22, 1.8, button, width=1)


def cross_emblem(colour, bg=None):
    out = ""
    if bg:
        out += rect(9, 8, 26, 32, bg, width=2, rx=3)
    return out + path("M19 13 H25 V20 H31 V26 H25 V36 H19 V26 H13 V20 H19 Z", fill=colour, stroke=INK, width=1.4)


def bolt_emblem(colour, disc):
    return circle(22, 24, 10, disc, width=2) + path("M24 14.5 L16.5 25.5 H21.5 L19.5 33.5 L27.5 22 H22.5 Z", fill=colour, stroke=INK, width=1.4)


def star_badge(colour, disc=None):
    return (circle(22, 23, 9, disc, width=2) if disc else "") + star(22, 23.5, 7.5, colour, width=1.4)


def cape_back(colour, lining=None):
    """Behind the shirt, no wider than the shoulders (the arms hang beside it, behind the body)."""
    out = path("M6 5 Q0 30 0.5 57 L43.5 57 Q44 30 38 5 Z", fill=colour, stroke=INK, width=2.5)
    if lining:
        out += path("M2.5 53 Q2 40 3 30", stroke=lining, width=2) + path("M41.5 53 Q42 40 41 30", stroke=lining, width=2)
    return out


def high_collar(outer, inner):
    return (path("M8 8 L-2 -3 L11 1 L16 6 Z", fill=outer, stroke=INK, width=2) + path("M36 8 L46 -3 L33 1 L28 6 Z", fill=outer, stroke=INK, width=2)
            + path("M10 6 L3 0 L12 3 Z", fill=inner, stroke=None) + path("M34 6 L41 0 L32 3 Z", fill=inner, stroke=None))


def fur_trim(colour, y=5.5):
    return path("M6 %s Q22 %s 38 %s" % (y + 3, y - 3, y + 3), stroke=INK, width=7.5) + \
        path("M6 %s Q22 %s 38 %s" % (y + 3, y - 3, y + 3), stroke=colour, width=5)


def ermine(colour=WHITE):
    return fur_trim(colour, 6) + "".join(path("M%s %s V%s" % (x, 5 + abs(x - 22) * 0.12, 7 + abs(x - 22) * 0.12), stroke=INK, width=1.3)
                                         for x in (12, 18, 26, 32))


def scarf(colour, stripe=None):
    wrap = path("M6 9 Q22 1 38 9 L38 14 Q22 6 6 14 Z", fill=colour, stroke=INK, width=2)
    tail = path("M29 11 L33 30 L27 31 L25 12 Z", fill=colour, stroke=INK, width=1.8)
    out = tail + wrap
    if stripe:
        out += path("M26.5 18 L31.5 17.5 M27 24 L32.5 23.5", stroke=stripe, width=2)
    return out


def neckerchief(colour):
    return path("M12 5 Q22 10 32 5 L25 17 L22 22 L19 17 Z", fill=colour, stroke=INK, width=1.8)


def sailor_collar(colour, stripe=WHITE):
    back = path("M6 8 Q22 2 38 8 L36 18 L22 26 L8 18 Z", fill=colour, stroke=INK, width=2)
    lines = path("M9.5 10 L10.5 17 L22 23.5 L33.5 17 L34.5 10", stroke=stripe, width=1.4)
    knot = path("M18 22 L26 22 L24 30 L22 27 L20 30 Z", fill="#D9262E", stroke=INK, width=1.4)
    return back + lines + knot


def ruffle(colour=WHITE):
    return "".join(circle(x, 6 + abs(x - 22) * 0.05, 4, colour, width=1.6) for x in (9, 15.5, 22, 28.5, 35))


def pompoms(colour):
    return "".join(circle(22, y, 3, colour, width=1.5) for y in (18, 27, 36))


def lei(colours=("#F25F9B", "#F2C230", "#FFFFFF")):
    return "".join(flower(x, y, 4.5, colours[i % len(colours)], "#F28C28")
                   for i, (x, y) in enumerate(((7, 9), (13, 12.5), (19.5, 14.5), (26, 14.5), (32, 12.5), (37.5, 9))))


def stethoscope():
    return (path("M14 5 Q12 24 20 28 Q28 24 30 5", stroke=INK, width=3.6) + path("M14 5 Q12 24 20 28 Q28 24 30 5", stroke="#5A6372", width=1.8)
            + path("M20 28 V33", stroke="#5A6372", width=1.8) + circle(20, 35, 3, "#C9D3E0", width=1.5))


def ribs(colour=WHITE):
    spine = path("M22 9 V40", stroke=colour, width=2.6)
    bones = "".join(path("M22 %s Q15 %s 9 %s M22 %s Q29 %s 35 %s" % (y, y - 2, y + 2, y, y - 2, y + 2), stroke=colour, width=2.2)
                    for y in (14, 20, 26, 32))
    return spine + bones


def control_panel():
    return (rect(11, 12, 22, 16, "#4A5260", width=1.8, rx=2) + circle(16, 17, 2, "#E8262E", width=1) + circle(22, 17, 2, "#F2C230", width=1)
            + circle(28, 17, 2, "#3DD17A", width=1) + rect(14, 22, 16, 3, "#5CF2FF", width=1, rx=1)
            + path("M10 33 H34 M10 36.5 H34", stroke="#4A5260", width=1.5))


def space_panel():
    return (rect(12, 14, 20, 13, "#C9D3E0", width=1.8, rx=2) + rect(14.5, 16.5, 5, 3.5, "#E8262E", width=0.8)
            + rect(21.5, 16.5, 8, 3.5, "#0072B2", width=0.8) + circle(17, 23.5, 1.5, "#3DD17A", width=0.8)
            + circle(22, 23.5, 1.5, "#F2C230", width=0.8) + circle(27, 23.5, 1.5, "#F28C28", width=0.8))


def fur_vest(colour, edge):
    left = path("M5 10 Q13 5 17 6 L17 45 L5 45 Z", fill=colour, stroke=INK, width=1.8)
    right = path("M39 10 Q31 5 27 6 L27 45 L39 45 Z", fill=colour, stroke=INK, width=1.8)
    tufts = "".join(path("M17 %s l2.5 2 -2.5 2" % y, fill=edge, stroke=None) + path("M27 %s l-2.5 2 2.5 2" % y, fill=edge, stroke=None)
                    for y in (10, 17, 24, 31, 38))
    return left + right + tufts


def plates(colour, lace, rows=(11, 19, 27, 35)):
    out = []
    for y in rows:
        out.append(path("M4 %s H40" % y, stroke=INK, width=1.6))
        out.append("".join(circle(x, y + 3.5, 0.9, lace, stroke=None) for x in (9, 15, 22, 29, 35)))
    return "".join(out)


def reflective(y, colour="#F2E14C", silver="#D9DEE6", x0=3.0, x1=41.0):
    return rect(x0, y, x1 - x0, 4.5, colour, stroke=None) + rect(x0, y + 1.4, x1 - x0, 1.7, silver, stroke=None)


def zip_line(colour="#D9DEE6"):
    return path("M22 5 V40", stroke=colour, width=1.6) + "".join(path("M20.5 %s H23.5" % y, stroke=colour, width=1) for y in range(8, 40, 4))


def studs(points, colour="#D9DEE6"):
    return "".join(circle(x, y, 1.2, colour, width=0.6) for x, y in points)


def hoodie_pocket(colour):
    return path("M12 30 H32 L35 39 H9 Z", fill=colour, stroke=INK, width=1.6) + path("M18 7 V17 M26 7 V17", stroke=WHITE, width=1.4) + \
        circle(18, 18, 1.2, WHITE, stroke=None) + circle(26, 18, 1.2, WHITE, stroke=None)


def double_buttons(colour):
    return "".join(circle(x, y, 1.5, colour, width=0.8) for x in (16, 28) for y in (17, 25, 33))


def chain(colour="#F2C230"):
    return path("M9 8 Q22 26 35 8", stroke=INK, width=3.6) + path("M9 8 Q22 26 35 8", stroke=colour, width=2, stroke_dasharray="2.5 1.2") + \
        circle(22, 21, 3.2, colour, width=1.5)


def wings(colour="#E8F6FF"):
    return (ellipse(4, 18, 9, 6, colour, width=1.8, fill_opacity="0.85", transform="rotate(-25 4 18)")
            + ellipse(40, 18, 9, 6, colour, width=1.8, fill_opacity="0.85", transform="rotate(25 40 18)"))


def belly(colour, rx=12, ry=15, cy=27):
    return ellipse(22, cy, rx, ry, colour, stroke=None)


def planet_emblem(colour, ring):
    return circle(22, 23, 6, colour, width=1.6) + ellipse(22, 23, 11, 3.2, "none", stroke=ring, width=1.8, transform="rotate(-20 22 23)")


def hibiscus_print(petal, middle, leaf):
    out = []
    for x, y, r in ((11, 15, 5), (31, 12, 4.5), (20, 29, 5.5), (34, 32, 4.5), (9, 36, 4)):
        out.append(ellipse(x + r * 0.8, y + r * 0.6, r * 0.7, r * 0.35, leaf, stroke=None, transform="rotate(30 %s %s)" % (x, y)))
        out.append(flower(x, y, r, petal, middle, stroke=None))
    return "".join(out)


# ---------------------------------------------------------------- arms and legs details

def arm_band(y, colour, h=4.0):
    return rect(3.2, y, 11.6, h, colour, stroke=None)


def arm_pad(colour):
    """A round shoulder guard over the top of the sleeve."""
    return path("M0.5 12 Q0 1 9 0.5 Q18 1 17.5 12 Q9 9 0.5 12 Z", fill=colour, stroke=INK, width=2)


def arm_stripe_v(colour, x=9.0, w=2.6):
    return rect(x - w / 2, 3, w, 33, colour, stroke=None)


def mitten_cuff(colour):
    return rect(1.5, 29, 15, 5.5, colour, width=1.8, rx=2.5)


def claw_tips(colour=WHITE):
    return path("M4.5 42 L3 46 M9 44 L9 48 M13.5 42 L15 46", stroke=colour, width=1.6)


def leg_band(y, colour, h=4.0):
    return rect(3.2, y, 12.6, h, colour, stroke=None)


def leg_stripe(colour, x=14.0, w=2.2):
    return rect(x - w / 2, 3, w, 40, colour, stroke=None)


def shorts(colour, hem=22.0, bare=None):
    """The trouser turned into shorts: bare leg below the hem."""
    out = ""
    if bare:
        out += rect(4.8, hem, 9.4, 44.5 - hem - 1, bare, stroke=None)
    return out + path("M3.5 %s H15.5" % hem, stroke=INK, width=2)


def bell_bottom(colour):
    return path("M2 44 L3.5 30 H15.5 L18 44 Z", fill=colour, stroke=INK, width=2)


def fin(colour):
    return path("M2.5 44 Q2.5 40 7 40 L12 40 Q23 38 28 44 Q28 52 17 53 L5 53 Q2.5 53 2.5 50 Z", fill=colour, stroke=INK, width=3) + \
        path("M13 43 L24 47 M12 47 L22 50", stroke=INK, width=1.2, stroke_opacity="0.5")


def paw(colour, toe=INK):
    return path("M2.5 46 Q2.5 40 9 40 L14 40 Q21.5 41 21.5 47 Q21.5 53 16 53 L6 53 Q2.5 53 2.5 49 Z", fill=colour, stroke=INK, width=3) + \
        path("M14.5 48.5 V52 M18 47.5 V51", stroke=toe, width=1.3)


def boot_top(colour, y=34.0):
    return rect(2, y, 15, 44 - y + 2, colour, width=2.5, rx=2)


def big_shoe(colour):
    return path("M2.5 45 Q2.5 39 8 39 L13 39 Q25 38 27 46 Q27 53 20 53 L5 53 Q2.5 53 2.5 50 Z", fill=colour, stroke=INK, width=3) + \
        path("M12 43 Q19 41 23 45", stroke=WHITE, width=2, stroke_opacity="0.45")


def sandal(strap, sole):
    return rect(2.5, 49.5, 19.5, 4, sole, width=2.5, rx=2) + path("M7 41 L12 50 M16 42 L12 50", stroke=strap, width=2.5)


def pointy_shoe(colour):
    return path("M2.5 45 Q2.5 40 8 40 L13 40 Q20 41 26 38 Q25 47 18 53 L5 53 Q2.5 53 2.5 50 Z", fill=colour, stroke=INK, width=3)


def sneaker(upper, sole, swoosh):
    return (path("M2.5 44 Q2.5 40 7 40 L13 40 Q21.5 41 21.5 47 L21.5 50 L2.5 50 Z", fill=upper, stroke=INK, width=3)
            + rect(2, 49, 20.5, 4.5, sole, width=2.5, rx=2) + path("M7 46 Q13 47 19 43", stroke=swoosh, width=2))


def socks(colour, stripe=None, top=32.0):
    out = rect(4.8, top, 9.4, 8, colour, stroke=None)
    if stripe:
        out += rect(4.8, top + 1.2, 9.4, 1.6, stripe, stroke=None)
    return out


def tears(colour):
    return path("M5 14 L8 12 L10 15 L12 13", stroke=colour, width=1.6) + path("M7 30 L9.5 28 L11 31 L13.5 29", stroke=colour, width=1.6)


def straps(colour, ys=(14, 24, 34)):
    return "".join(path("M3.5 %s L15.5 %s" % (y, y + 4), stroke=colour, width=2.2) for y in ys)
