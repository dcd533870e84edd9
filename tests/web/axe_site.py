#!/usr/bin/python3
"""Checks the web program's page with axe-core in headless Chromium:
    axe_site.py SITE_FOLDER AXE_SCRIPT
AXE_SCRIPT is axe-core's axe.min.js, as the test's setup installs it from the npm registry
(axe/package.json). The page is checked with every rule axe runs by default, the best practices
among them: once the program has started, and again while the notice of a failed handler shows.
Any violation fails the test, whatever its impact."""

import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import run_in_chromium as runner  # noqa: E402

TEST = 'axe_site'
STARTED = 'return window.Module !== undefined && Module.calledRun === true;'
NOTICE = '"abc" is an invalid integer'
NOTICE_SHOWN = f'return document.querySelector("#houses [role=status]").textContent === {NOTICE!r};'
# axe's run over the whole document; its violations, each with the elements it found them on.
RUN_AXE = '''const done = arguments[arguments.length - 1];
axe.run(document).then((results) => done(results.violations.map((violation) => ({
    id: violation.id, impact: violation.impact, help: violation.help,
    nodes: violation.nodes.map((node) => node.target.join(' '))
}))), (error) => done([{ id: 'axe failed', impact: null, help: String(error), nodes: [] }]));'''


def check(driver, state):
    violations = driver.execute_async_script(RUN_AXE)
    for violation in violations:
        print(f'{TEST}: {state}: {violation["impact"]} {violation["id"]}: {violation["help"]} '
              f'({", ".join(violation["nodes"])})', flush=True)
    if violations:
        runner.fail(TEST, f'{state}: {len(violations)} violations')
    print(f'{TEST}: {state}: no violation', flush=True)


def main():
    site, axe_script = sys.argv[1:3]
    with open(axe_script, encoding='utf-8') as file:
        axe = file.read()
    with runner.chromium_beside(runner.serve(site), script_seconds=60) as (driver, origin):
        driver.get(origin + '/')
        runner.wait_for(TEST, driver, STARTED, 'the program to run')
        # Run by the driver, which the page's security policy does not govern.
        driver.execute_script(axe)
        check(driver, 'started')
        driver.execute_script('''const field = document.querySelector('#houses input');
            field.value = 'abc';
            document.querySelector('#houses button').click();''')
        runner.wait_for(TEST, driver, NOTICE_SHOWN, 'the notice')
        check(driver, 'with the notice shown')
    print('2 passed, 0 failed', flush=True)


if __name__ == '__main__':
    main()
