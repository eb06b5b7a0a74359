"""The forty skins, by id. Each is the man's own figure in other colours, with a face, headgear
and an outfit of its own, so that each reads at a glance even as a small thumbnail."""

import fragments as f
from fragments import INK, WHITE
from look import Look

BOMB = (9, 15, 51, 57)
SHIRT = (3, 2, 41, 54)
SLEEVE = (3, 2, 15, 37)
TROUSER = (3, 2, 16, 45)


def classic():
    return Look("Classic")


def pirate():
    return (Look("Pirate")
            .colours(shirt="#F4F1E8", shade="#1F3A66", tcollar="#F4F1E8", buttons=INK, belt="#6B3F1F", buckle="#F2C230",
                     sleeve="#F4F1E8", cuff="#1F3A66", trouser="#7A4A24", crease="#5A3418", shoe=INK)
            .pattern("torso.shirt", f.stripes_h(SHIRT, 8, 4, "#1F3A66", 1))
            .pattern("arm.sleeve", f.stripes_h(SLEEVE, 8, 4, "#1F3A66", 1))
            .hide("torso.placket", "torso.buttons")
            .face(f.eyepatch() + f.mouth("grin"))
            .front("head", f.bandana("#D9262E", dot=WHITE) + f.circle(10, 44, 2.4, "none", stroke="#F2C230", width=1.6)))


def cowboy():
    return (Look("Cowboy")
            .colours(shirt="#B8322A", shade="#7A1E18", tcollar="#B8322A", sleeve="#B8322A", cuff="#7A1E18", glove="#D9B382",
                     belt="#5A3418", buckle="#D9DEE6", trouser="#3E6FA8", crease="#2C5383", shoe="#7A4A24")
            .pattern("torso.shirt", f.plaid(SHIRT, 4, "#1F1A2E40", "#F2D58A"))
            .pattern("arm.sleeve", f.plaid(SLEEVE, 4, "#1F1A2E40", "#F2D58A"))
            .front("torso", f.neckerchief("#F2C230"))
            .front("head", f.brim_hat("#8B5A2B", "#A56B35", band="#4A2C14", crown_top=-2, brim_y=17, brim_w=32, crown_w=14))
            .front("leg", f.boot_top("#7A4A24", 33) + f.path("M6 37 L12 37", stroke="#F2C230", width=1.6)))


def knight():
    steel, dark = "#AEB7C4", "#6B7585"
    return (Look("Knight")
            .colours(bomb="#8C96A6", shirt=WHITE, shade="#C0392B", tcollar=steel, buttons="#C0392B", belt="#4A5260",
                     buckle="#F2C230", sleeve=steel, cuff=dark, glove=steel, trouser=steel, crease=dark, shoe=dark)
            .hide("torso.placket", "torso.buttons")
            .front("torso", f.cross_emblem("#C0392B"))
            .face(f.visor_band("#AEB7C4") + f.circle(30, 49, 1.5, INK, stroke=None))
            .back("head", f.path("M14 20 Q2 8 -8 14 Q0 14 4 22 Q-4 24 -6 32 Q4 26 12 28 Z", fill="#C0392B", stroke=INK, width=2))
            .front("arm", f.arm_pad(steel) + f.arm_band(20, dark, 2))
            .front("leg", f.leg_band(18, dark, 2) + f.circle(9.5, 20, 2.8, steel, width=1.5)))


def athlete():
    return (Look("Athlete")
            .colours(shirt="#F28C28", shade="#C96A12", tcollar=WHITE, sleeve="#F28C28", cuff=WHITE, belt="#1F3A66",
                     buckle="#1F3A66", trouser="#1F3A66", crease="#1F3A66", shoe=WHITE)
            .hide("torso.placket", "torso.buttons", "leg.shoe", "leg.shoeShine", "leg.crease")
            .pattern("torso.shirt", f.stripes_v((3, 2, 41, 54), 33, 3.5, WHITE, 3.5))
            .front("torso", f.star_badge("#F2C230", disc=WHITE))
            .face(f.face("angry", "grin"))
            .front("head", f.headband("#D9262E", tails=False, y=21))
            .after("leg.trouser", f.shorts("#1F3A66", 20, bare="#383446") + f.socks(WHITE, "#D9262E", 31))
            .front("leg", f.sneaker(WHITE, "#D9262E", "#D9262E")))


