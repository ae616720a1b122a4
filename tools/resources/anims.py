"""The animations: the two mascot skeletons (spine/PMR_ZPK and spine/VQR_ZPK, .json plus .atlas),
the flip-book files "animation/star_flash.sam" and "animation/effect_st_sucess.sam", and the
particle files "fly.plist" and "ef_1.plist". Their pictures are drawn by the pictures step
(anim_manifest.py, anim_looks.py); this step writes the files that use them.

Mascot motion is written as smooth functions of time, sampled and then thinned to the keys that
linear interpolation needs, so the files stay small and every run writes the same bytes."""
import json
import math
import os

import anim_manifest as am

# Both mascots play at half speed; motion below is written in seconds as seen on screen and
# stored in the skeleton's own time.
TIME_SCALE = 0.5
SAMPLE = 1 / 30.0


def _r(v, nd=2):
    v = round(v, nd)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


# ---------------------------------------------------------------------------------------------
# Motion toolkit. Every function takes the on-screen time t in seconds.

def smooth(u):
    u = min(1.0, max(0.0, u))
    return u * u * (3 - 2 * u)


def window(t, t0, t1, rise=0.12, fall=0.18):
    """0 before t0, eases to 1, holds, eases back to 0 at t1."""
    if t <= t0 or t >= t1:
        return 0.0
    return min(smooth((t - t0) / rise), smooth((t1 - t) / fall))


def hop(t, t0, height, air=0.42, crouch=0.1, settle=0.18):
    """One jump starting at t0: (lift, scaleX, scaleY) of the hip (the pivot on the ground)."""
    t1, t2, t3 = t0 + crouch, t0 + crouch + air, t0 + crouch + air + settle
    if t <= t0 or t >= t3:
        return 0.0, 1.0, 1.0
    if t < t1:
        k = math.sin((t - t0) / crouch * math.pi / 2)
        return 0.0, 1 + 0.1 * k, 1 - 0.12 * k
    if t < t2:
        u = (t - t1) / air
        stretch = max(0.0, 1 - 2.5 * u) if u < 0.5 else max(0.0, (u - 0.8) / 0.2) * 0.5
        # leaving the squash at take-off: blend from the crouch into the stretch
        k0 = max(0.0, 1 - u / 0.08)
        sx = (1 - 0.07 * stretch) * (1 + 0.1 * k0)
        sy = (1 + 0.09 * stretch) * (1 - 0.12 * k0)
        return height * 4 * u * (1 - u), sx, sy
    k = math.sin((t - t2) / settle * math.pi)
    return 0.0, 1 + 0.12 * k, 1 - 0.14 * k


def hops(t, jumps):
    lift, sx, sy = 0.0, 1.0, 1.0
    for j in jumps:
        a, b, c = hop(t, *j)
        lift, sx, sy = lift + a, sx * b, sy * c
    return lift, sx, sy


def air_phase(t, t0, air=0.42, crouch=0.1):
    """0 until take-off, then 0..1 across the time in the air (eased), 1 after landing."""
    return smooth((t - t0 - crouch) / air)


class Motion:
    """The channels of one animation: functions of on-screen time, plus attachment keys."""

    def __init__(self, duration, loop=False):
        self.duration = duration
        self.loop = loop
        self.channels = {}   # (bone, "rotate"|"translate"|"scale") -> f(t)
        self.attach = {}     # slot -> [(t, frame name or None)]

    def rotate(self, bone, f):
        self.channels[(bone, "rotate")] = f

    def translate(self, bone, f):
        self.channels[(bone, "translate")] = f

    def scale(self, bone, f):
        self.channels[(bone, "scale")] = f

    def show(self, slot, keys):
        self.attach[slot] = keys


def _simplify(samples, tol, max_step=None):
    """Keeps the fewest samples such that linear interpolation between kept ones stays within tol
    of every sample (and, for angles, no two kept keys are max_step or more apart)."""
    keep = [0]
    i = 0
    n = len(samples)
    while i < n - 1:
        j = i + 2
        while j < n:
            t0, v0 = samples[i]
            t1, v1 = samples[j]
            ok = max_step is None or all(abs(a - b) < max_step for a, b in zip(v0, v1))
            for k in range(i + 1, j):
                if not ok:
                    break
                tk, vk = samples[k]
                u = (tk - t0) / (t1 - t0)
                ok = all(abs(a + (b - a) * u - c) <= tol for a, b, c in zip(v0, v1, vk))
            if not ok:
                break
            j += 1
        i = j - 1
        keep.append(i)
    return [samples[k] for k in keep]


