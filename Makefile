# make run   -- install what is missing, build the program only, start it
# make test  -- install what is missing, build everything, run every test
#              (and say why any skipped)
# make run-tests -- run the tests of the build as it stands
# make bench -- build and run the benchmarks
# make fuzz  -- build the libFuzzer targets with clang (build-fuzz/)
# make fuzz-seeds  -- make fuzz, then feed each target every seed once, under the sanitizers
# make clang-build -- build the program, tests and benchmarks with clang too (build-clang/)
# make fuzz-run    -- make fuzz, then run each target FUZZ_SECONDS (60) over its seeds
# make fuzz-corpus -- remake the seed corpus tests/fuzz/corpus/ with the program's writers
# JOBS=n     -- how many compilers and tests run at once (default: every core)
# (locales: the sources from which the locale tests make de_DE.UTF-8 and
# fr_FR.UTF-8 in the build folder; the system's locales are left as they are)

PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev \
            libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-urw-base35 \
            fonts-liberation2 libcanberra0 poppler-utils xvfb python3 locales \
            libxxhash-dev libacl1-dev libfuse3-dev fuse3
# The fuzz targets' compiler and its fuzzer and sanitizer libraries.
FUZZ_PACKAGES := clang libclang-rt-dev
BUILD    := build
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test run-tests build configure program deps bench fuzz fuzz-seeds clang-build fuzz-run fuzz-corpus install clean

run: program
	./$(BUILD)/vazoduzaz-ave $(ARGS)

test: build
	@$(MAKE) --no-print-directory run-tests

# The tests of the build as it stands, and then why those that skipped did.
run-tests:
	@cd $(BUILD) && { ctest --output-on-failure -j$(JOBS); status=$$?; \
	  python3 $(CURDIR)/tools/test/skipped.py Testing/Temporary/LastTest.log; exit $$status; }

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

program: configure
	cmake --build $(BUILD) -j$(JOBS) --target vazoduzaz-ave

build: configure
	cmake --build $(BUILD) -j$(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

bench: build
	./$(BUILD)/vazo_bench
	./$(BUILD)/vazo_window_bench
	python3 bench/startup_compare.py --build $(BUILD)
	python3 bench/print_compare.py --build $(BUILD)

fuzz: PACKAGES += $(FUZZ_PACKAGES)
fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVAZO_FUZZ=ON -DVAZO_BENCH=OFF
	cmake --build build-fuzz -j$(JOBS) --target fuzzers

# Everything built with clang as well, so that code one compiler takes and
# the other refuses does not land; the tests run under g++ (make test).
clang-build: PACKAGES += $(FUZZ_PACKAGES)
clang-build: deps
	@[ -f build-clang/build.ninja ] || cmake -S . -B build-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-clang -j$(JOBS)

# Each seed is named on the command line, so that libFuzzer runs it once and
# writes nothing; a target that saves does so in a folder of build-fuzz/.
fuzz-seeds: fuzz
	@for dir in tests/fuzz/corpus/*/; do \
	  name=$$(basename $$dir); log=build-fuzz/seeds-$$name.log; \
	  VAZO_FUZZ_SCRATCH=$(CURDIR)/build-fuzz/scratch-$$name build-fuzz/fuzz_$${name}_fuzz -rss_limit_mb=4096 \
	    $$dir* >$$log 2>&1 || { tail -n 40 $$log; echo "fuzz-seeds: $$name failed, see $$log"; exit 1; }; \
	  echo "fuzz-seeds: $$name clean ($$(ls $$dir | wc -l) seeds)"; \
	done

fuzz-run: fuzz
	tools/fuzz/run.sh $(FUZZ_SECONDS)

fuzz-corpus: configure
	cmake --build $(BUILD) -j$(JOBS) --target vazo_fuzz_corpus
	./$(BUILD)/vazo_fuzz_corpus tests/fuzz/corpus

install: program
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz build-clang
