"""Keyframed clips of a four-legged animal: idel, walk, run, attacked, attack and die.

Motion is planned in the body's side plane (forward, up). Each foot follows a step cycle: on
the ground it slides back at exactly the gait's speed (so, played at the speed it was made
for, it does not slip), in the air it swings forward over an arc. Legs reach their feet by
two-bone inverse kinematics, the lower leg and the hoof or paw held at set angles. The body
bobs and rocks with the gait; neck, head, ears and tail follow.

Clip names are the animator's state names; their lengths and loops go to the exported file's
extras (export.py), with the hit clip's "Pause" and "Restart" events.
"""
import math

import bpy
from mathutils import Quaternion, Vector

FPS = 30
LEGS = {  # leg: (chain of bones from the body, the joint the foot target moves, front?)
    "FL": (("UpperArm.L", "Forearm.L", "Cannon.L", "Hand.L"), True),
    "FR": (("UpperArm.R", "Forearm.R", "Cannon.R", "Hand.R"), True),
    "HL": (("Thigh.L", "Shin.L", "Foot.L", "Toe.L"), False),
    "HR": (("Thigh.R", "Shin.R", "Foot.R", "Toe.R"), False),
}
PHASES = {  # when each foot lifts, as a fraction of the cycle
    "walk": {"HL": 0.0, "FL": 0.25, "HR": 0.5, "FR": 0.75},
    "trot": {"FL": 0.0, "HR": 0.0, "FR": 0.5, "HL": 0.5},
    "gallop": {"HL": 0.0, "HR": 0.1, "FL": 0.45, "FR": 0.57},
    "bound": {"HL": 0.0, "HR": 0.04, "FL": 0.5, "FR": 0.56},
}


def side_angle(v):
    """The angle of a direction in the side plane (Blender y, z), turning +Y toward +Z."""
    return math.atan2(v.z, v.y)


def wrap(a):
    return (a + math.pi) % (2 * math.pi) - math.pi


def rotate_side(p, centre, angle):
    d = p - centre
    c, s = math.cos(angle), math.sin(angle)
    return Vector((p.x, centre.y + d.y * c - d.z * s, centre.z + d.y * s + d.z * c))


class Rig:
    """Rest positions and side-plane angles of the armature's bones."""

    def __init__(self, rig):
        self.rig = rig
        self.bones = rig.data.bones
        self.head = {b.name: b.head_local.copy() for b in self.bones}
        self.tail = {b.name: b.tail_local.copy() for b in self.bones}
        self.parent = {b.name: b.parent.name if b.parent else None for b in self.bones}
        self.rest = {b.name: side_angle(self.tail[b.name] - self.head[b.name]) for b in self.bones}
        self.length = {b.name: (self.tail[b.name] - self.head[b.name]).length for b in self.bones}
        self.matrix = {b.name: b.matrix_local.to_3x3() for b in self.bones}

    def has(self, name):
        return name in self.head


class Pose:
    """One frame: side-plane bends of bones relative to their parents (or fixed absolute turns
    from rest, for legs placed by reach), other turns on top as local quaternions, and the
    root's shift."""

    def __init__(self, rig):
        self.rig = rig
        self.own = {}    # bone -> side-plane bend relative to its parent (radians)
        self.fixed = {}  # bone -> absolute side-plane turn from rest (radians)
        self.extra = {}  # bone -> local quaternion applied after the side-plane turn
        self.shift = Vector((0, 0, 0))  # root offset, armature space

    def turn(self, bone, angle):
        if self.rig.has(bone):
            self.own[bone] = self.own.get(bone, 0.0) + angle

    def absolute(self, bone):
        if bone is None:
            return 0.0
        if bone in self.fixed:
            return self.fixed[bone]
        return self.own.get(bone, 0.0) + self.absolute(self.rig.parent[bone])

    def bend(self, bone):
        """The bone's own turn against its parent, as written."""
        return self.absolute(bone) - self.absolute(self.rig.parent[bone])

    def twist(self, bone, axis, angle):
        if self.rig.has(bone):
            q = Quaternion(axis, angle)
            self.extra[bone] = q @ self.extra.get(bone, Quaternion())

    def joint(self, bone):
        """Where the bone's head is in this pose: each ancestor's bend about its own rest head,
        nearest first, then the root's shift."""
        p = self.rig.head[bone].copy()
        ancestor = self.rig.parent[bone]
        while ancestor:
            p = rotate_side(p, self.rig.head[ancestor], self.bend(ancestor))
            ancestor = self.rig.parent[ancestor]
        return p + self.shift

    def write(self, frame):
        for pb in self.rig.rig.pose.bones:
            name = pb.name
            q = Quaternion((0, 0, 1), self.bend(name))
            if name in self.extra:
                q = q @ self.extra[name]
            pb.rotation_quaternion = q
            pb.keyframe_insert("rotation_quaternion", frame=frame)
            if self.rig.parent[name] is None:
                pb.location = self.rig.matrix[name].inverted() @ self.shift
                pb.keyframe_insert("location", frame=frame)


