#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest, passing on its output and exit
# status. Output goes through files: Wine's helper processes (the desktop,
# services) inherit the program's descriptors and outlive it, so a pipe from
# ctest would never close.
set -u
out=$(mktemp)
err=$(mktemp)
wine "$@" >"$out" 2>"$err" </dev/null
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
