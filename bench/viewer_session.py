"""One viewer run by a benchmark: spawned in a session of its own, its
process tree followed while it runs, and ended with that tree."""

import os
import signal

import popup_bench


class ViewerSession:
    """`tree_watch` is bench_support's TreeWatch: it keeps the processes that
    descend from the viewer, even those reparented to us as subreaper."""

    def __init__(self, argv, env, tree_watch):
        self.name = os.path.basename(argv[0])
        watch_start = set(int(n) for n in os.listdir("/proc") if n.isdigit())
        self.pid = os.posix_spawn(argv[0], argv, env, setsid=True, file_actions=[
            (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
            (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
        self.watch = tree_watch(self.pid, watch_start)
        self.status = None

    def check_alive(self):
        """Raises if the viewer has ended: whatever it was awaited for will not come."""
        if self.status is None:
            reaped, status = os.waitpid(self.pid, os.WNOHANG)
            if reaped:
                self.status = status
        if self.status is not None:
            raise RuntimeError(f"{self.name} ended with status {self.status} before the measurement")

    def end(self):
        self.watch.poll()
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        popup_bench.reap(self.watch.tree)


def build_of(program):
    """What changes when the program is rebuilt, so that a benchmark can
    refuse to mix the runs of two builds."""
    info = os.stat(program)
    return info.st_ino, info.st_mtime_ns, info.st_size


def check_build(program, build):
    if build_of(program) != build:
        raise RuntimeError(f"{program} was rebuilt during the benchmark: its runs would mix two builds")
