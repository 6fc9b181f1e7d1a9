#!/usr/bin/env bash
# Installs the built package on THIS machine, starts the installed Tallyra on a
# virtual display, removes the package (which must end the running program
# cleanly) and purges it. Needs root; it changes the system (dpkg) and ends
# every running Tallyra of every user, so it is not part of scripts/test.sh:
# run it on a test machine, after scripts/package.sh (or name the folder that
# holds the package).
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$(id -u)" -eq 0 ] || { echo "test-package-install: run as root" >&2; exit 1; }
debs=("${1:-build/package}"/tallyra_*.deb)
deb=${debs[0]}
[ -e "$deb" ] || { echo "test-package-install: no package; run scripts/package.sh" >&2; exit 1; }
if dpkg-query -W -f='${Status}' tallyra 2>/dev/null | grep -q 'install ok installed'; then
  echo "test-package-install: tallyra is installed already; remove it first" >&2
  exit 1
fi
fail() { echo "test-package-install: $*" >&2; exit 1; }
step() { printf '\n== %s\n' "$*"; }

step "install $deb, answering English to its language question"
echo "tallyra tallyra/language select en" | debconf-set-selections
DEBIAN_FRONTEND=noninteractive dpkg -i "$deb"
[ "$(cat /etc/orvo/tallyra/language)" = en ] || fail "the installer language was not written"
command -v tallyra >/dev/null || fail "tallyra is not on the path"

step "start the installed program; upgrade it, then remove it, while it runs"
# shellcheck disable=SC2016 # expanded by the inner shell
dbus-run-session -- bash host/tests/with-xvfb.sh bash -c '
  set -euo pipefail
  deb=$1
  home=$(mktemp -d)
  trap "rm -rf $home" EXIT
  runtime=/run/user/$(id -u)
  mkdir -p "$runtime" && chmod 700 "$runtime"
  # Starts the installed Tallyra, waits for its window, runs the package
  # command and expects the program to have ended with exit code 0.
  ended_by() {
    XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
      XDG_CACHE_HOME=$home/cache tallyra &
    local program=$! status=0
    timeout 120 xdotool search --sync --limit 1 --name "^Tallyra$" >/dev/null
    DEBIAN_FRONTEND=noninteractive "$@" >/dev/null
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || { echo "Tallyra ended with $status" >&2; exit 1; }
    echo "the installed Tallyra showed its window and ended with 0 on: $*"
  }
  ended_by dpkg -i "$deb"
  ended_by dpkg -r tallyra
' tallyra-package "$deb"
[ ! -e /usr/bin/tallyra ] || fail "the program is still there after removal"
[ ! -e /usr/share/applications/nl.orvo.tallyra.desktop ] || fail "the menu entry is still there"

step "purge"
DEBIAN_FRONTEND=noninteractive dpkg -P tallyra
[ ! -e /etc/orvo/tallyra/language ] || fail "purging left the language file"
echo "test-package-install: installs, starts, removes and purges cleanly"
