"""The file explorer: a folder request opens it modal over the viewer; the
reader browses its tree and list, opens files with the desktop, and closes
it to find the page as it was."""

import os
import subprocess
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page

# The theme's highlight behind the selected item of the tree.
SELECTION = (0x35, 0x84, 0xE4)
WHITE = (0xFF, 0xFF, 0xFF)
LEFT_PANE = 180

KEYS = """
var count = 0;
document.onkeydown = function (e) {
  if (e.key == 'o') location.href = '#app:link@attachments';
  if (e.key == 's') location.href = '#app:link@attachments/';
  if (e.key == 'u') location.href = '#app:link@../Shared%20Files';
  if (e.key == 'p') location.href = 'pages/p.htm';
  if (e.key == 'i') document.title = 'count ' + (++count) + ' history ' + history.length + ' hash ' + location.hash.length;
};
window.onload = function () { document.title = 'ready'; };
"""

BOOK = {
    "intro.htm": page("loading", "<p>explorer</p>", KEYS),
    "pages/p.htm": page("loading", "<p>a chapter</p>", KEYS),
    "attachments/readme.txt": "read me\n",
    "attachments/scores.csv": "a,b\n1,2\n",
    # Binary, so that the desktop finds no program for it by its content either.
    "attachments/data.zzqq": bytes(range(256)),
    "attachments/extra/answers.txt": "42\n",
    "attachments/secret.txt": "left out by .hidden\n",
    "attachments/.hidden": "secret.txt\n",
    "attachments/.notes": "left out by its dot\n",
    "shared files/one.txt": "1\n",
}
# Folders first, then files, by name.
VISIBLE = ["extra", "data.zzqq", "readme.txt", "scores.csv"]
# Keys that select readme.txt in the list.
TO_README = ["Home", "Down", "Down"]
CHOOSER = "Select Application"


def ere(text):
    """`text` as an extended regular expression that matches only itself."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def pixels(image, x, y, width, height):
    """Rows of (r, g, b) of a part of a screenshot."""
    data = subprocess.run(["convert", image, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"],
                          capture_output=True, check=True).stdout
    # P6, width, height, maximum, then the samples.
    fields = data.split(maxsplit=4)
    columns, lines, samples = int(fields[1]), int(fields[2]), fields[4]
    return [[tuple(samples[(row * columns + column) * 3:(row * columns + column) * 3 + 3]) for column in range(columns)]
            for row in range(lines)]


def text_bands(rows, gap=5):
    """The number of runs of rows that hold dark (text) pixels; a run goes on
    over fewer than `gap` rows without, as between the strokes of a glyph."""
    bands, blank = 0, gap
    for row in rows:
        if any(max(pixel) < 0x80 for pixel in row):
            bands += blank >= gap
            blank = 0
        else:
            blank += 1
    return bands


class ExplorerTestCase(ViewerTestCase):

    def start_book(self, folder="book", env=None):
        book = self.make_book(BOOK, folder)
        viewer = self.start_viewer(book, env=env)
        viewer.wait_for("caption", text="ready")
        # Known before a second window can be taken for it.
        viewer.main_window()
        return book, viewer

    def explorer_window(self, viewer, caption):
        """The viewer's window captioned exactly `caption`, found by xdotool."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", f"^{ere(caption)}$"], env=self.display.env(),
                                   capture_output=True, text=True).stdout.split()
            ours = [int(w) for w in found if int(w) in viewer.windows()]
            if ours:
                return ours[0]
            time.sleep(POLL)
        raise AssertionError(f"no window captioned {caption}\n{viewer.report()}")

    def open_explorer(self, viewer, key="o"):
        mark = viewer.mark()
        viewer.key(key)
        request = viewer.wait_for("request", after=mark, command="open-folder")
        shown = viewer.wait_for("explorer", after=mark)
        return request, shown, self.explorer_window(viewer, shown["caption"])

    def wait_gone(self, viewer, window):
        deadline = time.monotonic() + TIMEOUT
        while window in viewer.windows():
            if time.monotonic() > deadline:
                raise AssertionError(f"window {window} still there\n{viewer.report()}")
            time.sleep(POLL)


