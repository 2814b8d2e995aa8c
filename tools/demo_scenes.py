"""The two scenes of the sample demo as LightWave scene files, and the scene
list and per-platform configuration files that play them.

"intro" is a scene file of format version "1" (LightWave 5 layout: degrees
and frames, one row of nine channel values per key, object paths with "\\").
"machine" is of format version "3" (LightWave 6 layout: one envelope per
channel, times in seconds, rotations in radians, object paths with "/",
parents given as item identifiers).

What the player's scene reader takes from these files, and so what is
written here:
- keys of one motion are applied in order; a segment is linear when its
  START key is flagged linear (span type 3 in version "3"), else a spline;
- after the last key a channel holds the value one frame before that key, so
  every hold ends with a linear segment into a key of the same value;
- the first light's ambient colour is the ambient of every lit model; it is
  taken at the light's intensity line from the "AmbientColor" and
  "AmbIntensity" lines read before it, so those come first;
- version "1" light colours are read as colour / 255 x (intensity + 1) and
  version "3" ones as colour x intensity; both files give 1.0 or less, since
  the shaded mappers do not saturate;
- the camera is found by the name "(unnamed)": a version "1" camera block
  names it after "CameraMotion", a version "3" one through "CameraName
  Camera"; no light may carry that name;
- in version "3" an "AddLight" block must have its "LightMotion" as the sixth
  word, so "ShowLight" carries two values;
- everything must lie between 0 and 40 units in front of the camera: the
  depth buffer is cleared to 65536 x 40.
"""

# Angles in version "3" files are radians that the reader turns into degrees
# with 180 / 3.14; writing degrees x 3.14 / 180 gives the degrees back.
RADIANS_PER_DEGREE = 3.14 / 180.0


def number(value):
    """Decimal text without an exponent (the player's number reader knows
    none), at most six fraction digits, no trailing zeros."""
    text = "%.6f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


# --- Version "1": keys as rows of nine channel values ---------------------

class Keys56:
    """A version "1" motion: keys (frame, nine values, linear flag)."""

    def __init__(self):
        self.keys = []

    def key(self, frame, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), linear=True):
        self.keys.append((frame, tuple(position) + tuple(rotation) + tuple(scale), 1 if linear else 0))
        return self

    def lines(self):
        out = ["  9", "  %d" % len(self.keys)]
        for frame, values, linear in self.keys:
            out.append("  " + " ".join(number(v) for v in values))
            out.append("  %s %d 0 0 0" % (number(frame), linear))
        return out


def intro_scene():
    lines = ["LWSC", "1", "",
             "FirstFrame 1", "LastFrame 201", "FrameStep 1",
             "PreviewFirstFrame 0", "PreviewLastFrame 201", "PreviewFrameStep 1", ""]

    def obj(model, keys):
        lines.append("LoadObject Objects\\%s.lwo" % model)
        lines.append("ShowObject 6 7")
        lines.append("ObjectMotion (unnamed)")
        lines.extend(keys.lines())
        lines.append("EndBehavior 1")
        lines.append("ShadowOptions 7")
        lines.append("")

    # The logo slides in from the left during frames 0 to 40, then rests.
    obj("logo", Keys56().key(0, (-25, 6, 0), linear=False).key(40, (0, 6, 0)).key(200, (0, 6, 0)))
    # The cube turns twice about y and once about x over the scene.
    obj("cube", Keys56().key(0, (-6.5, -2.5, 0)).key(200, (-6.5, -2.5, 0), (720, 360, 0)))
    # The ring tumbles once about x; at frame 0 its hole faces the camera.
    obj("ring", Keys56().key(0, (0, -2.5, 0)).key(200, (0, -2.5, 0), (0, 360, 0)))
    # The ball turns once about y; its equator belt always faces the camera.
    obj("ball", Keys56().key(0, (6.5, -2.5, 0)).key(200, (6.5, -2.5, 0), (-360, 0, 0)))

    lines += ["AmbientColor 255 255 255", "AmbIntensity 0.5", ""]
    lines += ["AddLight", "LightName Sun", "ShowLight 1 5", "LightMotion Sun"]
    lines += Keys56().key(0, (0, 10, -10), (35, 40, 0)).lines()
    lines += ["EndBehavior 1", "LightColor 255 255 255", "LgtIntensity 0.0", "LightType 0", ""]
    lines += ["ShowCamera 1 2", "CameraMotion (unnamed)"]
    lines += Keys56().key(0, (0, 0, -20)).lines()
    lines += ["EndBehavior 1", "ZoomFactor 3.2", ""]
    return "\n".join(lines) + "\n"


