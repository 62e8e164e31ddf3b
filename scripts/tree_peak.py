#!/usr/bin/env python3
"""Peak memory of a command's whole process tree, its children included.

    scripts/tree_peak.py <command> [arguments...]

Runs the command and, until it ends, looks every millisecond for the
processes it started (its children, theirs, and so on) and reads each one's
peak resident size (VmHWM, which the kernel keeps however short the peak).
The figure printed on standard error is the sum of the last peak read for
each process: an upper bound of the tree's own peak, since the processes'
peaks need not fall together. `/usr/bin/time -v` sees only the command
itself, not the sandbox's workers it forks. Exits with the command's status.
"""

import os
import subprocess
import sys
import time


def children(pid):
    # A process started by another thread is listed under that thread.
    found = []
    try:
        for thread in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{thread}/children") as listing:
                found.extend(int(child) for child in listing.read().split())
    except OSError:
        pass
    return found


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    command = subprocess.Popen(sys.argv[1:])
    peaks = {}
    while command.poll() is None:
        pending = [command.pid]
        while pending:
            pid = pending.pop()
            peak = peak_kib(pid)
            if peak is not None:
                peaks[pid] = max(peaks.get(pid, 0), peak)
            pending.extend(children(pid))
        time.sleep(0.001)
    total = sum(peaks.values())
    parts = ", ".join(f"{pid}: {kib // 1024} MiB" for pid, kib in sorted(peaks.items()))
    print(f"tree peak: {total // 1024} MiB over {len(peaks)} processes ({parts})", file=sys.stderr)
    return command.returncode


if __name__ == "__main__":
    sys.exit(main())
