#!/usr/bin/env python3
"""Opens pages written by plakorin-cli export-multiple in headless Chromium,
driven through WebDriver, and checks what a visitor sees: every image loads,
the rollover script swaps the images of the button under the pointer, and a
page without script keeps its default images. The CSS page shows the over
image under the pointer and on the keyboard's focus, and the down image
while pressed, without script;
with --scale 2 the pages load the 1x images on an ordinary screen and the
@2x images on a screen of device pixel ratio 2, at the same size. Prefixes
with "#", "?" or "%" still load every image, and a mouse-over script asks
for no image that was not written. On both kinds of page, links go to the
link of their caption line with its title, the current button shows its
Mouse Down image (also under the pointer) and has aria-current="page", and
images named from the captions load with no failed request.

Usage: exported_page_test.py PLAKORIN_CLI OUTDIR
Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""
import os
import shutil
import sys
import urllib.parse

from browser_support import SKIP, export_buttons, fail, find_browser


export = export_buttons


def image_source(driver, index):
    # The file name the image shows now, as the page holds it.
    src = driver.execute_script(
        "return document.getElementsByTagName('img')[arguments[0]].src;", index)
    return src.rsplit("/", 1)[-1]


def check_all_loaded(driver, count):
    states = driver.execute_script(
        "return Array.from(document.images).map(i => [i.complete, i.naturalWidth, i.naturalHeight]);")
    if len(states) != count:
        fail("expected %d images, found %d" % (count, len(states)))
    for i, (complete, width, height) in enumerate(states):
        if not complete or (width, height) != (150, 45):
            fail("image %d did not load: complete=%s size=%sx%s" % (i, complete, width, height))


def expect_source(driver, index, name, when):
    got = image_source(driver, index)
    if got != name:
        fail("%s: image %d shows %s, expected %s" % (when, index, got, name))
    print("ok: %s: image %d shows %s" % (when, index, got))


def visible_image(driver, link):
    # The class of the one image of link `link` the style rules show now.
    shown = driver.execute_script(
        "const a = document.querySelectorAll('nav a')[arguments[0]];"
        "return Array.from(a.querySelectorAll('img'))"
        "  .filter(i => getComputedStyle(i).display !== 'none').map(i => i.className);", link)
    if len(shown) != 1:
        fail("link %d shows %d images: %s" % (link, len(shown), shown))
    return shown[0]


def expect_visible(driver, link, state, when):
    got = visible_image(driver, link)
    if got != state:
        fail("%s: link %d shows its %s image, expected %s" % (when, link, got, state))
    print("ok: %s: link %d shows its %s image" % (when, link, got))


def check_densities(driver, folder, count, density):
    # Every image loaded from the file of the screen's density, shown at 1x size.
    states = driver.execute_script(
        "return Array.from(document.images).map(i => [i.complete, i.currentSrc, i.naturalWidth,"
        " i.naturalHeight, i.width, i.height]);")
    if len(states) != count:
        fail("expected %d images, found %d" % (count, len(states)))
    for i, (complete, src, nw, nh, w, h) in enumerate(states):
        name = src.rsplit("/", 1)[-1]
        want_suffix = "@2x.png" if density == 2 else ".png"
        if not complete or not name.endswith(want_suffix) or (density == 1 and "@" in name):
            fail("DPR %d: image %d loaded %s (complete=%s)" % (density, i, name, complete))
        # naturalWidth counts in CSS pixels: the 2x file is density-corrected.
        if (nw, nh, w, h) != (150, 45, 150, 45):
            fail("DPR %d: image %d is %sx%s shown %sx%s" % (density, i, nw, nh, w, h))
        file_size = png_size(os.path.join(folder, name))
        if file_size != (150 * density, 45 * density):
            fail("DPR %d: %s is %sx%s" % (density, name, *file_size))
    print("ok: DPR %d: %d images from their %dx files, shown 150x45" % (density, count, density))


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def check_css_page(b, out, cli):
    folder = os.path.join(out, "css")
    page = export(cli, folder, "Home\nBuy{}Now\nContact & \"more\"\n", "--table", "horizontal",
                  "--page", "css", "--scale", "2")
    for density in (1, 2):
        driver = b.start(os.path.join(out, "profile%d" % density), density=density)
        try:
            driver.get(page)
            check_densities(driver, folder, 9, density)
            if driver.execute_script("return document.scripts.length;") != 0:
                fail("the CSS page holds a script")
            alt = driver.execute_script("return document.images[6].alt;")
            if alt != 'Contact & "more"':
                fail("alt text of button 2 is %r" % alt)
            links = driver.find_elements(b.By.CSS_SELECTOR, "nav a")
            expect_visible(driver, 1, "default", "DPR %d, before the pointer comes" % density)
            b.ActionChains(driver).move_to_element(links[1]).perform()
            expect_visible(driver, 1, "over", "DPR %d, pointer on button 1" % density)
            expect_visible(driver, 0, "default", "DPR %d, pointer on button 1" % density)
            b.ActionChains(driver).click_and_hold().perform()
            expect_visible(driver, 1, "down", "DPR %d, mouse pressed on button 1" % density)
            driver.save_screenshot(os.path.join(out, "css-pressed-dpr%d.png" % density))
            b.ActionChains(driver).move_to_element_with_offset(links[1], 0, 100).perform()
            expect_visible(driver, 1, "default", "DPR %d, pointer left button 1" % density)
            b.ActionChains(driver).release().perform()
            # From the keyboard: the focused button shows its over image.
            driver.get(page)
            b.ActionChains(driver).send_keys("\ue004").perform()  # Tab
            expect_visible(driver, 0, "over", "DPR %d, Tab to button 0" % density)
            expect_visible(driver, 1, "default", "DPR %d, Tab to button 0" % density)
            b.ActionChains(driver).send_keys("\ue004").perform()
            expect_visible(driver, 1, "over", "DPR %d, Tab to button 1" % density)
            expect_visible(driver, 0, "default", "DPR %d, Tab to button 1" % density)
        finally:
            driver.quit()


def check_scripted_high_density(b, out, cli):
    # The rollover script swaps the @2x images too, since a srcset outweighs the source.
    folder = os.path.join(out, "scripted2x")
    page = export(cli, folder, "Home\nBuy{}Now\n", "--images", "over-down", "--table", "vertical",
                  "--script", "over-down", "--scale", "2")
    driver = b.start(os.path.join(out, "profile2"), density=2)
    try:
        driver.get(page)
        check_densities(driver, folder, 2, 2)
        images = driver.find_elements(b.By.TAG_NAME, "img")
        b.ActionChains(driver).move_to_element(images[1]).perform()
        current = driver.execute_script("return document.images[1].currentSrc;").rsplit("/", 1)[-1]
        if current != "PLover1@2x.png":
            fail("DPR 2, pointer on button 1: image 1 shows %s" % current)
        print("ok: DPR 2, pointer on button 1: image 1 shows %s" % current)
        b.ActionChains(driver).move_to_element_with_offset(images[1], 200, 0).perform()
    finally:
        driver.quit()


def check_prefixes_and_preloads(b, out, cli):
    # A "#" would point into the page and a "?" start a query, were the file
    # names not escaped; the mouse-over script must not ask for down images,
    # which this export does not write. The console lists every load that
    # failed.
    driver = b.start(os.path.join(out, "profile-prefixes"), console=True)
    try:
        for n, prefix in enumerate(("a#b", "a?b", "50%off ", "caf\u00e9")):
            folder = os.path.join(out, "prefix%d" % n)
            page = export(cli, folder, "Home\nShop\n", "--prefix", prefix, "--images", "over",
                          "--table", "horizontal", "--script", "over")
            page = "file://" + urllib.parse.quote(os.path.join(folder, prefix + ".html"))
            driver.get_log("browser")  # what earlier pages said
            driver.get(page)
            check_all_loaded(driver, 2)
            images = driver.find_elements(b.By.TAG_NAME, "img")
            b.ActionChains(driver).move_to_element(images[1]).perform()
            over = driver.execute_script(
                "const i = document.images[1]; return [i.complete, i.naturalWidth, i.src];")
            if not over[0] or over[1] != 150 or "over1.png" not in over[2]:
                fail("prefix %r: the over image did not load under the pointer: %s" % (prefix, over))
            failed = [e["message"] for e in driver.get_log("browser")
                      if e.get("level") == "SEVERE"]
            if failed:
                fail("prefix %r: the page asked for files that are not there: %s"
                     % (prefix, failed))
            print("ok: prefix %r: every image loads, no failed request" % prefix)
    finally:
        driver.quit()


def check_links_current_and_names(b, out, cli):
    captions = ("Home{}Page\ttarget.html?x=1&y=2\tStart page\n"
                "Caf\u00e9\t\tThe caf\u00e9\n"
                "Shop\n"
                "Home{}Page\n"
                "\t\tNo caption\n")
    kinds = {
        "table": ("--images", "over", "--table", "horizontal", "--script", "over"),
        "css": ("--table", "horizontal", "--page", "css", "--scale", "2"),
    }
    stems = ["home-page", "cafe", "shop", "home-page-2", "button-5"]
    driver = b.start(os.path.join(out, "profile-links"), window_size="900,300", console=True)
    try:
        for kind, options in kinds.items():
            folder = os.path.join(out, "links-" + kind)
            page = export(cli, folder, captions, *options, "--names", "caption", "--current", "3")
            with open(os.path.join(folder, "target.html"), "w") as f:
                f.write("<!DOCTYPE html><title>target</title>")
            when = kind + " page"
            driver.get_log("browser")
            driver.get(page)
            css = kind == "css"
            links = driver.find_elements(b.By.CSS_SELECTOR, "nav a" if css else "a")
            if len(links) != 5:
                fail("%s: %d links" % (when, len(links)))
            hrefs = [a.get_attribute("href").rsplit("/", 1)[-1] for a in links]
            want = ["target.html?x=1&y=2"] + ["your_link_here.html"] * 4
            if hrefs != want:
                fail("%s: the links go to %s, expected %s" % (when, hrefs, want))
            titles = [a.get_attribute("title") for a in links]
            if titles != ["Start page", "The caf\u00e9", "", "", "No caption"]:
                fail("%s: titles %s" % (when, titles))
            currents = [a.get_attribute("aria-current") for a in links]
            if currents != [None, None, "page", None, None]:
                fail("%s: aria-current %s" % (when, currents))
            print("ok: %s: links, titles and aria-current as the captions give them" % when)
            # Every image there, from the files named after the captions.
            states = driver.execute_script(
                "return Array.from(document.images).map(i => [i.complete, i.naturalWidth,"
                " i.src.split('/').pop()]);")
            for complete, width, name in states:
                if not complete or width != 150:
                    fail("%s: %s did not load" % (when, name))
            names = [name for _, _, name in states]
            for k, stem in enumerate(stems):
                shown = stem + ("-down.png" if k == 2 else "-default.png")
                if shown not in names:
                    fail("%s: no image %s among %s" % (when, shown, names))
            if css:
                srcsets = driver.execute_script(
                    "return Array.from(document.images).map(i => i.srcset.split(' ')[0]);")
                missing = [n for n in srcsets
                           if not os.path.exists(os.path.join(folder, urllib.parse.unquote(n)))]
                if missing or "home-page-2-default@2x.png" not in srcsets:
                    fail("%s: srcset names files not written: %s" % (when, missing or srcsets))
                expect_visible(driver, 2, "current", when + ", current button")
                shown = driver.execute_script(
                    "return document.querySelectorAll('nav a')[2].querySelector('img').src;")
                if not shown.endswith("/shop-down.png"):
                    fail("%s: the current button shows %s" % (when, shown))
                b.ActionChains(driver).move_to_element(links[2]).perform()
                expect_visible(driver, 2, "current", when + ", pointer on the current button")
                b.ActionChains(driver).move_to_element(links[1]).perform()
                expect_visible(driver, 1, "over", when + ", pointer on button 1")
                name = links[4].accessible_name
                if name != "No caption":
                    fail("%s: the button without caption is named %r" % (when, name))
                print("ok: %s: the button without caption is named by its title" % when)
            else:
                images = driver.find_elements(b.By.TAG_NAME, "img")
                expect_source(driver, 2, "shop-down.png", when + ", current button")
                b.ActionChains(driver).move_to_element(images[2]).perform()
                expect_source(driver, 2, "shop-down.png", when + ", pointer on the current button")
                b.ActionChains(driver).move_to_element(images[1]).perform()
                expect_source(driver, 1, "cafe-over.png", when + ", pointer on button 1")
            failed = [e["message"] for e in driver.get_log("browser") if e.get("level") == "SEVERE"]
            if failed:
                fail("%s: the page asked for files that are not there: %s" % (when, failed))
            print("ok: %s: every image named from its caption loads, no failed request" % when)
            # A click on the button's image follows the link (the table's
            # link box itself has no size: its image floats left).
            links[0].find_element(b.By.TAG_NAME, "img").click()
            if not driver.current_url.endswith("/target.html?x=1&y=2"):
                fail("%s: the click on button 0 went to %s" % (when, driver.current_url))
            print("ok: %s: a click on button 0 goes to %s" % (when, driver.current_url.rsplit("/", 1)[-1]))
    finally:
        driver.quit()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    b = find_browser()
    if b is None:
        return SKIP

    shutil.rmtree(out, ignore_errors=True)
    scripted = export(cli, os.path.join(out, "scripted"), "Home\nBuy{}Now\nContact\n",
                      "--images", "over-down", "--table", "horizontal", "--script", "over-down")
    plain = export(cli, os.path.join(out, "plain"), "Home\nBuy{}Now\n",
                   "--images", "over-down", "--table", "vertical")

    driver = b.start(os.path.join(out, "profile"))
    try:
        driver.get(scripted)
        check_all_loaded(driver, 3)
        images = driver.find_elements(b.By.TAG_NAME, "img")
        expect_source(driver, 1, "PLdefault1.png", "before the pointer comes")
        b.ActionChains(driver).move_to_element(images[1]).perform()
        expect_source(driver, 1, "PLover1.png", "pointer on button 1")
        expect_source(driver, 0, "PLdefault0.png", "pointer on button 1")
        b.ActionChains(driver).click_and_hold().perform()
        expect_source(driver, 1, "PLdown1.png", "mouse pressed on button 1")
        driver.save_screenshot(os.path.join(out, "scripted-pressed.png"))
        # Leaving with the button still held, so that no click follows the link.
        # Offsets count from the image's centre: 100 pixels below it is off the table.
        b.ActionChains(driver).move_to_element_with_offset(images[1], 0, 100).perform()
        expect_source(driver, 1, "PLdefault1.png", "pointer left button 1")
        b.ActionChains(driver).release().perform()

        driver.get(plain)
        check_all_loaded(driver, 2)
        images = driver.find_elements(b.By.TAG_NAME, "img")
        b.ActionChains(driver).move_to_element(images[1]).click_and_hold().perform()
        expect_source(driver, 1, "PLdefault1.png", "page without script, pointer pressed on button 1")
        driver.save_screenshot(os.path.join(out, "plain.png"))
        b.ActionChains(driver).move_to_element_with_offset(images[1], 200, 0).release().perform()
    finally:
        driver.quit()
    check_css_page(b, out, cli)
    check_scripted_high_density(b, out, cli)
    check_prefixes_and_preloads(b, out, cli)
    check_links_current_and_names(b, out, cli)
    print("screenshots in " + out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
