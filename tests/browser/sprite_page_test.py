#!/usr/bin/env python3
"""Opens the CSS page of sprites and the CSS fragment, written by plakorin-cli
export-multiple, in headless Chromium driven through WebDriver.

The sprite page: at device pixel ratio 1 and 2 each link shows, pixel for
pixel, the Default image, the Mouse Over image under the pointer and on the
keyboard's focus (Tab), and the Mouse Down image while pressed, taken from
the 1x or the @2x sprite, with one request a button; JPEG, GIF and WebP
sprites show their parts as PNG ones do; the current button stays pressed
and links, titles and caption names come from the lines. The fragment,
pasted into a host page and served by a local server with
"Content-Security-Policy: default-src 'self'", swaps its images as well,
with and without sprites; no request fails and the console reports no
blocked style, while the whole page served so is blocked (which shows the
check can see it).

Usage: sprite_page_test.py PLAKORIN_CLI OUTDIR
Exit status 77 (skipped) when Chromium, its driver, Selenium or Pillow is
missing.
"""
import functools
import http.server
import io
import os
import shutil
import sys
import threading

from browser_support import SKIP, export_buttons, fail, find_browser

WIDTH, HEIGHT = 150, 45
# Colours may differ this much from the file: the browser blends the
# transparent corners over the white page.
TOLERANCE = 2


def export(cli, folder, captions, *options):
    export_buttons(cli, folder, captions, "--page", "css", *options)


def on_white(Image, path):
    # The image as the page shows it: over the white page.
    image = Image.open(path).convert("RGBA")
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, image).convert("RGB")


def difference(a, b, margin):
    # The largest channel difference, `margin` pixels from the edges left out.
    if a.size != b.size:
        return 256
    worst = 0
    pa, pb = a.load(), b.load()
    for y in range(margin, a.size[1] - margin):
        for x in range(margin, a.size[0] - margin):
            worst = max(worst, *(abs(p - q) for p, q in zip(pa[x, y], pb[x, y])))
    return worst


def expect_shows(Image, link, states, want, density, when, margin=0, tolerance=TOLERANCE):
    shot = Image.open(io.BytesIO(link.screenshot_as_png)).convert("RGB")
    differences = {name: difference(shot, image, margin) for name, image in states.items()}
    if differences[want] > tolerance:
        shot.save(os.path.join(OUT, "failed-%s-dpr%d.png" % (want, density)))
        fail("DPR %d, %s: the link is not its %s image (%dx%d shown; differences %s)"
             % (density, when, want, *shot.size, differences))
    others = [name for name, d in differences.items() if name != want and d <= tolerance]
    if others:
        fail("DPR %d, %s: the states cannot be told apart: %s" % (density, when, others))
    print("ok: DPR %d, %s: the link shows its %s image" % (density, when, want))


def failed_requests(driver):
    return [e["message"] for e in driver.get_log("browser") if e.get("level") == "SEVERE"]


