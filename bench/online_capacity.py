#!/usr/bin/env python3
"""What a room costs `hoopduel serve` over a whole real match: the server pinned to one core, ROOMS rooms of two
headless `--connect` clients each (pinned to other cores) behind the conditioner at 80 ms ± 20 ms with 2 % lost,
playing the game's own match from the scenario test's input scripts to its end, the server's re-play included.
Reads the server's CPU time (/proc/PID/stat) once the rooms have ended, less what the server spends idle for as
long, and the TCP bytes each of its connections carried (`ss`, every second while they last), and prints one JSON
line: CPU seconds per room, rooms one core holds at that rate for matches back to back, and each player's bytes a
second up and down (the WebSockets' payload and framing, without the TCP/IP headers).

    online_capacity.py PROGRAM ASSETS [ROOMS] [SERVER_CORE] [FIRST_CLIENT_CORE] [CLIENT_CORES]
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "online"))
from serve_and_clients_test import play_room, read_line, summary_of, write_script  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def count_bytes(port, totals, done):
    """Each connection to the server's port: the bytes it received and sent, as `ss` last saw them."""
    while not done.is_set():
        listing = subprocess.run(["ss", "-tinH", "state", "established", f"sport = :{port}"], capture_output=True,
                                 text=True).stdout
        for peer, details in re.findall(r"\S+:\d+\s+(\S+:\d+)\s*\n(.*?)(?=\n\S|\Z)", listing, re.S):
            received = re.search(r"bytes_received:(\d+)", details)
            sent = re.search(r"bytes_sent:(\d+)", details)
            totals[peer] = (int(received.group(1)) if received else 0, int(sent.group(1)) if sent else 0)
        done.wait(1)


def main():
    program, assets = sys.argv[1], sys.argv[2]
    rooms, server_core, first_client, client_cores = (int(a) for a in (sys.argv[3:] + ["4", "0", "1", "4"][
        len(sys.argv) - 3:])[:4])
    work = tempfile.mkdtemp(prefix="hoopduel-capacity-")
    for side in (0, 1):
        write_script(os.path.join(work, f"side{side}.txt"), side)
    server = subprocess.Popen(["taskset", "-c", str(server_core), program, "serve", "--listen", "127.0.0.1:0",
                               "--config", assets], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    port = int(read_line(server, "hoopduel serve: listening on").rsplit(":", 1)[1])
    # What the server's loop costs with nobody there, over a while.
    idle_start, idle_cpu = time.time(), cpu_seconds(server.pid)
    time.sleep(10)
    idle_rate = (cpu_seconds(server.pid) - idle_cpu) / (time.time() - idle_start)
    cpu0, start = cpu_seconds(server.pid), time.time()
    totals, done = {}, threading.Event()
    counter = threading.Thread(target=count_bytes, args=(port, totals, done))
    counter.start()
    cores = f"{first_client}-{first_client + client_cores - 1}"
    client = ["taskset", "-c", cores, program, "--headless", "--connect", f"ws://127.0.0.1:{port}", "--config",
              assets, "--conditions", "80:20:2"]
    players = []
    for _ in range(rooms):
        creator, joiner, _ = play_room(client, ["--input", os.path.join(work, "side0.txt")],
                                       ["--input", os.path.join(work, "side1.txt")])
        players += [creator, joiner]
    summaries = [summary_of(player, 600)[0] for player in players]
    metrics = [json.loads(read_line(server, "{", 30)) for _ in range(rooms)]
    seconds = time.time() - start
    cpu = cpu_seconds(server.pid) - cpu0 - idle_rate * seconds
    done.set()
    counter.join()
    read, written = (sum(pair[i] for pair in totals.values()) for i in (0, 1))
    server.terminate()
    server.wait(timeout=30)
    match_seconds = sum(m["seconds"] for m in metrics) / rooms
    per_room = cpu / rooms
    print(json.dumps({
        "rooms": rooms,
        "agreed": all(s.get("server", {}).get("agreed") for s in summaries),
        "matchSeconds": round(match_seconds, 1),
        "ticks": max(s.get("ticks", 0) for s in summaries),
        "serverIdleCpuPerSecond": round(idle_rate, 4),
        "cpuSecondsPerRoom": round(per_room, 3),
        "roomsPerCore": round(match_seconds / per_room) if per_room > 0 else None,
        "upBytesPerPlayerSecond": round(read / (2 * rooms) / match_seconds),
        "downBytesPerPlayerSecond": round(written / (2 * rooms) / match_seconds),
        "load": open("/proc/loadavg").read().split()[:3],
    }))


if __name__ == "__main__":
    main()
