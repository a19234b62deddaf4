# Lumireel: the two commands a new machine needs.
#   make demo   builds everything and publishes the demo site
#   make test   runs every test, in a normal and in a sanitizer build, and the
#               browser and X11 suites (bare and under a window manager)
# and, for developers: make build, make bench, make fuzz, make clean.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# CI treats warnings as errors.
WERROR     ?= $(if $(CI),ON,OFF)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: all bootstrap build build-asan demo test test-unit test-asan test-browser test-x11 test-x11-asan bench fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIREEL_WERROR=$(WERROR)

$(ASAN_BUILD)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(ASAN_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DLUMIREEL_WERROR=$(WERROR) -DLUMIREEL_SANITIZE=ON

build: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

demo: build
	scripts/demo $(BUILD)

test-unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test-browser: build
	@if [ -x tests/browser/run ]; then tests/browser/run $(BUILD); else echo "no browser tests yet"; fi

# Real windows under Xvfb, driven with xdotool; screenshots in $(BUILD)/x11-screenshots.
# Each build twice: on a bare X server, and under a window manager (jwm), which
# frames, stacks and focuses windows as a desktop does (x11-screenshots-jwm).
# Again with the sanitizers, for the X11 backend's own code.
X11_SANITIZERS := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-x11: build
	tests/x11/run $(BUILD)
	tests/x11/run $(BUILD) --wm jwm

test-x11-asan: build-asan
	$(X11_SANITIZERS) tests/x11/run $(ASAN_BUILD)
	$(X11_SANITIZERS) tests/x11/run $(ASAN_BUILD) --wm jwm

test: test-unit test-asan test-browser test-x11 test-x11-asan

# The benchmarks also need pugixml, their reference parser; the page-paint
# benchmark runs in the browser suite's Chromium.
bench:
	@scripts/bootstrap --bench
	cmake -S . -B $(BENCH_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DLUMIREEL_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done
	@tests/browser/install
	node bench/page_paint.mjs $(BENCH_BUILD)

fuzz: bootstrap
	scripts/fuzz $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
