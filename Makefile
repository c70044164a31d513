# `make run` and `make test` do all the set-up on a fresh Debian 12 machine.

# What solvane-titrate alone needs (cairo draws its figures, in the DejaVu fonts), and what the
# desktop program, the tests, the benchmarks and the package add to it (numbers are read and
# written by fast_float, dragonbox and fmt, alike in every build); the tests read the
# figures' PDF with poppler-utils.
CLI_PACKAGES := build-essential cmake help2man pkg-config libcairo2-dev zlib1g-dev fonts-dejavu-core \
                libfast-float-dev libdragonbox-dev libfmt-dev
# The Python module, its tests, and the reference the bench compares it with.
PYTHON_PACKAGES := pybind11-dev python3-dev python3-numpy python3-pytest python3-pandas \
                   python3-biopython
PACKAGES := $(CLI_PACKAGES) qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgtest-dev libgmock-dev \
            libbenchmark-dev xvfb xauth xdotool locales poppler-utils \
            help2man librsvg2-bin desktop-file-utils appstream lintian dpkg-dev man-db file \
            $(PYTHON_PACKAGES)
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes, and the sources of locales,
# from which a comma and a two-byte decimal point are compiled for the number texts' target.
FUZZ_PACKAGES := $(CLI_PACKAGES) clang libclang-rt-14-dev locales
FUZZ_SECONDS ?= 60
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS := $(shell nproc)
PREFIX ?= /usr/local
# Flags of the configuration without Qt: any search for Qt fails it.
# CMake would call the second flag unused, which only shows that nothing looked for Qt: hush it.
NO_QT := -DSOLVANE_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli

.PHONY: run test check test-gui test-noqt bench fuzz deps cli-deps fuzz-deps release cli package \
        install uninstall clean

run: release
	./build/release/app/solvane

test: test-gui test-noqt

# The edit-and-test loop: one sanitizer build of everything and every test, without the Debian
# package (whose tests are then left out) and without the build that has no Qt.
check: deps
	cmake -S . -B build/check -DCMAKE_BUILD_TYPE=Debug -DSOLVANE_SANITIZE=ON -DSOLVANE_BENCH=OFF
	cmake --build build/check -j $(JOBS)
	cd build/check && ctest --output-on-failure -j $(JOBS)

test-gui: deps package
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSOLVANE_SANITIZE=ON \
	  -DSOLVANE_PACKAGE_DIR=$(CURDIR)/build/package
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

# The core, the engine and solvane-titrate built and tested as on a machine without Qt; the
# tool must link no Qt library, and nothing of the desktop's engine (its workspace, its table of
# open files, its desktop): the core alone.
test-noqt: deps
	cmake -S . -B build/test-noqt -DCMAKE_BUILD_TYPE=Debug -DSOLVANE_SANITIZE=ON \
	  -DSOLVANE_BENCH=OFF $(NO_QT)
	cmake --build build/test-noqt -j $(JOBS)
	cd build/test-noqt && ctest --output-on-failure -j $(JOBS)
	@if ldd build/test-noqt/cli/solvane-titrate | grep -i qt; then \
	  echo "solvane-titrate links a Qt library"; exit 1; \
	else echo "solvane-titrate links no Qt library"; fi
	@if nm -C build/test-noqt/cli/solvane-titrate | grep -E 'solvane::(Workspace|OpenFiles|Desktop|titrate\()'; then \
	  echo "solvane-titrate links the desktop's engine"; exit 1; \
	else echo "solvane-titrate links the core alone, nothing of the desktop's engine"; fi

bench: release
	./build/release/bench/engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	./build/release/bench/gui_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	./build/release/bench/figure_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	bench/cli-throughput.sh build/release
	PYTHONPATH=build/release/python /usr/bin/python3 bench/python-vs-biopython.py

# Each fuzz target in turn for FUZZ_SECONDS seconds, from its seeds; all that it writes stays in
# build/fuzz. `make test` replays the seeds and past findings without clang.
fuzz: fuzz-deps
	CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLVANE_FUZZ=ON \
	  -DSOLVANE_TESTS=OFF -DSOLVANE_BENCH=OFF $(NO_QT)
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSOLVANE_TESTS=OFF
	cmake --build build/release -j $(JOBS)

# solvane-titrate alone, without Qt, for servers and cluster nodes.
cli: cli-deps
	cmake -S . -B build/cli -DCMAKE_BUILD_TYPE=Release -DSOLVANE_TESTS=OFF -DSOLVANE_BENCH=OFF \
	  -DSOLVANE_PYTHON=OFF $(NO_QT)
	cmake --build build/cli -j $(JOBS) --target solvane-titrate
	@echo "built build/cli/cli/solvane-titrate"

# The Debian package, from a Release build with all of Debian's hardening flags.
package: deps
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DSOLVANE_TESTS=OFF -DSOLVANE_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build build/package -j $(JOBS) --target package

# sudo only when PREFIX is not writable; build/release/install_manifest.txt lists the files that
# went in, build/release/install_folders.txt the folders the installation created.
install: release
	@if mkdir -p "$(DESTDIR)$(PREFIX)" 2>/dev/null && [ -w "$(DESTDIR)$(PREFIX)" ]; then sudo=; \
	else sudo="$(SUDO)"; fi; \
	$$sudo env DESTDIR="$(DESTDIR)" scripts/install.sh build/release "$(PREFIX)"

# Removes the files `make install` put in, then the folders it created, once empty.
uninstall:
	@manifest=build/release/install_manifest.txt; \
	if [ -f $$manifest ] && [ ! -w "$$(dirname "$$(head -n 1 $$manifest)")" ]; then \
	  sudo="$(SUDO)"; else sudo=; fi; \
	$$sudo env DESTDIR="$(DESTDIR)" scripts/uninstall.sh build/release

# Installs only the Debian packages that are missing.
deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(PACKAGES)"

cli-deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(CLI_PACKAGES)"

fuzz-deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(FUZZ_PACKAGES)"

.PHONY: install-missing
install-missing:
	@missing=$$(for p in $(WANTED); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

clean:
	rm -rf build
