#!/usr/bin/env python3
"""Every numeric field of the engines' decks set to 0, -1, +-1e30 and 1e308, one
at a time, and each engine run on the result in a folder of its own.

    testing/deck_sweep/deck_sweep.py [--program DIR] [--jobs N] [--only NAME] [--values V,...]

DIR is the program folder of a build (default build/program). The base decks are
the folders of testing/deck_sweep/decks: each names its engine in a file ENGINE
and lists in MUTATE the files whose fields are swept. A run is reported when it
ends as a success (exit 0 and a warning file that tells success) while a file it
wrote holds a figure that is no number, asterisks, or a magnitude above 1e12;
when it writes more than 64 MiB or runs out of its 60 s; or when it crashes
(a signal). Everything else (a refusal with its code) is what a bad deck should
get. Not part of the test suite: run by hand after changes to the engines.
"""
import argparse
import concurrent.futures
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DECKS = os.path.join(TOP, "testing", "deck_sweep", "decks")
VALUES = ["0", "-1", "1E30", "-1E30", "1E308"]
TIME_LIMIT = 60
OUTPUT_LIMIT = 64 * 1024 * 1024
NUMBER = re.compile(r"(?<![A-Za-z0-9_.+-])[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?(?![A-Za-z0-9_.])")
NON_FINITE = re.compile(rb"\bnan\b|\binf\b|\binfinity\b", re.IGNORECASE)
# Asterisks in place of a number; a line of nothing else is a report's ruling.
ASTERISKS = re.compile(rb"\*\*\*")
# Files with title records, whose digits are text: their lines with letters are passed over.
TITLED_FILES = {"D8P.TXT", "D3PC.TXT"}
TEXT = re.compile(r"[A-DF-Za-df-z]")
FIGURE = re.compile(rb"[-+]?(?:\d+\.?\d*|\.\d+)[EeDd][-+]?\d+|[-+]?\d{13,}(?:\.\d*)?")
RESULT_FILES = {
    "kestw": ["SSTATE.TAB", "REPORT1.DAT", "REPORT2.DAT", "REPORT3.DAT", "XMLREPORT_KEST.TXT", "BASEF.DAT",
              "RESTNCE.DAT", "SRA_TEMP.DAT", "SRA_AMP.DAT", "D7PC"],
    "lornw": ["TRANS.TAB", "TRANS.DAT", "XMLREPORT_LORN.TXT", "TrnsReport.csv", "TrnsReport2.csv", "TOPT6.TXT"],
}
WARNING_FILE = {"kestw": "SSTATE.WRN", "lornw": "TRANS.WRN"}


def fields(name, text):
    """(line index, start, end) of every number of a deck file, titles aside."""
    found = []
    for index, line in enumerate(text.split("\n")):
        if name in TITLED_FILES and TEXT.search(line):
            continue
        for match in NUMBER.finditer(line):
            found.append((index, match.start(), match.end()))
    return found


def mutations(deck):
    folder = os.path.join(DECKS, deck)
    with open(os.path.join(folder, "MUTATE")) as listing:
        names = listing.read().split()
    for name in names:
        with open(os.path.join(folder, name), newline="") as source:
            text = source.read()
        for line, start, end in fields(name, text):
            for value in VALUES:
                lines = text.split("\n")
                lines[line] = lines[line][:start] + value + lines[line][end:]
                yield name, line + 1, text.split("\n")[line][start:end], value, "\n".join(lines)


def succeeded(engine, folder, status):
    if status != 0:
        return False
    try:
        with open(os.path.join(folder, WARNING_FILE[engine])) as warnings:
            codes = [line.strip() for line in warnings if line.strip()]
    except OSError:
        return False
    if engine == "lornw":
        return bool(codes) and codes[-1] == "0"
    if not codes:
        return False
    code = int(codes[0].split(",")[0])
    return code == 0 or code == 26000 or 26002 <= code <= 26005 or 26013 <= code <= 26023 or 26028 <= code <= 26031


def limit_files():
    resource.setrlimit(resource.RLIMIT_FSIZE, (OUTPUT_LIMIT, OUTPUT_LIMIT))
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)


