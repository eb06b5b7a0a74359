#!/usr/bin/env python3
"""Builds the segments of every rope in a scene file from its Rope settings.

A rope is an object with a "Rope" component. Its settings (segment templates, path nodes,
bend limit, hanging ends, breakable joints, ...) stay on the object; this tool writes the
segments as children of that object, named "segment_0", "segment_1", ..., each an instance of
one of the segment templates with, when WithPhysics is on, a Rigidbody2D, a BoxCollider2D (if
the template has none) and a HingeJoint2D to the segment before it. Earlier "segment_*"
children are replaced, other children are kept, so the tool can be run again after editing the
settings.

Usage:
    python3 tools/build_rope.py SCENE.json [SCENE.json ...] [--content DIR] [--check]

--content is the content folder (default: content/ beside this tool's folder); --check writes
nothing and exits with 1 when a file is not up to date (for tests and CI).

Segment size: the template root's SpriteRenderer "size", or else its sprite's SVG size at 100
pixels per unit (or the pixelsPerUnit of the sprite's .sprite.json). A segment lies along its
local x; consecutive segments start every length * (1 - overlapFactor) along the path.
OverflowMode decides the count when the path is not a whole number of steps: Round takes the
nearest count, Shrink the most that fit (the rope ends short of the last node), Extend the
fewest that reach it (the rope runs on past the last node along the last piece of path).
SegmentsMode RoundRobin cycles through SegmentsPrefabs; Random picks with a fixed seed, so a
rebuild gives the same rope.
"""
import argparse
import json
import math
import random
import re
import sys
from pathlib import Path

SEGMENT_PREFIX = "segment_"
DEFAULTS = {
    "SegmentsPrefabs": [],
    "SegmentsMode": "RoundRobin",
    "OverflowMode": "Round",
    "useBendLimit": True,
    "bendLimit": 45,
    "HangFirstSegment": False,
    "FirstSegmentConnectionAnchor": [0, 0],
    "LastSegmentConnectionAnchor": [0, 0],
    "HangLastSegment": False,
    "BreakableJoints": False,
    "BreakForce": 100,
    "overlapFactor": 0,
    "nodes": [[-3, 0, 0], [3, 0, 0]],
    "WithPhysics": True,
}
MODES = {"SegmentsMode": ["RoundRobin", "Random"], "OverflowMode": ["Round", "Shrink", "Extend"]}


class RopeError(Exception):
    pass


def mode_name(settings, key):
    value = settings[key]
    names = MODES[key]
    if isinstance(value, int) and 0 <= value < len(names):
        return names[value]
    if value in names:
        return value
    raise RopeError(f"{key}: unknown value {value!r}")


def template_root(content, path, seen=()):
    """The template's root object with variants resolved: its components, overrides of the
    root applied."""
    if path in seen:
        raise RopeError(f"template cycle at {path}")
    file = content / "Templates" / (path + ".json")
    if not file.exists():
        raise RopeError(f"segment template {path!r} not found ({file})")
    root = json.loads(file.read_text())
    components = []
    if "template" in root:
        components = [dict(c) for c in template_root(content, root["template"], seen + (path,))["components"]]
    components += [dict(c) for c in root.get("components", [])]
    for override in root.get("overrides", []):
        if override.get("path", "") != "":
            continue
        for c in components:
            if c.get("type") == override.get("type"):
                c.update(override.get("fields", {}))
                break
    return {"components": components}


def component(root, type_name):
    return next((c for c in root["components"] if c.get("type") == type_name), None)


