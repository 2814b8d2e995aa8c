"""The models of the sample demo, built as triangle meshes and written as
full text model cache files (".vertexe"), the form the player draws.

Conventions the player relies on:
- LightWave axes: x right, y up, z away from the viewer.
- A triangle faces the viewer when its corners run clockwise as seen from
  the front; the player's normal is (P2 - P3) x (P2 - P1) and a triangle is
  drawn when that normal points towards the camera. `Mesh.triangle` takes
  an outward direction and orders the corners to match.
- Texture coordinates: u from the picture's left edge (0) to its right edge
  (1), v from its top row (0) to its bottom row (1). They are pulled in by
  half a texel so that no corner samples past the picture's edge.
- Colours are words 0x00RRGGBB. Untextured polygons that are shaded by light
  option 1 get their light colour (up to 1.0) added to each channel, so their
  channels stay at 250 or below to keep the sum inside a byte.
"""
import math

import demo_textures

TEXTURE_DIR = "data/texturer/"


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def word(colour):
    r, g, b = colour
    return (r << 16) | (g << 8) | b


class Mesh:
    """Vertices, triangles with per-corner texture coordinates, a colour and a
    texture each, the texture list and the optional bone weights."""

    def __init__(self):
        self.vertices = []
        self.triangles = []  # (corners, uvs, colour word, texture number or -1)
        self.textures = []   # (name, width, height)
        self.bone_weights = None

    def texture(self, name):
        """Number of the texture data/texturer/<name>.rgb in this model."""
        for i, (known, _, _) in enumerate(self.textures):
            if known == name:
                return i
        width, height = demo_textures.SIZES[name]
        self.textures.append((name, width, height))
        return len(self.textures) - 1

    def vertex(self, x, y, z):
        self.vertices.append((float(x), float(y), float(z)))
        return len(self.vertices) - 1

    def triangle(self, corners, outward, colour=(128, 128, 128), texture=-1, uvs=((0, 0), (0, 0), (0, 0))):
        a, b, c = corners
        p1, p2, p3 = (self.vertices[i] for i in corners)
        normal = cross(sub(p2, p3), sub(p2, p1))
        if dot(normal, outward) < 0:
            a, b, c = a, c, b
            uvs = (uvs[0], uvs[2], uvs[1])
        if texture >= 0:
            _, width, height = self.textures[texture]
            uvs = tuple(((0.5 + u * (width - 1)) / width, (0.5 + v * (height - 1)) / height) for u, v in uvs)
        self.triangles.append(((a, b, c), uvs, word(colour), texture))

    def quad(self, corners, outward, colour=(128, 128, 128), texture=-1):
        """corners: top-left, top-right, bottom-right, bottom-left as seen
        from outside; the picture is spread over the quad the same way."""
        tl, tr, br, bl = corners
        self.triangle((tl, tr, br), outward, colour, texture, ((0, 0), (1, 0), (1, 1)))
        self.triangle((tl, br, bl), outward, colour, texture, ((0, 0), (1, 1), (0, 1)))

    def text(self):
        """The full text model cache file, word for word as the player's
        writer lays it out."""
        lines = ["VertexList",
                 "NumberOfPolygons: %d" % len(self.triangles),
                 "NumberOfVertices: %d" % len(self.vertices)]
        for n, ((a, b, c), _, _, _) in enumerate(self.triangles, 1):
            lines.append("Points%d" % n)
            lines.append("Point1: %d Point2: %d Point3: %d" % (a, b, c))
        for n, (x, y, z) in enumerate(self.vertices, 1):
            lines.append("Vertex%d" % n)
            lines.append("X: %f Y: %f Z: %f" % (x, y, z))
        lines.append("TextureSize %d" % len(self.textures))
        for n, (name, _, _) in enumerate(self.textures, 1):
            lines.append("TextureName%d %s%s.rgb" % (n, TEXTURE_DIR, name))
        for n, (_, uvs, colour, texture) in enumerate(self.triangles, 1):
            (u1, v1), (u2, v2), (u3, v3) = uvs
            lines.append("Polygon%d" % n)
            lines.append("U1: %f V1: %f U2: %f V2: %f U3: %f V3: %f Colour: %d Texture: %d"
                         % (u1, v1, u2, v2, u3, v3, colour, texture))
        if self.bone_weights is not None:
            lines.append("BoneSize %d" % len(self.bone_weights))
            for index, weight in enumerate(self.bone_weights):
                lines.append("%d : %f" % (index, weight))
        return "\n".join(lines) + "\n"


# The six faces of a box: outward normal, then the directions of the
# picture's right and up edges as seen from outside that face.
BOX_FACES = {
    "front": ((0, 0, -1), (1, 0, 0), (0, 1, 0)),
    "back": ((0, 0, 1), (-1, 0, 0), (0, 1, 0)),
    "left": ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
    "right": ((1, 0, 0), (0, 0, 1), (0, 1, 0)),
    "top": ((0, 1, 0), (1, 0, 0), (0, 0, 1)),
    "bottom": ((0, -1, 0), (1, 0, 0), (0, 0, -1)),
}


