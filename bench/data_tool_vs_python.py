#!/usr/bin/env python3
"""kumro-data's product import and export against Python's csv module, in one
interleaved run.

  data_tool_vs_python.py BUILD_DIR [--base OTHER_BUILD_DIR] [--reps N] [--products N]

The CSV: 32767 products made up here (every status, tax category and column,
descriptions with commas and blanks at the ends, so some cells are quoted),
imported into a fresh data set and exported again, so that it is the tool's own
export. Each repetition runs, in turn:
  baseline   python3 reading that CSV with csv.reader and writing it again with
             csv.writer (a round trip of the same text), start-up included
  import     kumro-data --dir SET import-products CSV --replace
             (PRODUCT.FLE and PRODUCT.IDX written and flushed)
  export     kumro-data --dir SET export-products OUT.csv (written and flushed)
and, with --base, the same two commands of the other build (say, of main) on
a copy of the set; their outputs are compared byte for byte with this build's.
Figures are medians of the wall time of the whole process (and its CPU time);
every ratio is command / baseline.
"""
import argparse
import filecmp
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROUND_TRIP = r"""
import csv, sys
with open(sys.argv[1], newline="") as f_in, open(sys.argv[2], "w", newline="") as f_out:
    w = csv.writer(f_out)
    for row in csv.reader(f_in):
        w.writerow(row)
"""

WORDS = ["VITAMIN", "PROTEIN", "SHAKE", "CLEANER", "SOAP", "LOTION", "CREAM", "FIBER", "TEA", "HERBAL",
         "BLEND", "CAPS", "TABS", "GEL", "OIL", "MINT", "LEMON", "BERRY", "FRESH", "PLUS", "KIDS", "ZINC",
         "IRON", "B-12", "C 500MG", "X2", "1 LB", "16 OZ", "60 CT", "LITE", "CASE*6", "REFILL"]
STATUSES = "AAAAAAAAAAAAAAAAIZTY"
TAX = "0000111223339"


def description(n):
    words = []
    k = n
    while True:
        w = WORDS[k % len(WORDS)]
        if len(" ".join(words + [w])) > 25:
            break
        words.append(w)
        k = k // len(WORDS) + 7 * n + 3
        if len(words) >= 1 + n % 4:
            break
    text = " ".join(words)
    if n % 17 == 0 and len(text) <= 23:
        text = text.replace(" ", ", ", 1) if " " in text else text + ","
    if n % 29 == 0 and len(text) < 25:
        text = " " + text  # a leading blank: quoted on export
    return text


