#!/usr/bin/env bash
# Builds the optimised module with the benchmarks and runs them; prints the
# table of ratios (each figure against its baseline from the same run).
# Usage: scripts/bench.sh [extra benchmark flags]   e.g. --benchmark_min_time=0.01
# The whole JSON output is kept in build-bench/bench.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target roundup_bench
./build-bench/roundup_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out=build-bench/bench.json \
  --benchmark_out_format=json "$@" >/dev/null
python3 scripts/bench_table.py build-bench/bench.json
