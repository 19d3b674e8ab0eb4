"""Debian's chromium, headless, driven by chromium-driver: the one way the page's tests and
benchmark open a browser. A fresh profile each time, and nothing that reaches the network on
its own (updates, sync, safe browsing)."""
import os
import shutil
import tempfile
from contextlib import contextmanager

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = os.environ.get("HOBCALC_CHROMIUM", "/usr/bin/chromium")
DRIVER = os.environ.get("HOBCALC_CHROMEDRIVER", "/usr/bin/chromedriver")


@contextmanager
def chromium(width=1100, height=900, language="ru-RU"):
    profile = tempfile.mkdtemp(prefix="hobcalc-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--disable-default-apps", "--disable-extensions",
                 f"--user-data-dir={profile}", f"--window-size={width},{height}",
                 f"--lang={language}"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # chromium refuses to run as root with it
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service(DRIVER), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