def stock_no(n):
    # Unique, up to 7 characters: one or two capitals, then the number.
    letters = "ABCDEFGHJKLMNPQRSTUVWXYZ"
    head = letters[n % len(letters)] + (letters[(n // len(letters)) % len(letters)] if n % 3 == 0 else "")
    return head + str(n)


def write_products(path, total):
    header = ("stock_no,description,status,on_hand,pv,bv,wholesale,srp,case_qty,tax_category,"
              "group,handling,eaches_pct,reduction_pct\r\n")
    lines = [header, "$&$&$&$&,JAN 2027,A,0,0,0,0,0,1,0,0,0,0,0\r\n"]
    for n in range(1, total):
        if n % 1000 == 500:
            lines.append(",,,,,,,,,,,,,\r\n")  # a blank record that keeps its place
            continue
        status = "D" if n % 997 == 0 else STATUSES[n % len(STATUSES)]
        desc = description(n)
        if "," in desc or desc.startswith(" "):
            desc = '"' + desc + '"'
        pv = "%d.%d" % (n % 40, n % 10)
        bv = "%d.%02d" % (n % 55, n % 100)
        wholesale = "%d.%02d" % (n % 300 + 1, (n * 7) % 100)
        srp = "%d.%02d" % (n % 450 + 2, (n * 3) % 100)
        case_qty = (1, 6, 12, 24)[n % 4]
        handling = "%d.%02d" % (n % 3, (n * 11) % 100) if n % 5 == 0 else "0"
        eaches = "%d.%d" % (n % 20, n % 10) if n % 3 == 0 else "0"
        lines.append("%s,%s,%s,%d,%s,%s,%s,%s,%d,%s,%d,%s,%s,%d\r\n"
                     % (stock_no(n), desc, status, (n * 13) % 500 - 20, pv, bv, wholesale, srp, case_qty,
                        TAX[n % len(TAX)], n % 21, handling, eaches, (0, 0, 0, 5, 10)[n % 5]))
    with open(path, "w", newline="") as f:
        f.writelines(lines)


def run(argv, stdout=subprocess.DEVNULL):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, check=True, stdout=stdout)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall * 1000, cpu * 1000


def make_set(tool, d, csv):
    subprocess.run([tool, "init", d], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([tool, "--dir", d, "import-products", csv, "--replace"], check=True, stdout=subprocess.DEVNULL)


def same_files(a, b, names):
    def content(d, name):
        with open(os.path.join(d, name), "rb") as f:
            data = f.read()
        # PRODUCT.IDX holds the stamp of the PRODUCT.FLE it was written for
        # (device, inode, times) and a checksum over it: those differ between
        # any two sets.
        return data[:28] + data[72:] if name == "PRODUCT.IDX" else data

    return all(content(a, n) == content(b, n) for n in names)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--base")
    parser.add_argument("--reps", type=int, default=11)
    parser.add_argument("--products", type=int, default=32767)
    args = parser.parse_args()
    tools = {"": os.path.join(os.path.abspath(args.build), "kumro-data")}
    if args.base:
        tools["base "] = os.path.join(os.path.abspath(args.base), "kumro-data")
    for tool in tools.values():
        if not os.access(tool, os.X_OK):
            sys.exit("no kumro-data in " + os.path.dirname(tool))

    work = tempfile.mkdtemp(prefix="kumro-data-bench-")
    try:
        made = os.path.join(work, "made.csv")
        write_products(made, args.products)
        seed = os.path.join(work, "seed")
        make_set(tools[""], seed, made)
        csv = os.path.join(work, "products.csv")
        subprocess.run([tools[""], "--dir", seed, "export-products", csv], check=True)
        sets = {}
        for label, tool in tools.items():
            sets[label] = os.path.join(work, "set-" + label.strip() if label else "set")
            make_set(tool, sets[label], csv)
        round_trip = os.path.join(work, "round_trip.py")
        with open(round_trip, "w") as f:
            f.write(ROUND_TRIP)
        python_out = os.path.join(work, "python-out.csv")

        times = {}

        def record(name, figures):
            times.setdefault(name, []).append(figures)

        for _ in range(args.reps):
            record("baseline", run([sys.executable, round_trip, csv, python_out]))
            for label, tool in tools.items():
                d = sets[label]
                record(label + "import", run([tool, "--dir", d, "import-products", csv, "--replace"]))
                record(label + "export", run([tool, "--dir", d, "export-products", os.path.join(d, "out.csv")]))

        with open(csv, "rb") as f:
            text = f.read()
        rows = text.count(b"\n") - 1
        print("data_tool_vs_python: %d products (%d rows, %d bytes of CSV), %d repetitions, interleaved"
              % (args.products, rows, len(text), args.reps))
        if not filecmp.cmp(os.path.join(sets[""], "out.csv"), csv, shallow=False):
            print("  the export differs from the CSV imported")
        if not filecmp.cmp(python_out, csv, shallow=False):
            print("  (Python's round trip differs from the CSV: its quoting rules are not the tool's)")
        if args.base:
            same = same_files(sets[""], sets["base "], ["out.csv", "PRODUCT.FLE", "PRODUCT.IDX", "DSYS.FLE"])
            print("  this build and the base wrote the same bytes (CSV, PRODUCT.FLE, PRODUCT.IDX, DSYS.FLE): %s"
                  % ("yes" if same else "NO"))

        def median(name, i):
            return statistics.median(t[i] for t in times[name])

        base_wall, base_cpu = median("baseline", 0), median("baseline", 1)
        print("%-34s %10s %10s %8s %8s" % ("", "wall ms", "cpu ms", "wall x", "cpu x"))
        print("%-34s %10.1f %10.1f" % ("baseline: Python csv round trip", base_wall, base_cpu))
        for name in times:
            if name == "baseline":
                continue
            wall, cpu = median(name, 0), median(name, 1)
            title = ("import-products --replace" if name.endswith("import") else "export-products")
            if name.startswith("base "):
                title = "base " + title
            print("%-34s %10.1f %10.1f %8.2f %8.2f" % (title, wall, cpu, wall / base_wall, cpu / base_cpu))
        print("goal: at most 1.0x the baseline for each command (aim 0.3x)")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