def check_sprite_page(b, Image, out, cli):
    # The same buttons written as sprites and as state images: the state
    # images tell what each part of a sprite must show.
    captions = "Home\nBuy{}Now\n\n"
    options = ("--table", "horizontal", "--scale", "2", "--transparent")
    sprites, states = os.path.join(out, "sprites"), os.path.join(out, "states")
    export(cli, sprites, captions, "--sprite", *options)
    export(cli, states, captions, *options)
    if sorted(f for f in os.listdir(sprites) if f.endswith(".png")) != [
            "PLsprite0.png", "PLsprite0@2x.png", "PLsprite1.png", "PLsprite1@2x.png",
            "PLsprite2.png", "PLsprite2@2x.png"]:
        fail("the sprite export wrote %s" % sorted(os.listdir(sprites)))
    server = serve(sprites, policy=False)
    page = "http://127.0.0.1:%d/PL.html" % server.server_port
    for density in (1, 2):
        StrictHandler.requests, StrictHandler.failures = [], []
        suffix = "@2x.png" if density == 2 else ".png"
        images = {k: {s: on_white(Image, os.path.join(states, "PL%s%d%s" % (s, k, suffix)))
                      for s in ("default", "over", "down")} for k in range(3)}
        driver = b.start(os.path.join(out, "profile-sprites%d" % density), density=density,
                         console=True)
        try:
            driver.get(page)
            if driver.execute_script("return document.images.length + document.scripts.length;"):
                fail("the sprite page holds an image element or a script")
            names = driver.execute_script(
                "return Array.from(document.querySelectorAll('nav a')).map(a => a.textContent);")
            if names != ["Home", "Buy Now", "Button 3"]:
                fail("the links are named %s" % names)
            links = driver.find_elements(b.By.CSS_SELECTOR, "nav a")
            for k in range(3):
                expect_shows(Image, links[k], images[k], "default", density,
                             "button %d before the pointer comes" % k)
            b.ActionChains(driver).move_to_element(links[1]).perform()
            expect_shows(Image, links[1], images[1], "over", density, "pointer on button 1")
            expect_shows(Image, links[0], images[0], "default", density, "pointer on button 1")
            b.ActionChains(driver).click_and_hold().perform()
            expect_shows(Image, links[1], images[1], "down", density, "pressed on button 1")
            driver.save_screenshot(os.path.join(out, "sprites-pressed-dpr%d.png" % density))
            b.ActionChains(driver).move_to_element_with_offset(links[1], 0, 100).perform()
            expect_shows(Image, links[1], images[1], "default", density, "pointer left button 1")
            b.ActionChains(driver).release().perform()
            # From the keyboard; the focus ring is drawn over the link's edge.
            driver.get(page)
            links = driver.find_elements(b.By.CSS_SELECTOR, "nav a")
            b.ActionChains(driver).send_keys("\ue004").perform()  # Tab
            ring = 3 * density
            expect_shows(Image, links[0], images[0], "over", density, "Tab to button 0", ring)
            b.ActionChains(driver).send_keys("\ue004", "\ue004").perform()
            expect_shows(Image, links[2], images[2], "over", density, "Tab to button 2", ring)
            expect_shows(Image, links[0], images[0], "default", density, "Tab to button 2")
            driver.save_screenshot(os.path.join(out, "sprites-focused-dpr%d.png" % density))
            # One request a button: the sprites of this density and no other
            # (the page was loaded twice; the browser may ask for an icon).
            loaded = sorted(set(r for r in StrictHandler.requests
                                if r not in ("/PL.html", "/favicon.ico")))
            want = ["/PLsprite%d%s" % (k, suffix) for k in range(3)]
            if loaded != want:
                fail("DPR %d: the page loaded %s, expected %s" % (density, loaded, want))
            print("ok: DPR %d: one sprite a button loaded" % density)
            if [f for f in StrictHandler.failures if "favicon" not in f]:
                fail("DPR %d: the server failed %s" % (density, StrictHandler.failures))
        finally:
            driver.quit()
    server.shutdown()
    server.server_close()


def check_sprite_types(b, Image, out, cli):
    # Every other type a browser shows: the parts of the sprite file itself,
    # as the browser decodes it (a JPEG decoder may round a little otherwise).
    for kind, options, tolerance in (("jpg", (), 8), ("gif", ("--transparent",), TOLERANCE),
                                     ("webp", ("--transparent",), TOLERANCE)):
        folder = os.path.join(out, "sprites-" + kind)
        # The type given last wins over export()'s png.
        export(cli, folder, "Home\n", "--table", "horizontal", "--sprite", "--type", kind,
               *options)
        sheet = on_white(Image, os.path.join(folder, "PLsprite0." + kind))
        parts = {s: sheet.crop((0, i * HEIGHT, WIDTH, (i + 1) * HEIGHT))
                 for i, s in enumerate(("default", "over", "down"))}
        server = serve(folder, policy=False)
        driver = b.start(os.path.join(out, "profile-" + kind))
        try:
            driver.get("http://127.0.0.1:%d/PL.html" % server.server_port)
            link = driver.find_element(b.By.CSS_SELECTOR, "nav a")
            expect_shows(Image, link, parts, "default", 1, kind + " sprite", tolerance=tolerance)
            b.ActionChains(driver).move_to_element(link).perform()
            expect_shows(Image, link, parts, "over", 1, kind + " sprite, pointer on it",
                         tolerance=tolerance)
            b.ActionChains(driver).click_and_hold().perform()
            expect_shows(Image, link, parts, "down", 1, kind + " sprite, pressed",
                         tolerance=tolerance)
            b.ActionChains(driver).move_to_element_with_offset(link, 0, 100).release().perform()
            if [f for f in StrictHandler.failures if "favicon" not in f]:
                fail("%s sprites: the server failed %s" % (kind, StrictHandler.failures))
        finally:
            driver.quit()
            server.shutdown()
            server.server_close()


