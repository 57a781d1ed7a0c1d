#!/bin/sh
# Runs a test binary as an unprivileged user, so that what root may always
# do (read a locked file or folder) can be tested when the tests run as
# root, as they do in CI. Exit 77 (skipped) when not root: the plain run
# already covers that case.
# Usage: as_unprivileged_user.sh TEST_BINARY [ARG...]
set -u
[ "$(id -u)" = 0 ] || { echo "SKIP: not root; the plain run is unprivileged already"; exit 77; }
command -v setpriv >/dev/null || { echo "SKIP: no setpriv"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1" "$work/tests"
shift
cd "$work" || exit 1
setpriv --reuid=65534 --regid=65534 --clear-groups "$work/tests" "$@"
