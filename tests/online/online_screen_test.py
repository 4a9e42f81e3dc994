#!/usr/bin/env python3
"""The ONLINE screen against `hoopduel serve` on loopback: a headless game whose input script taps Home/Online and
CREATE ROOM prints its room's code; a `--connect --room CODE` client joins by that code and scores on the empty hoop;
both play the three-second match to its end and hear the same result from the server, which the game's screen tells as a win, a loss or a
draw. The game keeps the server's address in its profile.

    online_screen_test.py PROGRAM ASSETS
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_and_clients_test import fail, finish, read_line, summary_of, write_script  # noqa: E402


def short_match_data(assets, work):
    """The game data with a three-second match."""
    data = os.path.join(work, "assets")
    shutil.copytree(assets, data)
    path = os.path.join(data, "config", "match.json")
    with open(path) as f:
        match = json.load(f)
    match["timeGamePlay"] = 3
    with open(path, "w") as f:
        json.dump(match, f, indent=2)
    return data


def main():
    program, source_assets = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="hoopduel-online-screen-test-")
    assets = short_match_data(source_assets, work)
    server = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:0", "--config", assets],
                              stdout=subprocess.PIPE, text=True)
    try:
        port = int(read_line(server, "hoopduel serve: listening on").rsplit(":", 1)[1])
        url = f"ws://127.0.0.1:{port}"
        script = os.path.join(work, "create.txt")
        with open(script, "w") as f:
            f.write("300 click Home/Online\n310 click Online/Choice/Create\n")
        profile = os.path.join(work, "profile")
        game = subprocess.Popen([program, "--headless", "--frames", "330", "--config", assets, "--profile", profile,
                                 "--server", url, "--input", script, "--ticks", "3000"],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        code = read_line(game, "room ", 30).split()[1]
        # The joiner runs at the empty hoop and throws: a basket ends the match (a tie would play on).
        write_script(os.path.join(work, "joiner.txt"), 1)
        joiner = subprocess.Popen([program, "--headless", "--connect", url, "--room", code, "--config", assets,
                                   "--input", os.path.join(work, "joiner.txt"), "--ticks", "3000"],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        joined, joiner_err = summary_of(joiner, 120)
        out, err = finish(game, 60)
        if game.returncode != 0 or joiner.returncode != 0:
            fail(f"the game ended with {game.returncode} and the joiner with {joiner.returncode}: {err} {joiner_err}")
        verdict = joined.get("server")
        if not verdict or not verdict["agreed"] or joined["mismatches"] != 0:
            fail(f"the joiner did not play the match to the server's agreed end: {joined}")
        mine, theirs = verdict["score"][0], verdict["score"][1]
        told = "DRAW" if verdict["winner"] < 0 else "YOU WIN" if verdict["winner"] == 0 else "YOU LOSE"
        if f"online: {told} {mine} - {theirs}" not in out:
            fail(f"the game did not tell the server's result ({told} {mine} - {theirs}): {out}")
        with sqlite3.connect(os.path.join(profile, "profile.db")) as db:
            kept = db.execute("SELECT value FROM kv WHERE key = 'OnlineServer'").fetchone()
        if kept != (url,):
            fail(f"the server's address was not kept: {kept}")
    finally:
        server.kill()
        shutil.rmtree(work, ignore_errors=True)
    print(f"ok: {told} {mine} - {theirs}")


if __name__ == "__main__":
    main()
