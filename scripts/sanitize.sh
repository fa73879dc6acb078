#!/usr/bin/env bash
# The sanitizer build (CMake preset "sanitize": clang, AddressSanitizer and UBSan): builds the
# test suite and the fuzz targets, runs the suite, then each fuzz target for FUZZ_SECONDS
# (default 20) over its checked-in corpus. Extra arguments go to ctest.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lanterno_install_packages
lanterno_install_test_packages
lanterno_install_packages "${SANITIZER_PACKAGES[@]}"
export CCACHE_BASEDIR=$ROOT
cd "$ROOT"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --parallel "$(nproc)"
ctest --preset sanitize --parallel "$(nproc)" "$@"
bash "$ROOT/tests/fuzz/run.sh" "$ROOT/build-sanitize/tests/fuzz" "${FUZZ_SECONDS:-20}"
