# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test setup build-release build-debug bench fuzz format clean

setup:
	@scripts/setup

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# Playing needs only the program, not the release build's tests.
play: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target handline
	@scripts/play

test: build-debug
	@ctest --preset debug -j $(JOBS)

bench: build-release
	@scripts/bench

# libFuzzer targets with clang, each run for FUZZ_SECONDS (default 30), then each one's
# executions and coverage; not part of `test`.
fuzz: setup
	@scripts/fuzz

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