def reach(pose, leg, target, lower_angle, foot_angle):
    """Turns the leg's bones so its third joint lands on target: the lower bone at lower_angle
    and the foot at foot_angle (absolute side-plane angles)."""
    upper, middle, lower, foot = LEGS[leg][0]
    rig = pose.rig
    top = pose.joint(upper)
    knee_point = target - Vector((0, math.cos(lower_angle), math.sin(lower_angle))) * rig.length[lower]
    a, b = rig.length[upper], rig.length[middle]
    d_vec = knee_point - top
    d_vec.x = 0
    d = max(min(d_vec.length, (a + b) * 0.999), abs(a - b) * 1.001 + 1e-4)
    base = side_angle(d_vec)
    inner = math.acos(max(-1.0, min(1.0, (a * a + d * d - b * b) / (2 * a * d))))
    rest_bend = wrap(rig.rest[middle] - rig.rest[upper])
    upper_angle = base + (inner if rest_bend < 0 else -inner)
    mid = top + Vector((0, math.cos(upper_angle), math.sin(upper_angle))) * a
    middle_angle = side_angle(knee_point - mid)
    pose.fixed[upper] = upper_angle - rig.rest[upper]
    pose.fixed[middle] = middle_angle - rig.rest[middle]
    pose.fixed[lower] = lower_angle - rig.rest[lower]
    pose.fixed[foot] = foot_angle - rig.rest[foot]


def rest_target(rig, leg):
    """Where the leg's foot joint stands at rest."""
    chain = LEGS[leg][0]
    return rig.tail[chain[2]].copy()


def step(phase, duty, excursion, lift):
    """Foot offset (back-forward along the body, up) at a phase of the cycle: on the ground for
    the first duty of it, sliding from +excursion/2 to -excursion/2 (forward is -Y), then lifted."""
    if phase < duty:
        s = phase / duty
        return Vector((0, -excursion / 2 + excursion * s, 0)), 0.0
    s = (phase - duty) / (1 - duty)
    e = 0.5 - 0.5 * math.cos(math.pi * s)
    return Vector((0, excursion / 2 - excursion * e, lift * math.sin(math.pi * s))), math.sin(math.pi * s)


