#!/usr/bin/env python3
"""The browser build's budget, measured: what a player downloads (the brotli copies scripts/serve-web sends, and
the gzip ones for a browser that takes no brotli; the service worker's own file is fetched once more later),
how soon the first frame shows after the page starts loading, and the frame rate while the match of match.txt
is played in headless Chromium at one game frame per animation frame, next to the rate the same browser gives a
bare page that only clears a WebGL canvas each frame (what the machine allows at that moment).

    measure_budget.py SITE            (make web-budget): the page of a 1280x720 headless window
    measure_budget.py SITE --phone    an 844x390 phone page at 3 device pixels a CSS pixel, over DevTools
"""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import browser_match  # noqa: E402

# Clears a full-window WebGL canvas on each animation frame for five seconds and reports the rate and the time
# its first frame showed.
BARE_PAGE = """<!doctype html><meta name="viewport" content="width=device-width"><body style="margin:0"><canvas id="c" style="width:100vw;height:100vh"></canvas><script>
var canvas = document.getElementById('c'), gl = canvas.getContext('webgl'), frames = 0, start = null,
    firstFrame = 0;
canvas.width = innerWidth; canvas.height = innerHeight;
function frame(now) {
  if (start === null) { start = now; firstFrame = performance.now(); }
  gl.clearColor(frames % 2, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT); frames++;
  if (now - start < 5000) requestAnimationFrame(frame);
  else fetch('/report', {method: 'POST', body: JSON.stringify({fps: (frames - 1) / ((now - start) / 1000),
                                                   firstFrameMs: firstFrame})});
}
requestAnimationFrame(frame);
</script></body>"""
JUMP_BALL = 722  # the game frame of match.txt's jump ball; the match runs from there to the quit


# What the page loads, as scripts/pack-web-site lists it for the service worker.
PAGE_FILES = ("index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest", "service-worker.js",
              "icons/hoopduel.svg", "icons/hoopduel-192.png")


def sent_size(site, name, suffix):
    """The bytes a server sends for the file: its compressed copy where there is one."""
    path = os.path.join(site, name)
    return os.path.getsize(path + suffix if os.path.exists(path + suffix) else path)


PHONE = (844, 390, 3)


def play(site, script, timeout, page):
    """One load of the site playing the script: in the headless window's own page, or on the phone's page."""
    profile = tempfile.mkdtemp(prefix="hoopduel-budget-")
    if page is None:
        return browser_match.play(site, script, 7, profile, timeout)
    return browser_match.play_touching(site, script, 7, profile, timeout, 1, [], page)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--phone", action="store_true", help=f"a {PHONE[0]}x{PHONE[1]} phone page at {PHONE[2]} "
                                                              "device pixels a CSS pixel")
    args = parser.parse_args()
    site, page = args.site, PHONE if args.phone else None
    brotli = gzipped = 0
    for name in (n for n in PAGE_FILES if os.path.exists(os.path.join(site, n))):
        raw, br, gz = (sent_size(site, name, suffix) for suffix in ("", ".br", ".gz"))
        brotli, gzipped = brotli + br, gzipped + gz
        print(f"{name:22} {raw / 1e6:6.3f} MB, {br / 1e6:6.3f} MB brotli, {gz / 1e6:6.3f} MB gzip")
    print(f"download     {brotli / 1e6:5.2f} MB brotli, {gzipped / 1e6:5.2f} MB gzip (budget 2.5 MB)")
    script = os.path.join(os.path.dirname(__file__), "match.txt")
    report, logs = play(site, script, 180, page)
    if report is None:
        sys.exit("measure_budget: the page sent no report:\n" + "\n".join(logs))
    times = report["frameTimes"]
    match = times[JUMP_BALL - 1:]
    fps = (len(match) - 1) / ((match[-1] - match[0]) / 1000)
    bare = tempfile.mkdtemp(prefix="hoopduel-bare-page-")
    with open(os.path.join(bare, "index.html"), "w") as f:
        f.write(BARE_PAGE)
    reference, _ = play(bare, script, 60, page)
    print("page         " + (f"{page[0]}x{page[1]}, {page[2]} device pixels a CSS pixel" if page else "the window's"))
    print(f"first frame  {report['firstFrameMs']:.0f} ms after the page started loading (budget 1500 ms), "
          f"{report['firstFrameMs'] / reference['firstFrameMs']:.1f}x the bare page's {reference['firstFrameMs']:.0f} ms; "
          f"the program started at {report['runtimeReadyMs']:.0f} ms")
    print(f"match        {fps:.1f} frames per second (budget 60), {fps / reference['fps']:.2f}x the bare page's "
          f"{reference['fps']:.1f}, the browser's own limit on this machine now; the game's own work "
          f"{report['frameWorkMeanMs']:.1f} ms a frame on average, {report['frameWorkMaxMs']:.0f} ms at most")


if __name__ == "__main__":
    main()
