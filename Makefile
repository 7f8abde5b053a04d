# Entry points for people and CI. Every target first installs what is missing.
.PHONY: deps build run test test-debug test-sanitizer clean

JOBS ?= $(shell nproc)

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

# Until the viewer window exists, `run` shows what the viewer would do with a
# link of the demo book.
run: build
	./build/debug/src/tools/quire-book explain --page-folder "$(CURDIR)/book/pages" \
	  "file://$(CURDIR)/book/pages/p1.htm#app:link@../docs/guide%20one.pdf#2"

test-debug: build
	ctest --preset debug -j $(JOBS)

test-sanitizer: deps
	cmake --preset sanitizer
	cmake --build --preset sanitizer -j $(JOBS)
	ctest --preset sanitizer -j $(JOBS)

test: test-debug test-sanitizer

clean:
	rm -rf build