TOL = {"rotate": 0.8, "translate": 0.8, "scale": 0.006}
IDENTITY = {"rotate": (0.0,), "translate": (0.0, 0.0), "scale": (1.0, 1.0)}


def _channel_keys(kind, f, duration):
    steps = int(round(duration / SAMPLE))
    samples = []
    for s in range(steps + 1):
        t = min(duration, s * SAMPLE)
        v = f(t)
        v = (float(v),) if kind == "rotate" else (float(v[0]), float(v[1]))
        samples.append((t, v))
    if all(max(abs(a - b) for a, b in zip(v, IDENTITY[kind])) < TOL[kind] * 0.5 for _, v in samples):
        return None
    kept = _simplify(samples, TOL[kind], 170.0 if kind == "rotate" else None)
    out = []
    for t, v in kept:
        key = {"time": _r(t * TIME_SCALE, 4)}
        if kind == "rotate":
            key["angle"] = _r(v[0])
        else:
            nd = 2 if kind == "translate" else 4
            key["x"], key["y"] = _r(v[0], nd), _r(v[1], nd)
        out.append(key)
    return out


def animation_json(m):
    bones = {}
    for (bone, kind), f in m.channels.items():
        keys = _channel_keys(kind, f, m.duration)
        if keys:
            bones.setdefault(bone, {})[kind] = keys
    doc = {"duration": _r(m.duration * TIME_SCALE, 4)}
    if bones:
        doc["bones"] = {b: bones[b] for b in sorted(bones)}
    if m.attach:
        doc["slots"] = {s: {"attachment": [{"time": _r(t * TIME_SCALE, 4), "name": n} for t, n in m.attach[s]]}
                        for s in sorted(m.attach)}
    return doc


# ---------------------------------------------------------------------------------------------
# The rigs. Both mascots share one layout: the hip is the pivot on the ground (jumps lift it and
# squash it), "spin" sits at the middle of the body (somersaults turn about it), arms hang from
# the shoulders, the head sits on the body, eyes and mouth are slots on the head so they can
# blink and cheer. "place" carries the offset from the node's position to the mascot's feet.

RIG = {
    # The first mascot stands in the gap of sky between the windmill and the score gauge above
    # the board: its node sits at (91, 591) at scale 0.3495, so its feet go 469 points higher
    # and 283 to the right (about (190, 755) on the screen).
    "pmr": {"place": (283, 469), "body_y": -96, "foot": (42, -94), "shoulder": (62, 112), "head_y": 128,
            "head_c": 84, "eyes_y": 90, "mouth_y": 36, "tail": (60, 30, -20, 0), "size": (260, 330)},
    # The second mascot's node sits near the lower left of the board at scale 0.75; its feet
    # stand 296 points to the right, so it celebrates in the middle of the board.
    "vqr": {"place": (296, 0), "body_y": -94, "foot": (36, -96), "shoulder": (56, 112), "head_y": 126,
            "head_c": 88, "eyes_y": 84, "mouth_y": 34, "tail": (50, 28, -38, 76), "size": (260, 340)},
}

SPARKS = [(-150, 250), (150, 290), (-120, 360), (125, 390), (-175, 150), (180, 170)]


