"""Skeletons of creatures as graphs of joints, built from a species description.

A joint has a position (Blender frame: +Z up, the creature faces -Y, its left is +X), a skin
radius across (x) and up (z), the part of the body it shapes (for the coat) and the bone that
moves it. Edges join a joint to its parent; every edge becomes a limb of the skin mesh, and
the edges that name a bone become the armature's bones.

Bone names are what the game looks for: the root bone at the hips is "Bone001", the skull
"head". Sizes are metres; angles degrees.
"""
import math

from mathutils import Vector


class Joint:
    def __init__(self, name, pos, radius, parent, part, bone):
        self.name = name
        self.pos = Vector(pos)
        self.radius = (radius, radius) if isinstance(radius, (int, float)) else tuple(radius)
        self.parent = parent
        self.part = part
        self.bone = bone  # the bone the edge from the parent to this joint belongs to


class Skeleton:
    def __init__(self):
        self.joints = {}
        self.order = []
        self.bones = {}  # name -> (head joint, tail joint, parent bone)

    def add(self, name, pos, radius, parent=None, part="body", bone=None):
        j = Joint(name, pos, radius, parent, part, bone)
        self.joints[name] = j
        self.order.append(name)
        return j

    def bone(self, name, head, tail, parent=None):
        """A bone from joint head to joint tail, under the parent bone."""
        self.bones[name] = (head, tail, parent)
        return name

    def edges(self):
        return [(self.joints[j].parent, j) for j in self.order if self.joints[j].parent]


def p(f, s, u):
    """A point f metres forward, s to the left, u up: in Blender's frame."""
    return (s, -f, u)


def _get(d, key, default):
    return d.get(key, default) if d else default


