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


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, site, script, port):
        self.site, self.script = site, script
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


def play(site, script, seed, profile_dir, timeout, steps=1, port=0):
    """Runs one page load; returns (report or None, the page's log lines). The browser keeps a site's storage
    by its address, so a reload that must find the profile again uses the port of the first load."""
    server = Server(site, script, port)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_port}/index.html?seed={seed}&steps={steps}&mute&input=/input-script.txt&report=/report"
    browser = subprocess.Popen(
        [chromium(), "--headless=new", "--no-sandbox", "--no-first-run", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required", "--window-size=1280,720",
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
         f"--user-data-dir={profile_dir}", "--remote-debugging-port=0"] + os.environ.get("HOOPDUEL_CHROMIUM_FLAGS", "").split() + [url],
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