# --- Version "3": one envelope per channel ---------------------------------

ROTATION_CHANNELS = (3, 4, 5)


class Motion60:
    """A version "3" motion: per channel a list of keys (seconds, value in
    scene units or degrees, linear) and the pre and post behaviours."""

    def __init__(self, channels=9, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
        rest = tuple(position) + tuple(rotation) + tuple(scale)
        self.channels = [{"keys": [(0.0, rest[c], False)], "pre": 1, "post": 1} for c in range(channels)]

    def keys(self, channel, keys, post=1):
        """keys: (seconds, value, linear) triples."""
        self.channels[channel] = {"keys": list(keys), "pre": 1, "post": post}
        return self

    def lines(self):
        out = ["NumChannels %d" % len(self.channels)]
        for c, channel in enumerate(self.channels):
            out += ["Channel %d" % c, "{ Envelope", "  %d" % len(channel["keys"])]
            for seconds, value, linear in channel["keys"]:
                stored = value * RADIANS_PER_DEGREE if c in ROTATION_CHANNELS else value
                out.append("  Key %s %s %d 0 0 0 0 0 0" % (number(stored), number(seconds), 3 if linear else 0))
            out += ["  Behaviors %d %d" % (channel["pre"], channel["post"]), "}"]
        return out


def held(value, until, then=None):
    """Keys that hold value exactly from 0 to `until` seconds (a linear
    segment between equal keys), optionally followed by more keys."""
    return [(0.0, value, True), (until, value, then is None)] + (then or [])


def machine_scene():
    lines = ["LWSC", "3", "",
             "FirstFrame 1", "LastFrame 301", "FrameStep 1",
             "PreviewFirstFrame 0", "PreviewLastFrame 301", "PreviewFrameStep 1",
             "CurrentFrame 0", "FramesPerSecond 30", ""]

    def entry(first_line, motion, parent=None):
        lines.append(first_line)
        lines.append("ShowObject 6 -1")
        lines.append("ObjectMotion")
        lines.extend(motion.lines())
        lines.append("")
        if parent is not None:
            lines.append("ParentItem %s" % parent)
        lines.append("PivotPosition 0 0 0")
        lines.append("ShadowOptions 7")
        lines.append("")

    def object_id(number):
        return "1%07x" % number

    def bone_id(bone_number, object_number):
        return "4%03x%04x" % (bone_number, object_number)

    # Objects in file order; their numbers (from 0) make the item identifiers.
    entry("LoadObjectLayer 1 Objects/lavawall.lwo", Motion60(position=(0, 2.5, 12)))                  # 0
    entry("LoadObjectLayer 1 Objects/disc.lwo",                                                       # 1
          Motion60(position=(0, -2, 2)).keys(3, [(0.0, 0.0, True), (10.0, 360.0, True)], post=2))
    entry("AddNullObject Spinner", Motion60(position=(0, 0, 1.8)), parent=object_id(1))               # 2
    entry("LoadObjectLayer 1 Objects/arm.lwo",                                                        # 3
          Motion60().keys(5, [(0.0, 0.0, False), (1.5, 17.0, False), (4.5, -17.0, False),
                              (7.5, 17.0, False), (10.0, 0.0, False)]), parent=object_id(2))
    entry("LoadObjectLayer 1 Objects/crate.lwo",                                                      # 4
          Motion60(position=(0, 3.9, 0)).keys(3, [(0.0, 0.0, True), (10.0, -720.0, True)]),
          parent=object_id(3))
    entry("LoadObjectLayer 1 Objects/tentacle.lwo", Motion60(position=(-5.4, -3.5, 2.5)))             # 5

    def bone(name, rest_position, rest_direction, motion, parent):
        lines.extend(["AddBone", "BoneName %s" % name, "ShowBone 1 -1", "BoneActive 1",
                      "BoneRestPosition %s" % " ".join(number(v) for v in rest_position),
                      "BoneRestDirection %s" % " ".join(number(v) for v in rest_direction),
                      "BoneRestLength 3", "ScaleBoneStrength 1", "BoneStrength 1",
                      "BoneMotion"])
        lines.extend(motion.lines())
        lines.append("")
        lines.append("ParentItem %s" % parent)
        lines.append("")

    # Two bones up the tentacle: the first stands on the object's origin and
    # points up (heading 90, pitch -90 turn its +z axis to +y), the second
    # sits on the first one's tip. Pitch bends them sideways, in the plane
    # the camera looks at; each motion starts at its rest pose.
    bone("Bone1", (0, 0, 0), (90, -90, 0),
         Motion60(rotation=(90, -90, 0)).keys(4, [(0.0, -90.0, False), (2.5, -105.0, False), (5.0, -75.0, False),
                                                 (7.5, -105.0, False), (10.0, -90.0, False)]),
         object_id(5))
    bone("Bone2", (0, 0, 3), (0, 0, 0),
         Motion60(position=(0, 0, 3)).keys(4, [(0.0, 0.0, False), (1.25, 35.0, False), (3.75, -35.0, False),
                                              (6.25, 35.0, False), (8.75, -35.0, False), (10.0, 0.0, False)]),
         bone_id(0, 5))
    entry("LoadObjectLayer 1 Objects/glass.lwo", Motion60(position=(3.4, 0.5, -1)))                   # 6

    lines += ["AmbientColor 1 1 1", "AmbientIntensity 0.5", ""]

    def light(name, motion, colour, intensity, kind):
        lines.extend(["AddLight", "LightName %s" % name, "ShowLight 1 -1", "LightMotion"])
        lines.extend(motion.lines())
        lines.append("")
        lines.extend(["LightColor %s" % " ".join(number(c) for c in colour),
                      "LightIntensity %s" % number(intensity), "LightType %d" % kind, ""])

    light("KeyLight", Motion60(position=(5, 10, -10), rotation=(-30, 45, 0)), (1, 0.95, 0.85), 1.0, 0)
    light("FillLight", Motion60(position=(0, 8, 0)), (0.4, 0.5, 1), 0.6, 1)

    # The camera stands still for six seconds, then rises and turns a little.
    camera = (Motion60(position=(0, 3.5, -14), rotation=(0, 6, 0))
              .keys(1, held(3.5, 6.0, [(9.5, 4.5, False)]))
              .keys(3, held(0.0, 6.0, [(9.5, -10.0, False)])))
    lines.extend(["AddCamera", "CameraName Camera", "ShowCamera 1 -1", "CameraMotion"])
    lines.extend(camera.lines())
    lines.extend(["", "ZoomFactor 3.2", ""])
    return "\n".join(lines) + "\n"


SCENES = {
    "intro": intro_scene,
    "machine": machine_scene,
}


# --- Scene list and configuration ------------------------------------------

SCENE_ORDER = ["intro", "machine"]

# Each file is a sequence of fixed-size records of words; every file ends
# with a line end, since a record counts only when white space follows it.
CONFIG = {
    "scenetime.txt": [("intro", "10.0"), ("machine", "10.0")],
    "scenetimesync.txt": [("intro", "50"), ("machine", "33.334")],
    "scenetimesyncWindow.txt": [("intro", "50"), ("machine", "33.334")],
    "sceneScaleResolution.txt": [("machine", "320", "240")],
    "sceneDefaultLightOptionType.txt": [("default", "1")],
    "sceneLightOptionType.txt": [("intro", "2")],
    "sceneObjectLightOptionType.txt": [
        ("intro", "logo", "0"), ("intro", "cube", "1"),
        ("machine", "lavawall", "0"), ("machine", "arm", "0"), ("machine", "crate", "0"),
        ("machine", "glass", "0"),
    ],
    "scenePrecision.txt": [
        ("intro", "logo", "1"), ("intro", "cube", "0"), ("intro", "ring", "1"), ("intro", "ball", "1"),
        ("machine", "lavawall", "1"), ("machine", "disc", "0"), ("machine", "arm", "0"),
        ("machine", "crate", "0"), ("machine", "tentacle", "1"), ("machine", "glass", "1"),
    ],
    "scenetransparent.txt": [("machine", "glass")],
    "scenefiretexture.txt": [
        ("intro", "none", "1", "0", "380", "12", "20", "1.0", "0"),
        ("machine", "lava", "0", "0", "380", "4", "20", "1.0", "0"),
    ],
    "scenebackground.txt": [("intro", "0", "0", "0"), ("machine", "40", "48", "72")],
}


def scene_list():
    return "".join(name + "\n" for name in SCENE_ORDER)


def config_text(records):
    return "".join(" ".join(record) + "\n" for record in records)