class OpeningTest(ExplorerTestCase):

    def test_folder_request_opens_the_explorer_on_the_folder(self):
        book, viewer = self.start_book()
        request, shown, window = self.open_explorer(viewer)
        folder = os.path.join(book, "attachments")
        self.assertEqual(request["text"], file_url(book + "/intro.htm") + "#app:link@attachments")
        # The tree's places: the book first, then the home folder, the whole
        # computer last; the folder is found under the book.
        places = shown.pop("places")
        home = os.path.join(os.path.dirname(viewer.trace_path), "home")
        self.assertEqual((places[0], places[1], places[-1]), (book, home, "/"), places)
        self.assertEqual(shown, {"event": "explorer", "folder": folder, "caption": folder, "viewer_enabled": False,
                                 "tree_folder": folder, "list_folder": folder, "items": len(VISIBLE)},
                         viewer.report())
        self.assertEqual(self.display.window_name(window), folder)
        self.assertEqual(len(viewer.events("explorer")), 1)

        # At the screen's origin: only the window manager's frame lies before
        # the client area.
        x, y, width, height = self.display.window_geometry(window)
        self.assertLessEqual(x, 10)
        self.assertLessEqual(y, 40)
        self.assertGreater(width, LEFT_PANE * 2)

        # The tree shows its selected folder; the list a header and one row
        # per visible item, nothing below. The first paint may come after
        # the event.
        shot = os.path.join(self.tmp, "explorer.png")
        deadline = time.monotonic() + TIMEOUT
        while True:
            self.display.screenshot(shot)
            selected = sum(row.count(SELECTION) for row in pixels(shot, x, y, LEFT_PANE, height))
            rows = text_bands(pixels(shot, x + LEFT_PANE + 30, y, 120, height))
            if (selected > 200 and rows == 1 + len(VISIBLE)) or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.assertGreater(selected, 200, shot)
        self.assertEqual(rows, 1 + len(VISIBLE), shot)

    def test_caption_is_the_path_as_the_request_resolves_it(self):
        # From pages/, "../" climbs to the book, "%20" is a blank, and the
        # folder is found whatever the letter case; the caption keeps the
        # text, the views show the folder on disk.
        book, viewer = self.start_book()
        mark = viewer.mark()
        viewer.key("p")
        viewer.wait_for("caption", after=mark, text="ready")
        _, shown, window = self.open_explorer(viewer, key="u")
        self.assertEqual(shown["folder"], book + "//Shared Files")
        self.assertEqual(shown["caption"], book + "//Shared Files")
        self.assertEqual(self.display.window_name(window), book + "//Shared Files")
        self.assertEqual(shown["tree_folder"], book + "/shared files")
        self.assertEqual(shown["list_folder"], book + "/shared files")
        self.assertEqual(shown["items"], 1)

    def test_a_book_inside_a_hidden_folder_is_reached_in_the_tree(self):
        book, viewer = self.start_book(".shelf/book")
        _, shown, _ = self.open_explorer(viewer)
        self.assertEqual(shown["tree_folder"], os.path.join(book, "attachments"), viewer.report())
        self.assertEqual(shown["items"], len(VISIBLE))

    def test_folder_with_a_trailing_separator_is_no_folder_request(self):
        book, viewer = self.start_book()
        mark = viewer.mark()
        viewer.key("s")
        request = viewer.wait_for("request", after=mark)
        self.assertEqual(request["command"], "shell-execute", viewer.report())
        message = viewer.answer_message_box()
        self.assertEqual(message["text"], "file not found.\r\n->" + book + "/attachments/")
        self.assertEqual(viewer.events("explorer"), [])
        self.assertEqual(viewer.windows(), [viewer.main_window()])


