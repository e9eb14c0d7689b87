#!/usr/bin/env python3
"""What the user waits for, through a pseudo-terminal of 80 x 25, against bare
curses programs built with the benchmarks (bench/bare): exec, curses set-up,
terminal output and the program's own work, interleaved in one run.

  terminal_vs_bare.py BUILD_DIR [--base OTHER_BUILD_DIR] [--reps N] [--start-up-only]

BUILD_DIR holds kumro, kumro-data and the bare programs (bench_bare_menu,
bench_bare_echo). --base adds the kumro of another build (say, of main) to
every trial, so both are measured against the same bare runs.

Figures are medians over the repetitions; every ratio is program / bare:
  start-up         exec to the last byte of the first screen, with 32767
                   products (valid index; index missing, rebuilt; index out
                   of step with PRODUCT.FLE, checked and rebuilt) and with 100
  peak RSS         VmHWM at the menu (32767 products in each of those cases,
                   100 products) and after the paste
  paste            a 301-line order written at once: first key to last byte
  bytes per key    one character typed into each kind of field (absolute)
  bytes per line   one order line keyed a key at a time (stock number, Enter,
                   quantity, Enter), each key answered before the next: the
                   lines before the line area scrolls (2 to 9) and after
                   (12 to 21); the bare program draws the same changes of
                   cells a line makes and scrolls through curses
  idle             wake-ups a second and CPU while waiting for a key, at the
                   menu and at an order's price entry
"""
import argparse
import os
import pty
import random
import re
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import time
import fcntl
import subprocess
import termios

F2 = b"\x1bOQ"
F3 = b"\x1bOR"
PRODUCTS = 32767
PASTE_LINES = 301
KEYED_LINES = 21
QUANTITIES = ["2", "1C", "3", "1"]


