#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every suite: the formatting
# check; unit and terminal tests in a Release build, and again under
# AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets for a
# bounded time in a clang build; the Debian package installed and run; the
# Windows builds under Wine. Warnings are errors in every build here.
# Ends with one line of totals. Build folders are build-*/, apart from the
# build/ that scripts/run.sh uses.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# A sound server with a null sink and ALSA's plugin for it pace playback in
# the terminal tests.
# The desktop dialog's cases run on a private Xvfb display, driven with
# xdotool and read through the accessibility bus (at-spi2-core, pyatspi);
# one under a headless Wayland compositor (weston).
install_packages "${HOST_BUILD_PACKAGES[@]}" "${DESKTOP_BUILD_PACKAGES[@]}" xvfb xdotool \
  dbus-daemon at-spi2-core python3 python3-pyatspi weston \
  libgtest-dev libgmock-dev tmux procps clang-format dpkg-dev \
  pulseaudio pulseaudio-utils libasound2-plugins locales || exit 1
# The languages the tests speak: a German and a Japanese dialog, a French
# window's keys and a right-to-left window.
ensure_locales de_DE.UTF-8 fr_FR.UTF-8 ja_JP.UTF-8 he_IL.UTF-8 || exit 1

passed=0
failed=0
skipped=0
status=0

count() {
  if [ "$1" = pass ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    status=1
    echo "FAILED: $2"
  fi
}

# Runs a ctest command line and adds its summary to the totals.
run_suite() {
  local log
  log=$(mktemp)
  "$@" 2>&1 | tee "$log"
  local summary suite_skipped
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  # ctest counts a skipped test in "out of N": it is no pass.
  suite_skipped=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log")
  rm -f "$log"
  if [ -z "$summary" ]; then
    count fail "no test summary from: $*"
    return
  fi
  local suite_failed total
  suite_failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  passed=$((passed + total - suite_failed - suite_skipped))
  skipped=$((skipped + suite_skipped))
  failed=$((failed + suite_failed))
  [ "$suite_failed" -eq 0 ] || status=1
}

build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DWAVEPICK_WERROR=ON "$@" && cmake --build "$dir" -j"$(nproc)"
}

# Formatting: the house style in .clang-format.
if git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror; then
  count pass
else
  count fail "formatting (fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i)"
fi

# The Release build with tests: what the benchmark and users build.
if build build-tests -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON; then
  run_suite ctest --test-dir build-tests --output-on-failure -j2
  # The Debian package from the same build, installed and run.
  if (cd build-tests && rm -f ./*.deb && cpack -G DEB >/dev/null); then
    bash tests/package/install_test.sh build-tests/wavepick_*.deb
    case $? in
      0) count pass ;;
      77) ;;
      *) count fail "Debian package" ;;
    esac
  else
    count fail "cpack -G DEB"
  fi
else
  count fail "Release build"
fi

if build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWAVEPICK_SANITIZE=ON; then
  run_suite ctest --test-dir build-sanitize --output-on-failure -j2
else
  count fail "sanitizer build"
fi

# clang, Release, with the fuzz targets: the unit tests, then each target
# for a bounded time from its committed seeds.
install_packages clang libclang-rt-14-dev || exit 1
if CC=clang CXX=clang++ build build-fuzz -DCMAKE_BUILD_TYPE=Release -DWAVEPICK_FUZZ=ON; then
  run_suite ctest --test-dir build-fuzz --output-on-failure -L 'unit|fuzz'
else
  count fail "clang fuzzing build"
fi

# Windows: both targets must build; the 64-bit one is tested under Wine
# (this machine runs no 32-bit code, and wine32 must never be installed).
# The preview's sound goes to a PulseAudio null sink, as in the terminal
# cases; its fixtures are written with python3.
install_packages g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest \
  wine wine64 xvfb xdotool xclip pulseaudio pulseaudio-utils python3 || exit 1
if build build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tests/windows/wine_run.sh"; then
  run_suite tests/windows/wine_session.sh ctest --test-dir build-win64 --output-on-failure
else
  count fail "64-bit Windows build"
fi
if build build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release; then
  count pass
else
  count fail "32-bit Windows build"
fi

[ "$skipped" -eq 0 ] || echo "skipped: $skipped (a case's needs missing here, or covered by another run)"
echo "total: $passed passed, $failed failed"
exit $status
