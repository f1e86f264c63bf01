"""What the browser tests share: finding Selenium, Chromium and its driver,
and starting a headless Chromium for pages on the local disk."""
import os
import shutil
import subprocess
import sys

SKIP = 77


class Browser:
    """Selenium's pieces and the programs, once found."""

    def __init__(self, webdriver, Service, ActionChains, By, binary, driver_path):
        self.webdriver, self.Service = webdriver, Service
        self.ActionChains, self.By = ActionChains, By
        self.binary, self.driver_path = binary, driver_path

    def start(self, profile, window_size="800,300", density=1, extra=(), console=False):
        """A headless Chromium with a profile folder of its own; with console,
        what the pages write to the console can be read (get_log)."""
        options = self.webdriver.ChromeOptions()
        options.binary_location = self.binary
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--window-size=" + window_size, "--allow-file-access-from-files",
                         "--force-device-scale-factor=%d" % density,
                         "--user-data-dir=" + profile, *extra):
            options.add_argument(argument)
        if console:
            options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        return self.webdriver.Chrome(service=self.Service(self.driver_path), options=options)


def find_browser():
    """The Browser, or None (the reason said on standard error) when
    Selenium, Chromium or its driver is missing: the test is then skipped."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
    except ImportError:
        print("SKIP: python3-selenium is not installed", file=sys.stderr)
        return None
    binary = shutil.which("chromium")
    driver_path = shutil.which("chromedriver")
    if not binary or not driver_path:
        print("SKIP: chromium or chromium-driver is not installed", file=sys.stderr)
        return None
    return Browser(webdriver, Service, ActionChains, By, binary, driver_path)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def export_buttons(cli, folder, captions, *options):
    """A new layout's buttons for `captions` as PNG images in `folder`, with
    export-multiple's `options`; returns the page's file URL."""
    os.makedirs(folder, exist_ok=True)
    layout = os.path.join(folder, "layout.PL4")
    subprocess.run([cli, "new", layout], check=True)
    captions_file = os.path.join(folder, "captions.txt")
    with open(captions_file, "w", encoding="utf-8") as f:
        f.write(captions)
    subprocess.run([cli, "export-multiple", layout, "--captions", captions_file,
                    "--folder", folder, "--type", "png", *options], check=True)
    return "file://" + os.path.join(folder, "PL.html")
