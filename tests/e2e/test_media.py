"""The books' sound and video: media of that era, made at test time with
GStreamer's test sources and encoders, played in book pages.

WebKitGTK's media player reads only blob:, data:, file:, http: and https:
addresses, not the book's scheme, so media elements name the book's files
by their file: address."""

import os
import subprocess
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page

GREEN = (0x20, 0xC0, 0x40)
# Lossy video and the conversion to RGB move a colour a little.
COLOUR_SLACK = 24


def make_media(path, pipeline):
    """Runs a gst-launch pipeline ending in a file sink at `path`."""
    subprocess.run(["gst-launch-1.0", "-q", *pipeline.split(), "!", "filesink", f"location={path}"],
                   check=True, capture_output=True, timeout=60)
    return path


def wmv(path, seconds=8, rgb=GREEN):
    """A WMV 8 video in ASF of one colour, 320 x 240 at 25 frames a second."""
    colour = "0xff%02x%02x%02x" % rgb
    return make_media(path, f"videotestsrc pattern=solid-color foreground-color={colour} num-buffers={seconds * 25} "
                            "! video/x-raw,width=320,height=240,framerate=25/1 ! videoconvert ! avenc_wmv2 ! asfmux")


def near(rgb, expected):
    return all(abs(a - b) <= COLOUR_SLACK for a, b in zip(rgb, expected))


class MediaTest(ViewerTestCase):

    def wait_for_colour(self, x, y, rgb):
        path = os.path.join(self.tmp, "shot.png")
        deadline = time.monotonic() + TIMEOUT
        while True:
            seen = self.display.pixel(self.display.screenshot(path), x, y)
            if near(seen, rgb):
                return seen
            if time.monotonic() > deadline:
                raise AssertionError(f"pixel {x},{y} is {seen}, not near {rgb}")
            time.sleep(POLL)

    def test_a_wmv_plays_and_seeks(self):
        script = """
window.onload = function () {
  var video = document.getElementById('v'), sought = false;
  video.addEventListener('timeupdate', function () {
    if (!sought && video.currentTime > 0.5) { sought = true; video.currentTime = 6; }
  });
  video.addEventListener('seeked', function () {
    document.title = 'seeked to ' + Math.floor(video.currentTime) + ' of ' + Math.round(video.duration);
  });
  video.addEventListener('error', function () { document.title = 'error ' + video.error.code; });
};"""
        book = os.path.join(self.tmp, "book")
        body = (f"<video id='v' src='{file_url(book + '/media/clip.wmv')}' autoplay muted width='320' height='240' "
                "style='position: absolute; left: 0; top: 0'></video>")
        self.make_book({"intro.htm": page("loading", body, script,
                                          head="<style>body { margin: 0; background: #000; }</style>")})
        os.makedirs(os.path.join(book, "media"))
        wmv(os.path.join(book, "media", "clip.wmv"))
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith(("seeked", "error")),
                                        what="the seek")
        self.assertEqual(caption["text"], "seeked to 6 of 8", viewer.report())
        x, y, _, _ = self.display.window_geometry(viewer.main_window())
        self.wait_for_colour(x + 160, y + 120, GREEN)


if __name__ == "__main__":
    unittest.main()
