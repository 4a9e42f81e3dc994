#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere, and plays from the moved copy: the
# program must find its data beside itself, never through a path of the build or the sources. Then checks the
# desktop entry, the AppStream metainfo, the icons and the man page.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
app_id=io.github.hoopduel.HoopDuel

# Nothing of the sources' or the build's location is compiled into the program's data.
if readelf -p .rodata "$prefix/bin/hoopduel" | grep -qF -e "$source" -e "$build"; then
  fail "the program holds an absolute path of the sources or the build"
fi

# A whole headless match from the moved prefix, with no system-wide data to fall back on.
export XDG_DATA_DIRS=$work/none
out=$("$prefix/bin/hoopduel" simulate --matches 1 --match-seconds 8 --seed 3)
grep -q '"matches"' <<<"$out" || fail "simulate printed no matches: $out"

# The game itself: a tap on PLAY, the versus screen, and the match's countdown, logged from the moved data.
printf '200 pointer down 640 400\n203 pointer up 640 400\n500 pointer down 640 400\n503 pointer up 640 400\n' \
  >"$work/taps.txt"
start=$("$prefix/bin/hoopduel" --headless --frames 900 --input "$work/taps.txt" --profile "$work/profile" \
  --trace "$work/trace.jsonl")
grep -qF "data $prefix/share/hoopduel" <<<"$start" || fail "start line does not name the moved data: $start"
grep -q '"screen":"Play"' "$work/trace.jsonl" || fail "the match never opened"
[ -f "$work/profile/profile.db" ] || fail "no profile was written"

# The data folder gone: every place looked is named and the exit status is 2.
mv "$prefix/share/hoopduel" "$work/hidden"
set +e
err=$("$prefix/bin/hoopduel" --headless 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 2 ] || fail "missing data exited with $status, not 2"
grep -qF "$prefix/share/hoopduel" <<<"$err" || fail "missing data message does not name the prefix: $err"
mv "$work/hidden" "$prefix/share/hoopduel"

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || fail "no ${size}px icon"
  # PNG header: width and height are big-endian at bytes 16 and 20.
  [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')" = "${size}x${size}" ] ||
    fail "the ${size}px icon has the wrong size"
done
man=$prefix/share/man/man6/hoopduel.6
grep -q '^\.TH HOOPDUEL "6"' "$man" || fail "the man page is not in section 6"
grep -q 'headless' "$man" || fail "the man page lacks the --help text"
echo "install test passed"