def cycle(rig, desc, gait, name, frames, loop=True):
    """Keys a looping gait: gait = {"speed", "stride", "type", "duty", "lift"}."""
    kind = gait.get("type", "walk")
    H = desc["height"]
    duty = gait.get("duty", 0.62 if kind == "walk" else 0.35)
    excursion = gait["stride"] * duty
    lift = gait.get("lift", 0.12 if kind == "walk" else 0.22) * H
    flex = desc.get("legs", {}).get("flex", 1.0)
    body = gait.get("body", 1.0)
    for f in range(frames + 1):
        t = f / frames
        pose = Pose(rig)
        w = 2 * math.pi * t
        if kind == "walk":
            pose.shift = Vector((0, 0, -0.012 * H * (1 - math.cos(2 * w)) * body))
            pose.turn("Bone001", math.radians(1.5) * math.sin(2 * w) * body)
            pose.twist("Bone001", (0, 1, 0), math.radians(2.5) * math.sin(w) * body)
            pose.turn("Neck", math.radians(4) * math.sin(2 * w + 0.8))
            pose.turn("head", math.radians(-3) * math.sin(2 * w + 0.8))
        elif kind in ("gallop", "bound"):
            flexible = desc.get("spineFlex", 6)
            pose.shift = Vector((0, 0, 0.05 * H * math.sin(w - 0.6) * body))
            pose.turn("Bone001", math.radians(7) * math.sin(w + 0.4) * body)
            pose.turn("Spine", math.radians(flexible) * math.sin(w + 1.6))
            pose.turn("Chest", math.radians(flexible * 0.6) * math.sin(w + 1.6))
            pose.turn("Neck", math.radians(-9) * math.sin(w + 0.4))
            pose.turn("head", math.radians(5) * math.sin(w + 0.9))
        else:  # trot
            pose.shift = Vector((0, 0, -0.02 * H * (1 - math.cos(2 * w))))
            pose.turn("Neck", math.radians(3) * math.sin(2 * w))
        for i in (1, 2, 3):
            pose.twist("Tail%d" % i, (1, 0, 0), math.radians(6 + 4 * i) * math.sin(w + i * 0.5))
            if kind != "walk":
                pose.turn("Tail%d" % i, math.radians(8) * math.sin(w + i * 0.4))
        for leg, offset in PHASES[kind].items():
            chain, front = LEGS[leg]
            if not rig.has(chain[0]):
                continue
            phase = (t + 1 - offset) % 1.0
            move, air = step(phase, duty, excursion, lift)
            target = rest_target(rig, leg) + move
            lower = rig.rest[chain[2]] + (math.radians(75) if front else math.radians(35)) * air * flex
            foot = rig.rest[chain[3]] + (math.radians(60) if front else math.radians(45)) * air * flex
            reach(pose, leg, target, lower, foot)
        ears(pose, t, 0.2)
        pose.write(f)
    return {"loop": loop, "length": frames / FPS}


def ears(pose, t, amount):
    for side, s in (("L", 1), ("R", -1)):
        pose.twist("Ear." + side, (1, 0, 0), math.radians(8) * amount * math.sin(2 * math.pi * t * 2 + s))


def stand(pose, rig, crouch=0.0):
    """All four feet on their rest spots, the body lowered by crouch metres."""
    pose.shift = pose.shift + Vector((0, 0, -crouch))
    for leg, (chain, _) in LEGS.items():
        if rig.has(chain[0]):
            reach(pose, leg, rest_target(rig, leg), rig.rest[chain[2]], rig.rest[chain[3]])


def idle(rig, desc, seconds=3.0):
    frames = int(seconds * FPS)
    for f in range(frames + 1):
        t = f / frames
        w = 2 * math.pi * t
        pose = Pose(rig)
        pose.turn("Spine", math.radians(0.8) * math.sin(2 * w))
        pose.turn("Neck", math.radians(6) * math.sin(w) - math.radians(4))
        pose.twist("Neck", (1, 0, 0), math.radians(14) * math.sin(w + 0.5))
        pose.twist("head", (1, 0, 0), math.radians(6) * math.sin(w + 1.2))
        pose.turn("head", math.radians(4) * math.sin(2 * w))
        for i in (1, 2, 3):
            pose.twist("Tail%d" % i, (1, 0, 0), math.radians(10 + 5 * i) * math.sin(2 * w + i * 0.6))
        stand(pose, rig, 0.004 * desc["height"] * (1 - math.cos(2 * w)))
        ears(pose, t, 1.0)
        pose.write(f)
    return {"loop": True, "length": seconds}


