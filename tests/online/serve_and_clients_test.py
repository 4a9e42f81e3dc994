#!/usr/bin/env python3
"""`hoopduel serve` and two headless `--connect` clients on loopback, each behind the conditioner at 80 ms ± 20 ms
with 2 % lost: the first creates a room, the second joins it by its code, both play ten seconds of inputs with
rollback and agree at every fingerprint; a client whose configuration differs is refused by name; the health and
readiness answers; SIGTERM drains the server, which says so, stops taking rooms and ends once they are done.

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


def http_status(port, path):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=5) as answer:
            return answer.status, answer.read().decode()
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode()


def main():
    program, assets = sys.argv[1], sys.argv[2]
    server = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:0", "--config", assets],
                              stdout=subprocess.PIPE, text=True)
    work = tempfile.mkdtemp(prefix="hoopduel-online-test-")
    try:
        port = int(read_line(server, "hoopduel serve: listening on").rsplit(":", 1)[1])
        url = f"ws://127.0.0.1:{port}"
        if http_status(port, "/healthz") != (200, "ok\n") or http_status(port, "/readyz") != (200, "ready\n"):
            fail("the server did not answer its health and readiness checks")
        client = [program, "--connect", url, "--config", assets, "--conditions", "80:20:2", "--ticks", "600"]
        creator = subprocess.Popen(client, stdout=subprocess.PIPE, text=True)
        code = read_line(creator, "room ").split()[1]
        joiner = subprocess.run(client + ["--room", code], capture_output=True, text=True, timeout=60)
        created_out, _ = creator.communicate(timeout=60)
        summaries = [json.loads(created_out.splitlines()[-1]), json.loads(joiner.stdout.splitlines()[-1])]
        if creator.returncode != 0 or joiner.returncode != 0:
            fail(f"the clients ended with {creator.returncode} and {joiner.returncode}: {summaries}")
        for summary in summaries:
            if summary["mismatches"] != 0 or summary["ticks"] < 600 or summary["room"] != code:
                fail(f"a client did not play the whole match in agreement: {summary}")
        if {s["side"] for s in summaries} != {0, 1}:
            fail(f"the two clients did not get a side each: {summaries}")
        metrics = json.loads(read_line(server, '{"'))
        if metrics["room"] != code or min(metrics["ticks"]) < 600:
            fail(f"the room's metrics line is not the match's: {metrics}")

        # Other data, other fingerprints: refused by name before any room is made.
        other = os.path.join(work, "assets")
        shutil.copytree(assets, other)
        with open(os.path.join(other, "config", "match.json"), "a") as f:
            f.write("\n")
        refused = subprocess.run([program, "--connect", url, "--config", other, "--ticks", "60"],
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
        print(f"two clients played room {code} in agreement ({summaries[0]['pingMs']:.0f} ms ping, "
              f"{summaries[0]['rollbacks']} and {summaries[1]['rollbacks']} rollbacks); other data refused; drained")
    finally:
        if server.poll() is None:
            server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
