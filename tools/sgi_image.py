#!/usr/bin/env python3
"""Writes SGI images (".rgb") the way the player reads them: verbatim
storage, 8 bits per channel, four channels (red, green, blue, alpha), a
512-byte big-endian header and one plane per channel, rows bottom first.

Use it to make sample textures for data/texturer/ from a picture or a
simple pattern:

    tools/sgi_image.py from-ppm picture.ppm data/texturer/wall.rgb
    tools/sgi_image.py checker 64 64 ff0000 0000ff 8 data/texturer/check.rgb
    tools/sgi_image.py solid 32 32 808080 data/texturer/grey.rgb

from-ppm takes a binary PPM (P6, alpha 255) or PAM (P7, RGB or RGB_ALPHA)
with 8-bit samples. Textures should be a power of two wide and high; the
tool warns otherwise. Names ending "_ALFA.rgb" make alpha textures, so give
those a real alpha channel (PAM RGB_ALPHA).
"""
import struct
import sys


def sgi_bytes(width, height, pixels):
    """pixels: width x height (r, g, b, a) tuples, top row first."""
    if not (0 < width <= 32767 and 0 < height <= 32767):
        raise ValueError("width and height must be 1..32767")
    header = bytearray(512)
    struct.pack_into(">HBBHHHH", header, 0, 474, 0, 1, 3, width, height, 4)
    struct.pack_into(">II", header, 12, 0, 255)
    planes = bytearray()
    for channel in range(4):
        for row in range(height - 1, -1, -1):
            start = row * width
            planes.extend(p[channel] for p in pixels[start:start + width])
    return bytes(header + planes)


def read_netpbm(path):
    with open(path, "rb") as f:
        data = f.read()
    tokens, pos = [], 0

    def next_token():
        nonlocal pos
        while pos < len(data):
            if data[pos:pos + 1] == b"#":
                while pos < len(data) and data[pos:pos + 1] != b"\n":
                    pos += 1
            elif data[pos:pos + 1].isspace():
                pos += 1
            else:
                break
        start = pos
        while pos < len(data) and not data[pos:pos + 1].isspace():
            pos += 1
        return data[start:pos].decode("ascii")

    magic = next_token()
    if magic == "P6":
        width, height, maxval = int(next_token()), int(next_token()), int(next_token())
        depth = 3
    elif magic == "P7":
        fields = {}
        while True:
            key = next_token()
            if key == "ENDHDR":
                break
            fields[key] = next_token()
        width, height = int(fields["WIDTH"]), int(fields["HEIGHT"])
        depth, maxval = int(fields["DEPTH"]), int(fields["MAXVAL"])
        if depth not in (3, 4):
            raise ValueError("PAM must be RGB or RGB_ALPHA")
    else:
        raise ValueError("not a binary PPM (P6) or PAM (P7) file")
    if maxval != 255:
        raise ValueError("only 8-bit samples are supported")
    pos += 1  # the single white-space character before the samples
    samples = data[pos:pos + width * height * depth]
    if len(samples) != width * height * depth:
        raise ValueError("file is shorter than its header says")
    pixels = []
    for i in range(width * height):
        s = samples[i * depth:(i + 1) * depth]
        pixels.append((s[0], s[1], s[2], s[3] if depth == 4 else 255))
    return width, height, pixels


def colour(text):
    value = int(text, 16)
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 255)


def write(path, width, height, pixels):
    if width & (width - 1) or height & (height - 1):
        print("warning: %dx%d is not a power of two in both directions; "
              "textures are addressed with a power-of-two mask" % (width, height), file=sys.stderr)
    with open(path, "wb") as f:
        f.write(sgi_bytes(width, height, pixels))


def main(argv):
    try:
        if len(argv) == 3 and argv[0] == "from-ppm":
            width, height, pixels = read_netpbm(argv[1])
            write(argv[2], width, height, pixels)
        elif len(argv) == 5 and argv[0] == "solid":
            width, height = int(argv[1]), int(argv[2])
            write(argv[4], width, height, [colour(argv[3])] * (width * height))
        elif len(argv) == 7 and argv[0] == "checker":
            width, height, cell = int(argv[1]), int(argv[2]), int(argv[5])
            a, b = colour(argv[3]), colour(argv[4])
            pixels = [a if ((x // cell) + (y // cell)) % 2 == 0 else b
                      for y in range(height) for x in range(width)]
            write(argv[6], width, height, pixels)
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (OSError, ValueError, KeyError) as error:
        print("sgi_image: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