class StrictHandler(http.server.SimpleHTTPRequestHandler):
    """Serves a folder, under the strictest same-origin policy unless told
    otherwise, and notes every request and every one that failed."""
    policy = True
    requests = []
    failures = []

    def end_headers(self):
        if StrictHandler.policy:
            self.send_header("Content-Security-Policy", "default-src 'self'")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        StrictHandler.requests.append(self.path)
        super().do_GET()

    def send_error(self, code, *args, **kwargs):
        StrictHandler.failures.append("%d %s" % (code, self.path))
        super().send_error(code, *args, **kwargs)

    def log_message(self, *args):
        pass


def serve(folder, policy=True):
    StrictHandler.policy, StrictHandler.requests, StrictHandler.failures = policy, [], []
    handler = functools.partial(StrictHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def host_page(folder):
    # A site's page with the snippet pasted into its body and the style
    # sheet linked in its head, as the snippet's comment asks.
    with open(os.path.join(folder, "PL-snippet.html"), encoding="utf-8") as f:
        snippet = f.read()
    with open(os.path.join(folder, "host.html"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                "<title>A site</title>\n<link rel=\"stylesheet\" href=\"PL.css\">\n</head>\n"
                "<body>\n<h1>A site</h1>\n" + snippet + "</body>\n</html>\n")
    # The site's icon, which the browser asks for: a 404 for it would hide one
    # of the fragment's.
    open(os.path.join(folder, "favicon.ico"), "wb").close()


def shown_state(driver, link, sprite):
    # What link `link` shows now: its one visible image's class, or the
    # part of its sprite (the background's offset in button heights).
    if sprite:
        y = driver.execute_script(
            "return getComputedStyle(document.querySelectorAll('nav a')[arguments[0]])"
            ".backgroundPositionY;", link)
        return {"0px": "default", "-%dpx" % HEIGHT: "over", "-%dpx" % (2 * HEIGHT): "down"}.get(
            y, y)
    shown = driver.execute_script(
        "const a = document.querySelectorAll('nav a')[arguments[0]];"
        "return Array.from(a.querySelectorAll('img'))"
        "  .filter(i => getComputedStyle(i).display !== 'none').map(i => i.className);", link)
    return shown[0] if len(shown) == 1 else shown


def expect_state(driver, link, sprite, want, when):
    got = shown_state(driver, link, sprite)
    if got != want:
        fail("%s: link %d shows %s, expected %s" % (when, link, got, want))
    print("ok: %s: link %d shows its %s image" % (when, link, want))


def check_fragment(b, out, cli):
    for sprite in (False, True):
        kind = "sprite fragment" if sprite else "fragment"
        folder = os.path.join(out, kind.replace(" ", "-"))
        export(cli, folder, "Home\nBuy{}Now\n", "--table", "vertical", "--fragment",
               *(("--sprite",) if sprite else ()))
        if os.path.exists(os.path.join(folder, "PL.html")):
            fail("the %s also wrote a page" % kind)
        host_page(folder)
        server = serve(folder)
        driver = b.start(os.path.join(out, "profile-" + kind.replace(" ", "-")), console=True)
        try:
            driver.get("http://127.0.0.1:%d/host.html" % server.server_port)
            loaded = driver.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name.split('/').pop())"
                ".filter(n => n !== 'favicon.ico');")
            want = ["PL.css"] + (["PLsprite0.png", "PLsprite1.png"] if sprite else
                                 ["PL%s%d.png" % (s, k) for k in range(2)
                                  for s in ("default", "over", "down")])
            if sorted(loaded) != sorted(want):
                fail("%s: the host page loaded %s, expected %s" % (kind, loaded, want))
            if not sprite:
                sizes = driver.execute_script(
                    "return Array.from(document.images).map(i => i.naturalWidth);")
                if sizes != [WIDTH] * 6:
                    fail("%s: the images did not load: %s" % (kind, sizes))
            links = driver.find_elements(b.By.CSS_SELECTOR, "nav a")
            when = kind + " under the policy"
            expect_state(driver, 1, sprite, "default", when + ", before the pointer comes")
            b.ActionChains(driver).move_to_element(links[1]).perform()
            expect_state(driver, 1, sprite, "over", when + ", pointer on button 1")
            expect_state(driver, 0, sprite, "default", when + ", pointer on button 1")
            b.ActionChains(driver).click_and_hold().perform()
            expect_state(driver, 1, sprite, "down", when + ", pressed on button 1")
            driver.save_screenshot(os.path.join(out, kind.replace(" ", "-") + "-pressed.png"))
            # Off to the right of the column of buttons, still held, so that
            # no click follows the link.
            b.ActionChains(driver).move_to_element_with_offset(links[1], 250, 0).perform()
            expect_state(driver, 1, sprite, "default", when + ", pointer left button 1")
            b.ActionChains(driver).release().perform()
            # The press gave button 1 the focus: Tab from a fresh page.
            driver.get("http://127.0.0.1:%d/host.html" % server.server_port)
            b.ActionChains(driver).send_keys("\ue004").perform()  # Tab
            expect_state(driver, 0, sprite, "over", when + ", Tab to button 0")
            reported = failed_requests(driver)
            if reported or [f for f in StrictHandler.failures if "favicon" not in f]:
                fail("%s: the console reported %s; the server failed %s"
                     % (kind, reported, StrictHandler.failures))
            print("ok: %s: no failed request and no blocked style or script" % kind)
        finally:
            driver.quit()
            server.shutdown()
            server.server_close()


