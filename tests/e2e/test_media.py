"""The books' sound and video: media of that era, made at test time with
GStreamer's test sources and encoders, played in book pages through the
Windows Media Player controls and IE's tags, as the compatibility layer
gives them. Sound goes to ALSA's null device."""

import os
import struct
import subprocess
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page

GREEN = (0x20, 0xC0, 0x40)
ORANGE = (0xE0, 0x70, 0x10)
BLUE = (0x20, 0x40, 0xE0)
PLAYER_7 = "clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6"
PLAYER_64 = "clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95"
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


def wav(path, seconds=2):
    """A tone of `seconds` as 16-bit PCM WAV."""
    return make_media(path, f"audiotestsrc num-buffers={seconds * 20} samplesperbuffer=1102 "
                            "! audio/x-raw,rate=22050,channels=1 ! wavenc")


def midi(path, notes=8):
    """A Standard MIDI File of `notes` quarter notes on a piano, at 120 beats
    a minute (two a second)."""
    events = b"\x00\xc0\x00"  # piano
    for i in range(notes):
        key = 60 + (i * 2) % 12
        events += bytes([0x00, 0x90, key, 0x60]) + b"\x83\x60" + bytes([0x80, key, 0x40])  # 480 ticks apart
    events += b"\x00\xff\x2f\x00"
    data = (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480)
            + b"MTrk" + struct.pack(">I", len(events)) + events)
    with open(path, "wb") as f:
        f.write(data)
    return path


def near(rgb, expected):
    return all(abs(a - b) <= COLOUR_SLACK for a, b in zip(rgb, expected))


