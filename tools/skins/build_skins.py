#!/usr/bin/env python3
"""Builds the man's forty skins from his own vector parts.

  build_skins.py parts SOURCE_CONTENT OUTPUT_CONTENT
      Reads the man's parts (SOURCE_CONTENT/Art/Play/<key>.svg, with their .sprite.json) and
      the man's template (SOURCE_CONTENT/Templates/Play/Man.json, which names the part keys),
      and writes OUTPUT_CONTENT/Art/Man/man<id>/<key>.svg (+ .sprite.json) for every part key
      and skin, plus the thumbnail "shortcut.svg" (128x128): the whole man as the template
      assembles him. The content build then rasterises every SVG.

  build_skins.py sheet BUILT_CONTENT OUT.png
      Puts the forty rasterised thumbnails on one labelled contact sheet (for looking at).

Every skin is the part file itself with named pieces (the ids in the part SVGs) recoloured,
hidden or replaced, patterns clipped to a piece, and drawings behind or in front of it. A part
gets a margin around its canvas for hats, ears, capes and fins; its pivot moves with it, so
every skin's part joins the body at the same point.
"""

import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # nothing of the build lands in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from looks import LOOKS  # noqa: E402

SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)

# Canvas margins per part key (left, top, right, bottom), in the part's pixels.
MARGINS = {
    "head": (18, 16, 18, 14),
    "torso": (10, 6, 10, 4),
    "arm": (4, 4, 4, 4),
    "leg": (4, 2, 8, 4),
}
SHORTCUT_SIZE = 128
# The thumbnail draws the head a little larger (about the neck), so faces read at 128 pixels.
SHORTCUT_HEAD_KEYS = {"head", "fuse", "spark"}
SHORTCUT_HEAD_SCALE = 1.25
SHORTCUT_NECK = (0.0, 0.29)
# The thumbnail's frame in the man's units (y up), the same for every skin.
SHORTCUT_FRAME = (-1.0, -0.79, 1.0, 1.21)
SKIN_FOLDER = "Art/Man"


# ---------------------------------------------------------------- the man's template

def part_keys_and_poses(template_path):
    """[(key, world matrix, sorting order, flipX)] of every sprite part of the man's template
    that shows (objects marked inactive are left out), in drawing order. World units, y up; the matrix maps the part's local units."""
    with open(template_path, encoding="utf-8") as fh:
        root = json.load(fh)
    found = []

    def visit(node, parent):
        if node.get("active", True) is False:
            return  # hidden until a moment calls for it (his moods' overlays): not a skin part
        local = Mat.pose(node.get("position", [0, 0]), node.get("rotation", 0), node.get("scale", [1, 1]))
        world = parent * local
        for comp in node.get("components", []):
            if comp.get("type") == "SpriteRenderer" and comp.get("sprite"):
                key = comp["sprite"].rsplit("/", 1)[-1]
                found.append((key, world, comp.get("sortingOrder", 0), comp.get("flipX", False), len(found)))
        for child in node.get("children", []):
            visit(child, world)

    visit(root, Mat())
    found.sort(key=lambda item: (item[2], item[4]))
    return [item[:4] for item in found]


