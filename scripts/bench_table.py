#!/usr/bin/env python3
"""Prints the benchmark table from Google Benchmark's JSON output: each time as
a ratio to its baseline from the same run (medians of the repetitions), the
requests per operation, and the resident memory over the create/release cycles."""
import json
import sys


def load(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        # Rows that run once carry their settings in the name.
        name = b.get("run_name", b["name"]).split("/iterations:")[0]
        # Medians when the benchmark was repeated, the single run otherwise.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("run_type") == "aggregate" or name not in runs:
            runs[name] = b
    return data.get("context", {}), runs


def ns(run):
    """CPU time, or the time the benchmark measured itself (manual time)."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[run.get("time_unit", "ns")]
    manual = "manual_time" in run.get("run_name", run["name"])
    return run["real_time" if manual else "cpu_time"] * scale


def fmt_time(value_ns):
    if value_ns >= 1e6:
        return "%.2f ms" % (value_ns / 1e6)
    if value_ns >= 1e3:
        return "%.1f µs" % (value_ns / 1e3)
    return "%.1f ns" % value_ns


def main():
    context, runs = load(sys.argv[1])
    rows = []

    def timed(label, name, baseline, target):
        if name not in runs:
            return
        value = ns(runs[name])
        ratio = ""
        if baseline in runs:
            ratio = "%.1f×" % (value / ns(runs[baseline]))
        rows.append((label, fmt_time(value), ratio, target))

    timed("trivial message 0x30041 vs bare exported call", "BM_TrivialDispatch",
          "BM_BareExportCall", "≤ 5×")
    timed("the same, 41 blanks registered", "BM_TrivialDispatchBusyRegistry",
          "BM_BareExportCall", "≤ 5×")
    timed("the same, 42 blanks registered, two asked in turn", "BM_TrivialDispatchAlternating",
          "BM_BareExportCall", "≤ 5×")
    timed("create + release, new blank", "BM_CreateReleaseNewBlank", "BM_StoredCopyBaseline", "")
    timed("create + release, stored conference (49 parties, 1,000 history lines)",
          "BM_CreateReleaseStoredConference", "BM_StoredCopyBaseline", "≤ 250 µs")
    timed("field text save 0x30001 vs plain copy", "BM_FieldTextSave",
          "BM_FieldTextCopyBaseline", "≤ 35 µs")
    timed("  the first save of a blank just loaded (history lines written anew)",
          "BM_FieldTextFirstSave", "BM_FieldTextCopyBaseline", "")

    def tick(parties):
        return runs.get("BM_TalkTick/%d" % parties)

    tick1 = tick(1)
    for parties in (1, 7, 49):
        run = tick(parties)
        if run is None:
            continue
        ratio = "%.1f× the 1-party tick" % (ns(run) / ns(tick1)) if tick1 else ""
        rows.append(("timer tick 0x30016, %d parties (%.2f requests/tick, in %.0f s a minute)" %
                     (parties, run.get("requests_per_tick", 0),
                      run.get("requesting_ticks_per_minute", 0)), fmt_time(ns(run)), ratio,
                     "linear"))
        quiet, quiet1 = run.get("quiet_tick_ns"), tick1.get("quiet_tick_ns") if tick1 else None
        if quiet:
            rows.append(("  the module alone, a tick without requests", fmt_time(quiet),
                         "%.1f× the 1-party tick" % (quiet / quiet1) if quiet1 else "", "linear"))
    for op in ("Create", "Bind", "Attach", "Answer", "Tick", "Archive", "Print"):
        run = runs.get("BM_Requests" + op)
        if run:
            rows.append(("host requests: %s" % op.lower(), "%d" % run.get("requests", 0),
                         "%d repeated" % run.get("repeated", 0), "only after a change"))
    run = runs.get("BM_ResidentOverCycles")
    if run:
        rows.append(("resident memory, cycles 1,000 to 10,000",
                     "%+d KiB" % run.get("rss_growth_kib", 0),
                     "%d KiB at the end" % run.get("rss_end_kib", 0), "no growth"))

    width = max(len(r[0]) for r in rows)
    print("%-*s  %12s  %-26s %s" % (width, "figure", "value", "against", "target"))
    for r in rows:
        print("%-*s  %12s  %-26s %s" % (width, r[0], r[1], r[2], r[3]))
    print("machine: %s CPUs at %s MHz, load average %s" %
          (context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?"),
           " ".join("%.1f" % v for v in context.get("load_avg", []))))


if __name__ == "__main__":
    main()
