"""Prints the figures of a fleet run from its output folder (scripts/fleet)."""
import json
import pathlib
import statistics
import sys

# A clean installation's reports, in order: the download step reports once per download.
COMPLETE = ["19", "29", "39", "39", "39", "49", "59", "79", "89", "99", "109", "119", "120"]


def percentile(values, fraction):
    ordered = sorted(values)
    index = max(0, min(len(ordered) - 1, round(fraction * len(ordered) + 0.5) - 1))
    return ordered[index]


def pos_log(path):
    """The reported codes per station key (cp_pkey), and the central codes."""
    logged, central, record = {}, {}, {}
    for line in path.read_text(errors="replace").splitlines():
        parts = line.split()
        if len(parts) != 2:
            continue
        record[parts[0].lower()] = parts[1]
        if "pl_cp_pkey" in record and "pl_ps_pkey" in record:
            logged.setdefault(record["pl_cp_pkey"], []).append(record["pl_ps_pkey"])
            record = {}
        elif "cp_pkey" in record and "cp_ps_code" in record:
            central[record["cp_pkey"]] = record["cp_ps_code"]
            record = {}
    return logged, central


def main():
    out, count, started, ended = pathlib.Path(sys.argv[1]), int(sys.argv[2]), *map(float, sys.argv[3:5])
    logged, central = pos_log(out / "pos_log.txt")
    durations, exits, errors, reports, unreported = {}, {}, 0, 0, 0
    for number in range(1, count + 1):
        key = f"DEMO-{number:04d}"
        exits[key] = (out / f"{key}.exit").read_text().strip()
        for line in (out / f"{key}.jsonl").read_text().splitlines():
            event = json.loads(line)
            if event.get("event") == "step" and event.get("phase") == "end":
                durations.setdefault((event["code"], event["name"]), []).append(event["seconds"])
            errors += event.get("event") == "error"
            if event.get("event") == "report":
                reports += 1
                unreported += not event["reached"]
    at120 = sum(1 for number in range(1, count + 1) if central.get(str(number)) == "120")
    complete = [str(n) for n in range(1, count + 1) if logged.get(str(n)) == COMPLETE]
    print(f"stations at 120: {at120} of {count}")
    print(f"exit codes: {sorted(exits.values()).count('0')} x 0"
          + "".join(f", {k}: {v}" for k, v in exits.items() if v != "0"))
    print(f"pos_log complete and in order: {len(complete)} of {count}")
    for number in range(1, count + 1):
        if str(number) not in complete:
            print(f"  station {number}: {' '.join(logged.get(str(number), []))}")
    commands = (out / "ftp-commands.log").read_text(errors="replace").splitlines()
    print(f"FTP server: {commands.count('CONNECT')} connections, "
          f"{sum(c.startswith('RETR ') for c in commands)} files sent")
    print(f"customer database: {reports} status reports, {unreported} did not reach it")
    print(f"error events: {errors}")
    print(f"wall time: {ended - started:.1f} s")
    print("step durations (s): code name: median / p95 / max")
    slowest = None
    for (code, name), values in sorted(durations.items()):
        line = (f"  {code:>3} {name}: {statistics.median(values):.2f} / "
                f"{percentile(values, 0.95):.2f} / {max(values):.2f}")
        print(line)
        if slowest is None or statistics.median(values) > slowest[1]:
            slowest = (name, statistics.median(values))
    if slowest:
        print(f"slowest step: {slowest[0]}")
    sys.exit(0 if at120 == count and len(complete) == count else 1)


main()
