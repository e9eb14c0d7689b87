#!/usr/bin/env python3
"""Runs the program on a pseudo-terminal of 80 x 25 and reports what it writes.

Used by the terminal benchmarks:
  terminal_pty.py bytes-per-key BINARY KEY   bytes written after typing KEY at the main menu
  terminal_pty.py idle-cpu BINARY SECONDS   CPU time used while waiting at the main menu

The program runs in a fresh temporary directory with KUMRO set, so it makes a
new data set there.
"""
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import time
import fcntl
import termios


def spawn(binary, workdir, term):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(workdir)
        env = dict(os.environ, KUMRO="bench", TERM=term, LC_ALL="C.UTF-8")
        env.pop("LINES", None)
        env.pop("COLUMNS", None)
        os.execve(binary, [binary], env)
    return pid, fd


def read_until_quiet(fd, quiet=0.5, limit=20.0):
    """Reads output until none has come for `quiet` seconds."""
    out = bytearray()
    start = time.monotonic()
    last = start
    while time.monotonic() - start < limit:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
            last = time.monotonic()
        elif time.monotonic() - last >= quiet:
            break
    return bytes(out)


def wait_for(fd, text, limit=20.0):
    seen = bytearray()
    start = time.monotonic()
    while time.monotonic() - start < limit:
        seen += read_until_quiet(fd, quiet=0.2, limit=1.0)
        if text in seen:
            return bytes(seen)
    raise SystemExit("the program did not show %r" % text)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; here 11 and 12 after the name.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_nanoseconds(pid):
    """Time on a CPU from the scheduler, in nanoseconds (finer than the ticks of stat)."""
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[0])
    except OSError:
        return None


def at_menu(binary, term):
    workdir = tempfile.mkdtemp(prefix="kumro-bench-")
    pid, fd = spawn(binary, workdir, term)
    wait_for(fd, b"ENTER OPTION")
    read_until_quiet(fd)
    # A fresh data set has no tax rates: the menu first asks for any key.
    os.write(fd, b" ")
    read_until_quiet(fd)
    return pid, fd, workdir


def finish(pid, fd, workdir):
    os.kill(pid, signal.SIGTERM)
    read_until_quiet(fd, quiet=0.3, limit=3.0)
    os.waitpid(pid, 0)
    os.close(fd)
    shutil.rmtree(workdir, ignore_errors=True)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    mode, binary, arg = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    term = os.environ.get("BENCH_TERM", "xterm-256color")
    pid, fd, workdir = at_menu(binary, term)
    try:
        if mode == "bytes-per-key":
            os.write(fd, arg.encode())
            out = read_until_quiet(fd)
            print("%d bytes after typing %r (TERM=%s): %r" % (len(out), arg, term, out))
        elif mode == "idle-cpu":
            seconds = float(arg)
            before = cpu_seconds(pid)
            before_ns = cpu_nanoseconds(pid)
            time.sleep(seconds)
            used = cpu_seconds(pid) - before
            after_ns = cpu_nanoseconds(pid)
            print("%.3f s CPU (utime+stime) in %.1f s waiting at the main menu = %.2f %% of one core (TERM=%s)"
                  % (used, seconds, 100.0 * used / seconds, term))
            if before_ns is not None and after_ns is not None:
                print("scheduler: %.1f ms on a CPU = %.3f %%"
                      % ((after_ns - before_ns) / 1e6, 100.0 * (after_ns - before_ns) / 1e9 / seconds))
        else:
            raise SystemExit(__doc__)
    finally:
        finish(pid, fd, workdir)


if __name__ == "__main__":
    main()
