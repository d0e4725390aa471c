#!/usr/bin/env bash
# Benchmark of the LArgus export on generated documents (ten photo rows per
# vehicle): the real executable, upload to a local FTP server included, timed
# with /usr/bin/time -v (wall time, processor time: user + system, peak
# resident memory), beside `xmllint --noout` of the same document, which only
# parses it. On a busy machine the wall time says more about the other
# processes than about the export: judge growth by the processor time.
# Usage: tools/bench-largus.sh [vehicles ...]     (default: 2000 20000 100000)
#        BUILD=build-x tools/bench-largus.sh      (executable of another build)
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
karbex=$project/${BUILD:-build}/karbex
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(2000 20000 100000)
[ -x "$karbex" ] || { echo "no executable at $karbex: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package: time)" >&2; exit 1; }

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/ftp"
/usr/bin/python3 tests/support/ftp_server.py --account largus bench "$work/ftp" rw >"$work/ftp.log" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q '^PORT ' "$work/ftp.log" && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$work/ftp.log")
[ -n "$port" ] || { echo "the FTP server did not start" >&2; exit 1; }

# From the report of /usr/bin/time -v: wall seconds ("Elapsed (wall clock)
# time (h:mm:ss or m:ss): ..."), processor seconds (user + system) and peak
# megabytes ("Maximum resident set size (kbytes): ...").
wall() { sed -n 's/.*Elapsed (wall clock).*: //p' "$1" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }'; }
cpu() { awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$1"; }
megabytes() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$1" | awk '{ printf "%.0f", $1 / 1024 }'; }

printf '%9s %8s | %8s %8s %8s %10s | %8s %8s %8s\n' vehicles "doc MB" "wall s" "cpu s" "peak MB" "cpu us/VO" \
  "wall s" "cpu s" "peak MB"
printf '%18s | %-46s | %s\n' "" "karbex --headless LARGUS" "xmllint --noout"
for vehicles in "${sizes[@]}"; do
  root=$work/root-$vehicles
  document=$root/c/projects/dorvane/data/karbex/ExpDatasLArgus.xml
  mkdir -p "$root/c/WINDOWS/TEMP"
  /usr/bin/python3 tools/make_demo_data.py --portal LARGUS --vehicles "$vehicles" --photos 10 \
    --out "$document" >/dev/null
  printf '[LARGUS]\r\nServeurFTP=127.0.0.1:%s\r\nUser=largus\r\nPassWord=bench\r\n' "$port" >"$root/Karbex.ini"

  status=0
  KARBEX_ROOT=$root WINDIR='C:\WINDOWS' KARBEX_INI=$root/Karbex.ini \
    /usr/bin/time -v -o "$work/karbex-$vehicles.time" "$karbex" --headless LARGUS >"$work/karbex-$vehicles.out" 2>&1 ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "karbex ended with status $status for $vehicles vehicles:" >&2
    tail -5 "$work/karbex-$vehicles.out" >&2
    exit 1
  fi
  /usr/bin/time -v -o "$work/xmllint-$vehicles.time" xmllint --noout "$document"

  karbex_cpu=$(cpu "$work/karbex-$vehicles.time")
  printf '%9d %8.1f | %8s %8s %8s %10.0f | %8s %8s %8s\n' "$vehicles" \
    "$(awk '{ printf "%.1f", $1 / 1048576 }' <<<"$(stat -c %s "$document")")" \
    "$(wall "$work/karbex-$vehicles.time")" "$karbex_cpu" "$(megabytes "$work/karbex-$vehicles.time")" \
    "$(awk -v s="$karbex_cpu" -v n="$vehicles" 'BEGIN { print s * 1e6 / n }')" \
    "$(wall "$work/xmllint-$vehicles.time")" "$(cpu "$work/xmllint-$vehicles.time")" \
    "$(megabytes "$work/xmllint-$vehicles.time")"
  rm -rf "$root"
done