class Mat:
    """2D affine map (a c e / b d f)."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    def __mul__(self, o):
        return Mat(self.a * o.a + self.c * o.b, self.b * o.a + self.d * o.b,
                   self.a * o.c + self.c * o.d, self.b * o.c + self.d * o.d,
                   self.a * o.e + self.c * o.f + self.e, self.b * o.e + self.d * o.f + self.f)

    @staticmethod
    def pose(position, degrees, scale):
        import math
        r = math.radians(degrees)
        cs, sn = math.cos(r), math.sin(r)
        return Mat(cs * scale[0], sn * scale[0], -sn * scale[1], cs * scale[1], position[0], position[1])

    def svg(self):
        return "matrix(%s)" % " ".join("%.5f" % v for v in (self.a, self.b, self.c, self.d, self.e, self.f))


# ---------------------------------------------------------------- one part

class Part:
    """A part file of the man: its canvas, pivot and pieces."""

    def __init__(self, art_dir, key):
        self.key = key
        tree = ET.parse(os.path.join(art_dir, key + ".svg"))
        self.root = tree.getroot()
        self.width = float(self.root.get("width"))
        self.height = float(self.root.get("height"))
        self.settings = {"pixelsPerUnit": 100, "pivot": [0.5, 0.5]}
        settings_file = os.path.join(art_dir, key + ".sprite.json")
        if os.path.exists(settings_file):
            with open(settings_file, encoding="utf-8") as fh:
                self.settings.update(json.load(fh))
        self.pieces = [child for child in self.root if child.tag != "{%s}title" % SVG_NS]

    def ids(self):
        return {el.get("id") for el in self.pieces if el.get("id")}


def strip_ns(text):
    return text.replace("ns0:", "").replace(' xmlns="%s"' % SVG_NS, "").replace(" xmlns:ns0=\"%s\"" % SVG_NS, "")


def serialise(el):
    return strip_ns(ET.tostring(el, encoding="unicode")).strip()


def painted(el, colours):
    """A copy of the piece with its colours changed (a group paints its filled children)."""
    el = _copy(el)
    for attribute, colour in colours.items():
        targets = [el] if el.tag != "{%s}g" % SVG_NS else [c for c in el if c.get(attribute, "none") != "none"]
        for target in targets:
            target.set(attribute, colour)
    return el


def outline_of(el):
    """The piece's outline alone, drawn again over a pattern."""
    el = _copy(el)
    el.set("fill", "none")
    el.attrib.pop("id", None)
    return el


def clip_of(el, clip_id):
    shape = _copy(el)
    for attribute in ("stroke", "stroke-width", "stroke-linejoin", "stroke-linecap", "id"):
        shape.attrib.pop(attribute, None)
    shape.set("fill", "#000")
    return '<clipPath id="%s">%s</clipPath>' % (clip_id, serialise(shape))


def _copy(el):
    return ET.fromstring(ET.tostring(el))


def build_part(part, look, prefix):
    """SVG text and sprite settings of one part in one look."""
    ml, mt, mr, mb = MARGINS.get(part.key, (0, 0, 0, 0))
    w, h = part.width + ml + mr, part.height + mt + mb
    paint = look.resolved_paint()
    defs, body = [], []
    body.extend(look.layers.get((part.key, "back"), []))
    for el in part.pieces:
        ident = el.get("id")
        key = (part.key, ident)
        if key in look.hidden:
            continue
        if key in look.replaced:
            body.append(look.replaced[key])
        else:
            body.append(serialise(painted(el, paint.get(key, {}))))
        if key in look.patterns:
            clip_id = "%s-%s-%s" % (prefix, part.key, ident)
            defs.append(clip_of(el, clip_id))
            body.append('<g clip-path="url(#%s)">%s</g>' % (clip_id, look.patterns[key]))
            body.append(serialise(outline_of(painted(el, paint.get(key, {})))))
        body.extend(look.layers.get((part.key, "after:" + str(ident)), []))
    body.extend(look.layers.get((part.key, "front"), []))
    unknown = {i for (p, i) in set(look.hidden) | set(look.replaced) | set(look.patterns) if p == part.key} - part.ids()
    if unknown:
        raise SystemExit("skin %s: %s has no piece %s" % (prefix, part.key, ", ".join(sorted(unknown))))
    svg = ('<svg xmlns="%s" width="%g" height="%g" viewBox="0 0 %g %g">' % (SVG_NS, w, h, w, h)
           + ("<defs>%s</defs>" % "".join(defs) if defs else "")
           + '<g transform="translate(%g %g)">%s</g></svg>\n' % (ml, mt, "".join(body)))
    px, py = part.settings["pivot"]
    settings = dict(part.settings)
    settings["pivot"] = [round((px * part.width + ml) / w, 5), round((py * part.height + mb) / h, 5)]
    return svg, settings, (w, h)


# ---------------------------------------------------------------- the thumbnail