def ninja():
    navy = "#262A40"
    return (Look("Ninja")
            .colours(bomb=navy, collar=navy, shirt=navy, shade="#15182A", tcollar="#3A3F5C", sleeve=navy, cuff="#3A3F5C",
                     glove=navy, belt="#D9262E", buckle="#D9262E", trouser=navy, crease="#15182A", shoe="#15182A")
            .hide("torso.placket", "torso.buttons", "head.shine")
            .face(f.path("M12 30 Q30 25 48 30 L48 40 Q30 36 12 40 Z", fill="#F2D2B0", stroke=INK, width=2)
                  + f.ellipse(24, 34.5, 3.5, 2.6, WHITE, width=1.4) + f.ellipse(36, 34.5, 3.5, 2.6, WHITE, width=1.4)
                  + f.circle(24.5, 34.5, 1.6, INK, stroke=None) + f.circle(35.5, 34.5, 1.6, INK, stroke=None)
                  + f.path("M19 30 L28 32 M41 30 L32 32", stroke=INK, width=2))
            .front("head", f.headband("#D9262E", tails=True, y=20))
            .front("torso", f.path("M9 6 L30 40 M35 6 L14 40", stroke="#3A3F5C", width=2.5))
            .front("arm", f.straps("#3A3F5C", (8, 15, 22)))
            .front("leg", f.straps("#3A3F5C", (26, 32))))


def astronaut():
    suit, grey = "#F2F4F7", "#9AA4B2"
    return (Look("Astronaut")
            .colours(bomb=suit, collar=grey, shirt=suit, shade=grey, tcollar=grey, sleeve=suit, cuff="#F28C28",
                     glove=grey, belt=grey, buckle="#0072B2", trouser=suit, crease=grey, shoe=grey,
                     flame="#5CC8FF", core="#D9F4FF")
            .hide("torso.placket", "torso.buttons", "head.shine")
            .face(f.space_visor("#1F3A66", "#C9D3E0"))
            .front("torso", f.space_panel() + f.rect(29, 32, 9, 6, "#D9262E", width=1, rx=0.5)
                   + f.rect(29, 32, 4, 3, "#1F3A66", stroke=None))
            .front("arm", f.arm_band(14, "#F28C28", 3))
            .front("leg", f.leg_band(16, "#F28C28", 3) + f.boot_top(grey, 35)))


def santa():
    red = "#D9262E"
    return (Look("Santa")
            .colours(shirt=red, shade=WHITE, tcollar=WHITE, buttons=INK, belt=INK, buckle="#F2C230", sleeve=red, cuff=WHITE,
                     glove=INK, trouser=red, crease="#A51C22", shoe=INK)
            .hide("torso.placket", "torso.buttons")
            .pattern("torso.shirt", f.rect(18.5, 0, 7, 56, WHITE, stroke=None))
            .front("torso", f.fur_trim(WHITE))
            .face(f.eyes("happy") + f.beard(WHITE) + f.moustache(WHITE) + f.circle(31, 41, 3, "#F28BA8", width=1.3))
            .front("head", f.beanie(red, WHITE, WHITE))
            .front("arm", f.mitten_cuff(WHITE))
            .front("leg", f.boot_top(INK, 35)))


def robot():
    metal, dark = "#8A94A3", "#5A6372"
    return (Look("Robot")
            .colours(bomb=metal, collar=dark, shirt=metal, shade=dark, tcollar=dark, sleeve=metal, cuff=dark, glove=dark,
                     knuckle="#AEB7C4", belt=dark, buckle="#5CF2FF", trouser=metal, crease=dark, shoe=dark,
                     flame="#5CF2FF", core="#E0FDFF")
            .hide("torso.placket", "torso.buttons", "torso.collar")
            .face(f.robot_face())
            .front("torso", f.control_panel())
            .front("arm", f.arm_band(11, dark, 3) + f.arm_band(21, dark, 3))
            .front("leg", f.leg_band(14, dark, 3) + f.leg_band(26, dark, 3)))


def king():
    purple = "#6C2E9C"
    return (Look("King")
            .colours(shirt=purple, shade="#F2C230", tcollar=WHITE, buttons="#F2C230", belt="#F2C230", buckle="#D9262E",
                     sleeve=purple, cuff=WHITE, glove="#F2C230", trouser="#4A1F6E", crease="#35164F", shoe="#D9262E")
            .hide("torso.placket")
            .front("torso", f.ermine() + f.chain())
            .front("arm", f.arm_band(27, WHITE, 5) + f.studs([(6, 29.5), (12, 29.5)], INK))
            .front("head", f.crown()))


def superhero():
    blue, red = "#2A67C9", "#D9262E"
    return (Look("Superhero")
            .colours(shirt=blue, shade="#1D4C99", tcollar=red, belt="#F2C230", buckle="#F2C230", sleeve=blue, cuff=red,
                     glove=red, trouser=blue, crease="#1D4C99", shoe=red)
            .hide("torso.placket", "torso.buttons", "torso.collar")
            .back("torso", f.cape_back(red, "#A51C22"))
            .front("torso", f.bolt_emblem("#F2C230", red))
            .face(f.domino_mask(red) + f.mouth("grin"))
            .front("leg", f.boot_top(red, 34)))


