"""A movie whose player fails comes back by itself, once. The viewer plants
the fault here (QUIRE_VIEWER_MOVIE_FAULT, which only tests set): once a
movie has loaded, its player traps. Every player of the page shares the
broken instance, so every movie of the page is taken over by a new player;
the page's handles, its FSCommand handlers and the scripting methods keep
working, the movies start again and the trace tells it. A player that takes
over and fails as well shows the player's panel."""

import os
import unittest

from test_compat import PLAYER_START
from test_movie_scripting import BLUE, FLASH_CLASS_ID, answering_movie
from viewer_harness import ViewerTestCase, page

# Two movies of one page: Flash's own template and an <embed> alone. The
# page takes each movie's handles as it first starts (its "ready"), and
# from then on asks every handle, the held ones too, until all answer (or
# reports what did not after a minute); then it inserts a third movie,
# which must play although the first instance is broken.
TWO_MOVIES_BODY = f"""
<div style='position: absolute; left: 0; top: 0'>
<object id='a' classid='{FLASH_CLASS_ID}' width='200' height='100'><param name='movie' value='a.swf'>
<embed name='a' src='a.swf' width='200' height='100'></object></div>
<script>var early = document.getElementById('a');</script>
<div style='position: absolute; left: 300px; top: 0'>
<embed name='b' src='b.swf' width='200' height='100'></div>
"""

TWO_MOVIES_SCRIPT = """
var starts = {a: 0, b: 0};
var held = {};
function check() {
  var asks = {
    'early.a': function () { return early.answer('1'); },
    'held.a': function () { return held.a.answer('2'); },
    'window.a': function () { return window.a.answer('3'); },
    'byId.a': function () { return document.getElementById('a').answer('4'); },
    'held.b': function () { return held.b.answer('5'); },
    'embeds.b': function () { return document.embeds['b'].answer('6'); },
    'variable.a': function () { early.SetVariable('v', '7'); return 'got ' + early.GetVariable('v'); },
    'percent.b': function () { return 'got ' + held.b.PercentLoaded(); },
  };
  var expected = {'early.a': 1, 'held.a': 2, 'window.a': 3, 'byId.a': 4, 'held.b': 5, 'embeds.b': 6,
                  'variable.a': 7, 'percent.b': 100};
  var failed = [];
  for (var name in asks) {
    try {
      var got = asks[name]();
      if (got !== 'got ' + expected[name]) failed.push(name + '=' + got);
    } catch (error) {
      failed.push(name + ' threw ' + error.message);
    }
  }
  if (failed.length === 0 || Date.now() > asking + 60000) {
    window.clearInterval(timer);
    if (failed.length) {
      document.title = 'recovered ' + failed.join(', ');
      return;
    }
    // A movie the page inserts now plays too.
    var inserted = document.createElement('embed');
    inserted.setAttribute('name', 'c');
    inserted.setAttribute('src', 'a.swf');
    document.body.appendChild(inserted);
  }
}
function c_DoFSCommand(command) {
  if (command !== 'ready') return;
  window.setTimeout(function () {
    var answer;
    try {
      answer = document.embeds['c'].answer('8');
    } catch (error) {
      answer = 'threw ' + error.message;
    }
    // The broken instance's player gives way to the second one's.
    var where = document.embeds['c'].style.display === 'none' ? ' by the second instance' : ' by the first';
    document.title = 'recovered all answer, inserted ' + answer + where;
  }, 0);
}
var asking, timer;
function started(name) {
  starts[name] += 1;
  if (starts[name] === 1) held[name] = document.getElementById(name) || document.embeds[name];
  if (starts.a + starts.b === 3) {
    asking = Date.now();
    timer = window.setInterval(check, 250);
  }
}
function a_DoFSCommand(command) { if (command === 'ready') started('a'); }
function b_DoFSCommand(command) { if (command === 'ready') started('b'); }
"""

ONE_MOVIE_BODY = "<embed name='m' src='m.swf' width='200' height='100'>"

# The page reports once a player shows its panel.
PANEL_SCRIPT = """
var starts = 0;
function m_DoFSCommand(command) { if (command === 'ready') starts += 1; }
var timer = window.setInterval(function () {
  var panel = Array.prototype.some.call(document.body.querySelectorAll('*'), function (element) {
    return !!element.shadowRoot && !!element.shadowRoot.querySelector('#panic');
  });
  if (!panel) return;
  window.clearInterval(timer);
  document.title = 'panel after ' + starts + ' starts';
}, 100);
"""


class MovieRecoveryTest(ViewerTestCase):

    def failed_movies(self, viewer, count):
        """The trace's `movie` events of failed players, once there are `count`."""
        viewer.wait_for_event(lambda e: len([m for m in viewer.events("movie") if "recovered" in m]) >= count,
                              timeout=PLAYER_START, what=f"{count} failed movies in the trace")
        return [{key: event[key] for key in ("file", "recovered")}
                for event in viewer.events("movie") if "recovered" in event]

    def test_every_movie_of_a_page_whose_player_trapped_comes_back_with_its_handles(self):
        book = self.make_book({"intro.htm": page("loading", TWO_MOVIES_BODY, TWO_MOVIES_SCRIPT),
                               "a.swf": answering_movie(), "b.swf": answering_movie()})
        viewer = self.start_viewer(book, env={"QUIRE_VIEWER_MOVIE_FAULT": "trap"})
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("recovered "),
                                        timeout=PLAYER_START, what="both movies started again")
        if caption["text"].startswith("recovered all answer"):
            caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and "inserted" in e["text"],
                                            timeout=PLAYER_START, what="the inserted movie's answer")
        self.assertEqual(caption["text"], "recovered all answer, inserted got 8 by the second instance",
                         viewer.report())
        failed = self.failed_movies(viewer, 2)
        self.assertCountEqual(failed, [{"file": os.path.join(book, "a.swf"), "recovered": True},
                                       {"file": os.path.join(book, "b.swf"), "recovered": True}], viewer.report())
        errors = {event["error"] for event in viewer.events("movie") if "recovered" in event}
        self.assertEqual(errors, {"RuntimeError: planted fault of the test harness"}, viewer.report())
        # Both movies show again, where they were.
        x, y, _, _ = viewer.page_geometry()
        for name, point in (("a", (x + 100, y + 50)), ("b", (x + 400, y + 50))):
            with self.subTest(movie=name):
                shot = self.display.wait_for_pixel(os.path.join(self.tmp, name + ".png"), *point, BLUE)
                self.assertEqual(self.display.pixel(shot, *point), BLUE, f"{shot}\n{viewer.report()}")

    def test_a_player_that_fails_again_shows_the_players_panel(self):
        book = self.make_book({"intro.htm": page("loading", ONE_MOVIE_BODY, PANEL_SCRIPT), "m.swf": answering_movie()})
        viewer = self.start_viewer(book, env={"QUIRE_VIEWER_MOVIE_FAULT": "trap-twice"})
        viewer.player_may_fail = True
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("panel "),
                                        timeout=PLAYER_START, what="the player's panel")
        # The movie started twice: in the first player and in the second.
        self.assertEqual(caption["text"], "panel after 2 starts", viewer.report())
        self.assertEqual(self.failed_movies(viewer, 2), [{"file": os.path.join(book, "m.swf"), "recovered": True},
                                                         {"file": os.path.join(book, "m.swf"), "recovered": False}],
                         viewer.report())


if __name__ == "__main__":
    unittest.main()
