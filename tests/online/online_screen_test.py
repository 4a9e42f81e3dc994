#!/usr/bin/env python3
"""The ONLINE screen against `hoopduel serve` on loopback: a headless game whose input script taps Home/Online and
CREATE ROOM prints its room's code; a `--connect --room CODE` client joins by that code, plays a few seconds of the
match in lockstep with it and quits; the server gives the match to the game, whose screen tells the win. The game
keeps the server's address in its profile.

    online_screen_test.py PROGRAM ASSETS
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_and_clients_test import fail, finish, read_line, summary_of  # noqa: E402

QUIT_AT = 300  # the joiner's ticks of play before he quits


def main():
    program, assets = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="hoopduel-online-screen-test-")
    server = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:0", "--config", assets],
                              stdout=subprocess.PIPE, text=True)
    try:
        port = int(read_line(server, "hoopduel serve: listening on").rsplit(":", 1)[1])
        url = f"ws://127.0.0.1:{port}"
        create, leave = os.path.join(work, "create.txt"), os.path.join(work, "leave.txt")
        with open(create, "w") as f:
            f.write("300 click Home/Online\n310 click Online/Choice/Create\n")
        with open(leave, "w") as f:
            f.write(f"{QUIT_AT} quit\n")
        profile = os.path.join(work, "profile")
        game = subprocess.Popen([program, "--headless", "--frames", "330", "--config", assets, "--profile", profile,
                                 "--server", url, "--input", create, "--ticks", "3000"],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        code = read_line(game, "room ", 30).split()[1]
        joiner = subprocess.Popen([program, "--headless", "--connect", url, "--room", code, "--config", assets,
                                   "--input", leave], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        joined, joiner_err = summary_of(joiner, 120)
        out, err = finish(game, 60)
        if game.returncode != 0:
            fail(f"the game ended with {game.returncode}: {err}")
        if joined.get("room") != code or joined.get("side") != 1 or joined.get("ticks", 0) < QUIT_AT - 1 or \
                joined.get("mismatches") != 0:
            fail(f"the joiner did not play the room's match in agreement with the game: {joined} {joiner_err}")
        if "online: YOU WIN 0 - 0: THE OTHER PLAYER LEFT" not in out:
            fail(f"the game did not tell the win the server gave it: {out} {err}")
        with sqlite3.connect(os.path.join(profile, "profile.db")) as db:
            kept = db.execute("SELECT value FROM kv WHERE key = 'OnlineServer'").fetchone()
        if kept != (url,):
            fail(f"the server's address was not kept: {kept}")
    finally:
        server.kill()
        shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
