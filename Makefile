# Entry points for people and CI. Every target first installs what is missing.
.PHONY: deps build run test test-debug test-sanitizer clean

JOBS ?= $(shell nproc)

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

run: build
	./build/debug/src/shell/quire-viewer book

test-debug: build
	ctest --preset debug -j $(JOBS)

test-sanitizer: deps
	cmake --preset sanitizer
	cmake --build --preset sanitizer -j $(JOBS)
	ctest --preset sanitizer -j $(JOBS)

test: test-debug test-sanitizer

clean:
	rm -rf build
