# make run   installs what is missing, builds, prepares the working directory run/ and starts LAMBRO
# make test  installs what is missing, builds and runs every test
BUILD ?= build
RUNDIR ?= run
JOBS ?= 2

.PHONY: all deps build run test workdir bench clean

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

# Builds every benchmark and runs it in a prepared working directory (never part of the tests).
bench: workdir
	cmake --build $(BUILD) -j$(JOBS) --target $$(cd bench && ls bench_*.cpp 2>/dev/null | sed 's/\.cpp$$//')
	@for b in $$(cd bench && ls bench_*.cpp | sed 's/\.cpp$$//'); do \
	  echo "== $$b"; (cd $(RUNDIR) && ../$(BUILD)/$$b) || exit 1; done

clean:
	rm -rf $(BUILD)
