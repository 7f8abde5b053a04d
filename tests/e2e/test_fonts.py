"""Fonts: movies draw their device text, Korean too, in the desktop's fonts
the viewer gives the player; pages naming IE's Windows fonts lay out in the
families that stand in for them."""

import json
import os
import struct
import subprocess
import time
import unittest

from test_compat import PLAYER_START, CompatTestCase
from viewer_harness import POLL, page

STAGE = (0x20, 0x50, 0x90)
INK = (0xFF, 0xE0, 0x00)
CELL = (150, 60)
COLUMNS = 3
KOREAN = "한국어"
# (font the text field names, its text); Korean only, so no ink means no
# Hangul, then Latin text that must keep showing. "bold" asks for the bold
# face.
FIELDS = [("굴림", KOREAN), ("Gulim", KOREAN), ("돋움", KOREAN), ("바탕", KOREAN), ("궁서", KOREAN),
          ("돋움체", KOREAN), ("맑은 고딕", KOREAN), ("_sans", KOREAN), ("_typewriter", KOREAN),
          ("굴림 bold", KOREAN), ("_serif", KOREAN), ("Arial", "Hello"), ("Times New Roman", "Hello"),
          ("_sans", "Hello")]


def rect(x_min, x_max, y_min, y_max):
    bits = 16
    packed = format(bits, "05b") + "".join(format(v * 20, f"0{bits}b") for v in (x_min, x_max, y_min, y_max))
    packed += "0" * (-len(packed) % 8)
    return int(packed, 2).to_bytes(len(packed) // 8, "big")


def tag(code, body=b""):
    if len(body) < 0x3F:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


def device_text_movie(fields, stage=STAGE, ink=INK):
    """A movie of one frame with a text field per (font, text) in a grid of
    cells: each field names a device font (DefineFont2 without glyphs), is
    not HTML and holds its text from the start, drawn in `ink` on `stage`."""
    width, height = CELL[0] * COLUMNS, CELL[1] * ((len(fields) + COLUMNS - 1) // COLUMNS)
    tags = tag(9, bytes(stage))
    for index, (font, text) in enumerate(fields):
        font_id, field_id = 1 + 2 * index, 2 + 2 * index
        bold = font.endswith(" bold")
        name = font[:-len(" bold")].encode("utf-8") if bold else font.encode("utf-8")
        tags += tag(48, struct.pack("<HBBB", font_id, 0x01 if bold else 0, 0, len(name)) + name + struct.pack("<H", 0))
        x, y = (index % COLUMNS) * CELL[0], (index // COLUMNS) * CELL[1]
        # HasText, ReadOnly, HasTextColor, HasFont; NoSelect; 32 px.
        field = (struct.pack("<H", field_id) + rect(x + 4, x + CELL[0] - 4, y + 4, y + CELL[1] - 4)
                 + bytes([0x80 | 0x08 | 0x04 | 0x01, 0x10]) + struct.pack("<HH", font_id, 32 * 20)
                 + bytes(ink) + b"\xff" + b"\x00" + text.encode("utf-8") + b"\x00")
        tags += tag(37, field)
        tags += tag(26, bytes([0x02]) + struct.pack("<HH", index + 1, field_id))
    body = rect(0, width, 0, height) + b"\x00\x18" + struct.pack("<H", 1) + tags + tag(1) + tag(0)
    return b"FWS\x0a" + struct.pack("<I", 8 + len(body)) + body, (width, height)


def region_pixels(display, path, x, y, width, height):
    """The (r, g, b) pixels of a part of the screen, screenshot to `path`."""
    display.screenshot(path)
    raw = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def is_ink(pixel):
    # Anti-aliased edges blend the yellow ink into the blue stage: count
    # what is clearly nearer the ink.
    return pixel[0] > 0x90 and pixel[2] < 0x70


MOVIE_PAGE_HEAD = "<style>html, body { margin: 0; background: #fff; } embed { display: block; }</style>"
MOVIE_PAGE_SCRIPT = """
window.onload = function () {
  var timer = setInterval(function () {
    var player = document.querySelector('ruffle-embed');
    if (player && player.readyState == 2) {
      clearInterval(timer);
      document.title = 'movie loaded ' + innerWidth + 'x' + innerHeight;
    }
  }, 100);
};
"""


class MovieDeviceTextTest(CompatTestCase):

    def ink_of_fields(self, fields):
        """Shows a movie of `fields`: the viewer, and the ink pixels in each
        field's cell once every field shows some or time is up."""
        movie, (width, height) = device_text_movie(fields)
        book = self.make_book({
            "intro.htm": page("loading", f"<embed src='text.swf' width='{width}' height='{height}'>",
                              MOVIE_PAGE_SCRIPT, head=MOVIE_PAGE_HEAD),
            "text.swf": movie,
        })
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("movie loaded"),
                                        timeout=PLAYER_START, what="the movie loaded")
        inner = tuple(int(v) for v in caption["text"].split()[-1].split("x"))
        self.assertTrue(inner[0] >= width and inner[1] >= height, f"the window is too small: {inner}")
        x, y, _, _ = viewer.page_geometry()
        # The stage paints with its first frame, the fields' text with it.
        stage_point = (x + CELL[0] - 2, y + CELL[1] - 2)
        shot = self.display.wait_for_pixel(os.path.join(self.tmp, "stage.png"), *stage_point, STAGE,
                                           timeout=PLAYER_START)
        self.assertEqual(self.display.pixel(shot, *stage_point), STAGE, viewer.report())
        deadline = time.monotonic() + PLAYER_START
        while True:
            counts = []
            for index in range(len(fields)):
                cx, cy = x + (index % COLUMNS) * CELL[0], y + (index // COLUMNS) * CELL[1]
                pixels = region_pixels(self.display, os.path.join(self.tmp, "cells.png"), cx, cy, *CELL)
                counts.append(sum(1 for p in pixels if is_ink(p)))
            if all(count >= 60 for count in counts) or time.monotonic() > deadline:
                return viewer, counts
            time.sleep(POLL)

    def test_device_text_shows_for_the_windows_and_generic_font_names(self):
        viewer, counts = self.ink_of_fields(FIELDS)
        for (font, text), count in zip(FIELDS, counts):
            with self.subTest(font=font, text=text):
                # Three glyphs at 32 px leave hundreds of ink pixels; a
                # field without the glyphs leaves none.
                self.assertGreaterEqual(count, 60, f"{font} {text}: {counts}\n{viewer.report()}")

    def test_bold_text_is_drawn_in_the_bold_face(self):
        viewer, counts = self.ink_of_fields([("굴림", KOREAN), ("굴림 bold", KOREAN)])
        regular, bold = counts
        self.assertGreaterEqual(regular, 60, viewer.report())
        # The same glyphs with heavier strokes.
        self.assertGreater(bold, regular * 1.15, f"{counts}\n{viewer.report()}")


# Records what the page's fetches of the player's fonts answered: the
# address past "fonts/", and "font" for a real font or the answer's size.
FONT_RECORDER = """
var fonts = [];
var pageFetch = window.fetch;
window.fetch = function (input) {
  var answer = pageFetch.apply(this, arguments);
  if (typeof input === 'string' && input.indexOf('/fonts/') >= 0) {
    answer.then(function (response) { return response.clone().arrayBuffer(); }).then(function (bytes) {
      fonts.push(input.replace(/^.*\\/fonts\\//, '') + ' ' + (bytes.byteLength > 1000000 ? 'font' : bytes.byteLength));
    });
  }
  return answer;
};
window.onload = function () {
  var timer = setInterval(function () {
    var player = document.querySelector('ruffle-embed');
    if (player && player.readyState == 2 && fonts.length > 0) {
      clearInterval(timer);
      document.title = 'fonts ' + fonts.sort().join(';');
    }
  }, 100);
};
"""


class MovieFontDemandTest(CompatTestCase):

    def fonts_given(self, folder, movie, width, height):
        book = self.make_book(folder=folder, files={
            "intro.htm": page("loading", f"<embed src='Lesson/Text.swf' width='{width}' height='{height}'>",
                              FONT_RECORDER, head=MOVIE_PAGE_HEAD),
            "lesson/text.swf": movie,
        })
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("fonts "),
                                        timeout=PLAYER_START, what="the fonts the page fetched")
        return viewer, caption["text"][len("fonts "):].split(";")

    def test_only_a_movie_with_device_text_gets_the_fonts(self):
        cases = [("device-text", device_text_movie([("굴림", KOREAN)]), "font"),
                 ("no-text", device_text_movie([]), "15")]
        for what, (movie, (width, height)), answer in cases:
            with self.subTest(what):
                viewer, fonts = self.fonts_given(what, movie, width, height)
                self.assertEqual(len(fonts), 2, viewer.report())
                for face, font in zip(("sans-bold.ttf", "sans.ttf"), fonts):
                    self.assertRegex(font, rf"^{face}\?movie=%2F.*%2FLesson%2FText\.swf {answer}$", viewer.report())
                viewer.stop()


# Each check compares the width of one text in a Windows font name with the
# same text in the family that stands in for it, and with a name no font
# has (what the Windows name got before the aliases).
WIDTH_TEXT = "가나다라 마바사 Hello World 1234 iiii WWWW"
WIDTH_PAGE_SCRIPT = """
function widthIn(family) {
  var span = document.createElement('span');
  span.style.fontFamily = family;
  span.style.fontSize = '20px';
  span.style.whiteSpace = 'nowrap';
  span.textContent = TEXT;
  document.body.appendChild(span);
  var width = span.getBoundingClientRect().width;
  document.body.removeChild(span);
  return width;
}
window.onload = function () {
  document.fonts.ready.then(function () {
    document.title = 'widths ' + PAIRS.map(function (pair) {
      var windows = widthIn(pair[0]), family = widthIn(pair[1]), none = widthIn('"No Such Font Here"');
      return pair[0] + '=' + (windows === family ? 'same' : windows + '/' + family)
             + (windows === none ? ',unmapped' : '');
    }).join(';');
  });
};
"""


class PageFontsTest(CompatTestCase):

    PAIRS = [("굴림", "NanumGothic"), ("Gulim", "NanumGothic"), ("돋움", "NanumGothic"), ("바탕", "NanumMyeongjo"),
             ("궁서", "NanumMyeongjo"), ("굴림체", "NanumGothicCoding"), ("돋움체", "NanumGothicCoding"),
             ("Arial", "Liberation Sans"), ("Times New Roman", "Liberation Serif"),
             ("Courier New", "Liberation Mono")]

    def test_pages_in_windows_fonts_lay_out_in_the_families_that_stand_in(self):
        script = (f"var TEXT = {json.dumps(WIDTH_TEXT, ensure_ascii=False)};\n"
                  f"var PAIRS = {json.dumps(self.PAIRS, ensure_ascii=False)};\n{WIDTH_PAGE_SCRIPT}")
        book = self.make_book({"intro.htm": page("loading", "", script)})
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("widths "),
                                        what="the widths")
        self.assertEqual(caption["text"], "widths " + ";".join(f"{name}=same" for name, _ in self.PAIRS),
                         viewer.report())


if __name__ == "__main__":
    unittest.main()
