#!/usr/bin/env python3
"""`hoopduel serve` and two headless `--connect` clients on loopback, each behind the conditioner at 80 ms ± 20 ms
with 2 % lost: the first creates a room, the second joins it by its code, both play a 30-second match from their
own input scripts, agree at every fingerprint, end on the same score and state and write the same trace, and hear
the same result from the server's own re-play of the match, which agrees with both; neither writes a profile. The
second one's connection is cut mid-match: it rejoins its seat while the first waits, and the match plays on. A
player who is gone for good loses after 10 s, one who quits at once. A client whose configuration differs is
refused by name; the health and readiness answers; SIGTERM drains the server, which says so, stops taking rooms and
ends once they are done.

    serve_and_clients_test.py PROGRAM ASSETS
"""
import json
import os
import queue
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def read_line(process, starting, seconds=10):
    """The first line of the process's output that starts with `starting`, waiting `seconds` at most."""
    if not hasattr(process, "lines"):
        process.lines = queue.Queue()

        def pump():
            for line in process.stdout:
                process.lines.put(line)
            process.lines.put(None)
        threading.Thread(target=pump, daemon=True).start()
    deadline = time.time() + seconds
    while (left := deadline - time.time()) > 0:
        try:
            line = process.lines.get(timeout=left)
        except queue.Empty:
            break
        if line is None:
            break
        if line.startswith(starting):
            return line.strip()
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


class CuttableLink:
    """A TCP relay on loopback in front of the server, whose connections the test can cut at once."""

    def __init__(self, port):
        self.target = port
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.sockets = []
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                near, _ = self.listener.accept()
            except OSError:
                return
            far = socket.create_connection(("127.0.0.1", self.target))
            self.sockets += [near, far]
            for a, b in ((near, far), (far, near)):
                threading.Thread(target=self.pump, args=(a, b), daemon=True).start()

    @staticmethod
    def pump(source, sink):
        try:
            while data := source.recv(65536):
                sink.sendall(data)
        except OSError:
            pass
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def cut(self):
        for end in self.sockets:
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self.sockets = []


def play_room(client, extra_creator, extra_joiner, joiner_url=None):
    """A creator and a joiner in a room of their own; both processes and the code."""
    creator = subprocess.Popen(client + extra_creator, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    code = read_line(creator, "room ").split()[1]
    joining = list(client)
    if joiner_url:
        joining[joining.index("--connect") + 1] = joiner_url
    joiner = subprocess.Popen(joining + ["--room", code] + extra_joiner, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)
    return creator, joiner, code


def finish(process, timeout):
    """The rest of the process's output and its errors, once it has ended."""
    if not hasattr(process, "lines"):
        return process.communicate(timeout=timeout)
    process.wait(timeout=timeout)
    out = "".join(iter(lambda: process.lines.get(timeout=5), None))
    return out, process.stderr.read()


def summary_of(process, timeout):
    """The summary line a client printed last, and its errors."""
    out, err = finish(process, timeout)
    lines = out.splitlines()
    return (json.loads(lines[-1]) if lines and lines[-1].startswith("{") else {}), err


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
        link = CuttableLink(port)
        creator, joiner, code = play_room(
            client, ["--input", os.path.join(work, "side0.txt"), "--trace", traces[0]],
            ["--input", os.path.join(work, "side1.txt"), "--trace", traces[1]], f"ws://127.0.0.1:{link.port}")
        time.sleep(15)  # well into the match
        link.cut()
        (joined, joiner_err), (created, creator_err) = summary_of(joiner, 180), summary_of(creator, 60)
        summaries = [created, joined]
        if creator.returncode != 0 or joiner.returncode != 0:
            fail(f"the clients ended with {creator.returncode} and {joiner.returncode}: {summaries} "
                 f"{creator_err} {joiner_err}")
        if "rejoining" not in joiner_err or "the match waits for him" not in creator_err:
            fail(f"the cut connection was not made again while the other side waited: {joiner_err} {creator_err}")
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

        # Gone for good: after 10 s the match is the other player's. Quitting: at once.
        gone_creator, gone, _ = play_room(client, [], [])
        quit_script = os.path.join(work, "quit.txt")
        with open(quit_script, "w") as f:
            f.write("300 quit\n")
        quit_creator, quitter, _ = play_room(client, [], ["--input", quit_script])
        time.sleep(8)
        gone.kill()
        started = time.time()
        (stayed, _), (won, _) = summary_of(gone_creator, 60), summary_of(quit_creator, 60)
        waited = time.time() - started
        if gone_creator.returncode != 0 or stayed.get("server", {}).get("winner") != 0 or waited < 10:
            fail(f"the player who stayed did not win after the 10 s ({waited:.0f} s): {stayed}")
        if quit_creator.returncode != 0 or won.get("server", {}).get("winner") != 0 or won["ticks"] > 400:
            fail(f"the player whose opponent quit did not win at once: {won}")
        quitter.wait(timeout=10)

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
        _, waiting_err = finish(waiting, 30)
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