class MediaTest(ViewerTestCase):

    def quiet_home(self):
        """A home whose ALSA default is the null device, so sound plays on a
        machine without a sound card."""
        home = os.path.join(self.tmp, "quiet-home")
        os.makedirs(home, exist_ok=True)
        with open(os.path.join(home, ".asoundrc"), "w", encoding="ascii") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        return {"HOME": home}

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
        x, y, _, _ = viewer.page_geometry()
        self.wait_for_colour(x + 160, y + 120, GREEN)

    def test_a_long_video_starts_and_seeks_through_the_media_player_control(self):
        # Noise in WMV at a high bit rate, about 90 KB a frame: as long a file
        # as a test can make in seconds. Its address is asked with a request
        # for the headers alone, which once carried the whole file through
        # memory; and it loops, which in the engine's own looping held the
        # page's script for seconds at the seek.
        book = os.path.join(self.tmp, "book")
        os.makedirs(os.path.join(book, "media"))
        make_media(os.path.join(book, "media", "Lecture.wmv"),
                   "videotestsrc pattern=snow num-buffers=1100 ! video/x-raw,width=640,height=480,framerate=25/1 "
                   "! videoconvert ! avenc_wmv2 bitrate=80000000 ! asfmux")
        self.assertGreater(os.path.getsize(os.path.join(book, "media", "Lecture.wmv")), 90 << 20)
        script = """
function report(text) { document.title = text; }
player.addEventListener('playing', function () {
  if (window.target) return;
  window.target = player.currentMedia.duration * 0.9;
  player.controls.currentPosition = target;
  var timer = setInterval(function () {
    if (player.controls.currentPosition > target + 0.2) {
      clearInterval(timer);
      report('past ' + Math.floor(target) + ' of ' + Math.round(player.currentMedia.duration));
    }
  }, 20);
});"""
        body = ("<object id='player' classid='clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6' width='640' height='480'>"
                "<param name='URL' value='media/lecture.wmv'><param name='uiMode' value='none'>"
                "<param name='loop' value='true'></object>")
        self.make_book({"intro.htm": page("loading", body + f"<script>{script}</script>",
                                          head="<style>body { margin: 0; background: #000; }</style>")})
        viewer = self.start_viewer(book, env=self.quiet_home())
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("past"),
                                        what="playing past the position sought")
        self.assertEqual(caption["text"], "past 39 of 44", viewer.report())

    def test_players_and_ie_tags_play_the_books_media(self):
        # Script calls come right after the controls, as in pages of that
        # era; the report waits for every video to play and every sound to
        # have played, then changes volume and play state through the
        # controls' members.
        body = f"""
<object id="P7" classid="{PLAYER_7}" width="160" height="120" style="position: absolute; left: 0; top: 0">
  <param name="URL" value="Media/Green.WMV"><param name="uiMode" value="none">
</object>
<object id="P64" classid="{PLAYER_64}" width="160" height="120" style="position: absolute; left: 200px; top: 0">
  <param name="FileName" value="media/orange.wmv"><param name="ShowControls" value="0">
</object>
<embed id="E" src="media/blue.wmv" width="160" height="120" style="position: absolute; left: 400px; top: 0">
<bgsound id="B" src="media/tune.mid">
<embed id="H" src="media/tone.wav" hidden="true" autostart="true">
<script>
var early = [typeof P7.controls.play, typeof P64.Play, P7.URL].join(' ');
var ocx = new ActiveXObject('WMPlayer.OCX');
ocx.URL = 'media/tone.wav';
ocx.controls.play();
</script>"""
        script = """
window.onload = function () {
  var videos = [P7, P64, E], sounds = [B, H];
  var poll = setInterval(function () {
    var playing = videos.every(function (v) { return v.currentTime > 0.3 && !v.paused; });
    var heard = sounds.every(function (s) { return s.played.length > 0; }) && ocx.playState !== 10;
    if (!playing || !heard) return;
    clearInterval(poll);
    P7.settings.volume = 50;
    P64.Volume = -2000;
    P7.controls.pause();
    document.title = 'media ' + [early, P7.tagName, P7.playState, P7.currentMedia.duration > 7,
      P64.Duration > 7, P64.PlayState, P7.settings.volume, P64.Volume, P7.hasAttribute('controls'),
      E.hasAttribute('controls'), getComputedStyle(H).display, getComputedStyle(B).display].join('|');
  }, 100);
};"""
        book = self.make_book({"intro.htm": page("loading", body, script,
                                                 head="<style>body { margin: 0; background: #000; }</style>")})
        os.makedirs(os.path.join(book, "media"))
        wmv(os.path.join(book, "media", "green.wmv"), rgb=GREEN)
        wmv(os.path.join(book, "media", "orange.wmv"), rgb=ORANGE)
        wmv(os.path.join(book, "media", "blue.wmv"), rgb=BLUE)
        wav(os.path.join(book, "media", "tone.wav"))
        midi(os.path.join(book, "media", "tune.mid"))
        viewer = self.start_viewer(book, env=self.quiet_home())
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("media "),
                                        what="the media report")
        self.assertEqual(caption["text"].split("|"), [
            "media function function Media/Green.WMV", "VIDEO", "2", "true", "true", "2", "50", "-2000",
            "false", "true", "none", "none"])
        x, y, _, _ = viewer.page_geometry()
        for left, colour in ((0, GREEN), (200, ORANGE), (400, BLUE)):
            self.wait_for_colour(x + left + 80, y + 40, colour)


    def test_a_missing_or_undecodable_file_leaves_the_page_working_and_says_why(self):
        body = f"""
<object id="P7" classid="{PLAYER_7}" width="160" height="120"><param name="URL" value="media/missing.wmv"></object>
<embed id="E" src="media/junk.wav" width="160" height="120">
<script>document.title = 'still ' + typeof P7.controls.play;</script>"""
        book = self.make_book({"intro.htm": page("loading", body), "media/junk.wav": "this is no sound"})
        viewer = self.start_viewer(book, env=self.quiet_home())
        viewer.wait_for("caption", text="still function")
        deadline = time.monotonic() + TIMEOUT
        expected = ['the sound or video "media/missing.wmv" is not a file of this book',
                    'the sound or video "media/missing.wmv" cannot be played',
                    'the sound or video "media/junk.wav" cannot be played']
        while not all(text in viewer.stderr() for text in expected) and time.monotonic() < deadline:
            time.sleep(POLL)
        for text in expected:
            self.assertIn("Quire compatibility: " + text, viewer.stderr())
        self.assertTrue(viewer.alive())


if __name__ == "__main__":
    unittest.main()