class LayoutTest(ExplorerTestCase):

    def test_the_panes_fill_the_window_at_every_size(self):
        _, viewer = self.start_book()
        _, _, window = self.open_explorer(viewer)
        for width, height in ((1100, 700), (500, 300)):
            with self.subTest(size=(width, height)):
                self.display.xdotool("windowsize", "--sync", window, width, height)
                x, y, shown_width, shown_height = self.display.window_geometry(window)
                self.assertEqual((shown_width, shown_height), (width, height))
                # The list's white reaches the far corner; the tree keeps its
                # width, the sash stands just after it. The panes are laid out
                # and painted after the size has changed: wait for all three.
                # The tree shows the machine's own folders, whose names may
                # cross any one point of it: its white is looked for in a
                # column taller than a row.
                corner = (x + width - 25, y + height - 25)
                tree = (x + LEFT_PANE - 10, y + height - 60, 1, 40)
                sash = (x + LEFT_PANE + 2, y + height - 25)
                path = os.path.join(self.tmp, "resized.png")

                def tree_white(shot):
                    return any(WHITE in row for row in pixels(shot, *tree))

                def laid_out():
                    shot = self.display.screenshot(path)
                    return (self.display.pixel(shot, *corner) == WHITE and tree_white(shot)
                            and self.display.pixel(shot, *sash) != WHITE)

                deadline = time.monotonic() + TIMEOUT
                while not laid_out() and time.monotonic() < deadline:
                    time.sleep(0.2)
                self.assertEqual(self.display.pixel(path, *corner), WHITE, path)
                self.assertTrue(tree_white(path), path)
                self.assertNotEqual(self.display.pixel(path, *sash), WHITE, path)


class ClosingTest(ExplorerTestCase):

    def test_closing_returns_to_the_page_as_it_was(self):
        ways = {
            "alt+F4": lambda viewer, window: viewer.key("alt+F4", window=window),
            "window manager": lambda viewer, window: self.display.ask_window_manager_to_close(window),
        }
        for number, (way, close) in enumerate(ways.items()):
            with self.subTest(way=way):
                book, viewer = self.start_book(f"book{number}")
                main = viewer.main_window()
                viewer.key("i", window=main)
                viewer.wait_for("caption", text="count 1 history 1 hash 0")
                request, _, window = self.open_explorer(viewer)
                mark = viewer.mark()
                close(viewer, window)
                self.wait_gone(viewer, window)

                # The same document, still at its address, takes keys again.
                viewer.key("i", window=main)
                viewer.wait_for("caption", after=mark, text="count 2 history 1 hash 0")
                self.assertEqual(self.display.window_name(main), "count 2 history 1 hash 0")
                self.assertEqual([e for e in viewer.events("document") if e["url"] == request["text"]], [],
                                 viewer.report())
                # The page's notification may still be answered; nothing else happens.
                self.assertEqual([e["event"] for e in viewer.events()[mark:] if e["event"] != "notify"], ["caption"],
                                 viewer.report())
                self.assertTrue(viewer.alive())
                viewer.stop()