def detective():
    coat = "#C9A46A"
    return (Look("Detective")
            .colours(shirt=coat, shade="#8C6A3A", tcollar=WHITE, buttons="#5A3418", belt="#8C6A3A", buckle="#5A3418",
                     sleeve=coat, cuff="#8C6A3A", trouser="#5A3418", crease="#3E2410", shoe=INK)
            .hide("torso.placket", "torso.buttons")
            .front("torso", f.lapels("#B38E52", inner=WHITE) + f.double_buttons("#5A3418") + f.tie("#1F3A66"))
            .face(f.eyes("round") + f.moustache("#6B3F1F")
                  + f.circle(37, 35, 6.5, "none", stroke="#F2C230", width=1.8) + f.path("M43 37 Q45 44 42 50", stroke="#F2C230", width=1.2))
            .front("head", f.fedora("#7A5A3A", INK)))


def vampire():
    return (Look("Vampire")
            .colours(bomb="#A89BC2", collar="#6C5A8E", shirt=INK, shade=INK, tcollar=WHITE, buttons="#D9262E",
                     belt="#D9262E", buckle="#F2C230", sleeve=INK, cuff="#D9262E", glove=WHITE, trouser=INK,
                     crease="#3A3446", shoe=INK, flame="#D9262E", core="#FF8A8A")
            .hide("torso.placket")
            .back("torso", f.cape_back(INK, "#D9262E"))
            .front("torso", f.path("M14 4 L22 24 L30 4 Z", fill="#D9262E", stroke=INK, width=1.6)
                   + f.path("M17 4 L22 17 L27 4 Z", fill=WHITE, stroke=None) + f.bow_tie(INK) + f.high_collar("#2A2233", "#D9262E"))
            .face(f.vampire_face())
            .front("head", f.widow_peak("#1F1A2E")))


def zombie():
    skin = "#7FA06E"
    return (Look("Zombie")
            .colours(bomb=skin, collar="#8C96A6", shirt="#8C7A5A", shade="#5E5038", tcollar="#B8A98A", buttons=INK,
                     belt="#4A3A24", buckle="#8C96A6", sleeve="#8C7A5A", cuff="#5E5038", glove=skin, trouser="#4A5B7A",
                     crease="#34425C", shoe="#4A3A24")
            .pattern("torso.shirt", f.rect(24, 26, 9, 8, "#A8946C", width=1.2) + f.path("M24 26 L33 34 M33 26 L24 34", stroke=INK, width=0.8)
                     + f.path("M5 47 L9 52 L12 47 L16 53", fill=skin, stroke=INK, width=1.2))
            .face(f.zombie_face())
            .front("arm", f.tears(INK))
            .front("leg", f.tears("#BFD0E6") + f.rect(6, 22, 7, 7, "#8C7A5A", width=1.2)))


def clown():
    return (Look("Clown")
            .colours(bomb="#F7F4EE", collar="#F2C230", shirt="#F2C230", shade="#E8262E", tcollar=WHITE, sleeve="#2A67C9",
                     cuff=WHITE, glove=WHITE, belt="#E8262E", buckle="#3DD17A", trouser="#2A67C9", crease="#1D4C99",
                     shoe="#E8262E", cord="#E8262E", twist=WHITE)
            .hide("torso.placket", "torso.buttons", "torso.collar", "leg.shoe", "leg.shoeShine")
            .pattern("torso.shirt", f.dots(SHIRT, 9, 2.4, "#E8262E"))
            .pattern("arm.sleeve", f.dots(SLEEVE, 7, 1.8, "#F2C230"))
            .pattern("leg.trouser", f.dots(TROUSER, 7, 1.8, "#F2C230"))
            .front("torso", f.ruffle() + f.pompoms("#3DD17A"))
            .face(f.clown_face())
            .back("head", f.clown_hair())
            .front("leg", f.big_shoe("#E8262E")))


def doctor():
    coat, scrubs = "#F4F6F8", "#4FA3C7"
    return (Look("Doctor")
            .colours(shirt=coat, shade="#C9D3E0", tcollar=scrubs, buttons="#9AA4B2", belt=coat, buckle=coat,
                     sleeve=coat, cuff="#C9D3E0", glove="#BDE3F2", trouser=scrubs, crease="#3A86A8", shoe=WHITE)
            .hide("torso.belt", "torso.buckle")
            .front("torso", f.lapels("#E3E8EE", inner=scrubs, cut=24) + f.stethoscope()
                   + f.rect(29, 30, 8, 8, WHITE, width=1, rx=1) + f.path("M33 31.5 V36.5 M30.5 34 H35.5", stroke="#D9262E", width=1.8))
            .face(f.face("round", "smile"))
            .front("head", f.head_mirror()))


