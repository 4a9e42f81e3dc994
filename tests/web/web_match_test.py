#!/usr/bin/env python3
"""The browser build plays the same match as the desktop: the scripted match in match.txt is played through the
page in headless Chromium (fingers on the on-screen buttons, two at once) and by the desktop program headless,
with the same seed; the two traces must agree line for line, and the state fingerprint of every step (the
recordings' "state", which takes in every bit of every object's place) must be the same, there and over a whole
match from kick-off to the result screen (whole_match.txt). The page's picture must show the 16:9 court with
its bars, and a reload must find the profile kept in the browser's storage. Then real touch events (two fingers:
one holds right, the other jumps) must move the player the same way through the browser and SDL, and the phone
checks of phone_checks.py must hold (a sliding thumb, a page upright or hidden, a second tab, an offline reload).

    web_match_test.py SITE NATIVE_PROGRAM SOURCES

Exits 77 (the suite's "skipped") with the reason when emscripten, the browser build or Chromium is absent, or when
the browser build is older than the sources (it would play an older game than the desktop program).
"""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(__file__))
import browser_match  # noqa: E402
import phone_checks  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 7
STEPS = 10  # game frames per animation frame: the same match, replayed quicker
# Touch events reach the game an animation frame or two after they are sent, more on a busy machine: fewer
# game frames per animation frame keep that delay short against the script's timing.
TOUCH_STEPS = 3
# Canvas centres of the on-screen buttons during a match.
RIGHT, JUMP = (294, 605), (984, 605)
# Finger 1 holds right from frame 760 to 900; finger 2 jumps from 790 to 800 (as match.txt does with script lines).
TOUCHES = [(760, "touchStart", [(1, *RIGHT)]), (790, "touchStart", [(1, *RIGHT), (2, *JUMP)]),
           (800, "touchEnd", [(1, *RIGHT)]), (900, "touchEnd", [])]


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(77)


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def png_pixels(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("the page's picture is not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 4
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                fail(f"unexpected PNG format (depth {depth}, colour type {colour})")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 4 else bytes(
            v for i in range(width) for v in (*line[i * 3:i * 3 + 3], 255)))
        previous = line
    return width, height, rows


def check_picture(data_url):
    width, height, rows = png_pixels(base64.b64decode(data_url.split(",", 1)[1]))
    if width * 9 == height * 16:
        fail(f"expected a canvas other than 16:9 so the bars show; got {width}x{height}")
    play_width = min(width, height * 16 // 9)
    bar = (width - play_width) // 2
    middle = rows[height // 2]
    pixel = lambda x: middle[x * 4:x * 4 + 3]
    if bar > 2 and (pixel(bar // 2) != b"\0\0\0" or pixel(width - 1 - bar // 2) != b"\0\0\0"):
        fail("the bars beside the 16:9 picture are not black")
    colours = {rows[y][x * 4:x * 4 + 3] for y in range(0, height, 7) for x in range(bar, width - bar, 7)}
    if len(colours) < 50:
        fail(f"the picture of the court has only {len(colours)} colours: nothing was drawn")


def first_difference(desktop, browser, unit="line"):
    """Where two runs' lines (or steps' fingerprints) part, or None when they agree throughout."""
    for number, (a, b) in enumerate(zip(desktop, browser), 1):
        if a != b:
            return f"{unit} {number}:\n  desktop {a}\n  browser {b}"
    if len(desktop) != len(browser):
        return f"the desktop has {len(desktop)} {unit}s, the browser {len(browser)}"
    return None


def step_states(record):
    """The state fingerprint of every step of a recording, after its first line (the run's start)."""
    return [json.loads(line)["state"] for line in record.splitlines()[1:]]


def check_whole_match(site, native, work, port):
    """A whole match (whole_match.txt, kick-off to the result screen) on both: the same state at every step."""
    script = os.path.join(HERE, "whole_match.txt")
    trace, record = os.path.join(work, "whole.jsonl"), os.path.join(work, "whole.rec")
    subprocess.run([native, "--headless", "--frames", "100000", "--seed", str(SEED), "--input", script,
                    "--profile", os.path.join(work, "whole-desktop"), "--trace", trace, "--record", record],
                   check=True, stdout=subprocess.DEVNULL)
    with open(trace) as f:
        if not any('"screen":"ResultWindown"' in line for line in f):
            fail("the whole-match script ends before the result screen on the desktop")
    report, logs = browser_match.play(site, script, SEED, os.path.join(work, "whole-chromium"), 300, STEPS, port)
    if report is None or report["status"] != 0:
        fail("the whole match sent no good report from the page:\n" + "\n".join(logs))
    with open(record) as f:
        desktop = step_states(f.read())
    difference = first_difference(desktop, step_states(report["record"]), "step")
    if difference:
        fail("over a whole match the browser's state fingerprint differs from the desktop's at " + difference)
    return len(desktop)


def x_at(states, frame):
    return states[frame]["player"]["x"]


def check_fingers(lines):
    """One finger held right from frame 760 to 900 while others tapped jump: the run must not stop at a tap."""
    states = {s["frame"]: s for s in map(json.loads, lines) if "event" not in s}
    if not (x_at(states, 760) < x_at(states, 801) < x_at(states, 890)):
        fail("the player did not keep running right while a second finger jumped")
    if all(states[f]["player"]["isGround"] for f in range(790, 830)):
        fail("the jump pressed with the second finger never left the ground")


def newest_change(sources):
    """The time the game's code or data last changed."""
    return max(os.path.getmtime(os.path.join(folder, name)) for part in ("src", "assets")
               for folder, _, names in os.walk(os.path.join(sources, part)) for name in names)


def check_all_let_go(lines, since):
    """Once every finger is up the player must stand: a hold that outlives its finger keeps him running."""
    moving = [s["frame"] for s in map(json.loads, lines)
              if "event" not in s and s["frame"] >= since and s["player"]["state"].startswith("move")]
    if moving:
        fail(f"the player still runs at frames {moving[0]}..{moving[-1]} after every finger was lifted")


def skip_unless_playable(site, sources):
    """Skips the test, saying why, without emscripten, Chromium or a browser build as new as the sources."""
    if not shutil.which("emcc"):
        skip("emscripten is not installed (scripts/install-web-deps)")
    if not os.path.exists(os.path.join(site, "index.html")):
        skip(f"no browser build in {site} (make web)")
    if os.path.getmtime(os.path.join(site, "index.wasm")) < newest_change(sources):
        skip(f"the browser build in {site} is older than the sources (make web)")
    if not browser_match.chromium():
        skip("chromium is not installed (scripts/install-web-deps)")


def main():
    site, native, sources = sys.argv[1], sys.argv[2], sys.argv[3]
    skip_unless_playable(site, sources)
    script = os.path.join(HERE, "match.txt")
    work = tempfile.mkdtemp(prefix="hoopduel-web-test-")
    try:
        desktop_trace, desktop_record = os.path.join(work, "desktop.jsonl"), os.path.join(work, "desktop.rec")
        subprocess.run([native, "--headless", "--frames", "100000", "--seed", str(SEED), "--input", script,
                        "--profile", os.path.join(work, "desktop"), "--trace", desktop_trace, "--record", desktop_record,
                        "--screenshot", os.path.join(work, "desktop.png")], check=True, stdout=subprocess.DEVNULL)
        chromium_profile = os.path.join(work, "chromium")
        port = browser_match.free_port()
        report, logs = browser_match.play(site, script, SEED, chromium_profile, 120, STEPS, port)
        if report is None:
            fail("the page sent no report:\n" + "\n".join(logs))
        if report["status"] != 0 or report["problem"] or report["syncsFailed"]:
            fail(f"the run ended badly: status {report['status']}, {report['syncsFailed']} failed profile copies, "
                 f"page says '{report['problem']}'\n" + "\n".join(logs))
        with open(desktop_trace) as f:
            desktop = f.read().splitlines()
        difference = first_difference(desktop, report["trace"].splitlines())
        if difference:
            fail("the browser's match differs from the desktop's at " + difference)
        with open(desktop_record) as f:
            desktop_states = step_states(f.read())
        difference = first_difference(desktop_states, step_states(report["record"]), "step")
        if difference:
            fail("the browser's state fingerprint differs from the desktop's at " + difference)
        check_fingers(desktop)
        check_picture(report["screenshot"])
        whole_match_steps = check_whole_match(site, native, work, port)
        if report["profileFound"] or report["syncsDone"] == 0:
            fail("the first visit should start a new profile and copy it to the browser's storage")
        quit_now = os.path.join(work, "quit.txt")
        with open(quit_now, "w") as f:
            f.write("5 quit\n")
        again, logs = browser_match.play(site, quit_now, SEED, chromium_profile, 60, 1, port)
        if again is None or not again["profileFound"] or again["summary"] != report["summary"]:
            fail(f"a reload did not find the profile: {again and {k: again[k] for k in ('profileFound', 'summary')}}")
        touched, logs = browser_match.play_touching(site, os.path.join(HERE, "touch.txt"), SEED,
                                                    os.path.join(work, "touching"), 120, TOUCH_STEPS, TOUCHES)
        if touched is None:
            fail("the page driven by touch events sent no report:\n" + "\n".join(logs))
        check_fingers(touched["trace"].splitlines())
        check_all_let_go(touched["trace"].splitlines(), TOUCHES[-1][0] + 30)
        failures = phone_checks.run_all(site)
        if failures:
            fail("on a phone-sized page:\n  " + "\n  ".join(failures))
        print(f"browser and desktop agree on {len(desktop)} trace lines and the state fingerprints of all "
              f"{len(desktop_states)} steps, and on every step's state of a whole match ({whole_match_steps} "
              f"steps); the profile survived a reload; "
              f"two fingers held right and jumped; {len(phone_checks.CHECKS)} phone checks held")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