def box(mesh, low, high, colours=None, texture=-1):
    """An axis-aligned box from low to high with four vertices of its own per
    face, so every face is lit evenly. colours: face name -> (r, g, b)."""
    centre = tuple((lo + hi) / 2.0 for lo, hi in zip(low, high))
    half = tuple((hi - lo) / 2.0 for lo, hi in zip(low, high))
    for name, (normal, right, up) in BOX_FACES.items():
        def corner(sr, su):
            return mesh.vertex(*(centre[k] + normal[k] * half[k] + sr * right[k] * half[k] + su * up[k] * half[k]
                                 for k in range(3)))
        corners = (corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1))
        colour = colours[name] if colours else (128, 128, 128)
        mesh.quad(corners, normal, colour, texture)


def panel(mesh, width, height, texture, columns=1, rows=1):
    """A flat panel in the plane z = 0 facing the viewer (-z), centred on the
    origin, made of columns x rows tiles that each show the whole picture."""
    tile_w, tile_h = width / columns, height / rows
    for row in range(rows):
        for column in range(columns):
            left = -width / 2.0 + column * tile_w
            top = height / 2.0 - row * tile_h
            corners = (mesh.vertex(left, top, 0), mesh.vertex(left + tile_w, top, 0),
                       mesh.vertex(left + tile_w, top - tile_h, 0), mesh.vertex(left, top - tile_h, 0))
            mesh.quad(corners, (0, 0, -1), texture=texture)


# --- The models -----------------------------------------------------------

def logo():
    """12 x 3 panel showing the logo picture."""
    mesh = Mesh()
    panel(mesh, 12.0, 3.0, mesh.texture("logo"))
    return mesh


CUBE_COLOURS = {
    "front": (220, 60, 40), "back": (60, 200, 80), "left": (60, 100, 230),
    "right": (230, 200, 50), "top": (200, 80, 220), "bottom": (60, 210, 210),
}


def cube():
    """Untextured 3.6 cube, one colour per face."""
    mesh = Mesh()
    box(mesh, (-1.8, -1.8, -1.8), (1.8, 1.8, 1.8), CUBE_COLOURS)
    return mesh


def ball(radius=2.2, longitudes=16, latitudes=8):
    """UV sphere wrapped with the planet picture; u = 0.5 faces the viewer
    (-z) and grows to the right, v runs from the north pole (+y) down."""
    mesh = Mesh()
    texture = mesh.texture("planet")

    def position(u, v):
        angle, polar = 2.0 * math.pi * (u - 0.5), math.pi * v
        ring = radius * math.sin(polar)
        return (ring * math.sin(angle), radius * math.cos(polar), -ring * math.cos(angle))

    north = mesh.vertex(0, radius, 0)
    south = mesh.vertex(0, -radius, 0)
    rings = [[mesh.vertex(*position(j / longitudes, i / latitudes)) for j in range(longitudes)]
             for i in range(1, latitudes)]

    def outward(corners):
        points = [mesh.vertices[i] for i in corners]
        return tuple(sum(p[k] for p in points) for k in range(3))

    for j in range(longitudes):
        u0, u1, um = j / longitudes, (j + 1) / longitudes, (j + 0.5) / longitudes
        k = (j + 1) % longitudes
        top = (north, rings[0][j], rings[0][k])
        mesh.triangle(top, outward(top), texture=texture, uvs=((um, 0), (u0, 1 / latitudes), (u1, 1 / latitudes)))
        last = latitudes - 2
        bottom = (south, rings[last][k], rings[last][j])
        mesh.triangle(bottom, outward(bottom), texture=texture,
                      uvs=((um, 1), (u1, (latitudes - 1) / latitudes), (u0, (latitudes - 1) / latitudes)))
        for i in range(latitudes - 2):
            va, vb = (i + 1) / latitudes, (i + 2) / latitudes
            a, b, c, d = rings[i][j], rings[i][k], rings[i + 1][k], rings[i + 1][j]
            mesh.triangle((a, b, c), outward((a, b, c)), texture=texture, uvs=((u0, va), (u1, va), (u1, vb)))
            mesh.triangle((a, c, d), outward((a, c, d)), texture=texture, uvs=((u0, va), (u1, vb), (u0, vb)))
    return mesh