def farmer():
    denim = "#3E6FA8"
    return (Look("Farmer")
            .colours(shirt="#C0392B", shade="#8E2A20", tcollar="#C0392B", sleeve="#C0392B", cuff="#8E2A20",
                     glove="#F2C230", belt=denim, buckle=denim, trouser=denim, crease="#2C5383", shoe="#6B3F1F")
            .hide("torso.placket", "torso.buttons", "torso.belt", "torso.buckle")
            .pattern("torso.shirt", f.plaid(SHIRT, 4, "#1F1A2E45", "#F4F1E8"))
            .pattern("arm.sleeve", f.plaid(SLEEVE, 4, "#1F1A2E45", "#F4F1E8"))
            .front("torso", f.overalls(denim))
            .face(f.face("happy", "grin") + f.cheeks("#E8826A"))
            .front("head", f.hat_straw())
            .front("leg", f.boot_top("#6B3F1F", 36)))


def viking():
    return (Look("Viking")
            .colours(shirt="#3F7A4A", shade="#2A5A34", tcollar="#3F7A4A", belt="#5A3418", buckle="#F2C230",
                     sleeve="#3F7A4A", cuff="#8B5A2B", glove="#C9A46A", trouser="#7A5A3A", crease="#5A3E24", shoe="#8B5A2B")
            .hide("torso.placket", "torso.buttons")
            .front("torso", f.fur_vest("#9C7A54", "#C9A46A"))
            .face(f.eyes("angry") + f.beard("#E07B24") + f.moustache("#E07B24"))
            .front("head", f.horns())
            .front("arm", f.arm_band(25, "#8B5A2B", 7))
            .front("leg", f.straps("#5A3418", (14, 22, 30)) + f.boot_top("#9C7A54", 36)))


def tiger():
    orange = "#EE8A1E"
    return (Look("Tiger")
            .colours(bomb=orange, collar="#F4F1E8", shirt=orange, shade=INK, tcollar=WHITE, sleeve=orange, cuff=orange,
                     glove="#FFF5E6", belt=orange, buckle=orange, trouser=orange, crease=orange, shoe=orange,
                     flame="#F28C28", core="#FFE9A8")
            .hide("torso.placket", "torso.buttons", "torso.belt", "torso.buckle", "torso.collar", "leg.shoe", "leg.shoeShine",
                  "arm.cuff", "leg.crease", "arm.knuckle")
            .pattern("head.bomb", f.tiger_stripes())
            .face(f.tiger_face())
            .back("head", f.ears(orange, "#F7A8B8"))
            .pattern("torso.shirt", f.belly(WHITE, 11, 17, 32)
                     + "".join(f.path(d, fill=INK, stroke=None) for d in (
                         "M2 9 L15 12 L2 16 Z", "M42 9 L29 12 L42 16 Z", "M2 23 L13 26 L2 30 Z",
                         "M42 23 L31 26 L42 30 Z", "M2 37 L12 40 L2 44 Z", "M42 37 L32 40 L42 44 Z",
                         "M16 2 L22 8 L28 2 Z")))
            .pattern("arm.sleeve", "".join(f.path("M2 %s L11 %s L2 %s Z" % (y, y + 2.5, y + 5), fill=INK, stroke=None) for y in (8, 18, 28)))
            .pattern("leg.trouser", "".join(f.path("M17 %s L8 %s L17 %s Z" % (y, y + 2.5, y + 5), fill=INK, stroke=None) for y in (8, 18, 28)))
            .front("leg", f.paw(orange))
            .front("arm", f.claw_tips(INK)))


def sailor():
    navy = "#1F3A66"
    return (Look("Sailor")
            .colours(shirt=WHITE, shade="#C9D3E0", tcollar=navy, buttons=navy, belt=navy, buckle=navy, sleeve=WHITE,
                     cuff=navy, glove=WHITE, trouser=navy, crease="#15294A", shoe=INK)
            .hide("torso.placket", "torso.buttons", "torso.collar", "torso.buckle")
            .front("torso", f.sailor_collar(navy))
            .face(f.face("round", "smile"))
            .front("head", f.sailor_cap(WHITE, navy))
            .front("leg", f.bell_bottom(navy)))


def punk():
    leather = "#2B2733"
    return (Look("Punk")
            .colours(bomb="#383446", shirt=leather, shade=leather, tcollar=leather, belt="#5A6372", buckle="#D9DEE6",
                     sleeve=leather, cuff="#5A6372", glove=INK, trouser="#5C6F8C", crease="#44546E", shoe=INK)
            .hide("torso.placket", "torso.buttons", "torso.collar")
            .front("torso", f.open_jacket(leather, "#D9262E") + f.path("M18.5 20 L21 26 L23.5 20 Z", fill=INK, stroke=None)
                   + f.studs([(8, 10), (12, 8), (32, 8), (36, 10), (7, 20), (37, 20), (7, 30), (37, 30)]))
            .face(f.face("angry", "flat") + f.circle(42, 44, 1.4, "none", stroke="#D9DEE6", width=1.2))
            .front("head", f.mohawk("#FF4FA3", "#FFB3D9"))
            .front("arm", f.studs([(7, 8), (11, 8), (7, 14), (11, 14)]))
            .front("leg", f.tears("#E8EEF6") + f.boot_top(INK, 33)))


