#!/usr/bin/env bash
# Runs one terminal case by name: sources the harness, the fixtures and the
# case file that defines case_CASE, then runs it in a fresh work folder.
#
# Usage: run_case.sh CASE PATH_TO_WAVEPICK
# hook_protocol and stalled_file_system take their helper programs from
# HOOK_PROBE and STALL_PRELOAD (CTest sets both); by hand they default to
# the ones the same build tree holds.
set -u

HERE=$(dirname "$(readlink -f "$0")")

list_cases() { sed -n 's/^case_\([a-z0-9_]*\)() {$/  \1/p' "$HERE"/cases/*.sh; }

if [ $# -ne 2 ] || [[ ! $1 =~ ^[a-z0-9_]+$ ]]; then
  echo "usage: $0 CASE PATH_TO_WAVEPICK; the cases:" >&2
  list_cases >&2
  exit 2
fi
case_files=$(grep -lx "case_$1() {" "$HERE"/cases/*.sh)
if [ -z "$case_files" ]; then
  echo "no case named $1; the cases:" >&2
  list_cases >&2
  exit 2
fi
if [ "$(printf '%s\n' "$case_files" | wc -l)" != 1 ]; then
  echo "case $1 is defined in more than one file:" >&2
  printf '%s\n' "$case_files" >&2
  exit 2
fi

build_dir=$(dirname "$(readlink -f "$2")")
: "${HOOK_PROBE:=$build_dir/tests/terminal/hook_probe}"
: "${STALL_PRELOAD:=$build_dir/tests/terminal/libstall_preload.so}"

# shellcheck source=lib/harness.sh
source "$HERE/lib/harness.sh"
# shellcheck source=lib/fixtures.sh
source "$HERE/lib/fixtures.sh"
# shellcheck source=/dev/null
source "$case_files"

harness_begin "$1" "$2"
make_fixtures
"case_$CASE"
echo "PASS [$CASE]"
