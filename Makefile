# Entry points for people and CI. Every target first installs what is missing.
.PHONY: deps build run test test-debug test-sanitizer build-sanitizer package bench fuzz lint clean

JOBS ?= $(shell nproc)

# ccache takes paths below the checkout as relative, so that another clone of
# the repository (a CI run's) finds what this machine compiled before.
export CCACHE_BASEDIR ?= $(CURDIR)

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

run: build
	./build/debug/src/startup/quire-viewer book

# Every test on the plain build.
test-debug: build
	ctest --preset debug -j $(JOBS)

build-sanitizer: deps
	cmake --preset sanitizer
	cmake --build --preset sanitizer -j $(JOBS)

# Every test under ASan + UBSan but those labelled unsanitized (memory
# measurements, installation and package).
test-sanitizer: build-sanitizer
	ctest --preset sanitizer -j $(JOBS) -LE unsanitized

# Each test once where it finds the most: the unit tests on both builds (they
# take seconds), the end-to-end tests under the sanitizers, and the memory
# measurements and the installation and package checks on the plain build.
test: build build-sanitizer
	ctest --preset debug -j $(JOBS) -LE e2e
	ctest --preset debug -j $(JOBS) -L unsanitized
	ctest --preset sanitizer -j $(JOBS) -LE unsanitized

# The Debian package of the release build, with CPack:
# build/release/quire-viewer_<version>-1_<architecture>.deb
# Only what the package holds is built: the two programs and what they bring
# (catalogues, the compatibility layer); no test or benchmark.
package: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target quire-viewer quire-book
	cd build/release && cpack

# Start-up and a popup against a bare WebKitGTK window, the explorer on big
# folders, and the core's request throughput,
# as one table of ratios (bench/run_bench.py --help for the knobs).
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target quire-viewer quire-book bare_webkit core_throughput page_scripts
	python3 bench/run_bench.py --build build/release

# Each fuzz target runs FUZZ_SECONDS from its committed seeds, two at a
# time; what it finds lands in build/fuzz/findings/.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# Formatting (.clang-format) and static analysis (.clang-tidy) of the C++
# sources; any finding fails (scripts/lint.sh tells how to format a file).
lint: deps
	bash scripts/lint.sh

clean:
	rm -rf build