def wizard():
    robe = "#4B3A9E"
    return (Look("Wizard")
            .colours(bomb="#383446", collar="#F2C230", shirt=robe, shade="#F2C230", tcollar=robe, buttons="#F2C230",
                     belt="#F2C230", buckle="#F2C230", sleeve=robe, cuff="#F2C230", glove=WHITE, trouser=robe,
                     crease="#35297A", shoe="#F2C230", flame="#B57CFF", core="#F0E0FF")
            .hide("torso.placket", "torso.buttons", "torso.collar")
            .pattern("torso.shirt", f.scatter_stars(SHIRT, 9, 2.6, "#F2C230", 21) + f.path("M30 28 A5 5 0 1 0 34 36 A4 4 0 1 1 30 28 Z", fill="#F2E6A0", stroke=None))
            .pattern("arm.sleeve", f.scatter_stars(SLEEVE, 3, 2.2, "#F2C230", 8))
            .pattern("leg.trouser", f.scatter_stars(TROUSER, 3, 2.2, "#F2C230", 5))
            .back("head", f.hood(robe, "#F2C230"))
            .face(f.eyes("round") + f.path("M18 29 Q23 25 28 29 M34 29 Q39 25 44 29", stroke=WHITE, width=3) + f.beard(WHITE, long_=True) + f.moustache(WHITE))
            .front("leg", f.pointy_shoe("#F2C230")))


def hawaiian():
    teal = "#1FA89A"
    return (Look("Tourist")
            .colours(shirt=teal, shade="#15786E", tcollar=teal, buttons=WHITE, belt="#C9A46A", buckle="#C9A46A",
                     sleeve=teal, cuff=teal, trouser="#D9B382", crease="#B8935E", shoe="#2A67C9")
            .hide("torso.placket", "torso.belt", "torso.buckle", "leg.shoe", "leg.shoeShine", "leg.crease")
            .pattern("torso.shirt", f.hibiscus_print("#F25F9B", "#F2C230", "#0E6E62"))
            .pattern("arm.sleeve", f.rect(3, 18, 12, 20, "#383446", stroke=None) + f.flower(9, 10, 3.5, "#F25F9B", "#F2C230", stroke=None))
            .after("arm.sleeve", f.path("M3.5 18 H14.5", stroke=INK, width=2))
            .front("torso", f.lei())
            .face(f.sunglasses("#1F3A66") + f.mouth("grin"))
            .front("head", f.flower(47, 24, 6.5, "#F25F9B", "#F2C230"))
            .after("leg.trouser", f.shorts("#D9B382", 21, bare="#383446"))
            .front("leg", f.sandal("#2A67C9", "#F2C230")))


def frost():
    ice, parka = "#8FD3F4", "#3D8FD1"
    return (Look("Frost")
            .colours(bomb=ice, collar="#E8F6FF", shirt=parka, shade="#2A6FA8", tcollar=WHITE, buttons=WHITE,
                     belt="#2A6FA8", buckle=WHITE, sleeve=parka, cuff=WHITE, glove="#2A6FA8", trouser=WHITE,
                     crease="#C9DDEE", shoe="#9AA4B2", cord="#BFE6FF", twist="#5CA8E0", flame="#5CC8FF", core=WHITE)
            .hide("torso.placket", "torso.buttons", "torso.collar")
            .pattern("head.bomb", f.path("M36 17 L39 24 L36 27 L41 33 M18 45 L24 48 L22 53", stroke=WHITE, width=1.4, stroke_opacity="0.9")
                     + f.star(16, 26, 2.4, WHITE, stroke=None, inner_ratio=0.3))
            .face(f.face("round", "open", pupil="#1F3A66"))
            .pattern("torso.shirt", f.scatter_stars(SHIRT, 7, 2.6, "#BFE6FF", 4) + f.zip_line(WHITE))
            .front("torso", f.fur_trim(WHITE))
            .front("head", f.path("M20 56 L22 62 L24 56 Z M30 57 L32 65 L34 57 Z M38 56 L39.5 61 L41 55.5 Z", fill="#D9F4FF", stroke=INK, width=1.2))
            .front("arm", f.mitten_cuff(WHITE))
            .front("leg", f.boot_top("#9AA4B2", 36) + f.rect(2, 36, 15, 2.5, WHITE, stroke=None)))


def gold():
    g, dark = "#E8B923", "#A8800F"
    return (Look("Golden")
            .colours(bomb=g, collar="#FFF1A8", cord="#FFE27A", twist=dark, shirt=g, shade=dark, tcollar=INK, buttons=INK,
                     belt=INK, buckle="#FFF1A8", sleeve=g, cuff=dark, glove="#FFF1A8", trouser=g, crease=dark, shoe=INK,
                     flame="#FFD23F", core=WHITE)
            .hide("torso.placket")
            .front("torso", f.lapels(INK, inner=INK, cut=26) + f.bow_tie("#FFF1A8"))
            .face(f.face("happy", "grin", white=INK))
            .front("head", f.star(15, 24, 3.2, WHITE, stroke=None, inner_ratio=0.3) + f.star(46, 46, 2.2, WHITE, stroke=None, inner_ratio=0.3)))


