#!/usr/bin/env python3
"""Peak memory of a command's whole process tree, its children included.

    scripts/tree_peak.py <command> [arguments...]

Runs the command and, until it ends, looks every millisecond for the
processes it started (its children, theirs, and so on) and reads each one's
peak resident size (VmHWM, which the kernel keeps however short the peak).
The figure printed on standard error is the sum of the last peak read for
each process: an upper bound of the tree's own peak, since the processes'
peaks need not fall together (and it counts every worker that ever ran,
also those that ended one after the other). The second figure is the tree's
own peak as sampled: the largest sum of the resident sizes (VmRSS) of the
processes alive at one look. `/usr/bin/time -v` sees only the command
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


def sizes_kib(pid):
    """The process's peak and current resident sizes, or None."""
    peak = resident = None
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    peak = int(line.split()[1])
                elif line.startswith("VmRSS:"):
                    resident = int(line.split()[1])
    except OSError:
        pass
    return None if peak is None else (peak, resident or 0)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    command = subprocess.Popen(sys.argv[1:])
    peaks = {}
    sampled = 0
    while command.poll() is None:
        pending = [command.pid]
        together = 0
        while pending:
            pid = pending.pop()
            sizes = sizes_kib(pid)
            if sizes is not None:
                peaks[pid] = max(peaks.get(pid, 0), sizes[0])
                together += sizes[1]
            pending.extend(children(pid))
        sampled = max(sampled, together)
        time.sleep(0.001)
    total = sum(peaks.values())
    parts = ", ".join(f"{pid}: {kib // 1024} MiB" for pid, kib in sorted(peaks.items()))
    print(f"tree peak: {total // 1024} MiB over {len(peaks)} processes ({parts})", file=sys.stderr)
    print(f"sampled tree peak: {sampled // 1024} MiB", file=sys.stderr)
    return command.returncode


if __name__ == "__main__":
    sys.exit(main())