class BrowsingTest(ExplorerTestCase):

    def focus_list(self, viewer, window):
        _, _, width, height = self.display.window_geometry(window)
        # Below the rows, so the click selects nothing.
        viewer.click(LEFT_PANE + (width - LEFT_PANE) // 2, height - 30, window=window)

    def test_tree_and_list_follow_each_other(self):
        book, viewer = self.start_book()
        _, _, window = self.open_explorer(viewer)
        attachments = os.path.join(book, "attachments")
        extra = os.path.join(attachments, "extra")

        # A folder opened in the list is listed and selected in the tree.
        self.focus_list(viewer, window)
        mark = viewer.mark()
        viewer.key("Home", "Return", window=window)
        listed = viewer.wait_for("explorer-list", after=mark)
        self.assertEqual(listed, {"event": "explorer-list", "tree_folder": extra, "list_folder": extra, "items": 1})

        # A folder chosen in the tree is listed.
        mark = viewer.mark()
        viewer.key("shift+Tab", "Up", window=window)
        listed = viewer.wait_for("explorer-list", after=mark)
        self.assertEqual(listed, {"event": "explorer-list", "tree_folder": attachments, "list_folder": attachments,
                                  "items": len(VISIBLE)})
        # Browsing changes neither the caption nor the opening's event.
        self.assertEqual(self.display.window_name(window), attachments)
        self.assertEqual(len(viewer.events("explorer")), 1)

    def desktop_with_opener(self, name):
        """A desktop whose program for text files notes what it was given."""
        home = os.path.join(self.tmp, name)
        opened = os.path.join(home, "opened.txt")
        opener = os.path.join(home, "opener.sh")
        os.makedirs(os.path.join(home, "data", "applications"))
        os.makedirs(os.path.join(home, "config"))
        with open(opener, "w", encoding="utf-8") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{opened}'\n")
        os.chmod(opener, 0o755)
        with open(os.path.join(home, "data", "applications", "quire-test-opener.desktop"), "w", encoding="utf-8") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Quire test opener\n"
                    f"Exec={opener} %f\nMimeType=text/plain;\n")
        with open(os.path.join(home, "config", "mimeapps.list"), "w", encoding="utf-8") as f:
            f.write("[Default Applications]\ntext/plain=quire-test-opener.desktop\n")
        env = {"XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config")}
        return env, opened

    def wait_opened(self, opened, viewer):
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(opened):
            if time.monotonic() > deadline:
                raise AssertionError(f"nothing was opened\n{viewer.report()}")
            time.sleep(POLL)
        with open(opened, encoding="utf-8") as f:
            return f.read().splitlines()

    def test_a_file_opened_in_the_list_goes_to_the_desktop(self):
        ways = {
            "double-click or Enter": TO_README + ["Return"],
            "the context menu's first entry": TO_README + ["Menu", "Down", "Return"],
        }
        for number, (way, keys) in enumerate(ways.items()):
            with self.subTest(way=way):
                env, opened = self.desktop_with_opener(f"desktop{number}")
                book, viewer = self.start_book(f"book{number}", env=env)
                _, _, window = self.open_explorer(viewer)
                self.focus_list(viewer, window)
                viewer.key(*keys, window=window)
                self.assertEqual(self.wait_opened(opened, viewer), [os.path.join(book, "attachments", "readme.txt")])
                # The explorer stays open, and lists no other folder.
                self.assertIn(window, viewer.windows())
                self.assertEqual(viewer.events("explorer-list"), [])
                viewer.stop()

    def wait_chooser(self, viewer, explorer):
        """The desktop's choice of program, over the explorer."""
        main = viewer.main_window()
        deadline = time.monotonic() + TIMEOUT
        while True:
            others = [w for w in viewer.windows() if w not in (main, explorer) and self.display.is_viewable(w)]
            if others:
                return others[0]
            if time.monotonic() > deadline:
                raise AssertionError(f"no choice of program\n{viewer.report()}")
            time.sleep(POLL)

    def test_open_with_offers_the_desktops_choice(self):
        # (keys in the list, whether the program for text files gets readme.txt)
        ways = {
            "the context menu's second entry, for a file the desktop opens": TO_README + ["Menu", "Down", "Down", "Return"],
            "opening a file no program opens": ["Home", "Down", "Return"],
        }
        for number, (way, keys) in enumerate(ways.items()):
            with self.subTest(way=way):
                env, opened = self.desktop_with_opener(f"desktop{number}")
                _, viewer = self.start_book(f"book{number}", env=env)
                _, _, window = self.open_explorer(viewer)
                self.focus_list(viewer, window)
                viewer.key(*keys, window=window)
                chooser = self.wait_chooser(viewer, window)
                self.assertEqual(self.display.window_name(chooser), CHOOSER)
                viewer.key("Escape", window=chooser)
                self.wait_gone(viewer, chooser)
                self.assertIn(window, viewer.windows())
                self.assertFalse(os.path.exists(opened))
                viewer.stop()


if __name__ == "__main__":
    unittest.main()
