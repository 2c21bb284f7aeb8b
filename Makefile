# The project's commands: set up (Debian packages), configure, build, then play, test or benchmark.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# Optimised, with line tables only (-g1): backtraces and sanitizer reports keep file and line,
# and the build takes a third less time than with full debug information (BUILD_TYPE=Debug has it).
RELWITHDEBINFO_FLAGS ?= -O2 -g1 -DNDEBUG
JOBS ?= $(shell nproc)
# Tests run twice as many at once as there are jobs: many of them wait (on servers, child
# processes, retry pauses) more than they compute.
TEST_JOBS ?= $(shell expr $(JOBS) \* 2)
DATA_DIR ?=

WEB_BUILD_DIR ?= build-web

.PHONY: all setup configure build play test bench web serve-web asan tsan fuzz format format-check lint clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(RELWITHDEBINFO_FLAGS)" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$(RELWITHDEBINFO_FLAGS)" >/dev/null; \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the game and what it links: the libraries, tools and tests come with `make test`.
play: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ringtower
	@bash scripts/play.sh $(BUILD_DIR)/bin/ringtower

# Configure, build and the test run, each timed; the times are printed at the end. The web build's
# unit tests (under node) run after the desktop's.
test: setup
	@bash scripts/timed-test.sh "$(MAKE) --no-print-directory configure" $(BUILD_DIR) $(JOBS) $(TEST_JOBS) $(WEB_BUILD_DIR)

# The WebAssembly build (emscripten) in its own folder: the engine, store, host stand-in and game,
# their unit tests (run under node by `make test`) and the headless game.
web: setup
	@bash scripts/web.sh configure $(WEB_BUILD_DIR)
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# The page that `make web` put in build-web/web/, served on 127.0.0.1 (WEB_PORT, default 8080).
WEB_PORT ?= 8080
serve-web: web
	@node scripts/serve-web.mjs $(WEB_BUILD_DIR)/web $(WEB_PORT)

bench: build
	@bash scripts/bench.sh $(BUILD_DIR)/bin

# AddressSanitizer + UndefinedBehaviorSanitizer build and test run, in its own folder. The window
# tests run without leak checks: the system's D-Bus and GL drivers leave allocations at exit.
asan: setup
	@$(MAKE) --no-print-directory build BUILD_DIR=build-asan BUILD_TYPE=Asan
	@cd build-asan && ctest --output-on-failure -j $(JOBS) -LE desktop
	@cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) -L desktop

# ThreadSanitizer build, in its own folder, of the tests that use threads (CTest label "threads":
# the centre's futures, dispatcher and thread pool), and their run; a report fails the run.
TSAN_TARGETS ?= centre_thread_tests dev_server_thread_tests connector_store_test connector_queue_test
tsan: setup
	@$(MAKE) --no-print-directory configure BUILD_DIR=build-tsan BUILD_TYPE=Tsan
	@cmake --build build-tsan -j $(JOBS) --target $(TSAN_TARGETS)
	@cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure -j $(JOBS) -L threads

# libFuzzer targets under fuzz/ (clang-14), each run for FUZZ_SECONDS; see fuzz/README.md.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz: setup
	@JOBS=$(JOBS) bash scripts/fuzz.sh build-fuzz "$(FUZZ_SECONDS)" "$(FUZZ_TARGETS)"

# The house style (.clang-format) and the naming checks (.clang-tidy).
SOURCES = git ls-files '*.cpp' '*.h' '*.hpp'
CLANG_FORMAT ?= clang-format-14
CLANG_TIDY ?= clang-tidy-14

format: setup
	@$(SOURCES) | xargs $(CLANG_FORMAT) -i

format-check: setup
	@$(SOURCES) | xargs $(CLANG_FORMAT) --dry-run -Werror

lint: configure
	@git ls-files '*.cpp' | grep -v '^tests/\|^bench/' | xargs -P $(JOBS) -n 8 $(CLANG_TIDY) -p $(BUILD_DIR) --quiet

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR) build-asan build-tsan