def build_shortcut(parts_svg, poses, prefix):
    """The whole man at rest, as the template assembles him, fitted into the thumbnail."""
    placed = []
    for key, world, _order, flip in poses:
        svg, settings, (w, h) = parts_svg[key]
        ppu = float(settings.get("pixelsPerUnit", 100))
        px, py = settings["pivot"]
        # Sprite pixels (y down) -> the part's local units (y up), pivot at the origin.
        sprite = Mat(1 / ppu * (-1 if flip else 1), 0, 0, -1 / ppu, -px * w / ppu * (-1 if flip else 1), (1 - py) * h / ppu)
        if key in SHORTCUT_HEAD_KEYS:
            nx, ny = SHORTCUT_NECK
            k = SHORTCUT_HEAD_SCALE
            world = Mat(k, 0, 0, k, nx * (1 - k), ny * (1 - k)) * world
        placed.append((world * sprite, svg, w, h))
    x0, y0, x1, y1 = SHORTCUT_FRAME
    scale = SHORTCUT_SIZE / max(x1 - x0, y1 - y0)
    view = Mat(scale, 0, 0, -scale, -x0 * scale, y1 * scale)
    inner = []
    for n, (m, svg, w, h) in enumerate(placed):
        content = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", svg.strip())
        content = content.replace('id="%s-' % prefix, 'id="%s-t%d-' % (prefix, n)).replace('url(#%s-' % prefix, 'url(#%s-t%d-' % (prefix, n))
        inner.append('<g transform="%s">%s</g>' % ((view * m).svg(), content))
    return ('<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (SVG_NS, SHORTCUT_SIZE, SHORTCUT_SIZE, SHORTCUT_SIZE, SHORTCUT_SIZE, "".join(inner)))


# ---------------------------------------------------------------- commands

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def build_parts(source_content, output_content):
    art = os.path.join(source_content, "Art", "Play")
    poses = part_keys_and_poses(os.path.join(source_content, "Templates", "Play", "Man.json"))
    keys = sorted({key for key, *_ in poses})
    parts = {key: Part(art, key) for key in keys}
    for ident, make in sorted(LOOKS.items()):
        look = make()
        prefix = "s%d" % ident
        folder = os.path.join(output_content, SKIN_FOLDER, "man%d" % ident)
        built = {}
        for key in keys:
            svg, settings, size = build_part(parts[key], look, prefix)
            built[key] = (svg, settings, size)
            write(os.path.join(folder, key + ".svg"), svg)
            write(os.path.join(folder, key + ".sprite.json"), json.dumps(settings) + "\n")
        write(os.path.join(folder, "shortcut.svg"), build_shortcut(built, poses, prefix))
    return len(LOOKS)


def build_sheet(built_content, out_png):
    """A grid of the built thumbnails, each on a tile with its id and name."""
    columns, tile, label = 8, 150, 22
    rows = (len(LOOKS) + columns - 1) // columns
    width, height = columns * tile, rows * (tile + label)
    out_dir = os.path.dirname(os.path.abspath(out_png))
    cells = []
    for n, (ident, make) in enumerate(sorted(LOOKS.items())):
        x, y = (n % columns) * tile, (n // columns) * (tile + label)
        thumb = os.path.relpath(os.path.join(built_content, SKIN_FOLDER, "man%d" % ident, "shortcut.png"), out_dir)
        cells.append('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="%s"/>'
                     % (x + 4, y + 4, tile - 8, tile + label - 8, "#EAF6FB" if (n // columns + n) % 2 else "#FFF5D6"))
        cells.append('<image x="%d" y="%d" width="128" height="128" href="%s"/>' % (x + 11, y + 8, thumb))
        cells.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="15" text-anchor="middle" fill="#1F1A2E">%d %s</text>'
                     % (x + tile // 2, y + tile + 8, ident, make().name))
    svg = ('<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d"><rect width="100%%" height="100%%" fill="#5A6372"/>%s</svg>\n'
           % (SVG_NS, width, height, width, height, "".join(cells)))
    sheet_svg = os.path.splitext(out_png)[0] + ".svg"
    write(sheet_svg, svg)
    subprocess.run(["rsvg-convert", "-o", out_png, sheet_svg], check=True, cwd=out_dir)
    return len(cells) // 3


def main(argv):
    if len(argv) == 4 and argv[1] == "parts":
        count = build_parts(argv[2], argv[3])
        print("built %d skins" % count)
        return 0
    if len(argv) == 4 and argv[1] == "sheet":
        count = build_sheet(argv[2], argv[3])
        print("contact sheet of %d skins: %s" % (count, argv[3]))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
