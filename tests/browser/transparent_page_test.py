#!/usr/bin/env python3
"""Transparent buttons on a page, as a web designer puts them there: an
elliptic button with Smooth Edges, a drop shadow and a long caption with a
diffuse shadow that reaches past the shape, drawn by plakorin-cli render
--transparent, on a dark and on a checkered background. Opened in headless
Chromium through WebDriver and photographed: every pixel of the button as
the browser shows it, soft edges included, must be within 3 levels of the
same button drawn by plakorin-cli directly on the colour beneath it (its
transparent colour set to that colour); the button's soft pixels are many,
so a light fringe or a hard edge would show. The screenshots are left in
OUTDIR for a person to look at.

Usage: transparent_page_test.py PLAKORIN_CLI OUTDIR
Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib

from browser_support import SKIP, fail, find_browser

DARK = (0x11, 0x18, 0x27)
CHECKS = ((0xFF, 0xFF, 0xFF), (0xC8, 0xC8, 0xC8))
SQUARE = 8  # pixels of a checker square
MARGIN = 24  # around each button on its background
# The browser's blend adds its own rounding to the 2 levels of the button's
# alpha and colour against a direct drawing.
TOLERANCE = 3


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit, not interlaced
    RGB or RGBA PNG, as the program and Chromium write them."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                fail("%s: a PNG this test does not read" % path)
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) +
                     ((line[x * channels + 3],) if channels == 4 else (255,))
                     for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, width, height, pixel):
    """An 8-bit RGB PNG of pixel(x, y)."""
    raw = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def draw_buttons(cli, out):
    """The transparent button and the same drawn directly on each colour a
    background has: {None: transparent, colour: direct}."""
    home = os.path.join(out, "home")
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, "cache"))
    run = lambda *args: subprocess.run([cli, *args], check=True, env=env, capture_output=True)
    layout = os.path.join(out, "button.plk")
    run("new", layout)
    run("set", layout, "*.Shape=Ellipse", "*.Width=170", "*.Height=56", "*.UseShadow=true",
        "*.ShadowOffset=4", "*.BackgroundColor=#f4c430", "*.Text1=Download the brochure",
        "*.Text1Effect.FontColor=#0b1f5c", "*.Text1Effect.ShadowStyle=2", "SmoothEdges=true")
    files = {None: os.path.join(out, "transparent.png")}
    run("render", layout, "--transparent", "-o", files[None])
    for colour in (DARK, *CHECKS):
        on = os.path.join(out, "on-%s.plk" % hex_colour(colour)[1:])
        run("set", layout, "*.TransparentColor=" + hex_colour(colour), "-o", on)
        files[colour] = on[:-4] + ".png"
        run("render", on, "-o", files[colour])
    return {k: read_png(v) for k, v in files.items()}


def write_page(out, width, height):
    write_png(os.path.join(out, "checks.png"), 2 * SQUARE, 2 * SQUARE,
              lambda x, y: CHECKS[(x // SQUARE + y // SQUARE) % 2])
    box = "width:%dpx;height:%dpx;padding:%dpx" % (width, height, MARGIN)
    path = os.path.join(out, "transparent.html")
    with open(path, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Transparent buttons</title>"
                "<style>body{margin:0}div{%s}img{display:block}"
                "#dark{background:%s}#checks{background:url(checks.png) 0 0 repeat}</style></head>"
                "<body><div id='dark'><img src='transparent.png' alt='Download the brochure'></div>"
                "<div id='checks'><img src='transparent.png' alt='Download the brochure'></div>"
                "</body></html>" % (box, hex_colour(DARK)))
    return "file://" + path


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    b = find_browser()
    if b is None:
        return SKIP

    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    buttons = draw_buttons(cli, out)
    width, height, button = buttons[None]
    soft = sum(1 for row in button for p in row if 0 < p[3] < 255)
    if soft < 100:
        fail("only %d pixels of the button are partly transparent" % soft)
    url = write_page(out, width, height)

    side = height + 2 * MARGIN
    # The window is larger than the page: what a browser window holds
    # beside the page differs between versions.
    driver = b.start(os.path.join(out, "profile"), window_size="%d,%d" % (width + 400, 2 * side + 400),
                     extra=("--hide-scrollbars", "--force-color-profile=srgb"))
    try:
        driver.get(url)
        loaded = driver.execute_script(
            "return Array.from(document.images).map(i => [i.complete, i.naturalWidth]);")
        if loaded != [[True, width], [True, width]]:
            fail("the buttons did not load: %s" % loaded)
        shot = os.path.join(out, "transparent-page.png")
        driver.save_screenshot(shot)
    finally:
        driver.quit()

    _, _, page = read_png(shot)
    for name, top, under in (
            ("dark", 0, lambda x, y: DARK),
            ("checkered", side, lambda x, y: CHECKS[(x // SQUARE + (y - side) // SQUARE) % 2])):
        worst, where = 0, None
        for y in range(height):
            for x in range(width):
                px, py = MARGIN + x, top + MARGIN + y
                shown = page[py][px]
                direct = buttons[under(px, py)][2][y][x]
                d = max(abs(shown[i] - direct[i]) for i in range(3))
                if d > worst:
                    worst, where = d, (x, y, shown[:3], direct[:3], button[y][x])
        if worst > TOLERANCE:
            fail("%s background: the shown button is %d levels from the direct drawing at %s"
                 % (name, worst, where))
        print("ok: on the %s background every pixel is within %d levels of the button drawn "
              "there (at most %d)" % (name, TOLERANCE, worst))
    print("screenshot in " + shot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
