"""What a phone player meets, tried in headless Chromium with real touch events on a phone-sized page, one row
of the table each: a thumb that slides between the move buttons, a page turned upright or hidden mid-match, the
settings' fullscreen switch, a second tab on the same profile, and a reload with the server gone. Each check
returns None or what went wrong.
"""
import contextlib
import json
import os
import tempfile
import threading
import time

import browser_match

HERE = os.path.dirname(os.path.abspath(__file__))
PHONE = (844, 390)
UPRIGHT = (390, 844)
SEED = 7
STEPS = 3  # game frames per animation frame of a touched run (see web_match_test.py)
LEFT, RIGHT = (114, 605), (294, 605)
FULLSCREEN_SWITCH = (500, 371)  # on the settings panel, the row above "Reduce motion and flashes"


def wait_for(browser, expression, seconds):
    """True once `expression` holds on the page, False after `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if browser.evaluate(expression) is True:
            return True
        time.sleep(0.05)
    return False


def frames(browser):
    return browser.evaluate("Module.hoopduelPage.framesShown()") or 0


# The page has started and shown some frames.
STARTED = "typeof Module === 'object' && Module.hoopduelPage.framesShown() > 30"


@contextlib.contextmanager
def phone_browser(site, script, work):
    """The site served with `script` as its input script, and a browser driven over DevTools; both closed after."""
    server = browser_match.Server(site, os.path.join(HERE, script), 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = browser_match.DevTools(work, browser_match.CHROMIUM_FLAGS)
    try:
        yield server, browser
    finally:
        browser.close()
        server.shutdown()


def states(report):
    return {s["frame"]: s for s in map(json.loads, report["trace"].splitlines()) if "event" not in s}


def slide_turns_the_player(site, work):
    """Finger 1 holds right, slides onto left without lifting, then lifts: the player runs right, then left."""
    touches = [(760, "touchStart", [(1, *RIGHT)]), (830, "touchMove", [(1, *LEFT)]), (900, "touchEnd", [])]
    report, logs = browser_match.play_touching(site, os.path.join(HERE, "touch.txt"), SEED, work, 120, STEPS,
                                               touches, PHONE)
    if report is None:
        return "no report from the page:\n" + "\n".join(logs)
    s = states(report)
    x = lambda frame: s[frame]["player"]["x"]
    if not x(770) < x(825):
        return f"the player did not run right while the finger held right ({x(770):.2f} to {x(825):.2f})"
    if not x(845) > x(895):
        return f"the player did not turn left when the finger slid onto left ({x(845):.2f} to {x(895):.2f})"
    return None


def away_stands_still(site, work):
    """Mid-match the page is turned upright, then hidden behind another tab: no game frame is played meanwhile,
    and the match is paused when the player comes back."""
    with phone_browser(site, "match.txt", work) as (server, browser):
        tab, session = browser.open(f"http://127.0.0.1:{server.server_port}/index.html?seed={SEED}&mute"
                                    "&input=/input-script.txt", PHONE)
        if not wait_for(browser, "typeof Module === 'object' && Module.hoopduelPage.framesShown() > 800", 60):
            return "the match never started"
        browser.resize(*UPRIGHT)
        time.sleep(0.5)
        before = frames(browser)
        time.sleep(2)
        if frames(browser) > before + 1:
            return f"upright, the game played {frames(browser) - before} frames in 2 s"
        browser.resize(*PHONE)
        if not wait_for(browser, f"Module.hoopduelPage.framesShown() > {before + 30}", 10):
            return "turned back sideways, the game did not go on"
        sound = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        tap(browser, 640, 40)
        if not wait_for(browser, f"({sound}) === 'running'", 5):
            return f"the sound did not start on a tap: {browser.evaluate(sound)}"
        other, _ = browser.open("about:blank")  # the game's tab goes behind it
        browser.session = session
        if not browser.evaluate("document.hidden"):
            return "a tab opened over the game's did not hide it"
        before = frames(browser)
        time.sleep(2)
        if frames(browser) > before + 1:
            return f"hidden, the game played {frames(browser) - before} frames in 2 s"
        if browser.evaluate(sound) != "suspended":
            return f"hidden, the sound is {browser.evaluate(sound)}"
        browser.close_tab(other)
        if not wait_for(browser, f"!document.hidden && ({sound}) === 'running'", 5):
            return "shown again, the sound did not come back"
        return None


def tap(browser, x, y):
    browser.call("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"id": 9, **browser_match.page_point(x, y, *PHONE)}])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def fullscreen_on_the_tap(site, work):
    """After the first tap's own fullscreen is left, one tap on the settings' switch enters it, the next leaves."""
    shown = "document.fullscreenElement !== null"
    with phone_browser(site, "settings.txt", work) as (server, browser):
        browser.open(f"http://127.0.0.1:{server.server_port}/index.html?mute&input=/input-script.txt", PHONE)
        if not wait_for(browser, "typeof Module === 'object' && Module.hoopduelPage.framesShown() > 200", 60):
            return "the settings never opened"
        tap(browser, 640, 20)
        if not wait_for(browser, shown, 5):
            return "the first tap did not enter fullscreen"
        browser.evaluate("document.exitFullscreen()")
        if not wait_for(browser, f"!({shown})", 5):
            return "fullscreen could not be left"
        for turn, wanted in (("first", True), ("second", False)):
            tap(browser, *FULLSCREEN_SWITCH)
            if not wait_for(browser, f"({shown}) === {str(wanted).lower()}", 2):
                return f"the {turn} tap on the switch did not {'enter' if wanted else 'leave'} fullscreen"
            time.sleep(0.5)
        return None


def second_tab_refuses(site, work):
    """A second tab on the same profile says so and starts nothing; once the first is closed it starts."""
    with phone_browser(site, "touch.txt", work) as (server, browser):
        url = f"http://127.0.0.1:{server.server_port}/index.html?mute"
        first, _ = browser.open(url, PHONE)
        if not wait_for(browser, STARTED, 60):
            return "the first tab never started"
        browser.open(url, PHONE)
        if not wait_for(browser, "getComputedStyle(document.getElementById('elsewhere')).display === 'flex'", 10):
            return "the second tab did not say the game is open in another tab"
        time.sleep(2)
        if frames(browser) != 0:
            return "the second tab started the game on the profile the first one holds"
        browser.close_tab(first)
        if not wait_for(browser, STARTED, 30):
            return "the second tab did not start once the first was closed"
        return None


def offline_reload_plays(site, work):
    """Once the page has loaded, a reload plays with the server gone, from the service worker's copy."""
    with phone_browser(site, "touch.txt", work) as (server, browser):
        browser.open(f"http://127.0.0.1:{server.server_port}/index.html?mute", PHONE)
        if not wait_for(browser, STARTED, 60):
            return "the page never started"
        if not wait_for(browser, "navigator.serviceWorker.controller !== null", 30):
            return "no service worker took the page"
        browser.evaluate("navigator.serviceWorker.ready.then(() => caches.keys()).then(k => window.kept = k)")
        if not wait_for(browser, "(window.kept || []).some(k => k.startsWith('hoopduel-'))", 30):
            return "the service worker kept no copy of the game"
        server.shutdown()
        server.server_close()
        browser.call("Page.reload")
        if not wait_for(browser, STARTED, 60):
            return "the reload without the server did not play"
        return None


CHECKS = [
    ("a finger sliding from right onto left turns the player", slide_turns_the_player),
    ("the match stands still while the page is upright or hidden", away_stands_still),
    ("the settings' fullscreen switch acts on the tap that flips it", fullscreen_on_the_tap),
    ("a second tab refuses the profile", second_tab_refuses),
    ("a reload with the server gone plays", offline_reload_plays),
]


def run_all(site):
    """Every row of the table; returns the failures as text, one per line."""
    failures = []
    for name, check in CHECKS:
        with tempfile.TemporaryDirectory(prefix="hoopduel-phone-") as work:
            problem = check(site, work)
        if problem:
            failures.append(f"{name}: {problem}")
    return failures