def bee():
    yellow = "#F5C518"
    return (Look("Bee")
            .colours(bomb=yellow, collar=INK, shirt=yellow, shade=INK, tcollar=yellow, belt=INK, buckle=INK, sleeve=INK,
                     cuff=INK, glove=yellow, trouser=INK, crease="#3A3446", shoe=INK)
            .hide("torso.placket", "torso.buttons", "torso.collar", "torso.buckle")
            .pattern("torso.shirt", f.stripes_h(SHIRT, 12, 6, INK, 6))
            .back("torso", f.wings())
            .face(f.face("big", "smile", mouth_colour=INK) + f.cheeks())
            .back("head", f.antennae(INK, INK)))


def panda():
    return (Look("Panda")
            .colours(bomb="#F4F4F0", collar="#AEB7C4", shirt="#F4F4F0", shade=INK, tcollar=INK, sleeve=INK, cuff=INK,
                     glove=INK, knuckle="#5A5F6E", belt=INK, buckle=INK, trouser=INK, crease="#3A3446", shoe=INK)
            .hide("torso.placket", "torso.buttons", "torso.collar", "torso.buckle", "torso.belt")
            .pattern("torso.shirt", f.path("M0 0 H44 V17 Q22 25 0 17 Z", fill=INK, stroke=None))
            .face(f.panda_face())
            .back("head", f.ears(INK, None, kind="round")))


def frog():
    green, light = "#4FB04A", "#C8E86A"
    return (Look("Frog")
            .colours(bomb=green, collar="#2F7A2C", shirt=green, shade="#2F7A2C", tcollar=green, sleeve=green, cuff=green,
                     glove=green, knuckle="#2F7A2C", belt="#2F7A2C", buckle=light, trouser=green, crease="#2F7A2C", shoe=green)
            .hide("torso.placket", "torso.buttons", "torso.collar", "leg.shoe", "leg.shoeShine", "arm.cuff")
            .pattern("torso.shirt", f.belly(light, 12, 16, 29) + f.dots((3, 2, 14, 54), 9, 1.6, "#2F7A2C"))
            .face(f.frog_face(green, light))
            .front("leg", f.fin("#3E9A3A")))


def firefighter():
    tan, red = "#C9A46A", "#D9262E"
    return (Look("Firefighter")
            .colours(shirt=tan, shade="#8C6A3A", tcollar=tan, buttons=INK, belt=INK, buckle="#D9DEE6", sleeve=tan,
                     cuff="#8C6A3A", glove=INK, trouser=tan, crease="#8C6A3A", shoe=INK)
            .hide("torso.placket", "torso.collar")
            .pattern("torso.shirt", f.reflective(31))
            .pattern("arm.sleeve", f.reflective(21, x0=3, x1=15))
            .pattern("leg.trouser", f.reflective(26, x0=3, x1=16))
            .front("torso", f.zip_line("#8C6A3A"))
            .face(f.face("round", "smile"))
            .front("head", f.helmet_dome(red, red, badge="#F2C230"))
            .front("leg", f.boot_top(INK, 35)))


def disco():
    magenta = "#C2287A"
    return (Look("Disco")
            .colours(shirt=magenta, shade=magenta, tcollar=WHITE, buttons="#F2C230", belt="#F2C230", buckle="#F2C230",
                     sleeve=magenta, cuff="#F2C230", glove=WHITE, trouser=WHITE, crease="#D9DEE6", shoe="#F2C230")
            .hide("torso.placket")
            .pattern("torso.shirt", f.dots(SHIRT, 5, 1.1, "#FF9BD2"))
            .pattern("arm.sleeve", f.dots(SLEEVE, 5, 1.1, "#FF9BD2"))
            .front("torso", f.path("M14 5 L6 18 L16 14 L22 20 L28 14 L38 18 L30 5 L22 14 Z", fill=WHITE, stroke=INK, width=1.6))
            .back("head", f.afro("#5A3418"))
            .face(f.sunglasses("#FF4FA3", glint=True) + f.mouth("grin"))
            .front("leg", f.bell_bottom(WHITE) + f.rect(2.5, 49, 19.5, 4.5, "#F2C230", width=2.5, rx=1.5)))


