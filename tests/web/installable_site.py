#!/usr/bin/python3
"""Checks that the web program's site installs as an app, as Chromium judges it:
    installable_site.py SITE_FOLDER
- Chromium finds no installability error (Page.getInstallabilityErrors) and reads the manifest
  without a fault (Page.getAppManifest);
- the manifest's theme colour is the window's background as the page shows it;
- its icons are the sizes it says, one of 512 pixels for splash screens, and a maskable one of
  512 whose picture lies whole within the circle that every launcher's mask keeps (of 40 % of
  the icon's size around its middle), on an opaque background;
- the page's description is the manifest's."""

import json
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import run_in_chromium as runner  # noqa: E402

TEST = 'installable_site'
PROGRAM_SHOWN = '''return document.title === "Form1" && document.querySelector("#houses canvas") !== null
    && document.querySelectorAll("#houses button").length === 2;'''
# The icon as the browser decodes it: its size, its corner's colour, and how many of its pixels
# outside the mask's safe circle differ from that corner's, or are not opaque.
ICON = '''const [src, done] = arguments;
fetch(src).then((response) => response.blob()).then(createImageBitmap).then((bitmap) => {
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const corner = Array.from(data.slice(0, 4));
    const radius = 0.4 * bitmap.width, middle = bitmap.width / 2;
    let outside = 0, transparent = 0;
    for (let y = 0; y < bitmap.height; ++y) {
        for (let x = 0; x < bitmap.width; ++x) {
            const i = 4 * (y * bitmap.width + x);
            if (data[i + 3] !== 255)
                ++transparent;
            if (Math.hypot(x + 0.5 - middle, y + 0.5 - middle) > radius
                && [0, 1, 2, 3].some((k) => data[i + k] !== corner[k]))
                ++outside;
        }
    }
    done({width: bitmap.width, height: bitmap.height, corner, outside, transparent});
}, (error) => done({error: String(error)}));'''


def fail(message):
    runner.fail(TEST, message)


def rgb(hex_colour):
    """A #rrggbb colour as getComputedStyle writes it."""
    red, green, blue = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return f'rgb({red}, {green}, {blue})'


def check_site(driver, origin):
    driver.get(origin + '/')
    runner.wait_for(TEST, driver, PROGRAM_SHOWN, "the program's window")
    # Chromium waits for the manifest itself before it answers.
    errors = driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}).get('installabilityErrors')
    if errors != []:
        fail(f'Chromium finds the site not installable: {errors}')
    app_manifest = driver.execute_cdp_cmd('Page.getAppManifest', {})
    if app_manifest.get('errors'):
        fail(f'Chromium reads the manifest with faults: {app_manifest["errors"]}')
    manifest = json.loads(app_manifest['data'])

    background = driver.execute_script("return getComputedStyle(document.getElementById('houses-1')).backgroundColor;")
    if rgb(manifest.get('theme_color', '#000000')) != background:
        fail(f'the theme colour is {manifest.get("theme_color")}, the window\'s background {background}')

    maskable = []
    large = []
    for icon in manifest['icons']:
        image = driver.execute_async_script(ICON, icon['src'])
        if 'error' in image:
            fail(f'the icon {icon["src"]} does not decode: {image["error"]}')
        if icon['sizes'] != f'{image["width"]}x{image["height"]}':
            fail(f'the icon {icon["src"]} is {image["width"]}x{image["height"]}, not {icon["sizes"]}')
        if icon.get('purpose') == 'maskable':
            maskable.append(icon['src'])
            if image['transparent'] or image['outside']:
                fail(f'the maskable icon {icon["src"]} has {image["transparent"]} pixels not opaque and '
                     f'{image["outside"]} of its picture outside the safe circle')
        elif image['width'] >= 512:
            large.append(icon['src'])
    if not maskable or not large:
        fail(f'the manifest has maskable icons {maskable} and others of 512 or more {large}: it needs both')

    description = driver.execute_script(
        "const meta = document.querySelector('meta[name=description]'); return meta ? meta.content : null;")
    if description != manifest.get('description'):
        fail(f'the page describes itself as {description!r}, the manifest as {manifest.get("description")!r}')


def main():
    with runner.chromium_beside(runner.serve(sys.argv[1])) as (driver, origin):
        check_site(driver, origin)
    print(f'{TEST}: Chromium finds the site installable, with its theme colour, its large and maskable icons',
          flush=True)


if __name__ == '__main__':
    main()
