# The project's commands: set up (Debian packages), configure, build, then play, test or benchmark.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
DATA_DIR ?=

.PHONY: all setup configure build play test bench asan clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null; \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD_DIR)/bin/ringtower

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/bench.sh $(BUILD_DIR)/bin

# AddressSanitizer + UndefinedBehaviorSanitizer build and test run, in its own folder. The window
# tests run without leak checks: the system's D-Bus and GL drivers leave allocations at exit.
asan: setup
	@$(MAKE) --no-print-directory build BUILD_DIR=build-asan BUILD_TYPE=Asan
	@cd build-asan && ctest --output-on-failure -j $(JOBS) -LE desktop
	@cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) -L desktop

clean:
	rm -rf $(BUILD_DIR) build-asan
