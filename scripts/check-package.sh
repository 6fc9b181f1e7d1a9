#!/usr/bin/env bash
# Checks a built Debian package without installing it: exactly the expected
# files, a valid menu entry and AppStream metainfo, the maintainer scripts,
# and the dependencies dpkg-shlibdeps found.
set -euo pipefail

deb=${1:?usage: check-package.sh PACKAGE.deb}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

expected="./usr/bin/tallyra
./usr/bin/tallyra-exit-event
./usr/share/applications/nl.orvo.tallyra.desktop
./usr/share/icons/hicolor/scalable/apps/nl.orvo.tallyra.svg
./usr/share/metainfo/nl.orvo.tallyra.metainfo.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
[ "$files" = "$expected" ] || fail "unexpected files:"$'\n'"$files"

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
desktop-file-validate "$work/root/usr/share/applications/nl.orvo.tallyra.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/nl.orvo.tallyra.metainfo.xml" >/dev/null
for script in config postinst prerm postrm; do
  [ -x "$work/control/$script" ] || fail "no executable $script"
  sh -n "$work/control/$script" || fail "$script does not parse"
done
grep -q 'tallyra-exit-event --all-users' "$work/control/prerm" || fail "prerm sets no exit event"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libwebkit2gtk-4.1-0 libgtk-3-0 debconf; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
"$work/root/usr/bin/tallyra-exit-event" --no-such-option 2>/dev/null && fail "the setter took a bad option"
echo "check-package: $(basename "$deb") is complete and valid"
