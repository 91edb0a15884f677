# make run   installs what is missing, builds, prepares the working directory run/ and starts LAMBRO
# make test  installs what is missing, builds and runs every test
# make sanitize  builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer (clang,
#            in build-asan) and runs them, then runs each fuzzing harness for a few seconds
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 5
RUNDIR ?= run
JOBS ?= 2

.PHONY: all deps build run test sanitize workdir bench clean

all: build

deps:
	@sh tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

# The working directory holds the program's sub-directories and the shipped data.
# Shipped tables are refreshed on every run; cell files the user has changed are kept.
workdir: build
	@sh tools/prepare-workdir.sh $(RUNDIR) $(BUILD)

# CELL names a cell file in run/CELL, or a CIF file (path from here), imported at start-up.
run: workdir
	cd $(RUNDIR) && ../$(BUILD)/lambro $(if $(filter %.cif %.CIF %.Cif,$(CELL)),"$(abspath $(CELL))",$(CELL))

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Leak checking ignores the one leak of the system's D-Bus library (tools/lsan.supp); every
# other error of the sanitizers ends the program that made it, and so fails its test.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# clang builds it (libFuzzer comes with clang); its warnings are not errors there, as the
# warnings are the business of the main build.
$(ASAN_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DLAMBRO_SANITIZE=ON -DLAMBRO_FUZZ=ON -DLAMBRO_WERROR=OFF

sanitize: deps $(ASAN_BUILD)/CMakeCache.txt
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j$(JOBS)
	$(SANITIZER_ENV) sh tools/run-fuzzers.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

# Builds every benchmark and runs it in a prepared working directory (never part of the tests).
bench: workdir
	cmake --build $(BUILD) -j$(JOBS) --target $$(cd bench && ls bench_*.cpp 2>/dev/null | sed 's/\.cpp$$//')
	@for b in $$(cd bench && ls bench_*.cpp | sed 's/\.cpp$$//'); do \
	  echo "== $$b"; (cd $(RUNDIR) && ../$(BUILD)/$$b) || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
