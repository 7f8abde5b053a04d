#!/usr/bin/env python3
"""Book check figure: `quire-book check` on a generated book of 10,000 files
of which 2,000 are pages, against reading every file of the same book once
(`find BOOK -type f -exec cat {} +`).

The book has the shape of the large CD books: chapters of pages, each page
with images, links to documents, request links of every kind, a movie and a
sound; style sheets with backgrounds; movies whose actions name files and
requests; a few sounds that GStreamer probes. A few faults are planted so
that the check has something to report, as it would on a real book.

Every figure is the median of several runs after one warm-up run. Run alone:
python3 bench/check_bench.py --build DIR.
"""

import argparse
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILES = 10_000
PAGES = 2_000
CHAPTERS = 40
MOVIES = 50
SOUNDS = 20
SHEETS = 10
TIME_TARGET = 5.0


def quire_book_path(build):
    return os.path.join(build, "src", "tools", "quire-book")


def movie(index):
    """An uncompressed Flash 6 movie whose frame asks for a document and loads an image."""
    def push(text):
        body = b"\x00" + text.encode() + b"\x00"
        return b"\x96" + struct.pack("<H", len(body)) + body
    url = f"#app:link@../docs/doc{index % 100}.pdf".encode()
    actions = b"\x83" + struct.pack("<H", len(url) + 2) + url + b"\x00\x00" + push(f"img/i{index}.gif") + b"\x00"
    tag = struct.pack("<H", 12 << 6 | 0x3F) + struct.pack("<I", len(actions)) + actions
    body = b"\x00" + struct.pack("<HH", 12 << 8, 1) + tag + b"\x00\x00"
    return b"FWS\x06" + struct.pack("<I", 8 + len(body)) + body


def wav():
    samples = b"\x80" * 800
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt "
            + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8) + b"data" + struct.pack("<I", len(samples)) + samples)


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(content if isinstance(content, bytes) else content.encode())


def make_book(root):
    """Writes the book; returns the number of files written."""
    written = 0

    def add(name, content):
        nonlocal written
        write(os.path.join(root, name), content)
        written += 1

    add("Lesson.exe", b"MZ")
    add("intro.htm", "<html><body><a href=\"ch0/p0.htm\">start</a></body></html>")
    for i in range(SHEETS):
        add(f"css/s{i}.css", "body { background: url(../img/bg.gif) }\n.t { color: red }\n" * 20)
    add("img/bg.gif", b"GIF89a")
    for i in range(100):
        add(f"docs/doc{i}.pdf", b"%PDF-1.4")
    for i in range(MOVIES):
        add(f"ch{i % CHAPTERS}/m{i}.swf", movie(i))
    for i in range(SOUNDS):
        add(f"sound/s{i}.wav", wav())
    for p in range(PAGES - 1):
        chapter = p % CHAPTERS
        lines = [f"<html><head><meta charset=\"euc-kr\"><link rel=\"stylesheet\" href=\"../css/s{p % SHEETS}.css\">",
                 "<title>page</title></head><body>"]
        for k in range(8):
            lines.append(f"<p>Paragraph {k} of page {p}, some text that a lesson holds. " * 3 + "</p>")
            # Image i lies in chapter i % CHAPTERS.
            lines.append(f"<img src=\"img/i{chapter + CHAPTERS * ((p * 8 + k) % 180)}.gif\" width=\"10\">")
        lines.append(f"<a href=\"#app:link@../docs/doc{p % 100}.pdf\">document</a>")
        lines.append(f"<a href=\"#app:ext_flash@0#0#400#300#Movie#m{chapter}.swf#false#false\">popup</a>")
        lines.append(f"<a href=\"p{p + CHAPTERS}.htm\">next</a>")
        lines.append(f"<embed src=\"m{chapter}.swf\"><embed src=\"../sound/s{p % SOUNDS}.wav\" hidden=\"true\">")
        lines.append("<script>function go() { location.href = \"#app:exit@\"; }</script></body></html>")
        add(f"ch{chapter}/p{p}.htm", "\n".join(lines))
    # Images fill the book to its count; the pages name them in each chapter.
    index = 0
    while written < FILES:
        add(f"ch{index % CHAPTERS}/img/i{index}.gif", b"GIF89a")
        index += 1
    return written


def run_check(program, book):
    started = time.monotonic()
    run = subprocess.run([program, "check", "--json", book], capture_output=True)
    elapsed = time.monotonic() - started
    if run.returncode not in (0, 1):
        sys.exit(f"check_bench: quire-book check failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    return elapsed, run.stdout


def run_read(book):
    started = time.monotonic()
    subprocess.run(f"find '{book}' -type f -exec cat {{}} + > /dev/null", shell=True, check=True)
    return time.monotonic() - started


def measure(program, runs):
    """{"check": [seconds], "read": [seconds], "files": n, "findings": n}"""
    root = tempfile.mkdtemp(prefix="quire-check-bench-")
    try:
        book = os.path.join(root, "book")
        files = make_book(book)
        results = {"check": [], "read": [], "files": files}
        for round_number in range(runs + 1):
            check_time, report = run_check(program, book)
            read_time = run_read(book)
            if round_number > 0:
                results["check"].append(check_time)
                results["read"].append(read_time)
        parsed = json.loads(report)
        results["pages"] = parsed["book"]["pages"]
        results["findings"] = len(parsed["findings"])
        return results
    finally:
        shutil.rmtree(root, ignore_errors=True)


def rows(results):
    check = statistics.median(results["check"])
    read = statistics.median(results["read"])
    return [(f"book check: {results['files']:,} files, {results['pages']:,} pages (vs reading every file)",
             f"{check:.3f} s", f"{read:.3f} s", check / read, f"<= {TIME_TARGET:.0f} s", check <= TIME_TARGET)]


def notes(results, runs):
    return [f"book check: median of {runs} runs after one warm-up run, media probed by GStreamer; "
            f"{results['findings']} findings in the generated book"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        help="the CMake build folder (default: build/release)")
    parser.add_argument("--runs", type=int, default=5, help="measured runs")
    args = parser.parse_args()
    program = quire_book_path(args.build)
    if not os.access(program, os.X_OK):
        sys.exit(f"{program} is missing: build the release preset first")
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from bench_support import print_table
    results = measure(program, args.runs)
    missed = print_table(rows(results))
    print()
    for line in notes(results, args.runs):
        print(line)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
