#!/usr/bin/env bash
# Sets up, builds and runs every test: the formatting of the sources, the
# unit tests and scenarios, the real-window test under Xvfb, the benchmark
# against its floor, the same tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the data-file fuzzer for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)

# Tests never touch a real home or session.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "== the tracked sources are formatted"
  git -C "$top" ls-files -z '*.cpp' '*.h' | (cd "$top" && xargs -0 clang-format --dry-run -Werror)
fi

echo "== build and test"
cmake -S "$top" -B "$top/build" -G Ninja -DVAULTREX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON
cmake --build "$top/build" -j "$jobs"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

# A Release build, as a player gets it, for a second on one core. Warnings
# are not errors here: GCC 12 at -O3 reports a false -Wrestrict in
# std::string code that the other builds do not see.
echo "== benchmark: at least 200,000 paid plays a second"
cmake -S "$top" -B "$top/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DVAULTREX_DESKTOP=OFF -DVAULTREX_WERROR=OFF
cmake --build "$top/build-release" -j "$jobs" --target vaultrex_bench
bench_status=0
bench=$("$top/build-release/bench/vaultrex_bench" 1) || bench_status=$?
echo "$bench"
if [ "$bench_status" -ne 0 ]; then
  echo "the benchmark failed with status $bench_status" >&2
  exit 1
fi
rate=$(sed -n 's/^paid_plays_per_second=\([0-9]*\).*/\1/p' <<<"$bench")
if [ -z "$rate" ] || [ "$rate" -lt 200000 ]; then
  echo "the benchmark made ${rate:-no} paid plays a second, below 200000" >&2
  exit 1
fi

echo "== build and test under ASan/UBSan"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DVAULTREX_WERROR=ON -DVAULTREX_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug
cmake --build "$top/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$top/tests/lsan.supp" \
  ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"

if [ -x "$top/tests/data/run_fuzz.sh" ]; then
  echo "== fuzz the data-file readers"
  "$top/tests/data/run_fuzz.sh" "$top/build-fuzz" "${VAULTREX_FUZZ_SECONDS:-20}"
fi

# In CI the run must leave every tracked file as it found it.
if [ "${CI:-}" = true ] && git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "== the run changed no tracked file"
  git -C "$top" diff --exit-code --stat
fi
