#!/usr/bin/env python3
"""Opens pages written by plakorin-cli export-multiple in headless Chromium,
driven through WebDriver, and checks what a visitor sees: every image loads,
the rollover script swaps the images of the button under the pointer, and a
page without script keeps its default images.

Usage: exported_page_test.py PLAKORIN_CLI OUTDIR
Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""
import os
import shutil
import subprocess
import sys

SKIP = 77


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def export(cli, folder, captions, *options):
    os.makedirs(folder, exist_ok=True)
    layout = os.path.join(folder, "layout.PL4")
    subprocess.run([cli, "new", layout], check=True)
    captions_file = os.path.join(folder, "captions.txt")
    with open(captions_file, "w", encoding="utf-8") as f:
        f.write(captions)
    subprocess.run([cli, "export-multiple", layout, "--captions", captions_file,
                    "--folder", folder, "--type", "png", *options], check=True)
    return "file://" + os.path.join(folder, "PL.html")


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


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
    except ImportError:
        print("SKIP: python3-selenium is not installed", file=sys.stderr)
        return SKIP
    browser = shutil.which("chromium")
    driver_path = shutil.which("chromedriver")
    if not browser or not driver_path:
        print("SKIP: chromium or chromium-driver is not installed", file=sys.stderr)
        return SKIP

    shutil.rmtree(out, ignore_errors=True)
    scripted = export(cli, os.path.join(out, "scripted"), "Home\nBuy{}Now\nContact\n",
                      "--images", "over-down", "--table", "horizontal", "--script", "over-down")
    plain = export(cli, os.path.join(out, "plain"), "Home\nBuy{}Now\n",
                   "--images", "over-down", "--table", "vertical")

    options = webdriver.ChromeOptions()
    options.binary_location = browser
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=800,300",
                     "--allow-file-access-from-files",
                     "--user-data-dir=" + os.path.join(out, "profile")):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    try:
        driver.get(scripted)
        check_all_loaded(driver, 3)
        images = driver.find_elements(By.TAG_NAME, "img")
        expect_source(driver, 1, "PLdefault1.png", "before the pointer comes")
        ActionChains(driver).move_to_element(images[1]).perform()
        expect_source(driver, 1, "PLover1.png", "pointer on button 1")
        expect_source(driver, 0, "PLdefault0.png", "pointer on button 1")
        ActionChains(driver).click_and_hold().perform()
        expect_source(driver, 1, "PLdown1.png", "mouse pressed on button 1")
        driver.save_screenshot(os.path.join(out, "scripted-pressed.png"))
        # Leaving with the button still held, so that no click follows the link.
        # Offsets count from the image's centre: 100 pixels below it is off the table.
        ActionChains(driver).move_to_element_with_offset(images[1], 0, 100).perform()
        expect_source(driver, 1, "PLdefault1.png", "pointer left button 1")
        ActionChains(driver).release().perform()

        driver.get(plain)
        check_all_loaded(driver, 2)
        images = driver.find_elements(By.TAG_NAME, "img")
        ActionChains(driver).move_to_element(images[1]).click_and_hold().perform()
        expect_source(driver, 1, "PLdefault1.png", "page without script, pointer pressed on button 1")
        driver.save_screenshot(os.path.join(out, "plain.png"))
        ActionChains(driver).move_to_element_with_offset(images[1], 200, 0).release().perform()
    finally:
        driver.quit()
    print("screenshots in " + out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
