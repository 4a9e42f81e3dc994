#!/usr/bin/env python3
"""The browser build plays online against the desktop: `hoopduel serve` on loopback, a headless desktop client
that creates a room and plays a whole match from its input script, and the page in headless Chromium that opens
the ONLINE screen, types the room's code on the screen's keypad and joins. Both sides must agree at every
fingerprint the lockstep compares, end on the same tick with the same state fingerprint, and tell the score and
winner the server's own re-play gave, which agrees with both.

    online_match_test.py SITE NATIVE_PROGRAM SOURCES

Exits 77 (the suite's "skipped") with the reason when emscripten, the browser build or Chromium is absent, or when
the browser build is older than the sources.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "online"))
import browser_match  # noqa: E402
from serve_and_clients_test import read_line, summary_of, write_script  # noqa: E402
from web_match_test import fail, skip_unless_playable  # noqa: E402

SEED = 3
TIMEOUT = 480  # the page's start and the whole match, which in lockstep goes no faster than the page's frames


def join_script(path, code):
    """Home/Online, JOIN, the code on the keypad's buttons, and JOIN again."""
    lines = ["300 click Home/Online", "310 click Online/Choice/Join"]
    lines += [f"{320 + 5 * i} click Online/Typing/Key{sign}" for i, sign in enumerate(code)]
    lines.append(f"{320 + 5 * len(code)} click Online/Typing/Send")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def browser_result(logs):
    """What the page told of the match: its words ("YOU WIN", "YOU LOSE", "DRAW"), its points and the other's,
    its ticks and its fingerprint."""
    said = next((line for line in logs if line.startswith("online: ")), "")
    told = next((line for line in logs if line.startswith("online match: ")), "")
    words = re.match(r"online: (YOU WIN|YOU LOSE|DRAW) (\d+) - (\d+)", said)
    numbers = re.match(r"online match: ticks (\d+) fingerprint (\w+)", told)
    if not words or not numbers:
        fail("the page did not tell the match's end:\n" + "\n".join(logs))
    return words[1], [int(words[2]), int(words[3])], int(numbers[1]), numbers[2]


def main():
    site, native, sources = sys.argv[1], sys.argv[2], sys.argv[3]
    skip_unless_playable(site, sources)
    assets = os.path.join(sources, "assets")
    work = tempfile.mkdtemp(prefix="hoopduel-web-online-test-")
    server = subprocess.Popen([native, "serve", "--listen", "127.0.0.1:0", "--config", assets],
                              stdout=subprocess.PIPE, text=True)
    creator = None
    try:
        port = int(read_line(server, "hoopduel serve: listening on").rsplit(":", 1)[1])
        url = f"ws://127.0.0.1:{port}"
        keys = os.path.join(work, "side0.txt")
        write_script(keys, 0)
        creator = subprocess.Popen([native, "--headless", "--connect", url, "--config", assets, "--input", keys,
                                    "--profile", os.path.join(work, "desktop")],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        code = read_line(creator, "room ", 30).split()[1]
        joining = os.path.join(work, "join.txt")
        join_script(joining, code)
        _, logs = browser_match.play(site, joining, SEED, os.path.join(work, "chromium"), TIMEOUT,
                                     ask=f"log&server={url}", until=lambda line: line.startswith("online match: "))
        desktop, desktop_err = summary_of(creator, 60)
        if creator.returncode != 0 or desktop.get("mismatches") != 0 or "server" not in desktop:
            fail(f"the desktop client did not play the match in agreement with the browser: {desktop} "
                 f"{desktop_err}\npage:\n" + "\n".join(logs))
        words, points, ticks, fingerprint = browser_result(logs)
        verdict = desktop["server"]
        if not verdict["agreed"] or verdict["score"] != desktop["score"]:
            fail(f"the server's re-play does not agree with the desktop's match: {desktop}")
        if ticks != desktop["ticks"] or fingerprint != desktop["fingerprint"]:
            fail(f"the browser ended on tick {ticks} with state {fingerprint}, the desktop on tick "
                 f"{desktop['ticks']} with {desktop['fingerprint']}")
        expected = "DRAW" if verdict["winner"] < 0 else "YOU WIN" if verdict["winner"] == 1 else "YOU LOSE"
        if points != verdict["score"][::-1] or words != expected:
            fail(f"the browser told {words} {points}, the server's verdict is {verdict}")
    finally:
        if creator and creator.poll() is None:
            creator.kill()
        server.kill()
        shutil.rmtree(work, ignore_errors=True)
    print(f"the browser joined the desktop's room by its code and both played {ticks} ticks to the same state "
          f"{fingerprint}; the server's re-play gave {verdict['score']} as both did (the desktop's ping "
          f"{desktop['pingMs']:.0f} ms, input delay {desktop['inputDelay']}, {desktop['stallsPerSecond']:.2f} "
          f"stalls a second)")


if __name__ == "__main__":
    main()
