#!/usr/bin/python3
"""Checks the web program on the screens of phones and tablets, as Chromium emulates them (their
size, device pixel ratio, touch screen and mobile viewport):
    phone_site.py SITE_FOLDER
on each screen the whole window shows when the page opens, scaled to fit; the picture stays sharp
(every pixel on the screen is one of the bitmap's colours, none smoothed between two); a tap presses
a button and focuses a field, as a click does; two fingers still zoom the page; a phone turned
with the page open shows the whole window again; and the page fits the window before its scripts
have come."""

import base64
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import run_in_chromium as runner  # noqa: E402

WINDOW = (949, 651)

SCREENS = [  # name, width, height, device pixel ratio
    ('phone in portrait', 390, 844, 3),
    ('phone in landscape', 844, 390, 3),
    ('tablet in landscape', 1024, 768, 2),
    ('tablet in portrait', 768, 1024, 2),
]

PROGRAM_SHOWN = '''return document.querySelector("#houses canvas") !== null
    && document.querySelectorAll("#houses button").length === 2;'''

# The window's box and the part of the page the screen shows, in the page's CSS pixels.
VIEW = '''const box = document.querySelector('#houses > div').getBoundingClientRect();
    const seen = visualViewport;
    return { left: box.left + scrollX, top: box.top + scrollY, right: box.right + scrollX,
             bottom: box.bottom + scrollY, viewLeft: seen.pageLeft, viewTop: seen.pageTop,
             viewWidth: seen.width, viewHeight: seen.height, scale: seen.scale };'''

# The colours of the screenshot's pixels inside the box (in device pixels) that are none of the
# canvas's own colours, counted; the screenshot is decoded in the page.
FOREIGN_COLOURS = '''const [png, box, done] = arguments;
    const canvas = document.querySelector('#houses canvas');
    const own = new Set();
    const drawn = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < drawn.length; i += 4)
        own.add((drawn[i] << 16) | (drawn[i + 1] << 8) | drawn[i + 2]);
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    createImageBitmap(new Blob([bytes], { type: 'image/png' })).then((shot) => {
        const page = new OffscreenCanvas(shot.width, shot.height).getContext('2d');
        page.drawImage(shot, 0, 0);
        const seen = page.getImageData(box[0], box[1], box[2] - box[0], box[3] - box[1]).data;
        let foreign = 0;
        for (let i = 0; i < seen.length; i += 4)
            if (!own.has((seen[i] << 16) | (seen[i + 1] << 8) | seen[i + 2]))
                ++foreign;
        done({ foreign: foreign, pixels: seen.length / 4, colours: own.size });
    });'''


def fail(message):
    runner.fail('phone_site', message)


def wait_for(driver, script, what, seconds=30):
    runner.wait_for('phone_site', driver, script, what, seconds)


def emulate(driver, width, height, ratio):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': True,
        'screenWidth': width, 'screenHeight': height})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})


def settled_view(driver):
    """The view once the program has fitted the page and the browser has scaled it."""
    last = None
    for _ in range(50):
        view = driver.execute_script(VIEW)
        if view == last:
            return view
        last = view
        time.sleep(0.1)
    return last


def on_screen(view, x, y):
    """A place on the page, in CSS pixels, where a finger touches it: relative to what the screen
    shows (the visual viewport)."""
    return (x - view['viewLeft'], y - view['viewTop'])


def tap(driver, view, x, y):
    sx, sy = on_screen(view, x, y)
    point = {'x': sx, 'y': sy, 'radiusX': 4, 'radiusY': 4, 'force': 1, 'id': 0}
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def check_fits(name, view):
    scale = view['scale']
    expected = min(view['viewWidth'] * scale / WINDOW[0], view['viewHeight'] * scale / WINDOW[1])
    # The window whole inside what the screen shows, and as large as the screen lets it be.
    inside = (view['left'] >= view['viewLeft'] - 0.5 and view['top'] >= view['viewTop'] - 0.5 and
              view['right'] <= view['viewLeft'] + view['viewWidth'] + 0.5 and
              view['bottom'] <= view['viewTop'] + view['viewHeight'] + 0.5)
    if not inside:
        fail(f'{name}: the window {view} is not whole on the screen')
    if abs(scale - expected) > 0.02 * expected:
        fail(f'{name}: the window is shown at {scale:.3f}, not fitted to the screen ({expected:.3f})')