def ring(major=1.8, minor=0.55, segments=20, sides=8):
    """Untextured torus lying in the x-y plane (its hole faces the viewer),
    striped gold and orange along its length."""
    mesh = Mesh()
    gold, orange = (230, 180, 40), (230, 110, 30)

    def point(i, k):
        a, b = 2.0 * math.pi * i / segments, 2.0 * math.pi * k / sides
        radial = major + minor * math.cos(b)
        return (radial * math.cos(a), radial * math.sin(a), minor * math.sin(b))

    grid = [[mesh.vertex(*point(i, k)) for k in range(sides)] for i in range(segments)]
    for i in range(segments):
        i2 = (i + 1) % segments
        middle = 2.0 * math.pi * (i + 0.5) / segments
        tube = (major * math.cos(middle), major * math.sin(middle), 0.0)
        colour = gold if i % 2 == 0 else orange
        for k in range(sides):
            k2 = (k + 1) % sides
            for corners in ((grid[i][k], grid[i2][k], grid[i2][k2]), (grid[i][k], grid[i2][k2], grid[i][k2])):
                centre = tuple(sum(mesh.vertices[c][n] for c in corners) / 3.0 for n in range(3))
                mesh.triangle(corners, sub(centre, tube), colour)
    return mesh


def lavawall():
    """24 x 9 back wall of four tiles, each showing the lava picture."""
    mesh = Mesh()
    panel(mesh, 24.0, 9.0, mesh.texture("lava"), columns=4, rows=1)
    return mesh


def disc(radius=4.0, thickness=0.6, segments=24):
    """Turntable: a textured top at y = 0 (the model's origin at its centre)
    and an untextured rim below it."""
    mesh = Mesh()
    texture = mesh.texture("disc")
    rim_colour = (90, 90, 100)
    centre = mesh.vertex(0, 0, 0)

    def angle(i):
        return 2.0 * math.pi * i / segments

    top = [mesh.vertex(radius * math.cos(angle(i)), 0, radius * math.sin(angle(i))) for i in range(segments)]
    upper = [mesh.vertex(radius * math.cos(angle(i)), 0, radius * math.sin(angle(i))) for i in range(segments)]
    lower = [mesh.vertex(radius * math.cos(angle(i)), -thickness, radius * math.sin(angle(i))) for i in range(segments)]
    def uv(k):
        return (0.5 + 0.5 * math.cos(angle(k)), 0.5 - 0.5 * math.sin(angle(k)))

    for i in range(segments):
        j = (i + 1) % segments
        mesh.triangle((centre, top[i], top[j]), (0, 1, 0), texture=texture, uvs=((0.5, 0.5), uv(i), uv(j)))
        middle = angle(i + 0.5)
        out = (math.cos(middle), 0.0, math.sin(middle))
        mesh.triangle((upper[i], upper[j], lower[j]), out, rim_colour)
        mesh.triangle((upper[i], lower[j], lower[i]), out, rim_colour)
    return mesh


ARM_COLOURS = {
    "front": (70, 130, 200), "back": (50, 90, 150), "left": (90, 160, 220),
    "right": (40, 80, 140), "top": (200, 220, 240), "bottom": (30, 50, 90),
}


def arm():
    """Untextured column 0.7 x 3.2 x 0.7 standing on the origin."""
    mesh = Mesh()
    box(mesh, (-0.35, 0.0, -0.35), (0.35, 3.2, 0.35), ARM_COLOURS)
    return mesh


def crate():
    """1.4 cube with the crate picture on every face."""
    mesh = Mesh()
    box(mesh, (-0.7, -0.7, -0.7), (0.7, 0.7, 0.7), texture=mesh.texture("crate"))
    return mesh


def tentacle(length=6.0, half=0.45, segments=8):
    """Square tube standing on the origin along +y, for two bones of length 3
    each. The vertices at the foot (y = 0) weigh 0, so they stay where the
    model puts them; all others weigh 1 and follow the bones."""
    mesh = Mesh()
    texture = mesh.texture("scales")
    corners = [(-half, -half), (half, -half), (half, half), (-half, half)]  # (x, z) around the tube
    rings = [[mesh.vertex(x, length * s / segments, z) for x, z in corners] for s in range(segments + 1)]
    for s in range(segments):
        for side in range(4):
            nxt = (side + 1) % 4
            a, b, c, d = rings[s + 1][side], rings[s + 1][nxt], rings[s][nxt], rings[s][side]
            out = ((corners[side][0] + corners[nxt][0]) / 2.0, 0.0, (corners[side][1] + corners[nxt][1]) / 2.0)
            mesh.quad((a, b, c, d), out, texture=texture)
    for end, out in ((rings[0], (0.0, -1.0, 0.0)), (rings[segments], (0.0, 1.0, 0.0))):
        mesh.quad((end[0], end[1], end[2], end[3]), out, texture=texture)
    mesh.bone_weights = [0.0 if y == 0.0 else 1.0 for _, y, _ in mesh.vertices]
    return mesh


def glass():
    """4 x 3 window panel for the transparent item."""
    mesh = Mesh()
    panel(mesh, 4.0, 3.0, mesh.texture("glass"))
    return mesh


# name -> builder; each becomes data/object/vertexe/<name>.vertexe, the cache
# of the object path data/object/<name>.lwo that the scenes name.
MODELS = {
    "logo": logo,
    "cube": cube,
    "ball": ball,
    "ring": ring,
    "lavawall": lavawall,
    "disc": disc,
    "arm": arm,
    "crate": crate,
    "tentacle": tentacle,
    "glass": glass,
}
