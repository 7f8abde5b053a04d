"""A second run for a test whose Flash player trapped inside its WebAssembly.

WebKit's WebAssembly engine now and then stops the player's own code with a
trap ("RuntimeError: Out of bounds memory access", "Unreachable code should
not be executed") before the player has shown anything, most often on a
loaded machine; the same test then passes. It has struck tests of several
modules on CI and here, never at will (300 reloads of a page with two movies
under load, none). A test that fails after such a trap runs once more and
counts as its second run does; a test that fails without one, or fails
again, fails.
"""

import re
import sys

# The player's script, not a page's: a page of a book cannot throw a
# WebAssembly trap. A panic of the player's own (its code found a fault) is
# not the engine's doing and gets no second run.
_TRAP = re.compile(r"/ruffle/core\.ruffle\.[0-9a-f]+\.js:\d+:\d+: CONSOLE JS ERROR (RuntimeError: .*)")
_PANIC = "panicked at"


def player_trap(console):
    """The engine's trap in the player that `console` (a viewer's standard
    error) shows, or None."""
    if _PANIC in console:
        return None
    found = _TRAP.search(console)
    return found.group(1) if found else None


class HeldResult:
    """Holds what a test's run reports, to pass it on or drop it."""

    def __init__(self, result):
        self._result = result
        self._calls = []

    def __getattr__(self, name):
        target = getattr(self._result, name)
        if not (callable(target) and (name.startswith("add") or name in ("startTest", "stopTest"))):
            return target

        def hold(*args, **kwargs):
            self._calls.append((name, args, kwargs))
        return hold

    def failed(self):
        return any(name in ("addFailure", "addError", "addUnexpectedSuccess")
                   or (name == "addSubTest" and args[2] is not None)
                   for name, args, _ in self._calls)

    def pass_on(self):
        for name, args, kwargs in self._calls:
            getattr(self._result, name)(*args, **kwargs)


def run_with_second_chance(test, run, result):
    """Runs `test` through `run(result)`; once more on `result` itself if it
    failed after the player trapped (`test.player_traps` names the traps its
    viewers' consoles showed)."""
    held = HeldResult(result)
    test.player_traps = []
    run(held)
    if held.failed() and test.player_traps:
        sys.stderr.write(f"\n{test.id()}: the Flash player's WebAssembly trapped ({test.player_traps[0]}); "
                         "running the test once more\n")
        test.player_traps = []
        return run(result)
    held.pass_on()
    return result