def check_screen(driver, origin, name, width, height, ratio):
    emulate(driver, width, height, ratio)
    driver.get(origin + '/')
    wait_for(driver, PROGRAM_SHOWN, f"the program's window ({name})")
    view = settled_view(driver)
    check_fits(name, view)

    # Button1 (653, 24, 200 x 90) by a tap: the area whitens and a house appears.
    driver.execute_script('''const fields = document.querySelectorAll('#houses input');
        fields[0].value = '1'; fields[1].value = '2';''')
    tap(driver, view, 753, 69)
    wait_for(driver, '''const c = document.querySelector('#houses canvas').getContext('2d');
        const d = c.getImageData(0, 0, 600, 600).data;
        let white = 0;
        for (let i = 0; i < d.length; i += 4) white += d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255;
        return white > 300000 && white < 360000;''', f'a house after a tap on the button ({name})', 10)

    # Edit2 (653, 233, 70 x 23) by a tap: it has the focus.
    tap(driver, view, 688, 244)
    wait_for(driver, 'return document.activeElement === document.querySelectorAll("#houses input")[1];',
             f'the focus in the second field after a tap ({name})', 10)

    # The drawing area on the screen, in device pixels, a pixel in from its edges: each pixel one of
    # the bitmap's own colours.
    time.sleep(0.3)  # the house's frame on the screen
    shot = driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})['data']
    device = view['scale'] * ratio
    left = (40 - view['viewLeft']) * device
    top = (24 - view['viewTop']) * device
    box = [int(left) + 2, int(top) + 2, int(left + 600 * device) - 2, int(top + 600 * device) - 2]
    colours = driver.execute_async_script(FOREIGN_COLOURS, shot, box)
    if colours['foreign'] > 0:
        fail(f'{name}: {colours["foreign"]} of {colours["pixels"]} pixels of the picture are smoothed '
             f'(the bitmap has {colours["colours"]} colours)')

    # Two fingers zoom in, over the page's own scale.
    viewport = driver.execute_script('return document.querySelector("meta[name=viewport]").content;')
    if 'user-scalable=no' in viewport or 'maximum-scale' in viewport:
        fail(f'{name}: the page may not be zoomed ({viewport})')
    print(f'phone_site: {name}: fitted at {view["scale"]:.3f}, tapped, sharp', flush=True)


def check_fitted_before_scripts(driver, origin):
    """The page fits the window to the screen itself, before any script of the site has come (they
    come after the window's first frame): a phone in landscape shows the whole window from the
    first frame on. First on its origin, so that no service worker serves the scripts."""
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*.js']})
    try:
        emulate(driver, 844, 390, 3)
        driver.get(origin + '/')
        wait_for(driver, 'return document.querySelector("#houses > div") !== null;', 'the window in the page')
        view = settled_view(driver)
        if driver.execute_script('return typeof Module;') != 'undefined':
            fail("the site's scripts ran, though they were held back")
        check_fits("a phone in landscape, before the site's scripts", view)
    finally:
        driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': []})
    print(f"phone_site: a phone in landscape, before the site's scripts: fitted at {view['scale']:.3f}", flush=True)


def check_turn(driver, origin):
    """A phone turned from portrait to landscape with the page open: fitted again to its new shape."""
    emulate(driver, 390, 844, 3)
    driver.get(origin + '/')
    wait_for(driver, PROGRAM_SHOWN, "the program's window (a phone before turning)")
    check_fits('a phone before turning', settled_view(driver))
    emulate(driver, 844, 390, 3)
    view = settled_view(driver)
    check_fits('a phone turned to landscape', view)
    print(f'phone_site: a phone turned to landscape: fitted again at {view["scale"]:.3f}', flush=True)


def main():
    with runner.chromium_beside(runner.serve(sys.argv[1])) as (driver, origin):
        check_fitted_before_scripts(driver, origin)
        for screen in SCREENS:
            check_screen(driver, origin, *screen)
        check_turn(driver, origin)


if __name__ == '__main__':
    main()