def skeleton():
    return (Look("Skeleton")
            .colours(bomb=INK, collar="#5A5F6E", shirt="#2B2733", shade="#2B2733", tcollar="#2B2733", sleeve="#2B2733",
                     cuff="#2B2733", glove="#F4F1E8", belt="#2B2733", buckle="#2B2733", trouser="#2B2733",
                     crease="#F4F1E8", shoe=INK, flame="#8CFF5A", core="#E0FFD0")
            .hide("torso.placket", "torso.buttons", "torso.collar", "torso.belt", "torso.buckle", "arm.cuff", "head.shine")
            .face(f.skull_face())
            .front("torso", f.ribs("#F4F1E8") + f.path("M10 44 Q22 38 34 44", stroke="#F4F1E8", width=2.4))
            .front("arm", f.path("M9 6 V30", stroke="#F4F1E8", width=2.4))
            .front("leg", f.path("M9.5 6 V38", stroke=INK, width=0.1)))


def soldier():
    olive = "#5E7A3A"
    return (Look("Soldier")
            .colours(shirt=olive, shade="#3E5428", tcollar=olive, buttons=INK, belt="#3E3424", buckle="#AEB7C4",
                     sleeve=olive, cuff="#3E5428", glove="#3E5428", trouser=olive, crease="#3E5428", shoe=INK)
            .hide("torso.placket")
            .pattern("torso.shirt", f.camo(SHIRT, ["#8C7A4A", "#2F3E1E", "#7C9A4E"], 16, 3))
            .pattern("arm.sleeve", f.camo(SLEEVE, ["#8C7A4A", "#2F3E1E"], 6, 4))
            .pattern("leg.trouser", f.camo(TROUSER, ["#8C7A4A", "#2F3E1E"], 7, 5))
            .front("torso", f.rect(8, 14, 10, 8, olive, width=1.3, rx=1) + f.rect(26, 14, 10, 8, olive, width=1.3, rx=1))
            .face(f.face("angry", "flat"))
            .front("head", f.helmet_dome("#4E6A30", "#4E6A30", strap="#3E3424")
                   + f.camo((10, 8, 50, 27), ["#2F3E1E", "#8C7A4A"], 6, 9, size=(2, 4)))
            .front("leg", f.boot_top(INK, 35)))


def diver():
    suit = "#23262F"
    return (Look("Diver")
            .colours(bomb="#383446", shirt=suit, shade="#F2C230", tcollar=suit, belt="#F2C230", buckle="#D9DEE6",
                     sleeve=suit, cuff="#F2C230", glove=suit, trouser=suit, crease=suit, shoe="#F2C230")
            .hide("torso.placket", "torso.buttons", "torso.collar", "leg.shoe", "leg.shoeShine")
            .pattern("torso.shirt", f.rect(3, 0, 5, 56, "#F2C230", stroke=None) + f.rect(36, 0, 5, 56, "#F2C230", stroke=None))
            .front("torso", f.zip_line("#D9DEE6"))
            .pattern("arm.sleeve", f.arm_stripe_v("#F2C230", 6, 2.6))
            .pattern("leg.trouser", f.leg_stripe("#F2C230", 14, 2.6))
            .face(f.goggles(INK, "#F2C230", "#7FD0F0") + f.mouth("open"))
            .front("head", f.snorkel("#F28C28"))
            .front("leg", f.fin("#F2C230")))


def chef():
    return (Look("Chef")
            .colours(shirt=WHITE, shade="#C9D3E0", tcollar=WHITE, buttons=INK, belt=WHITE, buckle=WHITE, sleeve=WHITE,
                     cuff="#C9D3E0", glove=WHITE, trouser=WHITE, crease="#C9D3E0", shoe=INK)
            .hide("torso.placket", "torso.buttons", "torso.belt", "torso.buckle")
            .pattern("leg.trouser", f.checks(TROUSER, 2.6, INK))
            .front("torso", f.double_buttons(INK) + f.neckerchief("#D9262E") + f.path("M22 10 V45", stroke="#C9D3E0", width=1.2))
            .face(f.face("happy", "grin") + f.moustache("#1F1A2E"))
            .front("head", f.toque()))


def alien():
    teal, silver = "#3FC1B0", "#B8C2CC"
    return (Look("Alien")
            .colours(bomb=teal, collar=silver, shirt=silver, shade="#8A94A3", tcollar=teal, belt="#8A94A3",
                     buckle="#C8FF4D", sleeve=silver, cuff=teal, glove=teal, trouser=silver, crease="#8A94A3",
                     shoe="#8A94A3", flame="#C8FF4D", core=WHITE)
            .hide("torso.placket", "torso.buttons")
            .front("torso", f.planet_emblem("#C8FF4D", "#7A3FC1"))
            .face(f.three_eyes())
            .back("head", f.antennae(teal, "#C8FF4D", 0.4)))


def businessman():
    navy = "#27324F"
    return (Look("Tycoon")
            .colours(shirt=navy, shade=navy, tcollar=WHITE, buttons=INK, belt=INK, buckle="#AEB7C4", sleeve=navy, cuff=WHITE,
                     glove=WHITE, trouser=navy, crease="#1A2238", shoe=INK)
            .hide("torso.placket", "torso.collar")
            .front("torso", f.lapels("#1E2740", inner=WHITE, cut=28) + f.tie("#D9262E") + f.rect(29, 14, 6, 2, WHITE, stroke=None))
            .face(f.eyes("round") + f.glasses("#F2C230") + f.mouth("smile"))
            .front("head", f.hair_cap("#8B5A2B", shine="#E0B27A")))


