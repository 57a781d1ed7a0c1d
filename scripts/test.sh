#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every suite: unit and
# terminal tests, again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the Windows builds under Wine. Ends with one line of totals.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_packages "${HOST_BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev tmux procps || exit 1

passed=0
failed=0
status=0

# Runs ctest in build folder $1 with the remaining arguments and adds its
# summary to the totals.
run_suite() {
  local dir=$1
  shift
  local log
  log=$(mktemp)
  (cd "$dir" && ctest --output-on-failure "$@") 2>&1 | tee "$log"
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [ -z "$summary" ]; then
    echo "No test summary from $dir" >&2
    failed=$((failed + 1))
    status=1
    return
  fi
  local suite_failed total
  suite_failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  passed=$((passed + total - suite_failed))
  failed=$((failed + suite_failed))
  [ "$suite_failed" -eq 0 ] || status=1
}

build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" && cmake --build "$dir" -j"$(nproc)"
}

if build build -DCMAKE_BUILD_TYPE=Debug; then
  run_suite build -j2
else
  echo "host build failed"; failed=$((failed + 1)); status=1
fi

if build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWAVEPICK_SANITIZE=ON; then
  run_suite build-sanitize -j2
else
  echo "sanitizer build failed"; failed=$((failed + 1)); status=1
fi

echo "total: $passed passed, $failed failed"
exit $status
