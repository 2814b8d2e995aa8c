#!/usr/bin/env python3
"""Writes the text model cache (".vertexe") of a plain LightWave object, so
that a test can play a real scene file whose object the player does not
convert itself.

    tools/lwo_model_cache.py object.lwo model.vertexe

It takes what a plain coloured object needs: the points (PNTS), the faces
(POLS of type FACE, split into triangles as a fan from their first corner,
in the file's corner order, which the player also takes as the front) and
the colour of each face's surface (PTAG SURF and the SURF COLR chunk).
Everything else is skipped; faces without a surface colour are grey.

Regenerates the test fixture tests/fixtures/app/simple_cube.vertexe:

    tools/lwo_model_cache.py ../shared/testdata/lightwave/scenes/simple_cube.lwo \\
        tests/fixtures/app/simple_cube.vertexe
"""
import struct
import sys

import demo_models

GREY = (128, 128, 128)


def chunks(data, start, end):
    """(id, body) of each chunk between start and end; bodies are padded to
    an even length."""
    position = start
    while position + 8 <= end:
        name = data[position:position + 4].decode("latin-1")
        size = struct.unpack(">I", data[position + 4:position + 8])[0]
        body = data[position + 8:min(position + 8 + size, end)]
        yield name, body
        position += 8 + size + (size & 1)


def variable_index(body, position):
    """A vertex index of 2 bytes, or of 4 when its first byte is 0xFF."""
    if body[position] == 0xFF:
        return struct.unpack(">I", body[position:position + 4])[0] & 0x00FFFFFF, position + 4
    return struct.unpack(">H", body[position:position + 2])[0], position + 2


def name_at(body, position):
    """A NUL-ended name padded to an even length, and the position after it."""
    end = body.index(b"\0", position)
    length = end - position + 1
    return body[position:end].decode("latin-1"), position + length + (length & 1)


def read_object(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"FORM" or data[8:12] != b"LWO2":
        raise ValueError("%s is not an LWO2 object" % path)
    end = min(len(data), 8 + struct.unpack(">I", data[4:8])[0])
    points, faces, tags, face_tags, colours = [], [], [], {}, {}
    for name, body in chunks(data, 12, end):
        if name == "PNTS":
            points = [struct.unpack(">fff", body[i:i + 12]) for i in range(0, len(body) - 11, 12)]
        elif name == "POLS" and body[0:4] == b"FACE":
            position = 4
            while position + 2 <= len(body):
                count = struct.unpack(">H", body[position:position + 2])[0] & 0x03FF
                position += 2
                corners = []
                for _ in range(count):
                    index, position = variable_index(body, position)
                    corners.append(index)
                faces.append(corners)
        elif name == "TAGS":
            position = 0
            while position < len(body):
                tag, position = name_at(body, position)
                tags.append(tag)
        elif name == "PTAG" and body[0:4] == b"SURF":
            position = 4
            while position < len(body):
                face, position = variable_index(body, position)
                face_tags[face] = struct.unpack(">H", body[position:position + 2])[0]
                position += 2
        elif name == "SURF":
            surface, position = name_at(body, 0)
            _, position = name_at(body, position)  # the source surface
            for sub, sub_body in sub_chunks(body, position):
                if sub == "COLR":
                    colours[surface] = struct.unpack(">fff", sub_body[0:12])
    return points, faces, tags, face_tags, colours


def sub_chunks(body, position):
    """(id, body) of each sub-chunk: 4-byte id, 2-byte length."""
    while position + 6 <= len(body):
        name = body[position:position + 4].decode("latin-1")
        size = struct.unpack(">H", body[position + 4:position + 6])[0]
        yield name, body[position + 6:position + 6 + size]
        position += 6 + size + (size & 1)


def byte(value):
    return max(0, min(255, int(round(value * 255))))


def build_mesh(points, faces, tags, face_tags, colours):
    mesh = demo_models.Mesh()
    for x, y, z in points:
        mesh.vertex(x, y, z)
    for number, corners in enumerate(faces):
        tag = face_tags.get(number)
        surface = tags[tag] if tag is not None and tag < len(tags) else None
        colour = tuple(byte(c) for c in colours[surface]) if surface in colours else GREY
        for k in range(1, len(corners) - 1):
            triangle = (corners[0], corners[k], corners[k + 1])
            p1, p2, p3 = (mesh.vertices[i] for i in triangle)
            # The file's own corner order is the front: give it as outward.
            facing = demo_models.cross(demo_models.sub(p2, p3), demo_models.sub(p2, p1))
            mesh.triangle(triangle, facing, colour)
    return mesh


def main(argv):
    if len(argv) != 2:
        print("usage: lwo_model_cache.py object.lwo model.vertexe", file=sys.stderr)
        return 2
    try:
        mesh = build_mesh(*read_object(argv[0]))
        with open(argv[1], "w", encoding="ascii", newline="\n") as f:
            f.write(mesh.text())
    except (OSError, ValueError, struct.error) as error:
        print("lwo_model_cache: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
