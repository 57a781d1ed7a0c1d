#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every suite: unit and
# terminal tests, again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzz targets for a bounded time, and the Windows builds under Wine.
# Ends with one line of totals.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_packages "${HOST_BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev tmux procps || exit 1

passed=0
failed=0
status=0

# Runs a ctest command line and adds its summary to the totals.
run_suite() {
  local log
  log=$(mktemp)
  "$@" 2>&1 | tee "$log"
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [ -z "$summary" ]; then
    echo "No test summary from: $*" >&2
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

build_failed() {
  echo "$1 build failed"
  failed=$((failed + 1))
  status=1
}

if build build -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON; then
  run_suite ctest --test-dir build --output-on-failure -j2
else
  build_failed host
fi

if build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWAVEPICK_SANITIZE=ON; then
  run_suite ctest --test-dir build-sanitize --output-on-failure -j2
else
  build_failed sanitizer
fi

# Fuzzing: each target for a bounded time from its committed seeds.
install_packages clang libclang-rt-14-dev || exit 1
if CC=clang CXX=clang++ build build-fuzz -DCMAKE_BUILD_TYPE=Debug -DWAVEPICK_FUZZ=ON; then
  run_suite ctest --test-dir build-fuzz --output-on-failure -L fuzz
else
  build_failed fuzzing
fi

# Windows: both targets must build; the 64-bit one is tested under Wine
# (this machine runs no 32-bit code, and wine32 must never be installed).
install_packages g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest \
  wine wine64 xvfb xdotool xclip || exit 1
if build build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tests/windows/wine_run.sh"; then
  run_suite tests/windows/wine_session.sh ctest --test-dir build-win64 --output-on-failure
else
  build_failed "64-bit Windows"
fi
build build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release ||
  build_failed "32-bit Windows"

echo "total: $passed passed, $failed failed"
exit $status
