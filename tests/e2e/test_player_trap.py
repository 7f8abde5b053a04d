"""The second run the harness gives a test whose Flash player trapped: which
console lines count as a trap, and what the test's result then says."""

import io
import unittest

from player_trap import player_trap, run_with_second_chance

PLAYER = "quire-book:///opt/quire/resources/ruffle/core.ruffle.c80159b526e567babaf5.js:1:96726"


class PlayerTrapTest(unittest.TestCase):
    def test_only_the_engines_traps_in_the_players_code_count(self):
        cases = [
            (f"{PLAYER}: CONSOLE JS ERROR RuntimeError: Out of bounds memory access (evaluating 'f(e,_,n)')\n",
             "RuntimeError: Out of bounds memory access (evaluating 'f(e,_,n)')"),
            (f"ALSA lib pcm.c: Unknown PCM default\n{PLAYER}: CONSOLE JS ERROR RuntimeError: "
             "Unreachable code should not be executed\n", "RuntimeError: Unreachable code should not be executed"),
            # A page's own error, and the player's errors that are not traps.
            ("quire-book:///book/intro.htm:3:5: CONSOLE JS ERROR RuntimeError: thrown by the page\n", None),
            (f"{PLAYER}: CONSOLE JS ERROR TypeError: undefined is not an object\n", None),
            ("quire-book:///opt/quire/resources/ruffle/ruffle.js:1:426050: CONSOLE JS ERROR Cannot load blob\n", None),
            # The player's own panic ends in a trap too, but its code found a fault.
            (f"{PLAYER}: CONSOLE JS ERROR Error: panicked at core/src/avm1.rs:12:5\n"
             f"{PLAYER}: CONSOLE JS ERROR RuntimeError: Unreachable code should not be executed\n", None),
            ("", None),
        ]
        for console, trap in cases:
            with self.subTest(console=console):
                self.assertEqual(player_trap(console), trap)


def planned(plan):
    """A test that fails, traps or passes as `plan` says, one step a run; made
    here so that the loader does not run it as a test of its own."""

    class Planned(unittest.TestCase):
        runs = 0

        def run(self, result=None):
            return run_with_second_chance(self, super().run, result)

        def test_step(self):
            step = plan[Planned.runs]
            Planned.runs += 1
            if "trap" in step:
                self.player_traps.append("RuntimeError: Out of bounds memory access")
            if "subtest" in step:
                with self.subTest(part=1):
                    self.fail("a part failed")
            elif "fail" in step:
                self.fail("failed")

    return Planned


class SecondRunTest(unittest.TestCase):
    def outcome(self, plan):
        test = planned(plan)
        result = unittest.TextTestResult(io.StringIO(), descriptions=False, verbosity=0)
        test("test_step").run(result)
        return test.runs, result.testsRun, len(result.failures), len(result.errors), result.wasSuccessful()

    def test_a_failure_after_a_trap_counts_as_its_second_run(self):
        cases = [
            # plan: (runs, tests counted, failures, errors, successful)
            (["pass"], (1, 1, 0, 0, True)),
            (["fail"], (1, 1, 1, 0, False)),
            (["trap"], (1, 1, 0, 0, True)),
            (["trap fail", "pass"], (2, 1, 0, 0, True)),
            (["trap fail", "fail"], (2, 1, 1, 0, False)),
            (["trap fail", "trap fail", "pass"], (2, 1, 1, 0, False)),
            (["trap subtest", "pass"], (2, 1, 0, 0, True)),
            (["subtest"], (1, 1, 1, 0, False)),
        ]
        for plan, outcome in cases:
            with self.subTest(plan=plan):
                self.assertEqual(self.outcome(plan), outcome)


if __name__ == "__main__":
    unittest.main()
