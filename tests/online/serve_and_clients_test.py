#!/usr/bin/env python3
"""`hoopduel serve` and two headless `--connect` clients on loopback, each behind the conditioner at 80 ms ± 20 ms
with 2 % lost: the first creates a room, the second joins it by its code, both play a 30-second match from their
own input scripts, agree at every fingerprint, end on the same score and state and write the same trace, and hear
the same result from the server's own re-play of the match, which agrees with both; neither writes a profile; a client
whose configuration differs is refused by name; the health and readiness answers; SIGTERM drains the server, which
says so, stops taking rooms and ends once they are done.

    serve_and_clients_test.py PROGRAM ASSETS
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def read_line(process, starting):
    """The first line of the process's output that starts with `starting` (ten seconds at most)."""
    deadline = time.time() + 10
    while time.time() < deadline:
        line = process.stdout.readline()
        if line.startswith(starting):
            return line.strip()
        if not line and process.poll() is not None:
            break
    fail(f"no line starting '{starting}' came")


def write_script(path, side):
    """A player who runs at the other hoop, jumps and throws, and comes back to swing, over and over."""
    toward, back = ("D", "A") if side == 0 else ("A", "D")
    lines = []
    for start in range(300, 6000, 150 + 17 * side):
        lines += [f"{start} down {toward}", f"{start + 60} up {toward}", f"{start + 62} down J", f"{start + 64} up J",
                  f"{start + 75} down K", f"{start + 77} up K", f"{start + 90} down {back}",
                  f"{start + 120 + 10 * side} up {back}", f"{start + 125} down K", f"{start + 127} up K"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def thirty_second_data(assets, work):
    """The game data with a 30-second match."""
    data = os.path.join(work, "assets")
    shutil.copytree(assets, data)
    path = os.path.join(data, "config", "match.json")
    with open(path) as f:
        match = json.load(f)
    match["timeGamePlay"] = 30
    with open(path, "w") as f:
        json.dump(match, f, indent=2)
    return data


def http_status(port, path):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=5) as answer:
            return answer.status, answer.read().decode()
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode()


def main():
    program, source_assets = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="hoopduel-online-test-")
    assets = thirty_second_data(source_assets, work)
    server = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:0", "--config", assets],
                              stdout=subprocess.PIPE, text=True)
    try:
        port = int(read_line(server, "hoopduel serve: listening on").rsplit(":", 1)[1])
        url = f"ws://127.0.0.1:{port}"
        if http_status(port, "/healthz") != (200, "ok\n") or http_status(port, "/readyz") != (200, "ready\n"):
            fail("the server did not answer its health and readiness checks")
        profile = os.path.join(work, "profile")
        client = [program, "--headless", "--connect", url, "--config", assets, "--conditions", "80:20:2",
                  "--profile", profile]
        traces = [os.path.join(work, f"trace{side}.jsonl") for side in (0, 1)]
        for side in (0, 1):
            write_script(os.path.join(work, f"side{side}.txt"), side)
        creator = subprocess.Popen(client + ["--input", os.path.join(work, "side0.txt"), "--trace", traces[0]],
                                   stdout=subprocess.PIPE, text=True)
        code = read_line(creator, "room ").split()[1]
        joiner = subprocess.run(client + ["--room", code, "--input", os.path.join(work, "side1.txt"),
                                          "--trace", traces[1]], capture_output=True, text=True, timeout=180)
        created_out, _ = creator.communicate(timeout=60)
        summaries = [json.loads(created_out.splitlines()[-1]), json.loads(joiner.stdout.splitlines()[-1])]
        if creator.returncode != 0 or joiner.returncode != 0:
            fail(f"the clients ended with {creator.returncode} and {joiner.returncode}: {summaries}")
        for summary in summaries:
            if summary["mismatches"] != 0 or "score" not in summary or summary["room"] != code:
                fail(f"a client did not play the whole match in agreement: {summary}")
        if {s["side"] for s in summaries} != {0, 1}:
            fail(f"the two clients did not get a side each: {summaries}")
        for key in ("ticks", "score", "fingerprint", "server"):
            if summaries[0][key] != summaries[1][key]:
                fail(f"the two clients ended on another {key}: {summaries}")
        verdict = summaries[0]["server"]
        left, right = summaries[0]["score"]
        if not verdict["agreed"] or verdict["score"] != [left, right] or \
                verdict["winner"] != (0 if left > right else 1 if right > left else -1):
            fail(f"the server's re-play does not agree with the clients: {summaries}")
        if os.path.exists(profile):
            fail("an online match wrote a profile")
        with open(traces[0]) as first, open(traces[1]) as second:
            if first.read() != second.read():
                fail("the two clients traced different matches")
        metrics = json.loads(read_line(server, '{"'))
        if metrics["room"] != code or min(metrics["ticks"]) < summaries[0]["ticks"] or \
                metrics.get("agreed") != [True, True] or metrics.get("score") != [left, right]:
            fail(f"the room's metrics line is not the match's: {metrics}")

        # Other data, other fingerprints: refused by name before any room is made.
        other = os.path.join(work, "other-assets")
        shutil.copytree(assets, other)
        with open(os.path.join(other, "config", "match.json"), "a") as f:
            f.write("\n")
        refused = subprocess.run([program, "--headless", "--connect", url, "--config", other],
                                 capture_output=True, text=True, timeout=30)
        if refused.returncode != 1 or "the client's configuration differs from the server's" not in refused.stderr:
            fail(f"a client with other data was not refused by name: {refused.stderr}")

        # Draining: a room still waiting is closed, no room is made, and the server ends.
        waiting = subprocess.Popen(client, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        read_line(waiting, "room ")
        server.send_signal(signal.SIGTERM)
        read_line(server, "hoopduel serve: draining")
        _, waiting_err = waiting.communicate(timeout=30)
        if "draining" not in waiting_err:
            fail(f"the waiting room's player was not told of the drain: {waiting_err}")
        server.wait(timeout=10)
        print(f"two clients played room {code} to {summaries[0]['score']} in agreement "
              f"({summaries[0]['pingMs']:.0f} ms ping, input delays {summaries[0]['inputDelay']} and "
              f"{summaries[1]['inputDelay']}, {summaries[0]['stalls']} and {summaries[1]['stalls']} stalls, "
              f"{metrics['bytes']} bytes from both in {metrics['seconds']:.0f} s); other data refused; drained")
    finally:
        if server.poll() is None:
            server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
