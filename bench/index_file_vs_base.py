#!/usr/bin/env python3
"""PRODUCT.IDX as two builds of kumro write it, byte for byte, on data sets of
32767 products: in stock-number order, shuffled with repeated, deleted and
blank stock numbers, and in the three ways an opening can find its index
(missing, out of step, in step with a stamp that no longer holds).

  index_file_vs_base.py BUILD_DIR BASE_BUILD_DIR

Each program is started on the same files in turn (PRODUCT.FLE untouched in
between, so the stamp it records is the same) and left at its menu; the
index each leaves must be the same bytes. Exit status 0 when all are.
"""
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import terminal_vs_bare as tvb  # noqa: E402

RECORD = 68


def run_to_menu(binary, d):
    s = tvb.program_session(binary, d)
    out, _ = s.read_quiet(0.3)
    s.close()
    if b"ENTER OPTION" not in out:
        raise SystemExit("%s did not reach its menu in %s" % (binary, d))


def mixed_product_file(path):
    """The same records in another order, with stock numbers repeated,
    deleted and blanked here and there."""
    with open(path, "rb") as f:
        data = f.read()
    records = [bytearray(data[i:i + RECORD]) for i in range(0, len(data), RECORD)]
    rng = random.Random(19)
    rng.shuffle(records)
    for i in range(0, len(records), 97):
        records[i][24:25] = b"D"
    for i in range(5, len(records), 211):
        records[i][25:33] = b" " * 8
    for i in range(7, len(records), 101):
        j = rng.randrange(len(records))
        records[i][25:33] = records[j][25:33]
    with open(path, "wb") as f:
        f.write(b"".join(records))


def main():
    new, base = (os.path.join(os.path.abspath(b), "kumro") for b in sys.argv[1:3])
    work = tempfile.mkdtemp(prefix="kumro-idx-")
    try:
        masters = tvb.make_data_sets(os.path.dirname(new), work)
        ordered = masters["big"]
        mixed = os.path.join(work, "mixed")
        shutil.copytree(ordered, mixed)
        mixed_product_file(os.path.join(mixed, "PRODUCT.FLE"))
        time.sleep(2.2)  # past any timestamp granularity: the stamps are trusted
        failures = 0
        for name, d in (("in order", ordered), ("mixed", mixed)):
            idx = os.path.join(d, "PRODUCT.IDX")
            cases = []
            # Missing: each builds it from PRODUCT.FLE.
            got = []
            for binary in (base, new):
                if os.path.exists(idx):
                    os.remove(idx)
                run_to_menu(binary, d)
                got.append(open(idx, "rb").read())
            cases.append(("missing", got))
            # In step, but PRODUCT.FLE touched since: each checks it and stamps it again.
            os.utime(os.path.join(d, "PRODUCT.FLE"))
            time.sleep(2.2)
            stale = open(idx, "rb").read()
            got = []
            for binary in (base, new):
                open(idx, "wb").write(stale)
                run_to_menu(binary, d)
                got.append(open(idx, "rb").read())
            cases.append(("stamp no longer holds", got))
            # Damaged: a record number changed under its checksum.
            wrong = bytearray(stale)
            wrong[72 + 12 * 100 + 8] ^= 1
            got = []
            for binary in (base, new):
                open(idx, "wb").write(wrong)
                run_to_menu(binary, d)
                got.append(open(idx, "rb").read())
            cases.append(("damaged", got))
            # Out of step: a stock number changed in PRODUCT.FLE behind the
            # service's back, the index as it was before.
            with open(os.path.join(d, "PRODUCT.FLE"), "r+b") as f:
                f.seek(RECORD * 1234 + 25)
                f.write(b"ZZCHANGE")
            time.sleep(2.2)
            got = []
            for binary in (base, new):
                open(idx, "wb").write(stale)
                run_to_menu(binary, d)
                got.append(open(idx, "rb").read())
            cases.append(("out of step", got))
            for case, (a, b) in cases:
                same = a == b
                failures += not same
                print("%-9s %-22s %7d bytes  %s" % (name, case, len(a), "identical" if same else "DIFFERENT"))
        sys.exit(1 if failures else 0)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