def quadruped(desc):
    """The joints and bones of a four-legged animal from its description (see species/ground.json)."""
    sk = Skeleton()
    H, L = desc["height"], desc["length"]
    body = desc["body"]
    chest, belly, hips = body["chest"], body["belly"], body["hips"]
    hind_h = H * desc.get("hipHeight", 1.0)
    chest_f, hip_f = L / 2, -L / 2
    chest_u = H - chest[1] * 0.9
    hip_u = hind_h - hips[1] * 0.9
    belly_u = (chest_u + hip_u) / 2 - body.get("sag", 0.0)

    sk.add("pelvis", p(hip_f, 0, hip_u), hips, part="body")
    sk.add("rump", p(hip_f - hips[0] * 0.55, 0, hip_u + hips[1] * 0.05), (hips[0] * 0.8, hips[1] * 0.8), "pelvis",
           bone="Bone001")
    sk.add("belly", p(0, 0, belly_u), belly, "pelvis", bone="Bone001")
    hump = body.get("hump")
    spine_parent = "belly"
    if hump:  # [rise, radius, back from the shoulders]: the spine arches over the withers
        f = chest_f * 0.55 - hump[2]
        sk.add("withers", p(f, 0, H + hump[0] - hump[1] * 1.05), (hump[1] * 0.95, hump[1]), "belly", bone="Spine")
        spine_parent = "withers"
    sk.add("chest", p(chest_f, 0, chest_u), chest, spine_parent, bone="Spine")
    crest = body.get("crest")
    if crest:  # a ridge of bristles along the back
        sk.add("crest", p(0, 0, belly_u + belly[1] + crest * 0.4), (belly[0] * 0.3, crest), "belly", part="mane",
               bone="Spine")
    sk.bone("Bone001", "pelvis", "belly")
    sk.bone("Spine", "belly", "chest", "Bone001")

    neck = desc["neck"]
    a = math.radians(neck["angle"])
    base = Vector(p(chest_f + chest[0] * 0.55, 0, chest_u + chest[1] * 0.35))
    top = base + Vector(p(math.cos(a) * neck["length"], 0, math.sin(a) * neck["length"]))
    sk.add("neckbase", base, neck["base"], "chest", bone="Chest")
    mid = (base + top) / 2
    sk.add("neckmid", mid, [(neck["base"][k] + neck["top"][k]) / 2 for k in range(2)], "neckbase", bone="Neck")
    sk.add("necktop", top, neck["top"], "neckmid", bone="Neck")
    sk.bone("Chest", "chest", "neckbase", "Spine")
    sk.bone("Neck", "neckbase", "necktop", "Chest")
    if neck.get("dewlap"):
        d = neck["dewlap"]
        sk.add("dewlap", top + Vector(p(0.02, 0, -neck["top"][1] - d)), (0.02, d * 0.4), "necktop", part="mane",
               bone="head")

    head = desc["head"]
    tilt = math.radians(head.get("tilt", 20))
    hl = head["length"]
    skull = top + Vector(p(head["radius"][0] * 0.3, 0, head["radius"][1] * 0.4))
    direction = Vector(p(math.cos(tilt), 0, -math.sin(tilt)))
    sk.add("skull", skull, head["radius"], "necktop", part="head", bone="head")
    muzzle = skull + direction * hl * 0.62
    sk.add("muzzle", muzzle, [(head["radius"][k] + head["snout"][k]) / 2 for k in range(2)], "skull", part="head",
           bone="head")
    nose = skull + direction * hl
    sk.add("nose", nose, head["snout"], "muzzle", part="nose", bone="head")
    sk.bone("head", "necktop", "nose", "Neck")
    if head.get("jowl"):  # a heavy lower face (bear, bison)
        sk.add("jowl", skull + direction * hl * 0.35 + Vector((0, 0, -head["radius"][1] * 0.55)),
               (head["radius"][0] * 0.75, head["jowl"]), "skull", part="head", bone="head")
    if head.get("beard"):
        b = head["beard"]
        sk.add("beard", skull + direction * hl * 0.45 + Vector((0, 0, -head["radius"][1] - b * 0.6)),
               (head["radius"][0] * 0.4, b * 0.5), "skull", part="mane", bone="head")

    ears = desc.get("ears")
    if ears:
        for side, s in (("L", 1), ("R", -1)):
            up = math.radians(ears.get("angle", 30))  # away from vertical, outward
            back = math.radians(ears.get("back", 20))
            root = skull + Vector((s * head["radius"][0] * 0.55, head["radius"][0] * 0.25, head["radius"][1] * 0.7))
            d = Vector((s * math.sin(up), math.sin(back), math.cos(up) * math.cos(back))).normalized()
            w, t = ears["width"], ears.get("thickness", 0.012)
            sk.add("ear." + side, root, (w * 0.6, t), "skull", part="ear", bone="Ear." + side)
            sk.add("earmid." + side, root + d * ears["length"] * 0.5, (w, t), "ear." + side, part="ear",
                   bone="Ear." + side)
            sk.add("eartip." + side, root + d * ears["length"], (w * 0.25, t * 0.6), "earmid." + side, part="eartip",
                   bone="Ear." + side)
            if ears.get("tuft"):
                sk.add("tuft." + side, root + d * (ears["length"] + ears["tuft"]), 0.004, "eartip." + side,
                       part="eartip", bone="Ear." + side)
            sk.bone("Ear." + side, "ear." + side, "eartip." + side, "head")

    tail = desc.get("tail")
    if tail:
        droop = math.radians(tail.get("droop", 60))
        start = Vector(sk.joints["rump"].pos)
        prev, n = "rump", 3
        r0, r1 = tail["radius"]
        for i in range(1, n + 1):
            t = i / n
            bend = droop * (0.6 + 0.4 * t)
            q = start + Vector(p(-math.cos(bend) * tail["length"] * t, 0, -math.sin(bend) * tail["length"] * t))
            r = r0 + (r1 - r0) * t
            if tail.get("bushy"):
                r = r0 + (r1 - r0) * t + tail["bushy"] * math.sin(math.pi * min(t * 1.1, 1.0))
            name = "tail%d" % i
            sk.add(name, q, r, prev, part="tailtip" if i == n else "tail", bone="Tail%d" % i)
            sk.bone("Tail%d" % i, prev, name, "Bone001" if i == 1 else "Tail%d" % (i - 1))
            prev = name

    _legs(sk, desc, H, hind_h, chest_f, hip_f, chest_u, hip_u, chest, hips)
    _headgear(sk, desc, skull, head)
    return sk


