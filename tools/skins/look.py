"""What one skin changes on the man's own parts: colours of named pieces, pieces hidden or
replaced, patterns clipped to a piece, and drawings behind, over or in front of a part."""

# Colour roles -> (part, piece id, attribute). A role may paint several pieces.
ROLES = {
    "bomb": [("head", "bomb", "fill")],
    "collar": [("head", "collar", "fill")],
    "cord": [("head", "stub", "stroke"), ("fuse", "cord", "stroke")],
    "twist": [("fuse", "twist", "stroke")],
    "flame": [("spark", "flame", "fill")],
    "core": [("spark", "core", "fill")],
    "heart": [("spark", "heart", "fill")],
    "shirt": [("torso", "shirt", "fill")],
    "shade": [("torso", "placket", "stroke")],
    "tcollar": [("torso", "collar", "fill")],
    "buttons": [("torso", "buttons", "fill")],
    "belt": [("torso", "belt", "fill")],
    "buckle": [("torso", "buckle", "fill")],
    "sleeve": [("arm", "sleeve", "fill")],
    "cuff": [("arm", "cuff", "fill")],
    "glove": [("arm", "glove", "fill")],
    "knuckle": [("arm", "knuckle", "stroke")],
    "trouser": [("leg", "trouser", "fill")],
    "crease": [("leg", "crease", "stroke")],
    "shoe": [("leg", "shoe", "fill")],
}

# A role left unset follows another one: sleeves are cut from the shirt, and so on.
FOLLOWS = {"sleeve": "shirt", "cuff": "shade", "twist": None}


class Look:
    def __init__(self, name):
        self.name = name
        self.paint = {}      # (part, id) -> {attribute: colour}
        self.hidden = set()  # (part, id)
        self.replaced = {}   # (part, id) -> markup drawn in its place
        self.patterns = {}   # (part, id) -> markup clipped to that piece, drawn over it
        self.layers = {}     # (part, where) -> [markup]; where: "back", "front" or "after:<id>"
        self.roles = {}

    def colours(self, **roles):
        self.roles.update(roles)
        return self

    def hide(self, *pieces):
        for piece in pieces:
            part, ident = piece.split(".")
            self.hidden.add((part, ident))
        return self

    def replace(self, piece, markup):
        part, ident = piece.split(".")
        self.replaced[(part, ident)] = markup
        return self

    def face(self, markup):
        return self.replace("head.face", markup)

    def pattern(self, piece, markup):
        part, ident = piece.split(".")
        self.patterns[(part, ident)] = markup
        return self

    def back(self, part, markup):
        self.layers.setdefault((part, "back"), []).append(markup)
        return self

    def front(self, part, markup):
        self.layers.setdefault((part, "front"), []).append(markup)
        return self

    def after(self, piece, markup):
        part, ident = piece.split(".")
        self.layers.setdefault((part, "after:" + ident), []).append(markup)
        return self

    def resolved_paint(self):
        """(part, id) -> {attribute: colour} with the follow rules applied."""
        roles = dict(self.roles)
        for role, leader in FOLLOWS.items():
            if role not in roles and leader in roles:
                roles[role] = roles[leader]
        paint = {}
        for role, colour in roles.items():
            for part, ident, attribute in ROLES[role]:
                paint.setdefault((part, ident), {})[attribute] = colour
        return paint
