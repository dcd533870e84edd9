"""The processor time of a browser's processes, from /proc."""

import os

TICK = os.sysconf('SC_CLK_TCK')


def process_tree_ticks(root, with_root):
    """User and system time, in clock ticks, of each process under root (and of root itself when
    asked); a process that ended takes its count with it."""
    parents, times = {}, {}
    for name in os.listdir('/proc'):
        if not name.isdigit():
            continue
        try:
            with open(f'/proc/{name}/stat') as stat:
                fields = stat.read().rsplit(')', 1)[1].split()
        except OSError:  # gone meanwhile
            continue
        parents[int(name)] = int(fields[1])
        times[int(name)] = int(fields[11]) + int(fields[12])
    tree = {}
    for pid, ticks in times.items():
        ancestor = pid if with_root else parents.get(pid)
        while ancestor and ancestor != root:
            ancestor = parents.get(ancestor)
        if ancestor == root:
            tree[pid] = ticks
    return tree


def cpu_seconds_between(before, after):
    """Processor time spent between two readings, by the processes of the second (a process that
    ended meanwhile, such as a closed tab's renderer, takes its count with it)."""
    return sum(ticks - before.get(pid, 0) for pid, ticks in after.items()) / TICK

