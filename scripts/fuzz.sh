#!/usr/bin/env bash
# Builds the fuzz targets with clang into ./build-fuzz and runs each of them
# for SECONDS (default 20) on a corpus seeded by the programs' own writers.
# Prints executions and coverage per target; exits non-zero on any finding
# (the input is left in build-fuzz/findings/<target>/).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed; nothing to do" >&2
  exit 0
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVARNEX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_all
bin=build-fuzz/bin
if [ ! -x "$bin/make_seeds" ]; then
  echo "fuzz.sh: the compiler offers no -fsanitize=fuzzer; no fuzz targets were built" >&2
  exit 0
fi
work=build-fuzz/corpus
rm -rf build-fuzz/seeds
"$bin/make_seeds" build-fuzz/seeds
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$bin"/fuzz_*; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
status=0
printf '%-12s %12s %8s %8s %s\n' target executions cov ft result
for t in "${targets[@]}"; do
  mkdir -p "$work/$t" "build-fuzz/findings/$t"
  [ -d "build-fuzz/seeds/$t" ] && cp -n build-fuzz/seeds/"$t"/* "$work/$t/" 2>/dev/null || true
  log="build-fuzz/fuzz_$t.log"
  if "$bin/fuzz_$t" "$work/$t" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 \
       -artifact_prefix="build-fuzz/findings/$t/" >"$log" 2>&1; then
    result=ok
  else
    result="FINDING (see $log)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')
  printf '%-12s %12s %8s %8s %s\n' "$t" "$runs" "$cov" "$ft" "$result"
done
exit $status