def dj():
    neon = "#7CD92E"
    return (Look("DJ")
            .colours(shirt=neon, shade="#4E9A1A", tcollar=neon, belt="#4E9A1A", buckle="#4E9A1A", sleeve=neon, cuff="#4E9A1A",
                     glove=INK, trouser=INK, crease="#3A3446", shoe=WHITE)
            .hide("torso.placket", "torso.buttons", "torso.collar", "torso.belt", "torso.buckle", "leg.shoe", "leg.shoeShine")
            .front("torso", f.hoodie_pocket("#6AC21E"))
            .pattern("leg.trouser", f.leg_stripe(WHITE, 14, 2))
            .face(f.face("sleepy", "smile"))
            .front("head", f.headphones(INK, "#FF4FA3", "#5A5F6E"))
            .front("leg", f.sneaker(WHITE, neon, "#FF4FA3")))


def pumpkin():
    orange, purple = "#F07A12", "#4A2466"
    return (Look("Pumpkin")
            .colours(bomb=orange, collar="#4E8A2E", shirt=purple, shade="#33184A", tcollar="#F07A12", buttons="#F07A12",
                     belt="#F07A12", buckle=INK, sleeve=purple, cuff="#F07A12", glove=INK, trouser=INK, crease=INK,
                     shoe=INK, flame="#8CFF5A", core="#E0FFD0")
            .hide("torso.placket", "leg.shoe", "leg.shoeShine", "head.shine")
            .pattern("head.bomb", f.path("M22 16 Q14 36 22 57 M38 16 Q46 36 38 57 M30 15 V57", stroke="#C2560A", width=2))
            .face(f.pumpkin_face())
            .front("head", f.pumpkin_stem())
            .pattern("torso.shirt", f.scatter_stars(SHIRT, 6, 2.8, "#F07A12", 12))
            .pattern("leg.trouser", f.stripes_h(TROUSER, 8, 4, "#F07A12"))
            .front("leg", f.pointy_shoe(INK)))


def penguin():
    return (Look("Penguin")
            .colours(bomb="#23262F", collar="#F28C28", shirt="#23262F", shade="#23262F", tcollar="#23262F", sleeve="#23262F",
                     cuff="#23262F", glove="#23262F", knuckle="#5A5F6E", belt="#23262F", buckle="#23262F", trouser="#23262F",
                     crease="#23262F", shoe="#F28C28")
            .hide("torso.placket", "torso.buttons", "torso.collar", "torso.belt", "torso.buckle", "leg.shoe", "leg.shoeShine", "arm.cuff")
            .pattern("torso.shirt", f.belly("#F4F6F8", 13, 21, 33))
            .front("torso", f.bow_tie("#F2C230"))
            .face(f.penguin_face())
            .front("leg", f.paw("#F28C28", "#C2560A")))


def samurai():
    red, navy = "#B8322A", "#232A44"
    return (Look("Samurai")
            .colours(shirt=red, shade="#7A1E18", tcollar=navy, buttons="#F2C230", belt=navy, buckle="#F2C230", sleeve=red,
                     cuff="#F2C230", glove=navy, trouser=navy, crease="#161B2E", shoe="#D9B382")
            .hide("torso.placket", "torso.buttons", "leg.shoe", "leg.shoeShine")
            .front("torso", f.plates(INK, "#F2C230"))
            .front("arm", f.arm_pad(red) + f.arm_band(16, INK, 1.5) + f.arm_band(23, INK, 1.5))
            .face(f.face("angry", "flat"))
            .front("head", f.kabuto(shell="#7A1E18"))
            .after("leg.trouser", f.path("M1.5 24 L3.5 44.5 H17 L19 24 Z", fill=navy, stroke=INK, width=2))
            .front("leg", f.sandal("#7A1E18", "#D9B382")))


# id -> look. The catalogue (which id is sold, won or earned how) lives in the game.
LOOKS = {
    0: classic, 1: pirate, 2: cowboy, 3: knight, 4: athlete, 5: ninja, 6: astronaut, 7: santa, 8: robot, 9: king,
    10: superhero, 11: detective, 12: vampire, 13: zombie, 14: clown, 15: doctor, 16: farmer, 17: viking, 18: tiger,
    19: sailor, 20: punk, 21: wizard, 22: hawaiian, 23: frost, 24: gold, 25: bee, 26: panda, 27: frog,
    28: firefighter, 29: disco, 30: skeleton, 31: soldier, 32: diver, 33: chef, 34: alien, 35: businessman, 36: dj,
    37: pumpkin, 38: penguin, 39: samurai,
}