def segment_size(content, path):
    root = template_root(content, path)
    sprite = component(root, "SpriteRenderer")
    if sprite and "size" in sprite:
        return float(sprite["size"][0]), float(sprite["size"][1])
    if not sprite or "sprite" not in sprite:
        raise RopeError(f"segment template {path!r} has no SpriteRenderer with a sprite or size")
    svg = content / (sprite["sprite"] + ".svg")
    if not svg.exists():
        raise RopeError(f"segment template {path!r}: no art at {svg}")
    head = svg.read_text()[:400]
    w = re.search(r'width="([\d.]+)', head)
    h = re.search(r'height="([\d.]+)', head)
    if not w or not h:
        raise RopeError(f"{svg}: no width and height")
    ppu = 100.0
    meta = content / (sprite["sprite"] + ".sprite.json")
    if meta.exists():
        ppu = float(json.loads(meta.read_text()).get("pixelsPerUnit", 100))
    return float(w.group(1)) / ppu, float(h.group(1)) / ppu


def path_points(nodes):
    points = []
    for n in nodes:
        if not isinstance(n, list) or len(n) not in (2, 3):
            raise RopeError(f"nodes: expected [x, y] or [x, y, z], got {n!r}")
        points.append((float(n[0]), float(n[1])))
    # Repeated points would give pieces of no length and no direction.
    cleaned = [points[0]] if points else []
    for p in points[1:]:
        if math.dist(p, cleaned[-1]) > 1e-9:
            cleaned.append(p)
    if len(cleaned) < 2:
        raise RopeError("nodes: need at least two different points")
    return cleaned


def point_at(points, s):
    """The point at arc length s along the path; past either end, along the end piece."""
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        piece = math.dist(a, b)
        if s <= piece or i == len(points) - 2:
            t = s / piece
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        s -= piece
    raise AssertionError("unreachable")


def segment_count(total, length, step, overflow):
    exact = (total - length) / step + 1 if total > length else 1.0
    if overflow == "Shrink":
        n = math.floor(exact + 1e-9)
    elif overflow == "Extend":
        n = math.ceil(exact - 1e-9)
    else:
        n = math.floor(exact + 0.5)
    return max(1, n)


def rnd(x):
    return round(x, 5) + 0.0  # + 0.0 turns -0.0 into 0.0


def build_segments(content, rope_object, settings, id_prefix):
    prefabs = settings["SegmentsPrefabs"]
    if not prefabs:
        raise RopeError("SegmentsPrefabs is empty")
    sizes = [segment_size(content, p) for p in prefabs]
    length, thickness = sizes[0]
    if any(abs(s[0] - length) > 1e-6 for s in sizes):
        raise RopeError("all segment templates must have the same length")
    overlap = float(settings["overlapFactor"])
    if not 0 <= overlap < 1:
        raise RopeError("overlapFactor must be at least 0 and below 1")
    step = length * (1 - overlap)
    points = path_points(settings["nodes"])
    total = sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))
    count = segment_count(total, length, step, mode_name(settings, "OverflowMode"))
    pick = random.Random(0)
    random_mode = mode_name(settings, "SegmentsMode") == "Random"
    physics = bool(settings["WithPhysics"])
    half = length / 2

    segments = []
    for i in range(count):
        start, end = point_at(points, i * step), point_at(points, i * step + length)
        centre = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
        angle = math.degrees(math.atan2(end[1] - start[1], end[0] - start[0]))
        prefab = prefabs[pick.randrange(len(prefabs))] if random_mode else prefabs[i % len(prefabs)]
        segment = {
            "template": prefab,
            "id": f"{id_prefix}{SEGMENT_PREFIX}{i}",
            "name": f"{SEGMENT_PREFIX}{i}",
            "position": [rnd(centre[0]), rnd(centre[1])],
            "rotation": rnd(angle),
        }
        if physics:
            root = template_root(content, prefab)
            extra = []
            if not component(root, "Rigidbody2D"):
                extra.append({"type": "Rigidbody2D", "mass": 0.1, "angularDrag": 0.5})
            if not component(root, "BoxCollider2D"):
                extra.append({"type": "BoxCollider2D", "size": [rnd(length), rnd(thickness)]})
            joints = []
            if i > 0:
                joints.append(hinge([-half, 0], {"ref": f"{id_prefix}{SEGMENT_PREFIX}{i - 1}"}, settings))
            elif settings["HangFirstSegment"]:
                a = settings["FirstSegmentConnectionAnchor"]
                joints.append(hinge([-half + float(a[0]), float(a[1])], None, settings, limits=False))
            if i == count - 1 and settings["HangLastSegment"]:
                a = settings["LastSegmentConnectionAnchor"]
                joints.append(hinge([half + float(a[0]), float(a[1])], None, settings, limits=False))
            segment["components"] = extra + joints
        segments.append(segment)
    return segments


