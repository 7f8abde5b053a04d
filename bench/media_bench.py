"""Media figures: the viewer's process tree while a book page plays a long
video through the Windows Media Player control, against the same page
playing a short one. Both videos are Motion JPEG in AVI of noise, made with
GStreamer; the page plays for a few seconds after the video started, the
short one looping, then asks the viewer to exit.
"""

import os
import subprocess
import tempfile

SMALL_MIB = 5
LARGE_MIB = 500
PLAY_SECONDS = 5
# The long video starts playing 2 to 40 s after the page loads (WebKitGTK
# 2.50, measured here), the short one within a second: a run may take this
# long before it is called stuck.
RUN_SECONDS = 120
# A noise frame of 640 x 480 at this JPEG quality takes about 290 KiB.
FRAME_BYTES = 290 * 1024

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>media</title>
<style>body {{ margin: 0; background: #000; }}</style></head>
<body>
<object id="player" classid="clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6" width="640" height="480">
  <param name="URL" value="{name}"><param name="uiMode" value="none"><param name="loop" value="true">
</object>
<script>
player.addEventListener('playing', function () {{
  setTimeout(function () {{ location.href = '#app:exit@'; }}, {milliseconds});
}});
</script>
</body></html>
"""


def make_video(path, mib):
    frames = max(1, mib * 1024 * 1024 // FRAME_BYTES)
    subprocess.run(["gst-launch-1.0", "-q", "videotestsrc", "pattern=snow", f"num-buffers={frames}", "!",
                    "video/x-raw,width=640,height=480,framerate=25/1", "!", "jpegenc", "quality=95", "!",
                    "avimux", "!", "filesink", f"location={path}"], check=True, capture_output=True)
    return os.path.getsize(path)


def quiet_env(root, display):
    """The environment of a measured viewer: its display, no trace, and sound
    that goes nowhere in real time. The home's ALSA default is the null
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


def media(viewer, display, runs, timeout, run_once):
    """{"small"|"large": [tree peak bytes]} and {"small"|"large": file bytes}."""
    results = {"small": [], "large": []}
    sizes = {}
    with tempfile.TemporaryDirectory(prefix="quire-media-bench-") as root:
        env = quiet_env(root, display)
        books = {}
        for kind, mib in (("small", SMALL_MIB), ("large", LARGE_MIB)):
            book = os.path.join(root, kind)
            os.makedirs(book)
            sizes[kind] = make_video(os.path.join(book, "video.avi"), mib)
            with open(os.path.join(book, "intro.htm"), "w", encoding="utf-8") as out:
                out.write(PAGE.format(name="video.avi", milliseconds=PLAY_SECONDS * 1000))
            books[kind] = book
        for round_number in range(runs + 1):
            order = ["small", "large"] if round_number % 2 == 0 else ["large", "small"]
            for kind in order:
                seconds, code, tree_peak, *_ = run_once([viewer, books[kind]], env, max(timeout, RUN_SECONDS))
                if code != 0:
                    raise RuntimeError(f"the viewer playing the {kind} video exited with code {code}")
                if round_number > 0:
                    results[kind].append(tree_peak)
    return results, sizes
