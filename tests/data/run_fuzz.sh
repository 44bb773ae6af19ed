#!/bin/sh
# Builds the data-file fuzzer with clang in its own build folder and runs it.
#   tests/data/run_fuzz.sh BUILD_DIR [SECONDS]
# The seeds in tests/data/fuzz/corpus are read, never written: inputs the
# fuzzer finds go to BUILD_DIR/fuzz-corpus, crashes to BUILD_DIR/fuzz-artifacts.
# Needs clang (clang++ or clang++-14) with its libFuzzer runtime
# (Debian: apt-get install clang-14 libclang-rt-14-dev).
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
fi
build=$1
seconds=${2:-20}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

pick() {
  for candidate in "$@"; do
    if command -v "$candidate" >/dev/null 2>&1; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}
cxx=$(pick clang++ clang++-14) || { echo "$0: clang++ (or clang++-14) not found" >&2; exit 1; }
cc=$(pick clang clang-14) || { echo "$0: clang (or clang-14) not found" >&2; exit 1; }

mkdir -p "$build"
build=$(cd "$build" && pwd)

# A clang without its runtime fails late and cryptically: say so first.
probe="$build/fuzz-probe"
mkdir -p "$probe"
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
  > "$probe/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/log"; then
  cat "$probe/log" >&2
  echo "$0: $cxx cannot link a libFuzzer program; install libclang-rt-14-dev" >&2
  exit 1
fi

generator=
if command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi
# shellcheck disable=SC2086 # generator is one option or none
CC=$cc CXX=$cxx cmake -S "$source_dir" -B "$build" $generator \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAULTREX_FUZZ=ON -DVAULTREX_DESKTOP=OFF
cmake --build "$build" --target data_files_fuzz

mkdir -p "$build/fuzz-corpus" "$build/fuzz-artifacts"
# The storage checks write, flush and remove real files for every input; on
# a tmpfs that costs next to nothing, on a disk each flush waits for it.
scratch=""
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/vaultrex-fuzz-XXXXXX)
  export TMPDIR=$scratch
fi
# Inputs may grow past the 64 KiB the readers look at.
status=0
"$build/tests/data/data_files_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -max_len=140000 -artifact_prefix="$build/fuzz-artifacts/" \
  "$build/fuzz-corpus" "$source_dir/tests/data/fuzz/corpus" || status=$?
[ -z "$scratch" ] || rm -rf "$scratch"
exit $status
