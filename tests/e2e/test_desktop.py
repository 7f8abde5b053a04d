"""Requests that reach the desktop: documents and programs of the book, web
addresses and the question bank go to the desktop's handlers; the update
agent is asked, and may take over."""

import json
import os
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page

QUESTION_BANK_KEY = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Marovant\\Lectorium\\Praxa"
INSTALL_CD = "문제은행 CD를 설치 해 주세요."
NO_PROGRAM = "이 파일을 열 수 있는 프로그램이 없습니다.\r\n->"
LATEST_VERSION = "최신 버젼을 사용하고 있습니다."
UPDATE_AVAILABLE = "업데이트 파일이 존재합니다. 업데이트를 진행하시겠습니까?"
HANDLED_TYPES = ["application/pdf", "text/plain", "x-scheme-handler/http", "x-scheme-handler/https"]
AGENT = "ZODaziviDoviz.exe"


def link_keys(links):
    """A page script: each key in `links` follows its link."""
    return ("var links = " + json.dumps(links, ensure_ascii=False) + ";\n"
            "document.onkeydown = function (e) { if (links[e.key]) location.href = links[e.key]; };\n"
            "window.onload = function () { document.title = 'ready'; };")


def shell_script(path, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)
    return path


def wait_lines(path, count, viewer):
    """The first `count` lines of a file that another process appends to."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                lines = f.read().splitlines()
            if len(lines) >= count:
                return lines
        if time.monotonic() > deadline:
            raise AssertionError(f"{path} did not get {count} lines\n{viewer.report()}")
        time.sleep(POLL)


class DesktopTestCase(ViewerTestCase):

    def desktop(self, registry=None):
        """A desktop whose default program for documents and web addresses
        notes what it gets, and a registry file when `registry` names the
        question bank's folder. Returns the environment and the notes' path."""
        root = os.path.join(self.tmp, "desktop")
        data, config, system = (os.path.join(root, name) for name in ("data", "config", "system"))
        received = os.path.join(root, "received.txt")
        os.makedirs(os.path.join(data, "applications"))
        os.makedirs(config)
        os.makedirs(os.path.join(system, "quire-viewer"))
        recorder = shell_script(os.path.join(root, "record.sh"), f"printf '%s\\n' \"$@\" >> '{received}'\n")
        with open(os.path.join(data, "applications", "quire-test-recorder.desktop"), "w", encoding="utf-8") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Quire test recorder\n"
                    f"Exec={recorder} %u\nMimeType={';'.join(HANDLED_TYPES)};\n")
        with open(os.path.join(config, "mimeapps.list"), "w", encoding="utf-8") as f:
            f.write("[Default Applications]\n" + "".join(f"{t}=quire-test-recorder.desktop\n" for t in HANDLED_TYPES))
        if registry is not None:
            with open(os.path.join(system, "quire-viewer", "registry.ini"), "w", encoding="utf-8") as f:
                f.write(f"[{QUESTION_BANK_KEY}]\nRun Path={registry}\n")
        # A system folder of its own, so the machine's registry file plays no part.
        env = {"XDG_DATA_HOME": data, "XDG_CONFIG_HOME": config, "XDG_CONFIG_DIRS": system}
        return env, received

    def start_book(self, files, env, scripts=None):
        book = self.make_book(files)
        for relative, body in (scripts or {}).items():
            shell_script(os.path.join(book, relative), body)
        viewer = self.start_viewer(book, env=env)
        viewer.wait_for("caption", text="ready")
        viewer.main_window()
        return book, viewer

    def follow(self, viewer, key):
        mark = viewer.mark()
        viewer.key(key)
        viewer.wait_for("request", after=mark, command="shell-execute")
        return mark


class ShellExecuteTest(DesktopTestCase):

    def test_files_of_the_book_go_to_the_desktop(self):
        env, received = self.desktop()
        marker = os.path.join(self.tmp, "tool-ran.txt")
        files = {
            "intro.htm": page("loading", "<p>documents</p>", link_keys({
                "p": "#app:link@docs/guide.pdf",
                "t": "docs/notes.txt",
                "x": "#app:link@tools/run.sh#ignored",
            })),
            "docs/guide.pdf": "%PDF-1.4\n%%EOF\n",
            "docs/notes.txt": "notes\n",
        }
        book, viewer = self.start_book(files, env, scripts={
            "tools/run.sh": f"printf '%s\\n' \"$#\" \"$@\" \"${{WEBKIT_DISABLE_COMPOSITING_MODE-unset}}\" > '{marker}'\n"})
        # (key, document opened): an "#app:" link and a plain one.
        cases = [("p", os.path.join(book, "docs", "guide.pdf")), ("t", os.path.join(book, "docs", "notes.txt"))]
        for number, (key, path) in enumerate(cases, 1):
            with self.subTest(key=key):
                mark = self.follow(viewer, key)
                opened = viewer.wait_for("open", after=mark)
                self.assertEqual(opened, {"event": "open", "target": path, "how": "document", "opened": True})
                # GIO hands a "%u" program a local file as its path.
                self.assertIn(wait_lines(received, number, viewer)[number - 1], (path, file_url(path)))
        with self.subTest(key="x"):
            # A program of the book runs by itself, with no argument, and
            # without the switches the viewer sets for its own web processes.
            mark = self.follow(viewer, "x")
            opened = viewer.wait_for("open", after=mark)
            self.assertEqual(opened, {"event": "open", "target": os.path.join(book, "tools", "run.sh"),
                                      "how": "program", "opened": True})
            self.assertEqual(wait_lines(marker, 2, viewer), ["0", "unset"])
        self.assertEqual(viewer.events("message"), [])
        self.assertEqual(len(wait_lines(received, 2, viewer)), 2)
        self.assertTrue(viewer.alive())

    def test_missing_or_unopenable_document_is_named_in_a_message(self):
        env, received = self.desktop()
        files = {
            "intro.htm": page("loading", "", link_keys({
                "m": "#app:link@docs/missing.pdf",
                "u": "#app:link@docs/data.zzqq",
            })),
            # Binary with an unknown name: no program of the desktop takes it.
            "docs/data.zzqq": bytes(range(256)),
        }
        book, viewer = self.start_book(files, env)
        with self.subTest(document="missing"):
            mark = self.follow(viewer, "m")
            message = viewer.answer_message_box()
            self.assertEqual(message, {"event": "message",
                                       "text": "file not found.\r\n->" + os.path.join(book, "docs", "missing.pdf"),
                                       "buttons": "ok", "answer": "ok"})
            self.assertEqual(viewer.events("open")[mark:], [])
        with self.subTest(document="no program for it"):
            mark = self.follow(viewer, "u")
            path = os.path.join(book, "docs", "data.zzqq")
            message = viewer.answer_message_box()
            self.assertEqual(message["text"], NO_PROGRAM + path)
            self.assertEqual(viewer.wait_for("open", after=mark),
                             {"event": "open", "target": path, "how": "document", "opened": False})
        self.assertFalse(os.path.exists(received))
        self.assertTrue(viewer.alive())

    def test_web_addresses_go_to_the_default_browser(self):
        env, received = self.desktop()
        # (link, address the browser gets)
        cases = {
            "a": ("#app:link@http://www.example.com/docs/", "http://www.example.com/docs/"),
            "b": ("#app:link@https://example.org/a.html#unused", "https://example.org/a.html"),
            "c": ("#app:link@www.example.com", "http://www.example.com"),
            "d": ("#app:link@WWW.Example.com/x.htm", "http://WWW.Example.com/x.htm"),
        }
        _, viewer = self.start_book({"intro.htm": page("loading", "", link_keys(
            {key: link for key, (link, _) in cases.items()}))}, env)
        for number, (key, (link, address)) in enumerate(cases.items(), 1):
            with self.subTest(link=link):
                mark = self.follow(viewer, key)
                opened = viewer.wait_for("open", after=mark)
                self.assertEqual((opened["how"], opened["opened"]), ("browser", True), viewer.report())
                self.assertEqual(wait_lines(received, number, viewer)[number - 1], address)
        self.assertEqual(viewer.events("message"), [])

    def test_question_bank_starts_from_the_registered_folder(self):
        folder = os.path.join(self.tmp, "Question Bank")
        os.makedirs(folder)
        ran = os.path.join(self.tmp, "quizmo-ran.txt")
        program = shell_script(os.path.join(folder, "Quizmo.exe"), f"printf '%s\\n' \"$#\" > '{ran}'\n")
        env, received = self.desktop(registry=folder)
        # The marker counts anywhere in the text; the parameter is not a path.
        _, viewer = self.start_book({"intro.htm": page("loading", "", link_keys(
            {"q": "#app:link@quiz/start.htm#문제은행"}))}, env)
        mark = self.follow(viewer, "q")
        opened = viewer.wait_for("open", after=mark)
        self.assertEqual(opened, {"event": "open", "target": program, "how": "question-bank", "opened": True})
        self.assertEqual(wait_lines(ran, 1, viewer), ["0"])
        self.assertEqual(viewer.events("message"), [])
        self.assertFalse(os.path.exists(received))

    def test_question_bank_without_registered_folder_asks_for_the_cd(self):
        env, received = self.desktop()
        _, viewer = self.start_book({"intro.htm": page("loading", "", link_keys(
            {"q": "#app:link@문제은행"}))}, env)
        mark = self.follow(viewer, "q")
        message = viewer.answer_message_box()
        self.assertEqual(message, {"event": "message", "text": INSTALL_CD, "buttons": "ok", "answer": "ok"})
        self.assertEqual(viewer.events("open")[mark:], [])
        self.assertFalse(os.path.exists(received))
        self.assertTrue(viewer.alive())


class UpdateTest(DesktopTestCase):
    """The agent beside the viewer: "/count" asks, "/a" updates."""

    COLOUR = (0xC0, 0x80, 0x20)

    def start_with_agent(self, check_code):
        calls = os.path.join(self.tmp, "agent-calls.txt")
        files = {"intro.htm": page(
            "loading", "<p>update</p>",
            link_keys({"u": "#app:update@"}) + "\ndocument.addEventListener('keydown', function (e) {\n"
            "  if (e.key == 'i') document.title = 'still here ' + history.length; });",
            head="<style>html { background: #%02x%02x%02x; }</style>\n" % self.COLOUR)}
        book = self.make_book(files)
        agent = shell_script(os.path.join(book, AGENT),
                             f"printf '%s\\n' \"$*\" >> '{calls}'\n"
                             f"if [ \"$1\" = /count ]; then exit {check_code}; fi\nexit 0\n")
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        viewer.main_window()
        return agent, calls, viewer

    def ask(self, viewer):
        mark = viewer.mark()
        viewer.key("u")
        viewer.wait_for("request", after=mark, command="update")
        return mark

    def test_agent_without_update_gives_the_latest_version_box(self):
        agent, calls, viewer = self.start_with_agent(0)
        mark = self.ask(viewer)
        self.assertEqual(viewer.wait_for("process", after=mark),
                         {"event": "process", "argv": [agent, "/count"], "waited": True, "started": True,
                          "exit_code": 0})
        message = viewer.answer_message_box()
        self.assertEqual(message, {"event": "message", "text": LATEST_VERSION, "buttons": "ok", "answer": "ok"})
        self.assertEqual(wait_lines(calls, 1, viewer), ["/count"])
        self.assertEqual(len(viewer.events("process")), 1)
        self.assertTrue(viewer.alive())

    def test_update_declined_leaves_the_viewer_as_it_was(self):
        agent, calls, viewer = self.start_with_agent(1)
        mark = self.ask(viewer)
        self.assertEqual(viewer.wait_for("process", after=mark)["exit_code"], 1)
        message = viewer.answer_message_box("alt+n")
        self.assertEqual(message, {"event": "message", "text": UPDATE_AVAILABLE, "buttons": "yes-no", "answer": "no"})
        # The page is the one it was: no load, no history entry, still painted.
        mark = viewer.mark()
        viewer.key("i")
        viewer.wait_for("caption", after=mark, text="still here 1")
        x, y, width, height = viewer.page_geometry()
        corner = (x + width - 5, y + height - 5)
        shot = self.display.wait_for_pixel(os.path.join(self.tmp, "declined.png"), *corner, self.COLOUR)
        self.assertEqual(self.display.pixel(shot, *corner), self.COLOUR)
        self.assertEqual(len(viewer.events("document")), 1, viewer.report())
        self.assertEqual([e["argv"] for e in viewer.events("process")], [[agent, "/count"]])
        self.assertEqual(wait_lines(calls, 1, viewer), ["/count"])
        self.assertEqual(viewer.events("exit"), [])
        self.assertTrue(viewer.alive())

    def test_update_accepted_hands_over_to_the_agent_and_ends_with_0(self):
        agent, calls, viewer = self.start_with_agent(1)
        self.ask(viewer)
        message = viewer.answer_message_box("alt+y")
        self.assertEqual(message["answer"], "yes")
        self.assertExitsCleanly(viewer)
        self.assertEqual(viewer.events("process")[-1],
                         {"event": "process", "argv": [agent, "/a"], "waited": False, "started": True,
                          "exit_code": None})
        # The agent outlives the viewer.
        self.assertEqual(wait_lines(calls, 2, viewer), ["/count", "/a"])


if __name__ == "__main__":
    unittest.main()
