#!/usr/bin/env python3
"""The ONLINE screen against `hoopduel serve` on loopback: a headless game whose input script taps Home/Online and
CREATE ROOM prints its room's code; a `--connect --room CODE` client joins by that code, plays a few seconds of the
match in lockstep with it and quits; the server gives the match to the game, whose screen tells the win. The game
keeps the server's address in its profile. Against an address where something listens and never answers, both the
ONLINE screen and a `--connect` client give up after 10 s and say so (the client with status 1).

    online_screen_test.py PROGRAM ASSETS
"""
import os
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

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
        check_silent_server(program, assets, work)
    finally:
        server.kill()
        shutil.rmtree(work, ignore_errors=True)
    print("ok")


def check_silent_server(program, assets, work):
    """A listener that takes the connection and never answers: both give up after 10 s, saying why."""
    with socket.create_server(("127.0.0.1", 0)) as silent:
        url = f"ws://127.0.0.1:{silent.getsockname()[1]}"
        create = os.path.join(work, "create.txt")
        started = time.time()
        game = subprocess.Popen([program, "--headless", "--frames", "330", "--config", assets, "--profile",
                                 os.path.join(work, "silent-profile"), "--server", url, "--input", create],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        client = subprocess.Popen([program, "--headless", "--connect", url, "--config", assets],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        (out, _), (_, err) = finish(game, 60), finish(client, 60)
        waited = time.time() - started
    if f"online: THE SERVER AT {url} DOES NOT ANSWER" not in out:
        fail(f"the ONLINE screen did not say the server does not answer: {out}")
    if client.returncode != 1 or "the server did not answer within 10 s" not in err:
        fail(f"the client did not give up on the silent server with status 1: {client.returncode} {err}")
    if not 10 <= waited < 40:
        fail(f"giving up on the silent server took {waited:.0f} s, not 10")


if __name__ == "__main__":
    main()
