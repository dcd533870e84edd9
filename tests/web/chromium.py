"""Headless Chromium through Debian's chromedriver, as the web tests (run_in_chromium.py) and the
web benchmark (bench/web/) start it. Needs Debian's python3-selenium, chromium and chromium-driver."""

import os

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run',
    # The page's timers keep their pace: nothing is throttled as if the page were hidden.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    '--window-size=1280,1024',
]


def options(profile, flags=()):
    """FLAGS and the caller's own flags, on a profile in the given folder (one of the caller's own,
    so that the browser has seen nothing)."""
    chosen = webdriver.ChromeOptions()
    chosen.binary_location = '/usr/bin/chromium'
    for flag in FLAGS + list(flags) + ['--user-data-dir=' + profile]:
        chosen.add_argument(flag)
    return chosen


def start(chosen):
    """Chromium with those options, through a chromedriver of its own."""
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver', log_path=os.devnull), options=chosen)
