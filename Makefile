# Lumireel: the two commands a new machine needs.
#   make demo   builds everything and publishes the demo site
#   make test   runs every test, in a normal and in a sanitizer build, and the
#               browser and X11 suites (bare and under a window manager) and the
#               install checks
# and, for developers: make build, make bench, make fuzz, make clean;
# make install [PREFIX=/usr/local] [DESTDIR=...], make package (the .deb in $(BUILD)).

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# CI treats warnings as errors.
WERROR     ?= $(if $(CI),ON,OFF)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
# The sanitizer build uses CMake's default generator, Unix Makefiles, so that
# every run of the tests also builds the whole tree with Make.
ASAN_GENERATOR := Unix Makefiles
PREFIX     ?= /usr/local

.PHONY: all bootstrap build build-asan demo test test-unit test-asan test-browser test-x11 test-x11-asan test-install install package bench fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIREEL_WERROR=$(WERROR)

$(ASAN_BUILD)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(ASAN_BUILD) -G "$(ASAN_GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DLUMIREEL_WERROR=$(WERROR) -DLUMIREEL_SANITIZE=ON

build: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# A sanitizer build made with another generator is started again from nothing.
build-asan: bootstrap
	@if [ -f $(ASAN_BUILD)/CMakeCache.txt ] && \
	    ! grep -qx 'CMAKE_GENERATOR:INTERNAL=$(ASAN_GENERATOR)' $(ASAN_BUILD)/CMakeCache.txt; then \
	  echo "$(ASAN_BUILD) was made with another generator; building it again with $(ASAN_GENERATOR)"; \
	  rm -rf $(ASAN_BUILD); \
	fi
	@$(MAKE) --no-print-directory $(ASAN_BUILD)/CMakeCache.txt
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

# The install tree and the Debian package, moved and unpacked elsewhere and run
# from there; the manual pages, the desktop entry and the MIME type.
test-install: build
	tests/install/run $(BUILD)

test: test-unit test-asan test-browser test-x11 test-x11-asan test-install

# The install tree: bin/qshost; the module, libqsplatform.so and the guide in
# lib/lumireel/; manual pages, desktop entry, MIME type and icons in share/.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# lumireel_VERSION_amd64.deb in $(BUILD).
package: build
	cmake --build $(BUILD) --target package

# The benchmarks also need pugixml, their reference parser; the page-paint
# benchmark runs in the browser suite's Chromium.
bench:
	@scripts/bootstrap --bench
	cmake -S . -B $(BENCH_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DLUMIREEL_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bin/bench_*; do [ -x "$$b" ] || continue; "$$b" || exit 1; done
	@tests/browser/install
	node bench/page_paint.mjs $(BENCH_BUILD)

fuzz: bootstrap
	scripts/fuzz $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
