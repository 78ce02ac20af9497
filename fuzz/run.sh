#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for SECONDS (default 30) from its
# seed corpus; a finding stops with the input saved in the build folder. Needs clang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${TILLSETUP_FUZZ_DIR:-$root/build-fuzz}
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
for target in ini_reader profile_text command_line path_mapping code_page listed_names; do
    work=$(mktemp -d)
    cp "$root/fuzz/corpus/$target/"* "$work/" 2>/dev/null || true
    echo "fuzz: $target for ${seconds} s"
    (cd "$build" && "./fuzz_$target" -max_total_time="$seconds" -max_len=4096 \
        -print_final_stats=0 "$work" 2>"$build/fuzz_$target.log") ||
        { tail -40 "$build/fuzz_$target.log"; rm -rf "$work"; exit 1; }
    rm -rf "$work"
done
echo "fuzz: no finding"
