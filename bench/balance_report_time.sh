#!/bin/sh
# Times the balance report as players run it: every CPU level against every bot, MATCHES each, over JOBS worker
# processes; prints wall and CPU seconds and what 1,000 matches a pair would take at that pace.
# Usage: bench/balance_report_time.sh [MATCHES=1000] [JOBS=15] [build/hoopduel]
set -eu
matches=${1:-1000}
jobs=${2:-15}
game=${3:-build/hoopduel}
/usr/bin/time -f "%e %U %S" -o /tmp/balance_report_time.$$ \
  "$game" simulate --report --matches "$matches" --jobs "$jobs" --json >/dev/null
read -r wall user sys < /tmp/balance_report_time.$$
rm -f /tmp/balance_report_time.$$
awk -v m="$matches" -v j="$jobs" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
  printf "%d matches a pair on %d jobs: %.1f s wall, %.1f s CPU (%.1f ms a match)\n", m, j, w, u + s, (u + s) * 1000 / (27 * m)
  printf "at that pace 1,000 a pair: %.0f s wall\n", w * 1000 / m }'