def check_current_and_links(b, out, cli):
    # The current button stays pressed, under the pointer too; links and
    # titles come from the caption lines.
    folder = os.path.join(out, "sprites-current")
    export(cli, folder, "Home\t/index.html\tStart page\nShop\t/shop.html\n", "--table",
           "horizontal", "--sprite", "--current", "1", "--names", "caption")
    server = serve(folder, policy=False)
    driver = b.start(os.path.join(out, "profile-current"), console=True)
    try:
        driver.get("http://127.0.0.1:%d/PL.html" % server.server_port)
        links = driver.execute_script(
            "return Array.from(document.querySelectorAll('nav a')).map(a =>"
            " [a.getAttribute('href'), a.title, a.getAttribute('aria-current')]);")
        if links != [["/index.html", "Start page", "page"], ["/shop.html", "", None]]:
            fail("the sprite links are %s" % links)
        expect_state(driver, 0, True, "down", "current sprite button")
        expect_state(driver, 1, True, "default", "current sprite button")
        b.ActionChains(driver).move_to_element(
            driver.find_elements(b.By.CSS_SELECTOR, "nav a")[0]).perform()
        expect_state(driver, 0, True, "down", "current sprite button, pointer on it")
        requested = sorted(set(StrictHandler.requests) - {"/PL.html", "/favicon.ico"})
        if requested != ["/home-sprite.png", "/shop-sprite.png"]:
            fail("the page with caption names asked for %s" % requested)
        print("ok: sprites named from the captions, links and titles from the lines")
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()


def check_policy_is_seen(b, out, cli):
    # The whole page holds a style element, which the policy blocks: the
    # console says so, or the checks above could not see a violation.
    folder = os.path.join(out, "whole-page")
    export(cli, folder, "Home\n", "--table", "vertical", "--sprite")
    server = serve(folder)
    driver = b.start(os.path.join(out, "profile-whole-page"), console=True)
    try:
        driver.get("http://127.0.0.1:%d/PL.html" % server.server_port)
        reported = failed_requests(driver)
        if not any("Content Security Policy" in m for m in reported):
            fail("the whole page under the policy reported no blocked style: %s" % reported)
        print("ok: the whole page's inline style is reported as blocked under the policy")
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()


OUT = None


def main():
    global OUT
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    b = find_browser()
    if b is None:
        return SKIP
    try:
        from PIL import Image
    except ImportError:
        print("SKIP: python3-pil is not installed", file=sys.stderr)
        return SKIP
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(OUT)
    check_sprite_page(b, Image, OUT, cli)
    check_sprite_types(b, Image, OUT, cli)
    check_fragment(b, OUT, cli)
    check_current_and_links(b, OUT, cli)
    check_policy_is_seen(b, OUT, cli)
    print("screenshots in " + OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