def skeleton_doc(who, motions):
    g = RIG[who]
    P = lambda part: am.part_frame(who, part)  # noqa: E731
    parts = am.PARTS[who]
    px, py = g["place"]
    fx, fy = g["foot"]
    sx, sy = g["shoulder"]
    tx, ty, trot, tslot = g["tail"]
    bones = [
        {"name": "root"},
        {"name": "place", "parent": "root", "x": px, "y": py},
        {"name": "shadow", "parent": "place"},
        {"name": "hip", "parent": "place"},
        {"name": "spin", "parent": "hip", "y": 110},
        {"name": "body", "parent": "spin", "y": g["body_y"]},
        {"name": "tail", "parent": "body", "x": tx, "y": ty, "rotation": trot},
        {"name": "footL", "parent": "spin", "x": -fx, "y": fy},
        {"name": "footR", "parent": "spin", "x": fx, "y": fy},
        {"name": "armL", "parent": "body", "x": -sx, "y": sy, "rotation": -14},
        {"name": "armR", "parent": "body", "x": sx, "y": sy, "rotation": 14},
        {"name": "head", "parent": "body", "y": g["head_y"]},
    ]
    if "star" in parts:
        bones.append({"name": "prop", "parent": "armR", "y": -88, "rotation": -14})
    for i, (x, y) in enumerate(SPARKS):
        bones.append({"name": "spark%d" % (i + 1), "parent": "place", "x": x, "y": y})
    slots = [
        {"name": "shadow", "bone": "shadow", "attachment": P("shadow"), "y": 2},
        {"name": "tail", "bone": "tail", "attachment": P("tail"), "y": tslot},
        {"name": "body", "bone": "body", "attachment": P("body"), "y": 72},
        {"name": "footL", "bone": "footL", "attachment": P("foot")},
        {"name": "footR", "bone": "footR", "attachment": P("foot")},
        {"name": "armL", "bone": "armL", "attachment": P("arm"), "y": -36},
        {"name": "armR", "bone": "armR", "attachment": P("arm"), "y": -36},
        {"name": "head", "bone": "head", "attachment": P("head"), "y": g["head_c"]},
        {"name": "eyes", "bone": "head", "attachment": P("eyes_open"), "y": g["eyes_y"]},
        {"name": "mouth", "bone": "head", "attachment": P("mouth_smile"), "y": g["mouth_y"]},
    ]
    if "star" in parts:
        slots.append({"name": "prop", "bone": "prop"})
    for i in range(len(SPARKS)):
        slots.append({"name": "spark%d" % (i + 1), "bone": "spark%d" % (i + 1)})
    # the bounds box: around the mascot standing at its place, a little room for the shadow
    w, h = g["size"]
    return {
        "skeleton": {"name": am.SKELETONS[who], "x": px - w // 2, "y": py - 10, "width": w, "height": h},
        "bones": bones,
        "slots": slots,
        "animations": {name: animation_json(m) for name, m in motions},
    }


# ---------------------------------------------------------------------------------------------
# Shared pieces of motion

def face(m, who, happy_from, happy_to, mouth_from=None, mouth_to=None):
    """Happy eyes (and an open mouth) between the given times, back to normal after."""
    P = lambda part: am.part_frame(who, part)  # noqa: E731
    m.show("eyes", [(0, P("eyes_open")), (happy_from, P("eyes_happy")), (happy_to, P("eyes_open"))])
    if mouth_from is not None:
        m.show("mouth", [(0, P("mouth_smile")), (mouth_from, P("mouth_open")), (mouth_to, P("mouth_smile"))])


def sparks(m, who, pops):
    """pops: (spark number, start, length). A spark grows, turns and shrinks away."""
    by = {}
    for n, t0, d in pops:
        by.setdefault(n, []).append((t0, d))
    for n, items in by.items():
        keys = []
        for t0, d in sorted(items):
            keys += [(t0, am.part_frame(who, "spark")), (t0 + d, None)]
        m.show("spark%d" % n, [(0, None)] + keys)

        def sc(t, items=items):
            v = 0.0
            for t0, d in items:
                if t0 <= t <= t0 + d:
                    v = max(v, math.sin((t - t0) / d * math.pi) * 1.1)
            return v, v

        def rot(t, items=items):
            for t0, d in items:
                if t0 <= t <= t0 + d:
                    return -120 * (t - t0) / d
            return 0.0

        m.scale("spark%d" % n, sc)
        m.rotate("spark%d" % n, rot)


def body_jumps(m, jumps, spin=None):
    """The hip lifts and squashes; the shadow shrinks while in the air. spin: (take-off, turns)."""
    top = max(j[1] for j in jumps)
    m.translate("hip", lambda t: (0.0, hops(t, jumps)[0]))
    m.scale("hip", lambda t: hops(t, jumps)[1:])
    m.scale("shadow", lambda t: (1 - 0.45 * hops(t, jumps)[0] / max(top, 1), 1 - 0.45 * hops(t, jumps)[0] / max(top, 1)))
    if spin:
        jumps_by_t = {j[0]: j for j in jumps}
        t0, turns = spin
        j = jumps_by_t[t0]
        air = j[2] if len(j) > 2 else 0.42
        crouch = j[3] if len(j) > 3 else 0.1
        m.rotate("spin", lambda t: -360.0 * turns * air_phase(t, t0, air, crouch))


def arms(m, left, right):
    m.rotate("armL", left)
    m.rotate("armR", right)


# ---------------------------------------------------------------------------------------------
# The first mascot: the bear beside the board

def pmr_idle():
    T = 4.8
    m = Motion(T, loop=True)
    br = lambda t: math.sin(2 * math.pi * 2 * t / T)  # noqa: E731  two breaths per loop
    m.scale("body", lambda t: (1 - 0.012 * br(t), 1 + 0.03 * br(t)))
    m.translate("head", lambda t: (0.0, 4.0 * math.sin(2 * math.pi * 2 * t / T - 0.5)))
    m.rotate("head", lambda t: 3.0 * math.sin(2 * math.pi * t / T))
    m.rotate("armL", lambda t: -3.0 * br(t))
    m.rotate("armR", lambda t: 3.0 * br(t))
    m.rotate("tail", lambda t: 10.0 * math.sin(2 * math.pi * 4 * t / T))
    m.scale("shadow", lambda t: (1 + 0.015 * br(t), 1 + 0.015 * br(t)))
    P = lambda part: am.part_frame("pmr", part)  # noqa: E731
    m.show("eyes", [(0, P("eyes_open")), (3.55, P("eyes_closed")), (3.68, P("eyes_open"))])
    return m


def pmr_happy01():
    m = Motion(0.9)
    jumps = [(0.05, 40, 0.38)]
    body_jumps(m, jumps)
    up = lambda t: window(t, 0.08, 0.78, 0.14, 0.2)  # noqa: E731
    arms(m, lambda t: -55 * up(t), lambda t: 55 * up(t))
    m.rotate("head", lambda t: 6 * up(t))
    face(m, "pmr", 0.06, 0.8, 0.1, 0.72)
    return m


def pmr_happy02():
    m = Motion(1.3)
    jumps = [(0.05, 90, 0.5, 0.14)]
    body_jumps(m, jumps)
    up = lambda t: window(t, 0.12, 1.1, 0.16, 0.22)  # noqa: E731
    arms(m, lambda t: -150 * up(t) + 10 * math.sin(t * 18) * up(t), lambda t: 150 * up(t) - 10 * math.sin(t * 18) * up(t))
    m.rotate("head", lambda t: -7 * math.sin(t * 9) * up(t))
    m.rotate("spin", lambda t: 6 * math.sin(t * 9) * up(t))
    face(m, "pmr", 0.08, 1.15, 0.12, 1.05)
    sparks(m, "pmr", [(1, 0.3, 0.45), (2, 0.42, 0.45)])
    return m


def pmr_happy03():
    m = Motion(2.0)
    jumps = [(0.05, 60, 0.38), (0.7, 130, 0.58, 0.14)]
    body_jumps(m, jumps, spin=(0.7, 1))
    up = lambda t: window(t, 0.1, 1.85, 0.14, 0.22)  # noqa: E731
    wave = lambda t: 12 * math.sin(t * 16)  # noqa: E731
    arms(m, lambda t: (-150 + wave(t)) * up(t), lambda t: (150 + wave(t)) * up(t))
    m.rotate("head", lambda t: 8 * math.sin(t * 7) * window(t, 0.1, 1.9))
    m.rotate("tail", lambda t: 20 * math.sin(t * 20) * up(t))
    face(m, "pmr", 0.06, 1.9, 0.1, 1.85)
    sparks(m, "pmr", [(1, 0.3, 0.4), (2, 0.9, 0.45), (3, 1.0, 0.45), (4, 1.15, 0.45), (5, 1.35, 0.4), (6, 1.45, 0.4)])
    return m


def pmr_win01():
    m = Motion(2.6)
    jumps = [(0.05, 50, 0.36), (0.72, 60, 0.38), (1.42, 80, 0.42)]
    body_jumps(m, jumps)
    up = lambda t: window(t, 0.08, 2.4, 0.15, 0.25)  # noqa: E731
    # arms wave overhead by turns
    arms(m, lambda t: (-120 - 35 * math.sin(t * 10)) * up(t), lambda t: (120 - 35 * math.sin(t * 10)) * up(t))
    m.rotate("head", lambda t: 8 * math.sin(t * 5) * up(t))
    m.rotate("tail", lambda t: 18 * math.sin(t * 22) * up(t))
    face(m, "pmr", 0.05, 2.45, 0.1, 2.35)
    sparks(m, "pmr", [(1, 0.2, 0.45), (2, 0.5, 0.45), (3, 0.85, 0.45), (4, 1.1, 0.45), (5, 1.5, 0.45), (6, 1.75, 0.45),
                      (1, 2.0, 0.4)])
    return m


def pmr_win02():
    m = Motion(3.0)
    # a little dance: hips sway side to side, then one big jump
    dance = lambda t: window(t, 0.0, 1.9, 0.25, 0.3)  # noqa: E731
    jumps = [(1.95, 110, 0.52, 0.12)]
    m.translate("hip", lambda t: (22 * math.sin(t * 2 * math.pi * 1.25) * dance(t), hops(t, jumps)[0]))
    m.scale("hip", lambda t: hops(t, jumps)[1:])
    m.scale("shadow", lambda t: (1 - 0.4 * hops(t, jumps)[0] / 110, 1 - 0.4 * hops(t, jumps)[0] / 110))
    m.rotate("spin", lambda t: -10 * math.sin(t * 2 * math.pi * 1.25) * dance(t))
    m.rotate("head", lambda t: 12 * math.sin(t * 2 * math.pi * 1.25 + 0.6) * dance(t))
    jump_up = lambda t: window(t, 1.9, 2.85, 0.12, 0.25)  # noqa: E731
    arms(m, lambda t: (-70 - 40 * math.sin(t * 2 * math.pi * 2.5)) * dance(t) - 160 * jump_up(t),
         lambda t: (70 - 40 * math.sin(t * 2 * math.pi * 2.5)) * dance(t) + 160 * jump_up(t))
    m.rotate("tail", lambda t: 18 * math.sin(t * 2 * math.pi * 2.5) * (dance(t) + jump_up(t)))
    face(m, "pmr", 0.05, 2.9, 0.3, 2.8)
    sparks(m, "pmr", [(5, 0.5, 0.45), (6, 1.1, 0.45), (1, 2.15, 0.45), (2, 2.25, 0.45), (3, 2.35, 0.45), (4, 2.45, 0.4)])
    return m


# ---------------------------------------------------------------------------------------------
# The second mascot: the fox that brings the result

def vqr_win(prop, jumps, spin_at=None, total=3.4, extra_sparks=()):
    """Hops in from the left holding the prize, celebrates with the given jumps, waves, hops off
    to the right."""
    m = Motion(total)
    enter = [(0.0, 45, 0.3, 0.06, 0.1), (0.42, 45, 0.3, 0.06, 0.12)]
    leave_t = total - 0.78
    leave = [(leave_t, 45, 0.3, 0.06, 0.08), (leave_t + 0.38, 45, 0.3, 0.06, 0.04)]
    alljumps = enter + jumps + leave
    top = max(j[1] for j in alljumps)
    # across: off the left edge to the spot in the entry hops; from the spot off the right edge
    def across(t):
        if t < 0.9:
            return -560 * (1 - smooth(t / 0.88))
        if t < leave_t:
            return 0.0
        return 760 * smooth((t - leave_t) / (total - leave_t))
    m.translate("place", lambda t: (across(t), 0.0))
    m.translate("hip", lambda t: (0.0, hops(t, alljumps)[0]))
    m.scale("hip", lambda t: hops(t, alljumps)[1:])
    m.scale("shadow", lambda t: (1 - 0.45 * hops(t, alljumps)[0] / top, 1 - 0.45 * hops(t, alljumps)[0] / top))
    if spin_at is not None:
        j = [x for x in jumps if x[0] == spin_at][0]
        m.rotate("spin", lambda t: -360.0 * air_phase(t, spin_at, j[2], j[3] if len(j) > 3 else 0.1))
    # lean into the run while hopping across
    run = lambda t: window(t, 0.0, 0.95, 0.1, 0.2) + window(t, leave_t, total, 0.15, 0.1)  # noqa: E731
    cheer = lambda t: window(t, 0.9, leave_t - 0.05, 0.15, 0.2)  # noqa: E731
    m.rotate("body", lambda t: -8 * run(t))
    # right arm: holds the prize out high beside the head while cheering, forward while running
    arm_r = lambda t: 40 * run(t) + 125 * cheer(t)  # noqa: E731
    arm_l = lambda t: -40 * run(t) + (-130 - 30 * math.sin(t * 12)) * cheer(t)  # noqa: E731
    wave_bye = lambda t: window(t, leave_t - 0.45, leave_t + 0.1, 0.12, 0.12)  # noqa: E731
    m.rotate("armR", lambda t: arm_r(t))
    m.rotate("armL", lambda t: arm_l(t) + (-150 + 25 * math.sin(t * 22)) * wave_bye(t))
    m.rotate("prop", lambda t: -arm_r(t))
    m.rotate("tail", lambda t: 14 * math.sin(t * 18) * (run(t) + cheer(t)) + 4 * math.sin(t * 6))
    m.rotate("head", lambda t: (6 + 6 * math.sin(t * 6)) * cheer(t) - 5 * run(t))
    P = lambda part: am.part_frame("vqr", part)  # noqa: E731
    m.show("prop", [(0, P(prop))])
    m.show("eyes", [(0, P("eyes_open")), (0.85, P("eyes_happy")), (leave_t + 0.1, P("eyes_open"))])
    m.show("mouth", [(0, P("mouth_smile")), (0.9, P("mouth_open")), (leave_t - 0.2, P("mouth_smile"))])
    pops = [(1, 1.05, 0.45), (2, 1.2, 0.45), (3, 1.45, 0.45), (4, 1.6, 0.45)] + list(extra_sparks)
    sparks(m, "vqr", pops)
    return m


def vqr_win01():  # a level won: a star
    return vqr_win("star", [(0.95, 110, 0.5), (1.65, 80, 0.42)], extra_sparks=[(5, 1.8, 0.4), (6, 1.95, 0.4)])


def vqr_win02():  # first place: the gold medal and a somersault
    return vqr_win("medal_1", [(0.95, 150, 0.62, 0.12)], spin_at=0.95,
                   extra_sparks=[(5, 1.3, 0.45), (6, 1.4, 0.45), (1, 1.85, 0.4), (2, 1.95, 0.4)])


def vqr_win03():  # second place: silver, two jumps
    return vqr_win("medal_2", [(0.95, 90, 0.45), (1.62, 90, 0.45)], total=3.3, extra_sparks=[(5, 1.9, 0.4)])


def vqr_win04():  # third place: bronze, one happy jump
    return vqr_win("medal_3", [(1.0, 80, 0.45)], total=3.0)


# Track names the game plays: the first mascot's tracks 0 to 5, the second mascot's 0 to 3.
PMR_ANIMS = [("idle", pmr_idle), ("happy01", pmr_happy01), ("happy02", pmr_happy02), ("happy03", pmr_happy03),
             ("win01", pmr_win01), ("win02", pmr_win02)]
VQR_ANIMS = [("win01", vqr_win01), ("win02", vqr_win02), ("win03", vqr_win03), ("win04", vqr_win04)]


def write_json(path, doc, compact=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        if compact:
            # one line per bone, slot, timeline: small, and still readable in a diff
            fh.write(_compact(doc))
        else:
            json.dump(doc, fh, indent=2)
        fh.write("\n")


def _compact(v, depth=0):
    pad = "  " * depth
    if isinstance(v, dict) and depth < 4 and any(isinstance(x, (dict, list)) for x in v.values()):
        items = ['%s  %s: %s' % (pad, json.dumps(k), _compact(x, depth + 1)) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list) and depth < 3 and any(isinstance(x, (dict, list)) for x in v):
        return "[\n" + ",\n".join(pad + "  " + _compact(x, depth + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v, separators=(", ", ": "))


def write_skeletons(res):
    for who, anims in (("pmr", PMR_ANIMS), ("vqr", VQR_ANIMS)):
        name = am.SKELETONS[who]
        doc = skeleton_doc(who, [(n, f()) for n, f in anims])
        write_json(os.path.join(res, "spine", name + ".json"), doc)
        write_json(os.path.join(res, "spine", name + ".atlas"), {"sheets": [am.sheet_of(who) + ".plist"]}, compact=False)


# ---------------------------------------------------------------------------------------------
# Flip-books

def write_sams(res):
    sheet, pat, n, _, _ = am.FLASH
    # the star flash: quick burst, slower fade
    frames = [{"frame": pat % i, "duration": 0.04 if i <= 3 else 0.05} for i in range(1, n + 1)]
    write_json(os.path.join(res, "animation", "star_flash.sam"),
               {"sheets": [sheet + ".plist"], "sections": [{"name": "xx", "frames": frames}]}, compact=True)
    sheet, pat, n, _, _ = am.SUCCESS
    # the success ribbon: pops in quickly, shines for a while, fades in the last three frames
    frames = [{"frame": pat % i, "duration": 0.05 if i <= 4 else (0.14 if i <= n - 3 else 0.08)} for i in range(1, n + 1)]
    write_json(os.path.join(res, "animation", "effect_st_sucess.sam"),
               {"sheets": [sheet + ".plist"], "sections": [{"name": "a", "frames": frames}]}, compact=True)


def run(res):
    write_skeletons(res)
    write_sams(res)
    import particles
    particles.run(res)
    print("anims: skeletons, frame animations and particle files written")
