# The two commands of the README:
#   make run     builds Quillon and starts it (under Wine on Linux)
#   make check   builds everything and runs every test, native and Windows
#   make dist    builds the installation image (build/dist)
#   make run-demo builds DEMO.EXE, the control container, and starts it with the demo form
#   make try DESCRIPTION=F.json|F.qln [OUT=DIR]   writes the project (into OUT, by default
#                build/try/F for a description and the saved project's own folder for an
#                F.qln), builds F.VBX and starts DEMO.EXE with it
# Both install the Debian packages they need first (tools/deps.sh).

JOBS   ?= $(shell nproc)
BUILD  ?= build
NATIVE := $(BUILD)/native
CROSS  := $(BUILD)/win

.PHONY: all deps native cross dist check check-native check-windows run run-demo try clean

all: native cross

deps:
	@tools/deps.sh

native: deps
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

cross: native
	cmake -S . -B $(CROSS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	      -DQUILLON_HOST_TOOLS="$(abspath $(NATIVE))/bin" \
	      -DQUILLON_DIST_DIR="$(abspath $(BUILD))/dist" >/dev/null
	cmake --build $(CROSS) -j $(JOBS)

# The installation image: $(BUILD)/dist/DISK1 and $(BUILD)/dist/QUILLON.ZIP (the cross build
# writes it too).
dist: cross
	cmake --build $(CROSS) --target dist

check-native: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

check-windows: cross
	cd $(CROSS) && ctest --output-on-failure -j $(JOBS)

check: check-native check-windows

run: cross
	@tools/run-quillon.sh "$(abspath $(BUILD))"

run-demo: cross
	@tools/run-demo.sh "$(abspath $(BUILD))"

try: cross
	@test -n "$(DESCRIPTION)" || { echo "make try: give DESCRIPTION=F.json (or a saved F.qln)" >&2; exit 2; }
	$(NATIVE)/bin/quillon-gen "$(DESCRIPTION)" --try \
	  --out "$(or $(OUT),$(if $(filter %.qln,$(DESCRIPTION)),$(dir $(DESCRIPTION)),$(BUILD)/try/$(basename $(notdir $(DESCRIPTION)))))"

clean:
	rm -rf $(BUILD)