def hinge(anchor, connected, settings, limits=True):
    joint = {"type": "HingeJoint2D", "anchor": [rnd(anchor[0]), rnd(anchor[1])], "connectedBody": connected}
    if limits and settings["useBendLimit"]:
        limit = int(settings["bendLimit"])
        joint.update({"useLimits": True, "lowerAngle": -limit, "upperAngle": limit})
    if settings["BreakableJoints"]:
        joint["breakForce"] = float(settings["BreakForce"])
    return joint


def rope_settings(content, obj):
    """The Rope settings of an object, or None: its own Rope component, or for a template
    instance the template's, with the instance's overrides of it."""
    found = None
    if "template" in obj:
        found = component(template_root(content, obj["template"]), "Rope")
        if found is not None:
            found = dict(found)
            for override in obj.get("overrides", []):
                if override.get("path", "") == "" and override.get("type") == "Rope":
                    found.update(override.get("fields", {}))
    own = next((c for c in obj.get("components", []) if c.get("type") == "Rope"), None)
    if own is not None:
        found = own
    if found is None:
        return None
    settings = dict(DEFAULTS)
    settings.update({k: v for k, v in found.items() if k not in ("type", "enabled")})
    return settings


def rebuild(content, objects, where):
    """Rewrites the ropes among objects (and their children); returns how many."""
    ropes = 0
    for index, obj in enumerate(objects):
        name = obj.get("name", f"[{index}]")
        here = f"{where}/{name}" if where else name
        settings = rope_settings(content, obj)
        kept = [c for c in obj.get("children", []) if not str(c.get("name", "")).startswith(SEGMENT_PREFIX)]
        ropes += rebuild(content, kept, here)
        if settings is None:
            continue
        try:
            prefix = (obj.get("id") or re.sub(r"[^A-Za-z0-9]+", "_", here)) + "_"
            obj["children"] = kept + build_segments(content, obj, settings, prefix)
        except RopeError as e:
            raise RopeError(f'object "{here}": {e}') from None
        ropes += 1
    return ropes


def process(file, content, check):
    text = file.read_text()
    scene = json.loads(text)
    objects = scene["objects"] if "objects" in scene else [scene]
    try:
        count = rebuild(content, objects, "")
    except RopeError as e:
        raise RopeError(f"{file}: {e}") from None
    # Compared as data, not text: a scene laid out in another style (or without ropes) is not
    # stale, and is left as it is.
    if scene == json.loads(text):
        print(f"{file}: {count} rope(s), up to date")
        return True
    out = json.dumps(scene, indent=1, ensure_ascii=False) + "\n"
    if check:
        print(f"{file}: {count} rope(s), out of date (run tools/build_rope.py {file})")
        return False
    file.write_text(out)
    print(f"{file}: {count} rope(s) rebuilt")
    return True


def main():
    parser = argparse.ArgumentParser(description="Builds rope segments in scene files from their Rope settings.")
    parser.add_argument("scenes", nargs="+", type=Path)
    parser.add_argument("--content", type=Path, default=Path(__file__).resolve().parent.parent / "content")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file is out of date")
    args = parser.parse_args()
    ok = True
    for file in args.scenes:
        try:
            ok = process(file, args.content, args.check) and ok
        except (RopeError, json.JSONDecodeError, OSError) as e:
            print(f"error: {e}", file=sys.stderr)
            return 2
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