class Session:
    """One program on a fresh pseudo-terminal."""

    def __init__(self, argv, env, cwd):
        self.t0 = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.out = bytearray()

    def read_quiet(self, quiet=0.25, limit=30.0):
        """Reads until nothing has come for `quiet` s; returns (bytes, time of the last byte)."""
        got = bytearray()
        start = time.perf_counter()
        last = None
        while time.perf_counter() - start < limit:
            ready, _, _ = select.select([self.fd], [], [], 0.02)
            now = time.perf_counter()
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                got += chunk
                last = time.perf_counter()
            elif now - (last if last is not None else start) >= quiet:
                break
        self.out += got
        return bytes(got), last

    def send(self, data, settle=0.2):
        os.write(self.fd, data)
        if settle:
            return self.read_quiet(settle)
        return None

    def status(self):
        fields = {}
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        return fields

    def hwm_kb(self):
        return int(self.status()["VmHWM"].split()[0])

    def switches(self):
        total = 0
        for task in os.listdir("/proc/%d/task" % self.pid):
            with open("/proc/%d/task/%s/status" % (self.pid, task)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        return total

    def cpu_ns(self):
        with open("/proc/%d/schedstat" % self.pid) as f:
            return int(f.read().split()[0])

    def idle(self, seconds):
        """Wake-ups a second and CPU per cent while the program waits."""
        s0, c0, t0 = self.switches(), self.cpu_ns(), time.perf_counter()
        time.sleep(seconds)
        s1, c1, t1 = self.switches(), self.cpu_ns(), time.perf_counter()
        return (s1 - s0) / (t1 - t0), 100.0 * (c1 - c0) / 1e9 / (t1 - t0)

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.read_quiet(0.1, limit=3.0)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def base_env():
    env = dict(os.environ, TERM=os.environ.get("BENCH_TERM", "xterm-256color"), LC_ALL="C.UTF-8")
    env.pop("LINES", None)
    env.pop("COLUMNS", None)
    return env


def program_session(binary, data_dir):
    # The data set is the working directory too, as a user runs it.
    return Session([binary], dict(base_env(), KUMRO=data_dir + "/"), data_dir)


def make_data_sets(build, work):
    """The master data sets: 32767 products and 100 products, without an index."""
    tool = os.path.join(build, "kumro-data")
    sets = {}
    for name, total in (("big", PRODUCTS), ("small", 100)):
        d = os.path.join(work, "master-" + name)
        subprocess.run([tool, "demo", d], check=True, stdout=subprocess.DEVNULL)
        first = os.path.getsize(os.path.join(d, "PRODUCT.FLE")) // 68
        csv = os.path.join(work, name + ".csv")
        with open(csv, "w") as f:
            f.write("stock_no,description,status,on_hand,pv,bv,wholesale,srp,case_qty,tax_category,"
                    "group,handling,eaches_pct,reduction_pct,raw\n")
            for n in range(1, total - first + 1):
                f.write("B%05d,BENCH PRODUCT %d,A,0,%d,%d,%d.25,%d.5,%d,0,1,0.00,0.00,0,\n"
                        % (n, n, n % 13, n % 11, n % 97 + 1, n % 97 + 2, 12 if n % 3 == 0 else 1))
        subprocess.run([tool, "--dir", d, "import-products", csv], check=True, stdout=subprocess.DEVNULL)
        os.remove(os.path.join(d, "PRODUCT.IDX"))
        sets[name] = d
    return sets


def copy_set(master, target):
    shutil.copytree(master, target)
    return target


class Bench:
    def __init__(self, build, base, reps, start_up_only=False):
        self.build = os.path.abspath(build)
        self.reps = reps
        self.start_up_only = start_up_only
        self.variants = {"new": os.path.join(self.build, "kumro")}
        if base:
            self.variants["base"] = os.path.join(os.path.abspath(base), "kumro")
        self.bare_menu = os.path.join(self.build, "bench_bare_menu")
        self.bare_echo = os.path.join(self.build, "bench_bare_echo")
        self.bare_order = os.path.join(self.build, "bench_bare_order")
        for path in list(self.variants.values()) + [self.bare_menu, self.bare_echo, self.bare_order]:
            if not os.access(path, os.X_OK):
                raise SystemExit("missing: " + path)
        self.work = tempfile.mkdtemp(prefix="kumro-vs-bare-")
        self.results = {}
        masters = make_data_sets(self.build, self.work)
        # Every program has its own copies: the index it writes is its own.
        self.dirs = {}
        for v, binary in self.variants.items():
            valid = copy_set(masters["big"], os.path.join(self.work, v + "-valid"))
            self.dirs[v] = {
                "valid": valid,
                "rebuild": copy_set(masters["big"], os.path.join(self.work, v + "-rebuild")),
                "outofstep": copy_set(masters["big"], os.path.join(self.work, v + "-outofstep")),
                "small": copy_set(masters["small"], os.path.join(self.work, v + "-small")),
                "order": copy_set(masters["big"], os.path.join(self.work, v + "-order")),
            }
        # Let the product files age past any timestamp granularity, then build
        # each index and open it once more, as a user's second start-up does.
        time.sleep(2.2)
        for v, binary in self.variants.items():
            for kind in ("valid", "small", "order", "outofstep"):
                for _ in range(2):
                    s = program_session(binary, self.dirs[v][kind])
                    s.read_quiet(0.3)
                    s.close()
        # Out of step: the index as it was before a product's stock number
        # was changed behind the program's back; put back before every start.
        self.stale_index = {}
        for v in self.variants:
            d = self.dirs[v]["outofstep"]
            with open(os.path.join(d, "PRODUCT.IDX"), "rb") as f:
                self.stale_index[v] = f.read()
            with open(os.path.join(d, "PRODUCT.FLE"), "r+b") as f:
                f.seek(68 * 20000 + 25)
                f.write(b"ZCHANGED")

    def record(self, variant, metric, value):
        self.results.setdefault((variant, metric), []).append(value)

    # --- trials -----------------------------------------------------------

    def startup(self, variant, kind):
        if variant == "bare":
            s = Session([self.bare_menu], base_env(), self.work)
        else:
            d = self.dirs[variant][kind]
            idx = os.path.join(d, "PRODUCT.IDX")
            if kind == "rebuild" and os.path.exists(idx):
                os.remove(idx)
            if kind == "outofstep":
                with open(idx, "wb") as f:
                    f.write(self.stale_index[variant])
            s = program_session(self.variants[variant], d)
        out, last = s.read_quiet(0.25)
        if b"ENTER OPTION" not in out or last is None:
            raise SystemExit("%s (%s) did not show its menu" % (variant, kind))
        self.record(variant, "startup_" + kind, (last - s.t0) * 1000)
        if kind == "valid":
            self.record(variant, "rss_menu", s.hwm_kb())
        if kind in ("rebuild", "outofstep"):
            self.record(variant, "rss_" + kind, s.hwm_kb())
        if kind == "small" or variant == "bare":
            self.record(variant, "rss_small", s.hwm_kb())
        s.close()

    def paste_keys(self):
        return "".join("B%05d\r%s\r" % (i + 1, QUANTITIES[i % 4]) for i in range(PASTE_LINES)).encode()

    def to_order_lines(self, s):
        s.read_quiet(0.3)
        s.send(b"1\r")
        s.send(b"\x1812\r")
        s.send(b"MARY SMITH\r")
        s.send(b"5 OAK ST\r")
        s.send(b"SPRINGFIELD, IL 6270\r")
        s.send(b"555-1234\r")
        s.send(F2, settle=0.3)

    def at_order_lines(self, variant, bare_program):
        """A session at the first order line, ORDER.FLE emptied first; for the
        bare variant, `bare_program` started and settled."""
        if variant == "bare":
            s = Session([bare_program], base_env(), self.work)
            s.read_quiet(0.3)
            return s
        d = self.dirs[variant]["order"]
        order = os.path.join(d, "ORDER.FLE")
        if os.path.exists(order):
            os.remove(order)
        s = program_session(self.variants[variant], d)
        self.to_order_lines(s)
        return s

    def paste(self, variant):
        keys = self.paste_keys()
        s = self.at_order_lines(variant, self.bare_echo)
        t0 = time.perf_counter()
        os.write(s.fd, keys)
        out, last = s.read_quiet(0.6, limit=60)
        if last is None:
            raise SystemExit("%s wrote nothing for the paste" % variant)
        self.record(variant, "paste", (last - t0) * 1000)
        self.record(variant, "rss_order", s.hwm_kb())
        if variant != "bare":
            # The lines are ended; ORDER.FLE must hold every one.
            s.send(b"\r", settle=0.5)
            with open(os.path.join(self.dirs[variant]["order"], "ORDER.FLE"), "rb") as f:
                lines = len(re.findall(rb"^ *-?\w+ B\d{5} ", f.read(), re.M))
            if lines != PASTE_LINES:
                raise SystemExit("%s: ORDER.FLE holds %d of the %d lines" % (variant, lines, PASTE_LINES))
        s.close()

    def typed(self, s, variant, field, key):
        out, _ = s.send(key, settle=0.3)
        self.record(variant, "bytes_" + field, len(out))

    def fields(self, variant):
        if variant == "bare":
            s = Session([self.bare_echo], base_env(), self.work)
            s.read_quiet(0.3)
            w, c = s.idle(2.0)
            self.record(variant, "wakeups_menu", w)
            self.record(variant, "cpu_menu", c)
            self.record(variant, "wakeups_order", w)
            self.record(variant, "cpu_order", c)
            s.send(b"x", settle=0.3)  # the first key may move the cursor
            for field in ("menu", "date", "header", "stock", "quantity", "price"):
                self.typed(s, variant, field, b"x")
            s.close()
            return
        binary, d = self.variants[variant], self.dirs[variant]["order"]
        s = program_session(binary, d)
        s.read_quiet(0.3)
        w, c = s.idle(2.0)
        self.record(variant, "wakeups_menu", w)
        self.record(variant, "cpu_menu", c)
        self.typed(s, variant, "menu", b"3")
        s.send(b"\r")
        self.typed(s, variant, "date", b"2")
        s.close()
        s = program_session(binary, d)
        s.read_quiet(0.3)
        s.send(b"1\r")
        s.send(b"\x1812\r")
        self.typed(s, variant, "header", b"M")
        s.send(b"ARY SMITH\r5 OAK ST\rSPRINGFIELD, IL 6270\r555-1234\r", settle=0.3)
        s.send(F2, settle=0.3)
        self.typed(s, variant, "stock", b"B")
        s.send(b"00001\r", settle=0.3)
        self.typed(s, variant, "quantity", b"2")
        s.send(F3, settle=0.3)
        self.typed(s, variant, "price", b"1")
        w, c = s.idle(2.0)
        self.record(variant, "wakeups_order", w)
        self.record(variant, "cpu_order", c)
        s.close()

    def send_answered(self, s, key):
        """Sends one key and reads its answer: waits for the first byte, then
        reads until nothing has come for a moment."""
        os.write(s.fd, key)
        ready, _, _ = select.select([s.fd], [], [], 5.0)
        if not ready:
            return 0
        out, _ = s.read_quiet(0.08, limit=5.0)
        return len(out)

    def keyed_lines(self, variant):
        """Bytes of each order line keyed a key at a time."""
        s = self.at_order_lines(variant, self.bare_order)
        for i in range(KEYED_LINES):
            keys = [bytes([c]) for c in b"B%05d" % (i + 1)] + [b"\r"]
            keys += [bytes([c]) for c in QUANTITIES[i % 4].encode()] + [b"\r"]
            total = sum(self.send_answered(s, k) for k in keys)
            if 2 <= i + 1 <= 9:
                self.record(variant, "line_bytes_before", total)
            elif 12 <= i + 1:
                self.record(variant, "line_bytes_after", total)
        s.close()

    def run(self):
        programs = ["bare"] + list(self.variants)
        rng = random.Random(11)
        for rep in range(self.reps):
            trials = []
            for v in programs:
                for kind in ("valid", "rebuild", "outofstep", "small"):
                    if v == "bare" and kind != "valid":
                        continue
                    trials += [(self.startup, v, kind)] * 3
                if self.start_up_only:
                    continue
                trials.append((self.paste, v))
                if rep < 3:
                    trials.append((self.keyed_lines, v))
                if rep < 2:
                    trials.append((self.fields, v))
            rng.shuffle(trials)
            for trial in trials:
                trial[0](*trial[1:])
            sys.stderr.write("repetition %d of %d done\n" % (rep + 1, self.reps))

    def median(self, variant, metric):
        values = self.results.get((variant, metric))
        return statistics.median(values) if values else None

    def report(self):
        # metric, label, bare metric, goal kind, goal
        rows = [
            ("startup_valid", "start-up, 32767 products, valid index (ms)", "startup_valid", "ratio", 1.5),
            ("startup_rebuild", "start-up, 32767 products, index missing (ms)", "startup_valid", "ratio", 1.5),
            ("startup_outofstep", "start-up, 32767 products, index out of step (ms)", "startup_valid", "ratio", 1.5),
            ("startup_small", "start-up, 100 products (ms)", "startup_valid", "ratio", None),
            ("rss_menu", "peak RSS at the menu, 32767 products (kB)", "rss_menu", "ratio", 1.5),
            ("rss_rebuild", "peak RSS at the menu, index missing (kB)", "rss_menu", "ratio", 1.5),
            ("rss_outofstep", "peak RSS at the menu, index out of step (kB)", "rss_menu", "ratio", 1.5),
            ("rss_order", "peak RSS after the pasted order (kB)", "rss_order", "ratio", 1.5),
            ("rss_small", "peak RSS at the menu, 100 products (kB)", "rss_small", "ratio", None),
            ("paste", "301-line order pasted at once (ms)", "paste", "ratio", 1.5),
        ]
        if self.start_up_only:
            rows = [r for r in rows if r[0].startswith(("startup_", "rss_menu", "rss_rebuild", "rss_outofstep",
                                                        "rss_small"))]
        for field in ("menu", "date", "header", "stock", "quantity", "price") if not self.start_up_only else ():
            rows.append(("bytes_" + field, "bytes for one key: " + field, "bytes_" + field, "max", 16))
        if not self.start_up_only:
            rows.append(("line_bytes_before", "bytes for one keyed line, before it scrolls", "line_bytes_before",
                         "max", 350))
            rows.append(("line_bytes_after", "bytes for one keyed line, once lines scroll", "line_bytes_after",
                         "max", 350))
        for where in ("menu", "order") if not self.start_up_only else ():
            rows.append(("wakeups_" + where, "wake-ups a second waiting at the " + where, "wakeups_" + where, "max", 2))
            rows.append(("cpu_" + where, "CPU % waiting at the " + where, "cpu_" + where, "max", 1.0))
        variants = [v for v in ("base", "new") if v in self.variants]
        header = "%-50s %9s" % ("", "bare") + "".join(" %9s %7s" % (v, "ratio") for v in variants) + "  goal"
        print(header)
        verdicts = []
        for metric, label, bare_metric, kind, goal in rows:
            bare = self.median("bare", bare_metric)
            line = "%-50s %9.2f" % (label, bare)
            for v in variants:
                value = self.median(v, metric)
                ratio = value / bare if bare else float("inf")
                line += " %9.2f %7.2f" % (value, ratio)
                if goal is not None and v == "new":
                    met = ratio <= goal if kind == "ratio" else value <= goal
                    verdicts.append(met)
            if goal is not None:
                line += "  %s %g %s" % ("ratio <=" if kind == "ratio" else "<=", goal,
                                         "met" if verdicts[-1] else "NOT MET")
            print(line)
        print("(medians of %d repetitions; start-ups 3 a repetition; bytes and idle from 2)" % self.reps)
        return all(verdicts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--base")
    parser.add_argument("--reps", type=int, default=5)
    parser.add_argument("--start-up-only", action="store_true", help="only the start-up and memory at the menu")
    args = parser.parse_args()
    bench = Bench(args.build, args.base, args.reps, args.start_up_only)
    try:
        bench.run()
        ok = bench.report()
    finally:
        shutil.rmtree(bench.work, ignore_errors=True)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
