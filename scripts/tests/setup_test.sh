#!/usr/bin/env bash
# scripts/setup against a stand-in package manager: a lock another install holds is waited for
# (said once), a lock never given up and a real failure stop with apt-get's own message and status.
set -euo pipefail
setup="$(cd "$(dirname "$0")/.." && pwd)/setup"
fakes=$(mktemp -d)
trap 'rm -rf "$fakes"' EXIT

# dpkg-query lists nothing unless told: every package is missing. apt-get is locked for its
# first $LOCKED calls, then its install fails with $FAILURE if set; each call and each pause is logged.
cat >"$fakes/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
[ -z "${INSTALLED:-}" ] || for p in "${@:3}"; do echo "$p install ok installed"; done
FAKE
cat >"$fakes/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "apt-get $1" >>"$LOG"
calls=$(grep -c '^apt-get' "$LOG")
if ((calls <= LOCKED)); then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
if [ -n "${FAILURE:-}" ] && [ "$1" = install ]; then echo "$FAILURE" >&2; exit 100; fi
FAKE
cat >"$fakes/sleep" <<'FAKE'
#!/usr/bin/env bash
echo "sleep $1" >>"$LOG"
FAKE
cat >"$fakes/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
chmod +x "$fakes"/*

failures=0
# name | LOCKED | FAILURE | INSTALLED | status | apt-get calls | pauses | times "waiting" is said | in the errors
while IFS='|' read -r name locked failure installed status calls pauses said message; do
  log="$fakes/$name.log"
  : >"$log"
  actual=0
  env PATH="$fakes:$PATH" LOG="$log" LOCKED="$locked" FAILURE="$failure" INSTALLED="$installed" \
    "$setup" >"$fakes/out" 2>"$fakes/err" || actual=$?
  got="$actual|$(grep -c '^apt-get' "$log" || true)|$(grep -c '^sleep' "$log" || true)|$(grep -c waiting "$fakes/out" || true)"
  want="$status|$calls|$pauses|$said"
  if [[ "$got" != "$want" ]] || { [ -n "$message" ] && ! grep -qF -- "$message" "$fakes/err"; }; then
    echo "FAIL $name: status|apt-get calls|pauses|said waiting = $got, expected $want; errors must hold \"$message\""
    sed 's/^/  out: /' "$fakes/out"; sed 's/^/  err: /' "$fakes/err"
    failures=$((failures + 1))
  fi
done <<'CASES'
nothing missing|0||yes|0|0|0|0|
installs at once|0|||0|2|0|0|
lock freed after three tries|3|||0|5|3|1|
lock never freed|1000|||100|60|59|1|Could not get lock
real failure|0|E: Unable to locate package g++||100|2|0|0|E: Unable to locate package g++
real failure after waiting|2|E: Unable to locate package g++||100|4|2|1|E: Unable to locate package g++
CASES
if ((failures)); then exit 1; fi
echo "setup: every case holds"