def hit(rig, desc, seconds=0.7):
    """A flinch: the body jolts sideways and down, the head snaps up, then recovers. The hit
    animation's events hold the animal still while it plays."""
    frames = int(seconds * FPS)
    for f in range(frames + 1):
        t = f / frames
        k = math.sin(math.pi * min(t / 0.25, 1.0)) if t < 0.25 else max(0.0, 1 - (t - 0.25) / 0.75) ** 2
        jolt = min(t / 0.12, 1.0) * max(0.0, 1 - (t - 0.12) / 0.6)
        pose = Pose(rig)
        pose.twist("Bone001", (0, 1, 0), math.radians(10) * jolt)
        pose.turn("Bone001", math.radians(-4) * jolt)
        pose.turn("Neck", math.radians(22) * k)
        pose.turn("head", math.radians(-15) * k)
        stand(pose, rig, 0.05 * desc["height"] * jolt)
        pose.write(f)
    return {"loop": False, "length": seconds,
            "events": [{"time": 0.05, "method": "Pause"}, {"time": round(seconds * 0.78, 3), "method": "Restart"}]}


def attack(rig, desc, seconds=0.9):
    """A charge's end: predators lunge and strike with the forelegs raised, grazers lower the
    head and butt."""
    frames = int(seconds * FPS)
    style = desc.get("attack", "butt")
    H = desc["height"]
    for f in range(frames + 1):
        t = f / frames
        wind = math.sin(math.pi * min(t / 0.35, 1.0)) if t < 0.35 else 0.0
        strike = math.sin(math.pi * max(0.0, min((t - 0.3) / 0.45, 1.0)))
        pose = Pose(rig)
        if style == "butt":
            pose.shift = Vector((0, 0.08 * H * wind - 0.18 * H * strike, -0.03 * H * strike))
            pose.turn("Bone001", math.radians(3) * wind)
            pose.turn("Neck", math.radians(15) * wind - math.radians(38) * strike)
            pose.turn("head", math.radians(-25) * strike)
            stand(pose, rig)
            for leg in ("FL", "FR"):
                chain = LEGS[leg][0]
                if rig.has(chain[0]):
                    reach(pose, leg, rest_target(rig, leg) + Vector((0, -0.1 * H * strike, 0.05 * H * strike)),
                          rig.rest[chain[2]], rig.rest[chain[3]])
        else:
            rear = 0.35 if style == "maul" else 0.18
            pose.shift = Vector((0, 0.06 * H * wind - 0.22 * H * strike, rear * H * 0.3 * strike))
            pose.turn("Bone001", math.radians(rear * 60) * strike - math.radians(5) * wind)
            pose.turn("Neck", -math.radians(15) * strike + math.radians(10) * wind)
            pose.turn("head", math.radians(12) * strike)
            stand(pose, rig, 0.05 * H * wind)
            for leg in ("FL", "FR"):
                chain = LEGS[leg][0]
                if rig.has(chain[0]):
                    reach(pose, leg, rest_target(rig, leg) + Vector((0, -0.35 * H * strike, rear * H * 1.4 * strike)),
                          rig.rest[chain[2]] + math.radians(50) * strike, rig.rest[chain[3]] + math.radians(40) * strike)
        pose.write(f)
    return {"loop": False, "length": seconds}


def die(rig, desc, seconds=1.3):
    """Legs buckle, the body falls onto its side and lies still (the last key holds)."""
    frames = int(seconds * FPS)
    H = desc["height"]
    width = desc["body"]["belly"][0]
    rest_height = rig.head["Bone001"].z
    for f in range(frames + 1):
        t = f / frames
        buckle = min(t / 0.35, 1.0)
        fall = min(max((t - 0.2) / 0.55, 0.0), 1.0)
        fall = fall * fall * (3 - 2 * fall)
        settle = max(0.0, min((t - 0.75) / 0.25, 1.0))
        pose = Pose(rig)
        drop = rest_height - width * 1.05
        pose.shift = Vector((-width * 0.6 * fall, 0, -0.25 * H * buckle * (1 - fall) - drop * fall))
        pose.twist("Bone001", (0, 1, 0), -math.radians(88) * fall)
        pose.turn("Neck", -math.radians(25) * fall - math.radians(10) * settle)
        pose.turn("head", math.radians(20) * fall)
        for i in (1, 2, 3):
            pose.turn("Tail%d" % i, -math.radians(10) * fall)
        for leg, (chain, front) in LEGS.items():
            if not rig.has(chain[0]):
                continue
            limp = (1 if front else -1) * math.radians(25) * fall
            pose.turn(chain[0], limp * 0.5 + math.radians(18) * buckle * (1 - fall) * (1 if front else -1))
            pose.turn(chain[1], -limp * 0.4)
            pose.turn(chain[2], limp * 0.6 + math.radians(30) * buckle * (1 - fall))
            pose.turn(chain[3], limp * 0.3)
        pose.write(f)
    return {"loop": False, "length": seconds}


