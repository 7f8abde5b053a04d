"""Media figures: a book page playing a long video through the Windows Media
Player control, against the same page playing a short one. Both videos are
WMV 8 in ASF of noise at the same bit rate, made with GStreamer at run time
and removed after; the short one lasts about two seconds. The page seeks to
90 % a second after the video started, plays on a moment and asks the viewer to exit; it tells through its
caption (the viewer's trace) how long the video took from the page's script
to playing, and the seek to playing at the new position. The process tree's
peak covers both the playing and the time after the seek.
"""

import json
import os
import subprocess
import tempfile

SMALL_BYTES = 5 * 1048576
LARGE_BYTES = 600 * 1000 * 1000
# A run may take this long before it is called stuck: the video is made
# beforehand, and the page plays for a few seconds.
RUN_SECONDS = 120
PROBE_FRAMES = 50
ENCODE = ("video/x-raw,width=640,height=480,framerate=25/1 ! videoconvert ! avenc_wmv2 bitrate=80000000 "
          "! asfmux")

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>media</title>
<style>body {{ margin: 0; background: #000; }}</style></head>
<body>
<object id="player" classid="clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6" width="640" height="480">
  <param name="URL" value="{name}"><param name="uiMode" value="none">
</object>
<script>
var started = performance.now(), first = 0;
player.addEventListener('playing', function () {{
  if (first) return;
  first = performance.now() - started;
  setTimeout(function () {{
    var asked = performance.now(), target = player.currentMedia.duration * 0.9;
    player.controls.currentPosition = target;
    var timer = setInterval(function () {{
      if (player.controls.currentPosition <= target) return;
      clearInterval(timer);
      document.title = 'media ' + JSON.stringify({{first: first / 1000, seek: (performance.now() - asked) / 1000}});
      setTimeout(function () {{ location.href = '#app:exit@'; }}, {milliseconds});
    }}, 10);
  }}, 1000);
}});
</script>
</body></html>
"""
PLAY_AFTER_SEEK_MS = 2000


def make_video(path, size):
    """A WMV of noise of about `size` bytes; its size."""
    def encode(frames):
        subprocess.run(["gst-launch-1.0", "-q", "videotestsrc", "pattern=snow", f"num-buffers={frames}", "!",
                        *ENCODE.split(), "!", "filesink", f"location={path}"], check=True, capture_output=True)
    encode(PROBE_FRAMES)
    per_frame = os.path.getsize(path) / PROBE_FRAMES
    encode(max(PROBE_FRAMES, int(size / per_frame)))
    return os.path.getsize(path)


def quiet_env(root, display):
    """The environment of a measured viewer: its display, no trace but one
    its command line asks for, and sound that goes nowhere in real time. The home's ALSA default is the null
    device, which takes sound as fast as it comes: a sink writing to it spins
    a core (1.2 cores seen for a page holding one idle movie), which no
    desktop with a sound server does. GStreamer's fake audio sink, ranked
    first, keeps the clock instead."""
    home = os.path.join(root, "home")
    os.makedirs(home, exist_ok=True)
    with open(os.path.join(home, ".asoundrc"), "w", encoding="ascii") as out:
        out.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    env = dict(os.environ, DISPLAY=display, HOME=home, GST_PLUGIN_FEATURE_RANK="fakeaudiosink:MAX")
    for name in ("QUIRE_VIEWER_TRACE", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return env


def page_figures(trace):
    """{"first", "seek"} in seconds from the page's last caption."""
    figures = None
    with open(trace, encoding="utf-8") as lines:
        for line in lines:
            event = json.loads(line)
            if event.get("event") == "caption" and event.get("text", "").startswith("media {"):
                figures = json.loads(event["text"][len("media "):])
    if figures is None:
        raise RuntimeError("the media page told no figures")
    return figures


def media(viewer, display, runs, timeout, run_once):
    """{"small"|"large": {"peak": [bytes], "first": [s], "seek": [s]}} and
    {"small"|"large": file bytes}."""
    results = {kind: {"peak": [], "first": [], "seek": []} for kind in ("small", "large")}
    sizes = {}
    with tempfile.TemporaryDirectory(prefix="quire-media-bench-") as root:
        env = quiet_env(root, display)
        books = {}
        for kind, size in (("small", SMALL_BYTES), ("large", LARGE_BYTES)):
            book = os.path.join(root, kind)
            os.makedirs(book)
            sizes[kind] = make_video(os.path.join(book, "lecture.wmv"), size)
            with open(os.path.join(book, "intro.htm"), "w", encoding="utf-8") as out:
                out.write(PAGE.format(name="lecture.wmv", milliseconds=PLAY_AFTER_SEEK_MS))
            books[kind] = book
        trace = os.path.join(root, "trace.jsonl")
        for round_number in range(runs + 1):
            order = ["small", "large"] if round_number % 2 == 0 else ["large", "small"]
            for kind in order:
                if os.path.exists(trace):
                    os.unlink(trace)
                seconds, code, tree_peak, *_ = run_once([viewer, "--trace", trace, books[kind]], env,
                                                        max(timeout, RUN_SECONDS))
                if code != 0:
                    raise RuntimeError(f"the viewer playing the {kind} video exited with code {code}")
                if round_number > 0:
                    figures = page_figures(trace)
                    results[kind]["peak"].append(tree_peak)
                    results[kind]["first"].append(figures["first"])
                    results[kind]["seek"].append(figures["seek"])
    return results, sizes
