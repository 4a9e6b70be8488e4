#!/usr/bin/env bash
# scripts/demo in a copy of the tree whose build, network tool and programs are stand-ins that
# write down how they were called: the arguments after NAME reach the program it opens, the
# headless tour keeps the configure command, and arguments a plug-in cannot take (a command its
# table does not serve among them) are refused, naming the commands it serves.
set -euo pipefail
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
log="$tree/calls.log"

mkdir -p "$tree/scripts" "$tree/fakes" "$tree/plugins/occsensor" "$tree/controls/propwin"
cp "$source_root/scripts/demo" "$tree/scripts/"
cp "$source_root/plugins/occsensor/demo.sh" "$tree/plugins/occsensor/"
cp "$source_root/controls/propwin/demo.sh" "$tree/controls/propwin/"
fake() {  # fake PATH [LINES...]: a program that logs its name and arguments, then runs LINES
  mkdir -p "$(dirname "$1")"
  printf '#!/usr/bin/env bash\necho "$(basename "$0") $*" >>"%s"\n%s\n' "$log" "${*:2}" >"$1"
  chmod +x "$1"
}
fake "$tree/scripts/setup"
fake "$tree/fakes/cmake" 'if [[ "$1" == --preset ]]; then mkdir -p build/release; touch build/release/build.ninja; fi'
fake "$tree/fakes/ninja" 'echo step; echo step'
fake "$tree/build/release/tools/lnsnet/lnsnet" '[[ "$1" != list ]] || echo Demo; [[ "$1" != get ]] || echo 30'
for program in TorvaOccSensor TorvaOccSensorTour; do fake "$tree/build/release/plugins/occsensor/$program"; done
fake "$tree/build/release/controls/propwin/host/VqPropWinContainer"

sensor='Demo\Demo\Building.Floor1\OccSensor 1\Occupancy Sensor'
failures=0
# display | arguments | exit status | the last program call (empty: none expected)
while IFS='|' read -r display arguments status last; do
  : >"$log"
  actual=0
  # shellcheck disable=SC2086
  (cd "$tree" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tree/fakes:$PATH" DISPLAY="$display" \
    TORVA_HOME="$tree/home" scripts/demo $arguments) >"$tree/out" 2>&1 || actual=$?
  called=$(grep -E '^(Torva|Vq)' "$log" | tail -1 || true)
  expected=${last//SENSOR/$sensor}
  expected=${expected//TREE/$tree}
  if [[ "$actual" != "$status" || "$called" != "$expected" ]]; then
    echo "FAIL \"$arguments\" with DISPLAY=\"$display\": status $actual (expected $status), last call \"$called\""
    echo "  expected \"$expected\""
    sed 's/^/  | /' "$tree/out"
    failures=$((failures + 1))
  fi
done <<'CASES'
:99|occsensor|0|TorvaOccSensor /CLASSID:28/COMMANDID:13/OBJECTNAME:SENSOR
:99|occsensor 21|0|TorvaOccSensor /CLASSID:28/COMMANDID:21/OBJECTNAME:SENSOR
:99|occsensor 021|0|TorvaOccSensor /CLASSID:28/COMMANDID:21/OBJECTNAME:SENSOR
:99|occsensor 14|2|
|occsensor 99999|2|
|occsensor 21|0|TorvaOccSensorTour 30 /CLASSID:28/COMMANDID:13/OBJECTNAME:SENSOR
:99|propwin --lang de|0|VqPropWinContainer --pictures TREE/demo/propwin --lang de
:99|propwin|0|VqPropWinContainer --pictures TREE/demo/propwin
:99|occsensor monitoring|2|
:99|occsensor 14 21|2|
:99|occsensor -1|2|
CASES

# A refusal names what the plug-in serves.
(cd "$tree" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tree/fakes:$PATH" TORVA_HOME="$tree/home" \
  scripts/demo occsensor 99999) >"$tree/refused" 2>&1 || true
if ! grep -qx "demo: occsensor does not serve the command 99999; it serves 13 (configure), 21 (monitor)" "$tree/refused"; then
  echo "FAIL the refusal of a command the plug-in does not serve:"; sed 's/^/  | /' "$tree/refused"
  failures=$((failures + 1))
fi

# The first build says what it builds and roughly how long it takes; a later one does not.
rm -rf "$tree/build/release/build.ninja"
(cd "$tree" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tree/fakes:$PATH" TORVA_HOME="$tree/home" \
  scripts/demo occsensor) >"$tree/first" 2>&1
(cd "$tree" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tree/fakes:$PATH" TORVA_HOME="$tree/home" \
  scripts/demo occsensor) >"$tree/second" 2>&1
if ! grep -q "a first build: .* 2 compile and link steps, .* minutes" "$tree/first" || grep -q "a first build" "$tree/second"; then
  echo "FAIL the first build's note:"; sed 's/^/  first | /' "$tree/first"; sed 's/^/  second | /' "$tree/second"
  failures=$((failures + 1))
fi
if ((failures)); then exit 1; fi
echo "demo: every case holds"