def _legs(sk, desc, H, hind_h, chest_f, hip_f, chest_u, hip_u, chest, hips):
    legs = desc["legs"]
    foot = legs.get("foot", "hoof")
    fr, hr = legs["front"], legs["hind"]  # radii: [upper, middle, lower, foot]
    elbow, knee = legs.get("elbow", 0.6), legs.get("knee", 0.3)
    stifle, hock = legs.get("stifle", 0.6), legs.get("hock", 0.33)
    spread_f, spread_h = chest[0] * legs.get("spread", 0.55), hips[0] * legs.get("spread", 0.55)
    paw = legs.get("paw", 0.06) * H
    for side, s in (("L", 1), ("R", -1)):
        j = lambda n: n + "." + side
        b = lambda n: n + "." + side
        # front
        sk.add(j("shoulder"), p(chest_f - 0.02 * H, s * spread_f * 0.8, chest_u - chest[1] * 0.2), fr[0], "chest",
               part="body", bone="Chest")
        sk.add(j("elbow"), p(chest_f - 0.05 * H, s * spread_f, H * elbow), fr[1], j("shoulder"), part="leg",
               bone=b("UpperArm"))
        sk.add(j("knee"), p(chest_f - 0.03 * H, s * spread_f, H * knee), fr[2], j("elbow"), part="leg",
               bone=b("Forearm"))
        low = 0.1 * H if foot != "plantigrade" else 0.06 * H
        sk.add(j("fetlock"), p(chest_f - 0.02 * H, s * spread_f, low), fr[3], j("knee"), part="leg", bone=b("Cannon"))
        sk.add(j("toe"), p(chest_f + (paw if foot != "hoof" else 0.03 * H), s * spread_f, fr[3] * 0.7),
               (fr[3] * (1.25 if foot != "hoof" else 1.05), fr[3] * 0.8), j("fetlock"), part="foot", bone=b("Hand"))
        sk.bone(b("UpperArm"), j("shoulder"), j("elbow"), "Chest")
        sk.bone(b("Forearm"), j("elbow"), j("knee"), b("UpperArm"))
        sk.bone(b("Cannon"), j("knee"), j("fetlock"), b("Forearm"))
        sk.bone(b("Hand"), j("fetlock"), j("toe"), b("Cannon"))
        # hind
        sk.add(j("hip"), p(hip_f + 0.02 * H, s * spread_h * 0.8, hip_u - hips[1] * 0.1), hr[0], "pelvis", part="body",
               bone="Bone001")
        sk.add(j("stifle"), p(hip_f + 0.1 * H, s * spread_h, hind_h * stifle), hr[1], j("hip"), part="leg",
               bone=b("Thigh"))
        sk.add(j("hock"), p(hip_f - 0.1 * H, s * spread_h, hind_h * hock), hr[2], j("stifle"), part="leg",
               bone=b("Shin"))
        sk.add(j("hfetlock"), p(hip_f - 0.06 * H, s * spread_h, low), hr[3], j("hock"), part="leg", bone=b("Foot"))
        sk.add(j("htoe"), p(hip_f - 0.06 * H + (paw if foot != "hoof" else 0.03 * H), s * spread_h, hr[3] * 0.7),
               (hr[3] * (1.25 if foot != "hoof" else 1.05), hr[3] * 0.8), j("hfetlock"), part="foot", bone=b("Toe"))
        sk.bone(b("Thigh"), j("hip"), j("stifle"), "Bone001")
        sk.bone(b("Shin"), j("stifle"), j("hock"), b("Thigh"))
        sk.bone(b("Foot"), j("hock"), j("hfetlock"), b("Shin"))
        sk.bone(b("Toe"), j("hfetlock"), j("htoe"), b("Foot"))


