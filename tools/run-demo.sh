#!/usr/bin/env bash
# A real LArgus export on generated demo data, against a local FTP server:
#   installs the Debian packages, builds, makes a demo root under ./demo with a
#   vehicle data document of a few dozen vehicles and their photos, starts an
#   FTP server on 127.0.0.1, runs `build/karbex --headless LARGUS` on it, shows
#   what happened, and stops the server.
# Usage: tools/run-demo.sh [number of vehicles, default 40]
#        BUILD=build-x tools/run-demo.sh      (build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
vehicles=${1:-40}
build=${BUILD:-build}

tools/install-dependencies.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target karbex

# The demo root stands for the machine's drives: C:\ is demo/root/c.
demo=$project/demo
root=$demo/root
rm -rf "$demo"
mkdir -p "$root/c/WINDOWS/TEMP" "$demo/ftp/largus/annonces"
/usr/bin/python3 tools/make_demo_data.py --portal LARGUS --vehicles "$vehicles" \
  --out "$root/c/projects/dorvane/data/karbex/ExpDatasLArgus.xml" \
  --images "$root/c/projects/dorvane/images"

# The portal's FTP server, on a free port of 127.0.0.1; it writes the port
# first, then every command it receives.
commands=$demo/ftp-commands.log
/usr/bin/python3 tests/support/ftp_server.py \
  --account largus demo-largus "$demo/ftp/largus" rw >"$commands" 2>"$demo/ftp-server.err" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q '^PORT ' "$commands" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { cat "$demo/ftp-server.err" >&2; exit 1; }
  sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$commands")
[ -n "$port" ] || { echo "the FTP server did not start" >&2; exit 1; }

printf '%s\r\n' \
  '[Options]' \
  'PathImages=C:\projects\dorvane\images' \
  'URLImages=http://photos.dorvane.example/fotheq' \
  '[LARGUS]' \
  "ServeurFTP=127.0.0.1:$port" \
  'User=largus' \
  'PassWord=demo-largus' \
  'PathFTP=annonces' >"$demo/Karbex.ini"

echo
echo "== build/karbex --headless LARGUS (memo lines as they come)"
status=0
KARBEX_ROOT=$root WINDIR='C:\WINDOWS' KARBEX_INI=$demo/Karbex.ini "$build/karbex" --headless LARGUS || status=$?

temp=$root/c/WINDOWS/TEMP
in_utf8() { iconv -f WINDOWS-1252 -t UTF-8 "$@"; }
shopt -s nullglob dotglob
echo
case $status in
  0) echo "== Exit status 0: the export ended normally and every upload succeeded." ;;
  1) echo "== Exit status 1: the feeds were written but an upload failed (see the log)." ;;
  *) echo "== Exit status $status: the export stopped with an error (shown above)." ;;
esac
echo
echo "== CSV files, one per dealer client (Windows-1252, CR LF): $temp/Argus"
csv_files=("$temp"/Argus/*.csv)
for file in "${csv_files[@]}"; do
  printf '  %-12s %3d vehicles\n' "$(basename "$file")" "$(wc -l <"$file")"
done
if [ ${#csv_files[@]} -gt 0 ]; then
  echo "  first line of $(basename "${csv_files[-1]}"):"
  head -1 "${csv_files[-1]}" | in_utf8 | tr -d '\r' | fold -w 100 | sed 's/^/    /'
fi
echo
echo "== Run log (kept after its restart): $temp/TolvaneLARGUS.log"
in_utf8 "$temp/TolvaneLARGUS.log" | tr -d '\r' | sed 's/^/  /'
echo
echo "== Dated copy of the data document, with the run's edits: $temp/Karbex"
for file in "$temp"/Karbex/*.xml; do echo "  $(basename "$file")"; done
echo
echo "== Received by the FTP server (account largus, folder annonces): $demo/ftp/largus/annonces"
ls -l "$demo/ftp/largus/annonces" | tail -n +2 | sed 's/^/  /'
echo "  commands it received (full list: $commands):"
tail -n +2 "$commands" | sed 's/^/    /'
exit "$status"
