#!/usr/bin/env python3
"""Plays the browser build in headless Chromium: serves the site folder on the loopback address, opens the page
with an input script and a seed, and waits for the page's report of the run (status, summary, trace, a PNG of
the canvas, timings). Used by the suite's browser test and by `make web-budget`.

    browser_match.py SITE SCRIPT --seed N [--profile-dir DIR] [--out REPORT.json] [--timeout S]
"""
import argparse
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


CHROMIUM_FLAGS = ["--no-sandbox", "--no-first-run", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                  "--autoplay-policy=no-user-gesture-required", "--window-size=1280,720",
                  "--disable-background-timer-throttling", "--disable-renderer-backgrounding"]


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, site, script, port, until=None):
        self.site, self.script, self.until = site, script, until
        self.report, self.logs, self.done = None, [], threading.Event()
        super().__init__(("127.0.0.1", port), functools.partial(Handler, directory=site))


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/input-script.txt"):
            with open(self.server.script, "rb") as f:
                self.reply(200, f.read(), "text/plain")
        else:
            super().do_GET()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path == "/log":
            self.server.logs.append(body.decode("utf-8", "replace"))
            if self.server.until and self.server.until(self.server.logs[-1]):
                self.server.done.set()
        elif self.path == "/report":
            self.server.report = json.loads(body)
            self.server.done.set()
        self.reply(204, b"", "text/plain")

    def reply(self, code, body, kind):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def play(site, script, seed, profile_dir, timeout, steps=1, port=0, ask="report=/report", until=None):
    """Runs one page load; returns (report or None, the page's log lines). The browser keeps a site's storage
    by its address, so a reload that must find the profile again uses the port of the first load. `ask` ends
    the page's address (by default the report of the run's end); `until`, called with each log line as it
    comes, ends the run early when it returns true."""
    server = Server(site, script, port, until)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_port}/index.html?seed={seed}&steps={steps}&mute&input=/input-script.txt&{ask}"
    browser = subprocess.Popen(
        [chromium(), "--headless=new", f"--user-data-dir={profile_dir}"] + CHROMIUM_FLAGS +
        os.environ.get("HOOPDUEL_CHROMIUM_FLAGS", "").split() + [url],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        server.done.wait(timeout)
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
    return server.report, server.logs


class DevTools:
    """Chromium driven over its DevTools pipe (file descriptors 3 and 4, messages ended by a NUL byte)."""

    def __init__(self, profile_dir, flags):
        to_browser, self._out = os.pipe()
        self._in, from_browser = os.pipe()
        os.set_inheritable(to_browser, True)
        os.set_inheritable(from_browser, True)

        def pipes_as_3_and_4():
            os.dup2(to_browser, 3)
            os.dup2(from_browser, 4)

        self.process = subprocess.Popen(
            [chromium(), "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile_dir}"] + flags +
            ["about:blank"], close_fds=False, preexec_fn=pipes_as_3_and_4,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self._next, self._buffer, self.session = 0, b"", None

    def call(self, method, **params):
        self._next += 1
        message = {"id": self._next, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        os.write(self._out, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self._buffer:
                chunk = os.read(self._in, 65536)
                if not chunk:
                    raise RuntimeError("chromium closed its DevTools pipe")
                self._buffer += chunk
            line, self._buffer = self._buffer.split(b"\0", 1)
            answer = json.loads(line)
            if answer.get("id") == self._next:
                return answer.get("result", {})

    def open(self, url, size=None):
        """A new tab, which later calls go to; `size` (width, height[, device pixels a CSS pixel]) makes it a
        phone's page of that size. Returns the tab's id, for close_tab."""
        self.session = None
        target = self.call("Target.createTarget", url="about:blank" if size else url)["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        if size:
            self.resize(*size)
            self.call("Page.navigate", url=url)
        return target, self.session

    def resize(self, width, height, scale=2):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=True, screenOrientation={"type": "portraitPrimary" if height > width else "landscapePrimary",
                                     "angle": 0 if height > width else 90})

    def close_tab(self, target):
        session, self.session = self.session, None
        self.call("Target.closeTarget", targetId=target)
        self.session = session

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", expression=expression, returnByValue=True)["result"].get("value")

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        os.close(self._out)
        os.close(self._in)


def play_touching(site, script, seed, profile_dir, timeout, steps, touches, size=None):
    """Like play, while `touches` puts fingers on the page: (game frame, DevTools touch event type, [(finger id,
    canvas x, canvas y), ...] the fingers down after it), each sent once the page has shown that frame. `size`
    makes the page a phone's of that size, as DevTools.open takes it."""
    server = Server(site, script, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = DevTools(profile_dir, CHROMIUM_FLAGS + os.environ.get("HOOPDUEL_CHROMIUM_FLAGS", "").split())
    try:
        browser.open(f"http://127.0.0.1:{server.server_port}/index.html?seed={seed}&steps={steps}&mute"
                     f"&input=/input-script.txt&report=/report", size)
        deadline = time.monotonic() + timeout
        # Touches wait for the game's page object; a page without one (the budget's bare page) takes none.
        ready = "typeof Module === 'object' && Module.hoopduelPage !== undefined"
        while touches and browser.evaluate(ready) is not True:
            if time.monotonic() > deadline:
                return None, server.logs
            time.sleep(0.05)
        for frame, kind, fingers in touches:
            while (browser.evaluate("Module.hoopduelPage.framesShown()") or 0) * steps < frame:
                if time.monotonic() > deadline:
                    return None, server.logs
                time.sleep(0.005)
            width, height = browser.evaluate("[innerWidth, innerHeight]")
            points = [{"id": i, **page_point(x, y, width, height)} for i, x, y in fingers]
            browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        server.done.wait(max(0, deadline - time.monotonic()))
    finally:
        browser.close()
        server.shutdown()
    return server.report, server.logs


def page_point(x, y, width, height):
    """A point of the 1280x720 canvas on a page of the given size, through the game's 16:9 letterbox."""
    scale = min(width / 1280, height / 720)
    return {"x": (width - 1280 * scale) / 2 + x * scale, "y": (height - 720 * scale) / 2 + y * scale}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("script")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--steps", type=int, default=1)
    parser.add_argument("--profile-dir")
    parser.add_argument("--out")
    parser.add_argument("--timeout", type=float, default=90)
    args = parser.parse_args()
    profile = args.profile_dir or tempfile.mkdtemp(prefix="hoopduel-chromium-")
    started = time.monotonic()
    report, logs = play(args.site, args.script, args.seed, profile, args.timeout, args.steps)
    if not args.profile_dir:
        shutil.rmtree(profile, ignore_errors=True)
    sys.stderr.write("".join(line + "\n" for line in logs))
    if report is None:
        sys.exit(f"browser_match: no report from the page within {args.timeout:.0f} s")
    report["wallSeconds"] = time.monotonic() - started
    text = json.dumps(report)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    else:
        print(text)


if __name__ == "__main__":
    main()