def _headgear(sk, desc, skull, head):
    """Antlers, horns and tusks: thin limbs of the skin mesh on the head bone."""
    r = head["radius"]
    ant = desc.get("antlers")
    if ant:
        size, kind = ant["size"], ant.get("type", "branched")
        for side, s in (("L", 1), ("R", -1)):
            root = skull + Vector((s * r[0] * 0.5, r[0] * 0.1, r[1] * 0.85))
            prev = "antler0." + side
            sk.add(prev, root, ant.get("base", 0.02), "skull", part="horn", bone="head")
            spread = math.radians(ant.get("spread", 35))
            lean = math.radians(ant.get("lean", 20))  # backward
            beam = []
            n = ant.get("segments", 4)
            for i in range(1, n + 1):
                t = i / n
                curve = ant.get("curve", 0.35)
                d = Vector((s * math.sin(spread) * (0.6 + 0.6 * t),
                            math.sin(lean) * (1 - curve * 2 * t),
                            math.cos(spread) * (1 - 0.4 * t * t)))
                q = sk.joints[prev].pos + d.normalized() * size / n
                rad = ant.get("base", 0.02) * (1 - 0.55 * t)
                if kind == "palmate" and i >= n - 1:  # moose: a broad flat blade
                    rad = (ant.get("palm", 0.12), 0.012)
                name = "antler%d.%s" % (i, side)
                sk.add(name, q, rad, prev, part="horn", bone="head")
                beam.append(name)
                prev = name
            tines = ant.get("tines", 2)
            for k in range(tines):
                at = beam[min(len(beam) - 1, int((k + 0.5) * len(beam) / max(tines, 1)))]
                base_pos = sk.joints[at].pos
                forward = Vector((s * 0.15, -1.0, 0.55 + 0.3 * k / max(tines, 1))).normalized()
                if kind == "palmate":
                    forward = Vector((s * 0.8, -0.3, 0.6)).normalized()
                length = size * ant.get("tine", 0.38) * (1 - 0.25 * k / max(tines, 1))
                name = "tine%d.%s" % (k, side)
                sk.add(name, base_pos + forward * length, ant.get("base", 0.02) * 0.35, at, part="horn", bone="head")
            if ant.get("brow"):  # reindeer: a shovel over the face
                name = "brow." + side
                sk.add(name, sk.joints[beam[0]].pos + Vector((s * 0.02, -size * ant["brow"], -0.02)), (0.03, 0.008),
                       beam[0], part="horn", bone="head")
    horns = desc.get("horns")
    if horns:
        for side, s in (("L", 1), ("R", -1)):
            root = skull + Vector((s * r[0] * horns.get("apart", 0.45), r[0] * 0.1, r[1] * 0.8))
            prev = "horn0." + side
            sk.add(prev, root, horns["base"], "skull", part="horn", bone="head")
            n = 4
            for i in range(1, n + 1):
                t = i / n
                out = math.radians(horns.get("out", 20))
                back = math.radians(horns.get("back", 30) * t + horns.get("start", 0))
                d = Vector((s * math.sin(out), math.sin(back), math.cos(back) * math.cos(out)))
                if horns.get("curl"):  # bison: out to the side, then up and in
                    d = Vector((s * (1.0 - 1.4 * t), 0.1, 0.2 + 1.2 * t))
                q = sk.joints[prev].pos + d.normalized() * horns["length"] / n
                name = "horn%d.%s" % (i, side)
                sk.add(name, q, horns["base"] * (1 - 0.85 * t) + 0.002, prev, part="horn", bone="head")
                prev = name
            if horns.get("prong"):  # pronghorn: a short prong forward
                mid = sk.joints["horn2." + side].pos
                sk.add("prong." + side, mid + Vector((0, -horns["prong"], 0.01)), 0.006, "horn2." + side, part="horn",
                       bone="head")
    tusks = desc.get("tusks")
    if tusks:
        nose = sk.joints["nose"].pos
        for side, s in (("L", 1), ("R", -1)):
            root = nose + Vector((s * head["snout"][0] * 0.9, head["length"] * 0.22, -head["snout"][1] * 0.3))
            sk.add("tusk0." + side, root, 0.012, "muzzle", part="tusk", bone="head")
            sk.add("tusk1." + side, root + Vector((s * 0.02, -0.01, tusks)), 0.004, "tusk0." + side, part="tusk",
                   bone="head")


def bird(desc):
    """A bird in flight: body, neck, head and beak along the body, two-bone wings spread to
    the sides, a fanned tail and tucked legs. Bones: Bone001 (the body), Neck, head, Wing.L/R,
    WingTip.L/R, Tail. Optional: "neckLength" (added to the neck), "tailLength", and the head's
    "beakWidth"."""
    sk = Skeleton()
    L, body = desc["length"], desc["body"]  # body: [width, depth] radii
    u = desc.get("height", 0.0)
    sk.add("pelvis", p(-L * 0.35, 0, u), (body[0] * 0.8, body[1] * 0.8), part="body")
    sk.add("chest", p(L * 0.2, 0, u + body[1] * 0.1), body, "pelvis", bone="Bone001")
    head = desc["head"]
    # A long neck (a goose's) stretches the head forward of the body.
    neck = L * 0.45 + desc.get("neckLength", 0.0)
    sk.add("neck", p(neck, 0, u + body[1] * 0.35), (head["radius"] * 0.8, head["radius"] * 0.8), "chest",
           bone="Neck")
    sk.add("skull", p(neck + head["radius"] * 1.4, 0, u + body[1] * 0.45), head["radius"], "neck", part="head",
           bone="head")
    sk.add("beak", p(neck + head["radius"] * 1.4 + head["beak"], 0, u + body[1] * 0.4),
           head.get("beakWidth", 0.003), "skull", part="nose", bone="head")
    sk.bone("Bone001", "pelvis", "chest")
    sk.bone("Neck", "chest", "neck", "Bone001")
    sk.bone("head", "neck", "beak", "Neck")
    wing = desc["wing"]
    for side, s in (("L", 1), ("R", -1)):
        root = p(L * 0.12, s * body[0] * 0.7, u + body[1] * 0.3)
        sk.add("shoulder." + side, root, (wing["chord"] * 0.45, 0.012), "chest", part="body", bone="Bone001")
        sk.add("elbow." + side, p(L * 0.05, s * wing["span"] * 0.22, u + body[1] * 0.35),
               (wing["chord"] * 0.5, 0.01), "shoulder." + side, part="wing", bone="Wing." + side)
        sk.add("tip." + side, p(-L * 0.1, s * wing["span"] * 0.5, u + body[1] * 0.3), (wing["chord"] * 0.18, 0.005),
               "elbow." + side, part="wingtip", bone="WingTip." + side)
        sk.bone("Wing." + side, "shoulder." + side, "elbow." + side, "Bone001")
        sk.bone("WingTip." + side, "elbow." + side, "tip." + side, "Wing." + side)
    # A long tail (a pheasant's) trails behind as a narrow strip.
    reach = desc.get("tailLength", L * 0.4)
    sk.add("tail", p(-L * 0.35 - reach, 0, u), (desc["tail"], 0.006), "pelvis", part="tail", bone="Tail")
    sk.bone("Tail", "pelvis", "tail", "Bone001")
    return sk


