# make run   -- install what is missing, build the program only, start it
# make test  -- install what is missing, build everything, run every test
#              (and say why any skipped)
# make run-tests -- run the tests of the build as it stands
# make bench -- build and run the benchmarks
# make clang-build -- build everything with clang too, under the address and
#              undefined-behaviour sanitizers, fuzz targets included (build-clang/)
# make clang-test  -- make clang-build, then run the window, program and
#              whole-program tests there, under the sanitizers
# make fuzz  -- build the libFuzzer targets only (build-clang/)
# make fuzz-seeds  -- make fuzz, then feed each target every seed once, under the sanitizers
# make fuzz-run    -- make fuzz, then run each target FUZZ_SECONDS (60) over its seeds
# make fuzz-corpus -- remake the seed corpus tests/fuzz/corpus/ with the program's writers
# JOBS=n     -- how many compilers and tests run at once (default: every core)
# (locales: the sources from which the locale tests make de_DE.UTF-8 and
# fr_FR.UTF-8 in the build folder; the system's locales are left as they are)
#
# A recipe hands a build folder's path to the commands it runs in the
# environment ("$$VAZO_BUILD", "$$VAZO_CLANG"), never inside its text, so
# that a folder whose path holds a quote or a "$" is only a path.

PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev qt6-multimedia-dev \
            libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-urw-base35 \
            fonts-liberation2 libcanberra0 poppler-utils xvfb python3 locales \
            libxxhash-dev libacl1-dev libfuse3-dev fuse3 ccache dbus-daemon dbus-bin \
            libxcb1-dev openbox xdotool x11-xkb-utils
# The fuzz targets' compiler and its fuzzer and sanitizer libraries.
FUZZ_PACKAGES := clang libclang-rt-dev
BUILD    := build
CLANG_BUILD := build-clang
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# The test programs run under the sanitizers by `make clang-test` (their
# ctest labels): the windows', the program's and the whole program's.
SANITIZED_TESTS := ^tests_(windows_.*|app|e2e)$$

# (A "$" in a folder's name given on the command line is a "$" too.)
export VAZO_BUILD := $(value BUILD)
export VAZO_CLANG := $(value CLANG_BUILD)
# Qt's own allocations live as long as the process: the leak check would
# report them at every exit, the tests' lists at build time included.
export ASAN_OPTIONS ?= detect_leaks=0
export UBSAN_OPTIONS ?= print_stacktrace=1

.PHONY: run test run-tests build configure program deps deps-all bench fuzz fuzz-seeds clang-configure clang-build clang-test fuzz-run fuzz-corpus install clean

run: program
	"$$VAZO_BUILD/vazoduzaz-ave" $(ARGS)

test: build
	@$(MAKE) --no-print-directory run-tests

# The tests of the build as it stands, and then why those that skipped did.
run-tests:
	@tools/test/run "$$VAZO_BUILD" -j$(JOBS)

configure: deps
	@tools/build/configure "$$VAZO_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo

program: configure
	cmake --build "$$VAZO_BUILD" -j$(JOBS) --target vazoduzaz-ave

build: configure
	cmake --build "$$VAZO_BUILD" -j$(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# What `make test` and the clang build need.
deps-all: PACKAGES += $(FUZZ_PACKAGES)
deps-all: deps

bench: build
	"$$VAZO_BUILD/vazo_bench"
	"$$VAZO_BUILD/vazo_window_bench"
	python3 bench/startup_compare.py --build "$$VAZO_BUILD"
	python3 bench/print_compare.py --build "$$VAZO_BUILD"

# One clang build serves the fuzz targets and the sanitized tests: every
# library is instrumented for the fuzzer and checked by the address and
# undefined-behaviour sanitizers (VAZO_FUZZ), and everything is built there,
# so that code one compiler takes and the other refuses does not land.
clang-configure: PACKAGES += $(FUZZ_PACKAGES)
clang-configure: deps
	@tools/build/configure "$$VAZO_CLANG" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAZO_FUZZ=ON

fuzz: clang-configure
	cmake --build "$$VAZO_CLANG" -j$(JOBS) --target fuzzers

clang-build: clang-configure
	cmake --build "$$VAZO_CLANG" -j$(JOBS)

clang-test: clang-build
	@tools/test/run "$$VAZO_CLANG" -j$(JOBS) -L '$(SANITIZED_TESTS)'

# Each seed is named on the command line, so that libFuzzer runs it once and
# writes nothing; a target that saves does so in a folder of the build's.
fuzz-seeds: fuzz
	@clang=$$(cd "$$VAZO_CLANG" && pwd) || exit 1; \
	for dir in tests/fuzz/corpus/*/; do \
	  name=$$(basename "$$dir"); log="$$clang/seeds-$$name.log"; \
	  VAZO_FUZZ_SCRATCH="$$clang/scratch-$$name" "$$clang/fuzz_$${name}_fuzz" -rss_limit_mb=4096 \
	    "$$dir"* >"$$log" 2>&1 || { tail -n 40 "$$log"; echo "fuzz-seeds: $$name failed, see $$log"; exit 1; }; \
	  echo "fuzz-seeds: $$name clean ($$(ls "$$dir" | wc -l) seeds)"; \
	done

fuzz-run: fuzz
	VAZO_FUZZ_BUILD="$$(cd "$$VAZO_CLANG" && pwd)" tools/fuzz/run.sh $(FUZZ_SECONDS)

fuzz-corpus: configure
	cmake --build "$$VAZO_BUILD" -j$(JOBS) --target vazo_fuzz_corpus
	"$$VAZO_BUILD/vazo_fuzz_corpus" tests/fuzz/corpus

install: program
	cmake --install "$$VAZO_BUILD"

clean:
	rm -rf "$$VAZO_BUILD" "$$VAZO_CLANG"
