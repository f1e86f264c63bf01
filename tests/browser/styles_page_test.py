#!/usr/bin/env python3
"""A page of every built-in style, as a web designer would try them: each
style's three states drawn by plakorin-cli render --transparent, on a light
and on a dark page, beside a live button that swaps them through CSS :hover
and :active. Opened in headless Chromium through WebDriver: every image
loads at its style's size, and the live button of a style shows its Mouse
Over image under the pointer. Screenshots of both pages are left in OUTDIR
for a person to look at.

Usage: styles_page_test.py PLAKORIN_CLI OUTDIR
Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""
import html
import json
import os
import shutil
import subprocess
import sys

from browser_support import SKIP, fail, find_browser

STATES = ("default", "over", "down")
PAGES = {"light": "#ffffff", "dark": "#111827"}


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def write_pages(cli, out):
    # The tool's glyph cache goes to a home of the test's own.
    home = os.path.join(out, "home")
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, "cache"))
    styles = json.loads(subprocess.run([cli, "styles", "--json"], check=True, env=env,
                                       capture_output=True, text=True).stdout)
    if len(styles) < 16:
        fail("only %d styles" % len(styles))
    rows, sizes = [], []
    for i, style in enumerate(styles):
        names = []
        for state in STATES:
            name = "s%d-%s.png" % (i, state)
            subprocess.run([cli, "render", style["file"], "--state", state, "--transparent",
                            "-o", os.path.join(out, name)], check=True, env=env)
            names.append(name)
        sizes.append(png_size(os.path.join(out, names[0])))
        cells = "".join('<td><img src="%s" alt=""></td>' % n for n in names)
        live = ('<td><a class="live" id="live%d" href="#" style="width:%dpx;height:%dpx;'
                'background-image:url(%s)" data-over="%s" data-down="%s"></a></td>'
                % (i, sizes[-1][0], sizes[-1][1], names[0], names[1], names[2]))
        rows.append("<tr><th>%s<br><small>%s</small></th>%s%s</tr>"
                    % (html.escape(style["name"]), html.escape(style["description"]), cells, live))
    rules = "".join("#live%d:hover{background-image:url(s%d-over.png)!important}"
                    "#live%d:active{background-image:url(s%d-down.png)!important}" % (i, i, i, i)
                    for i in range(len(styles)))
    pages = {}
    for page, colour in PAGES.items():
        text = "#e5e7eb" if page == "dark" else "#1f2937"
        path = os.path.join(out, "styles-%s.html" % page)
        with open(path, "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Plakorin styles</title>"
                    "<style>body{margin:16px;background:%s;color:%s;font:13px sans-serif}"
                    "th{text-align:left;font-weight:600;padding-right:16px;width:260px}"
                    "small{font-weight:normal;opacity:.8}td{padding:5px 8px}"
                    ".live{display:block;background-repeat:no-repeat}%s</style></head><body>"
                    "<table><tr><th></th><th>Default</th><th>Mouse Over</th><th>Mouse Down</th>"
                    "<th>Live</th></tr>%s</table></body></html>"
                    % (colour, text, rules, "".join(rows)))
        pages[page] = "file://" + path
    return styles, sizes, pages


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
    styles, sizes, pages = write_pages(cli, out)

    driver = b.start(os.path.join(out, "profile"), window_size="1000,1200",
                     extra=("--hide-scrollbars",))
    try:
        for page, url in pages.items():
            driver.get(url)
            loaded = driver.execute_script(
                "return Array.from(document.images).map(i => [i.complete, i.naturalWidth, i.naturalHeight]);")
            if len(loaded) != 3 * len(styles):
                fail("%s page: %d images, expected %d" % (page, len(loaded), 3 * len(styles)))
            for k, (complete, width, height) in enumerate(loaded):
                if not complete or (width, height) != sizes[k // 3]:
                    fail("%s page: image %d of %s did not load at %sx%s"
                         % (page, k, styles[k // 3]["name"], *sizes[k // 3]))
            height = driver.execute_script("return document.body.scrollHeight;")
            driver.set_window_size(1000, height + 40)
            driver.save_screenshot(os.path.join(out, "styles-%s.png" % page))
            print("ok: %s page shows the %d styles in their three states" % (page, len(styles)))

        live = driver.find_element(b.By.ID, "live0")
        b.ActionChains(driver).move_to_element(live).perform()
        shown = driver.execute_script("return getComputedStyle(arguments[0]).backgroundImage;", live)
        if "s0-over.png" not in shown:
            fail("under the pointer the live button shows %s" % shown)
        print("ok: the live button shows the Mouse Over image under the pointer")
    finally:
        driver.quit()
    print("screenshots in " + out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
