"""The textures of the sample demo, drawn procedurally (no randomness, so
every run writes the same bytes). Pictures are lists of (r, g, b, a) tuples,
top row first, as sgi_image.sgi_bytes takes them. Every texture is a power of
two wide and high, as the span mappers address texels with a mask.

A texel whose red, green and blue are all 0 is a hole for the transparent
mapper; only the glass uses that on purpose, so the other model textures
avoid pure black.
"""
import math

import demo_font

OPAQUE = 255


def rgb(r, g, b):
    return (r, g, b, OPAQUE)


HOLE = (0, 0, 0, 0)

# Width and height of every model texture.
SIZES = {
    "logo": (128, 32),
    "planet": (128, 64),
    "disc": (64, 64),
    "crate": (64, 64),
    "scales": (64, 64),
    "lava": (64, 64),
    "glass": (64, 64),
}

# Colours the scene notes and the closing report refer to.
LOGO_BORDER = rgb(255, 255, 255)
LOGO_BACK = rgb(32, 48, 128)
LOGO_INK = rgb(255, 220, 64)
LOGO_BAND = rgb(255, 140, 0)
PLANET_OCEAN = rgb(30, 80, 170)
PLANET_LAND = rgb(60, 150, 60)
PLANET_ICE = rgb(235, 240, 250)
PLANET_BELT = rgb(220, 200, 60)
CRATE_FRAME = rgb(100, 60, 25)
CRATE_PLANK = rgb(170, 120, 60)
CRATE_SEAM = rgb(130, 85, 40)
CRATE_BRACE = rgb(120, 75, 35)
CRATE_PLATE = rgb(160, 160, 170)
LAVA_ROCK = rgb(70, 60, 55)
LAVA_CRACK = rgb(110, 95, 80)
LAVA_GLOW = rgb(255, 150, 30)
GLASS_FRAME = rgb(200, 230, 255)
GLASS_PANE = rgb(60, 140, 200)
FONT_INK = rgb(255, 255, 200)
FONT_PAPER = rgb(0, 0, 0)


def logo():
    """128 x 32: "DEMOPLAYER" in yellow on blue, a white border and an
    orange band along the bottom (rows 20 to 28)."""
    width, height = SIZES["logo"]
    pixels = [LOGO_BACK] * (width * height)
    for y in range(20, 29):
        for x in range(1, width - 1):
            pixels[y * width + x] = LOGO_BAND
    text = "DEMOPLAYER"
    left = (width - demo_font.text_width(text, 2)) // 2
    demo_font.paint_text(pixels, width, text, left, 3, 2, LOGO_INK)
    for x in range(width):
        pixels[x] = LOGO_BORDER
        pixels[(height - 1) * width + x] = LOGO_BORDER
    for y in range(height):
        pixels[y * width] = LOGO_BORDER
        pixels[y * width + width - 1] = LOGO_BORDER
    return width, height, pixels


def planet():
    """128 x 64 wrapped around the ball: ocean with land, ice caps and a
    yellow belt on the equator (rows 28 to 35) that faces the camera
    whichever way the ball turns."""
    width, height = SIZES["planet"]
    pixels = []
    for y in range(height):
        latitude = (y + 0.5) / height * math.pi
        for x in range(width):
            longitude = (x + 0.5) / width * 2.0 * math.pi
            if y < 5 or y >= height - 5:
                pixels.append(PLANET_ICE)
            elif 28 <= y <= 35:
                pixels.append(PLANET_BELT)
            else:
                land = (math.sin(3.0 * longitude) * math.sin(2.0 * latitude)
                        + 0.6 * math.sin(5.0 * longitude + 1.3) * math.cos(3.0 * latitude))
                pixels.append(PLANET_LAND if land > 0.35 else PLANET_OCEAN)
    return width, height, pixels


def disc():
    """64 x 64 turntable top: eight alternating sectors inside a rim."""
    width, height = SIZES["disc"]
    sector_a, sector_b, rim, hub = rgb(200, 60, 60), rgb(230, 220, 200), rgb(60, 60, 70), rgb(250, 200, 40)
    pixels = []
    for y in range(height):
        for x in range(width):
            dx, dy = x + 0.5 - 32.0, y + 0.5 - 32.0
            radius = math.hypot(dx, dy)
            if radius > 29.0:
                pixels.append(rim)
            elif radius < 5.0:
                pixels.append(hub)
            else:
                sector = int((math.atan2(dy, dx) + math.pi) / (2.0 * math.pi) * 8.0) % 8
                pixels.append(sector_a if sector % 2 == 0 else sector_b)
    return width, height, pixels


def crate():
    """64 x 64 wooden crate side: a frame, planks and a diagonal brace from
    corner to corner, with a metal plate (texels 24 to 39) where the braces
    cross at the centre."""
    width, height = SIZES["crate"]
    pixels = []
    for y in range(height):
        for x in range(width):
            cx, cy = x + 0.5, y + 0.5
            if x < 6 or y < 6 or x >= width - 6 or y >= height - 6:
                pixels.append(CRATE_FRAME)
            elif 24 <= x < 40 and 24 <= y < 40:
                pixels.append(CRATE_PLATE)
            elif abs(cx - cy) < 4.0 or abs(cx + cy - width) < 4.0:
                pixels.append(CRATE_BRACE)
            elif (y - 6) % 13 == 12:
                pixels.append(CRATE_SEAM)
            else:
                pixels.append(CRATE_PLANK)
    return width, height, pixels


def scales():
    """64 x 64 green scales: rows of arcs, shifted by half a scale per row."""
    width, height = SIZES["scales"]
    light, dark = rgb(60, 170, 90), rgb(20, 90, 40)
    pixels = []
    for y in range(height):
        row = y // 8
        for x in range(width):
            shift = 4 if row % 2 else 0
            dx = ((x + shift) % 8) + 0.5 - 4.0
            dy = (y % 8) + 0.5
            pixels.append(dark if abs(math.hypot(dx, dy) - 5.0) < 1.0 else light)
    return width, height, pixels


def lava():
    """64 x 64: cracked rock in the top half, a glow in the bottom half. The
    demo runs a fire over this texture, which repaints its bottom half."""
    width, height = SIZES["lava"]
    pixels = []
    for y in range(height):
        for x in range(width):
            if y >= height // 2:
                pixels.append(LAVA_GLOW)
            elif (x * 7 + y * 3) % 23 == 0 or (x * 5 - y * 11) % 29 == 0:
                pixels.append(LAVA_CRACK)
            else:
                pixels.append(LAVA_ROCK)
    return width, height, pixels


def glass():
    """64 x 64 window for the transparent panel: a bright frame and cross
    bars, tinted panes, and a round hole (texels 0) in the top-left pane."""
    width, height = SIZES["glass"]
    pixels = []
    for y in range(height):
        for x in range(width):
            if x < 4 or y < 4 or x >= width - 4 or y >= height - 4 or 31 <= x <= 32 or 31 <= y <= 32:
                pixels.append(GLASS_FRAME)
            elif math.hypot(x + 0.5 - 17.5, y + 0.5 - 17.5) < 8.0:
                pixels.append(HOLE)
            else:
                pixels.append(GLASS_PANE)
    return width, height, pixels


def font():
    """The font image: light glyphs on black paper."""
    return demo_font.font_image(FONT_INK, FONT_PAPER)


# name -> picture builder; each becomes data/texturer/<name>.rgb
TEXTURES = {
    "logo": logo,
    "planet": planet,
    "disc": disc,
    "crate": crate,
    "scales": scales,
    "lava": lava,
    "glass": glass,
}