def run(program, deck, engine, name, line, old, value, text):
    base = os.path.join(DECKS, deck)
    with tempfile.TemporaryDirectory(prefix="velcor-sweep-") as folder:
        for entry in os.listdir(base):
            if entry not in ("ENGINE", "MUTATE"):
                shutil.copy(os.path.join(base, entry), folder)
        with open(os.path.join(folder, name), "w", newline="") as target:
            target.write(text)
        started = time.monotonic()
        try:
            result = subprocess.run([os.path.join(program, engine)], cwd=folder, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TIME_LIMIT,
                                    preexec_fn=limit_files)
            status = result.returncode
        except subprocess.TimeoutExpired:
            status = "timeout"
        seconds = time.monotonic() - started
        written = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder))
        faults = []
        if status == "timeout":
            faults.append("ran out of its %d s" % TIME_LIMIT)
        elif status < 0:
            faults.append("ended by signal %d" % -status)
        if written >= OUTPUT_LIMIT:
            faults.append("wrote %d bytes" % written)
        success = status == 0 and succeeded(engine, folder, status)
        if success:
            for result_file in RESULT_FILES[engine]:
                path = os.path.join(folder, result_file)
                if not os.path.exists(path):
                    continue
                with open(path, "rb") as output:
                    data = output.read()
                if NON_FINITE.search(data) or any(
                        ASTERISKS.search(line) and line.strip(b" *\r") for line in data.split(b"\n")):
                    faults.append("success with a non-finite figure or asterisks in " + result_file)
                for figure in FIGURE.findall(data):
                    try:
                        magnitude = abs(float(figure.replace(b"D", b"E").replace(b"d", b"e")))
                    except ValueError:
                        continue
                    if magnitude > 1e12:
                        faults.append("success with %s in %s" % (figure.decode(), result_file))
                        break
        return {"deck": deck, "file": name, "line": line, "old": old, "value": value, "status": status,
                "success": success, "seconds": seconds, "written": written, "faults": faults}


def print_fault(r):
    print("FAULT %s %s line %d: %s -> %s (exit %s): %s" %
          (r["deck"], r["file"], r["line"], r["old"], r["value"], r["status"], "; ".join(r["faults"])), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.path.join(TOP, "build", "program"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", action="append", help="a base deck to sweep (default: all)")
    parser.add_argument("--values", help="comma-separated values in place of 0,-1,1E30,-1E30,1E308")
    args = parser.parse_args()
    values = args.values.split(",") if args.values else VALUES
    VALUES[:] = values
    decks = args.only or sorted(d for d in os.listdir(DECKS) if os.path.isdir(os.path.join(DECKS, d)))
    jobs = []
    for deck in decks:
        with open(os.path.join(DECKS, deck, "ENGINE")) as engine_file:
            engine = engine_file.read().strip()
        for name, line, old, value, text in mutations(deck):
            jobs.append((args.program, deck, engine, name, line, old, value, text))
    print("%d runs over %d decks" % (len(jobs), len(decks)), flush=True)
    results = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        for result in pool.map(run, *zip(*jobs), chunksize=4):
            results.append(result)
            if result["faults"]:
                print_fault(result)
            if len(results) % 500 == 0:
                print("%d of %d runs" % (len(results), len(jobs)), flush=True)
    faulty = [r for r in results if r["faults"]]
    by_deck = {}
    for r in results:
        counts = by_deck.setdefault(r["deck"], {"runs": 0, "successes": 0, "refused": 0})
        counts["runs"] += 1
        counts["successes" if r["success"] else "refused"] += 1
    for deck, counts in sorted(by_deck.items()):
        print("%-28s %5d runs: %5d ended as a success, %5d refused or failed" %
              (deck, counts["runs"], counts["successes"], counts["refused"]))
    slowest = max(results, key=lambda r: r["seconds"]) if results else None
    largest = max(results, key=lambda r: r["written"]) if results else None
    if slowest:
        print("slowest run %.1f s (%s %s line %d %s -> %s); most written %d bytes (%s %s line %d %s -> %s)" %
              (slowest["seconds"], slowest["deck"], slowest["file"], slowest["line"], slowest["old"], slowest["value"],
               largest["written"], largest["deck"], largest["file"], largest["line"], largest["old"], largest["value"]))
    print("%d faults (each told above as it came)" % len(faulty))
    return 1 if faulty else 0


if __name__ == "__main__":
    sys.exit(main())
