# The two commands: `make run` builds and starts Quorvane on the bundled examples,
# `make test` builds and runs every test, then the unit tests again under the sanitisers.

BUILD      := build
ASAN_BUILD := build-asan
JOBS       ?= $(shell nproc)
# Release builds keep their assertions (no -DNDEBUG): an assertion guards an invariant whose
# breach would otherwise go on to corrupt a user's file, and stopping there is the better failure.
# The checks cost little next to file input and output.
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DCMAKE_C_FLAGS_RELEASE=-O2

.PHONY: run test install deps build build-asan clean

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
		-DQUORVANE_SANITIZE=ON -DQUORVANE_BUILD_UI=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory build-asan
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L unit

# Installs the programs, help, desktop entry, comparison-file type and icons under PREFIX
# (~/.local by default, so no root is needed; DESTDIR stages the files for a package).
PREFIX ?= $(HOME)/.local
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
