# The two commands of the project are `make play` and `make test`; `make bench` runs the benchmarks and
# `make fuzz` the fuzz harnesses (FUZZ_SECONDS each, side by side).
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# The short fuzz run of `make test`: each harness until this many inputs or seconds, whichever comes first.
FUZZ_TEST_RUNS ?= 50000
FUZZ_TEST_SECONDS ?= 15
CMAKE_FLAGS ?=
# ctest plays each seed of the round property test in a process of its own; in the whole-program run twenty
# seeds (every pairing of card count and call speed) show state left behind at a fifteenth of the time.
WHOLE_ROUNDSIM_SEEDS ?= 20
CTEST_FLAGS ?= --output-on-failure --timeout 120 -j $(JOBS)

.PHONY: all deps build build-sanitize build-fuzz test test-sanitize play bench fuzz format format-check layers-check clean

all: build

deps:
	@bash scripts/deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DBINGO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

# The fuzz harnesses build with clang only, instrumented and sanitized, in a folder of their own.
build-fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DBINGO_FUZZ=ON -DBINGO_SANITIZE=ON -DBINGO_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers

test: format-check layers-check build build-sanitize build-fuzz
	ctest --test-dir $(BUILD_DIR) $(CTEST_FLAGS)
	BINGO_ROUNDSIM_SEEDS=$(WHOLE_ROUNDSIM_SEEDS) bash scripts/whole-programs.sh $(BUILD_DIR)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SANITIZE_DIR) $(CTEST_FLAGS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 bash scripts/whole-programs.sh $(SANITIZE_DIR)
	bash scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_TEST_SECONDS) $(FUZZ_TEST_RUNS)

play: build
	bash scripts/play.sh $(BUILD_DIR)

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBINGO_BUILD_TESTS=OFF -DBINGO_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bash scripts/bench.sh $(BENCH_DIR)

fuzz: build-fuzz
	bash scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails when a tracked source differs from what `make format` would write.
format-check: deps
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

# Fails when an include line goes against the layer order (docs/architecture.md, "Layers").
layers-check:
	bash scripts/check-layers.sh

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(BENCH_DIR) $(FUZZ_DIR)