def fish(desc):
    """A fish: a spine from the snout to the tail fin in four bones (Bone001 at the head end,
    then Spine1, Spine2, Tail), a dorsal fin and two pectoral fins. Optional: "sharkTail",
    "dorsal" and "pectoral" (fin sizes), "bill" (a swordfish's, its length), "hammer" (half
    the width of a hammerhead's head)."""
    sk = Skeleton()
    L, body = desc["length"], desc["body"]  # body: [width, depth] at its thickest
    u = desc.get("height", 0.0)
    stations = [(0.5, 0.25, "head"), (0.25, 1.0, "body"), (0.0, 0.95, "body"), (-0.25, 0.6, "body"),
                (-0.42, 0.22, "body"), (-0.5, 0.05, "tail")]
    names = ["snout", "gill", "mid", "back", "peduncle", "tailroot"]
    bones = [None, "Bone001", "Bone001", "Spine1", "Spine2", "Tail"]
    prev = None
    for (f, r, part), name, bone in zip(stations, names, bones):
        sk.add(name, p(f * L, 0, u), (body[0] * r, body[1] * r), prev, part=part, bone=bone)
        prev = name
    fin = desc.get("tailFin", 1.2)
    if desc.get("sharkTail"):  # a shark's: the upper lobe long and swept up, the lower short
        sk.add("caudal", p(-0.68 * L, 0, u + body[1] * fin * 0.9), (0.004, body[1] * 0.3), "tailroot", part="tail",
               bone="Tail")
        sk.add("caudal.low", p(-0.58 * L, 0, u - body[1] * fin * 0.45), (0.004, body[1] * 0.2), "tailroot",
               part="tail", bone="Tail")
    else:
        sk.add("caudal", p(-0.62 * L, 0, u), (0.004, body[1] * fin), "tailroot", part="tail", bone="Tail")
    dorsal = desc.get("dorsal", 1.0)
    sk.add("dorsal", p(0.05 * L, 0, u + body[1] * (1 + 0.5 * dorsal)), (0.004, body[1] * 0.35 * dorsal), "mid",
           part="fin", bone="Bone001")
    pectoral = desc.get("pectoral", 1.0)
    for side, s in (("L", 1), ("R", -1)):
        sk.add("pectoral." + side, p(0.25 * L, s * body[0] * (1 + 0.8 * pectoral), u - body[1] * 0.3),
               (body[0] * 0.5 * pectoral, 0.004), "gill", part="fin", bone="Bone001")
    if "bill" in desc:  # a swordfish's blade
        sk.add("bill", p(0.5 * L + desc["bill"], 0, u), (0.006, 0.004), "snout", part="nose", bone="Bone001")
    if "hammer" in desc:  # a hammerhead's wide flat head
        for side, s in (("L", 1), ("R", -1)):
            sk.add("hammer." + side, p(0.47 * L, s * desc["hammer"], u), (body[0] * 0.18, body[1] * 0.14), "snout",
                   part="head", bone="Bone001")
    sk.bone("Bone001", "snout", "mid")
    sk.bone("Spine1", "mid", "back", "Bone001")
    sk.bone("Spine2", "back", "peduncle", "Spine1")
    sk.bone("Tail", "peduncle", "caudal", "Spine2")
    return sk