def make_clips(rig_object, desc):
    """Keys every clip as an action on its own NLA track (the exporter writes one animation per
    track); returns {clip name: extras}."""
    rig = Rig(rig_object)
    rig_object.animation_data_create()
    gait = desc["gait"]
    makers = {
        "idel": lambda: idle(rig, desc),
        "walk": lambda: cycle(rig, desc, dict(gait["walk"], type=gait["walk"].get("type", "walk")), "walk",
                              _frames(gait["walk"])),
        "run": lambda: cycle(rig, desc, dict(gait["run"], type=gait["run"].get("type", "gallop")), "run",
                             _frames(gait["run"])),
        "attacked": lambda: hit(rig, desc),
        "attack": lambda: attack(rig, desc),
        "die": lambda: die(rig, desc),
    }
    extras = {}
    for name, make in makers.items():
        action = bpy.data.actions.new(name)
        rig_object.animation_data.action = action
        extras[name] = make()
        track = rig_object.animation_data.nla_tracks.new()
        track.name = name
        strip = track.strips.new(name, int(action.frame_range[0]), action)
        strip.name = name
        rig_object.animation_data.action = None
    return extras


def _frames(gait):
    """Frames of one cycle: stride over speed, at least a third of a second."""
    return max(10, int(round(gait["stride"] / gait["speed"] * FPS)))


def natural_speed(gait):
    """The ground speed (m/s) a cycle of these frames covers: what the clip plays at speed 1."""
    return gait["stride"] / (_frames(gait) / FPS)


def flap(rig, desc, seconds=0.5):
    """A bird's wingbeat: the wings sweep up and down, the tips a little behind, the body bobbing
    against them."""
    frames = int(seconds * FPS)
    for f in range(frames + 1):
        w = 2 * math.pi * f / frames
        pose = Pose(rig)
        pose.shift = Vector((0, 0, -0.015 * desc["length"] * math.sin(w)))
        for side in ("L", "R"):
            pose.twist("Wing." + side, (1, 0, 0), math.radians(38) * math.sin(w))
            pose.twist("WingTip." + side, (1, 0, 0), math.radians(22) * math.sin(w - 0.7))
        pose.turn("Tail", math.radians(6) * math.sin(w + 1.0))
        pose.write(f)
    return {"loop": True, "length": seconds}


def swim(rig, desc, seconds=1.0):
    """A fish's stroke: a wave runs down the spine, growing toward the tail."""
    frames = int(seconds * FPS)
    for f in range(frames + 1):
        w = 2 * math.pi * f / frames
        pose = Pose(rig)
        for k, bone in enumerate(("Bone001", "Spine1", "Spine2", "Tail")):
            pose.twist(bone, (1, 0, 0), math.radians(4 + 7 * k) * math.sin(w - k * 0.9))
        pose.write(f)
    return {"loop": True, "length": seconds}


def make_cycle_clips(rig_object, desc, clips):
    """Keys clips {name: maker(rig, desc)} on NLA tracks, as make_clips does."""
    rig = Rig(rig_object)
    rig_object.animation_data_create()
    extras = {}
    for name, make in clips.items():
        action = bpy.data.actions.new(name)
        rig_object.animation_data.action = action
        extras[name] = make(rig, desc)
        track = rig_object.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, int(action.frame_range[0]), action).name = name
        rig_object.animation_data.action = None
    return extras
