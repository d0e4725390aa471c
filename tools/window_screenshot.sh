#!/usr/bin/env bash
# Takes a screenshot of the real Karbex window after a LArgus export, run under
# Xvfb against an FTP server on 127.0.0.1, so that the window can be looked at
# without a desktop.
#
# Usage: tools/window_screenshot.sh [BUILD_DIR] [OUTPUT.png]
#   BUILD_DIR   the build folder holding karbex (default: build)
#   OUTPUT.png  the picture (default: BUILD_DIR/window-largus.png)
#
# Needs Debian's xvfb, imagemagick (for import) and python3-pyftpdlib. Exits
# with 0 when the export ended normally, 1 when it did not (the picture then
# shows how it stopped), 2 when something is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
shot=$(realpath -m "${2:-$build/window-largus.png}")
karbex=$build/karbex

for tool in Xvfb import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install xvfb imagemagick" >&2; exit 2; }
done
/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null || { echo "apt-get install python3-pyftpdlib" >&2; exit 2; }
[ -x "$karbex" ] || { echo "$karbex not found: build it first" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $2 tenths of a second for the command $1 to succeed.
await() {
  for _ in $(seq "$2"); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x640x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
await '[ -s "$work/display" ]' 100 || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }
display=":$(head -n1 "$work/display")"

# The portal's FTP server; it prints "PORT <n>" first.
mkdir -p "$work/ftp"
/usr/bin/python3 -u "$root/tests/support/ftp_server.py" --account largus l4rgus "$work/ftp" rw \
  >"$work/ftp.log" 2>&1 &
pids+=($!)
await 'grep -q "^PORT " "$work/ftp.log"' 100 || { echo "FTP server did not start" >&2; exit 2; }
port=$(sed -n 's/^PORT //p' "$work/ftp.log" | head -n1)

# The configuration, the run log's folder and the LArgus vehicle data document.
mkdir -p "$work/win/TEMP" "$work/root/c/projects/dorvane/data/karbex"
cat >"$work/Karbex.ini" <<INI
[Options]
URLImages=http://photos.dorvane.example/fotheq
[LARGUS]
ServeurFTP=127.0.0.1:$port
User=largus
PassWord=l4rgus
PathFTP=
INI
cat >"$work/root/c/projects/dorvane/data/karbex/ExpDatasLArgus.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<document>
  <DataVOS>
    <DataVO><idVO>101</idVO><idNVO>5501</idNVO><RefSite>12</RefSite><RefExpo>3</RefExpo><id_Track>NANTES</id_Track>
      <id-Client>C012</id-Client><telephone>02 40 00 00 01</telephone><email>vo.nantes@dorvane.example</email>
      <Marque>VW</Marque><Modele>Golf</Modele><Version>Golf 1.6 TDI Confortline</Version><Energie>Diesel</Energie>
      <Puissance>6</Puissance><TypeCarrosserie>Berline</TypeCarrosserie><MEC>12/03/2019</MEC>
      <Kilometrage>64200</Kilometrage><Couleur>Gris</Couleur><TypeBoiteVitesse>Manuelle</TypeBoiteVitesse>
      <EqutInterieur>;Clim;RadCD;</EqutInterieur><NombreDePortes>5</NombreDePortes><Garantie>12 mois</Garantie>
      <nomvendeur>STANDARD</nomvendeur><CodePostal>44000</CodePostal><Ville>Nantes</Ville><PrixDuBien>15900</PrixDuBien></DataVO>
    <DataVO><idVO>102</idVO><idNVO>5502</idNVO><RefSite>12</RefSite><RefExpo>3</RefExpo><id_Track>NANTES</id_Track>
      <id-Client>C012</id-Client><telephone>02 40 00 00 01</telephone><Marque>Renault</Marque><Modele>Clio</Modele>
      <Version>Clio 1.2 Zen</Version><Energie>Essence</Energie><TypeCarrosserie>Citadine</TypeCarrosserie>
      <Kilometrage>31000</Kilometrage><TypeBoiteVitesse>Automatique</TypeBoiteVitesse><NombreDePortes>3</NombreDePortes>
      <nomvendeur>Julie Martin</nomvendeur><CodePostal>44000</CodePostal><Ville>Nantes</Ville><PrixDuBien>11400</PrixDuBien></DataVO>
    <DataVO><idVO>103</idVO><idNVO>5503</idNVO><RefSite>15</RefSite><RefExpo>1</RefExpo><id_Track>ANGERS</id_Track>
      <id-Client>C015</id-Client><telephone>02 41 00 00 02</telephone><Marque>Peugeot</Marque><Modele>3008</Modele>
      <Version>3008 1.5 BlueHDi Allure</Version><Energie>Diesel</Energie><TypeCarrosserie>4x4</TypeCarrosserie>
      <Kilometrage>48900</Kilometrage><NombreDePortes>5</NombreDePortes><CodePostal>49000</CodePostal>
      <Ville>Angers</Ville><PrixDuBien>23700</PrixDuBien></DataVO>
  </DataVOS>
  <InfosSRS></InfosSRS>
  <LiensImagesS>
    <LiensImages><idVO>101</idVO><NomImage>101_1</NomImage></LiensImages>
    <LiensImages><idVO>101</idVO><NomImage>101_2</NomImage></LiensImages>
    <LiensImages><idVO>103</idVO><NomImage>103_1</NomImage></LiensImages>
  </LiensImagesS>
  <LiensEquipementsS>
    <LiensEquipements><AbbrEquip>CLIM</AbbrEquip><LibelleEquipement>Climatisation</LibelleEquipement></LiensEquipements>
    <LiensEquipements><AbbrEquip>RADCD</AbbrEquip><LibelleEquipement>Radio CD</LibelleEquipement></LiensEquipements>
  </LiensEquipementsS>
</document>
XML

# The export in the window. The window closes itself 30 s after a normal end,
# so the picture is taken as soon as the run log holds its final line.
env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb KARBEX_ROOT="$work/root" \
  KARBEX_INI="$work/Karbex.ini" WINDIR="$work/win" "$karbex" LARGUS >"$work/karbex.log" 2>&1 &
karbex_pid=$!
pids+=("$karbex_pid")
log="$work/win/TEMP/TolvaneLARGUS.log"
finished=0
if await 'grep -qa "Fichier VO actualis" "$log" 2>/dev/null' 200; then
  finished=1
fi
kill -0 "$karbex_pid" 2>/dev/null || { echo "karbex ended early:" >&2; cat "$work/karbex.log" >&2; exit 1; }
sleep 1  # let the window paint its last lines (or the error box)
import -display "$display" -window root "$shot"
echo "screenshot: $shot"
if [ "$finished" = 1 ]; then
  echo "run log: $(iconv -f WINDOWS-1252 -t UTF-8 "$log" | tail -n1)"
  echo "uploaded: $(cd "$work/ftp" && ls | tr '\n' ' ')"
  exit 0
fi
echo "the export did not end normally within 20 s: see the picture" >&2
exit 1
