# `make run` and `make test` do all the set-up on a fresh Debian 12 machine.

PACKAGES := build-essential cmake qt6-base-dev qt6-qpa-plugins libgtest-dev libgmock-dev \
            libbenchmark-dev xvfb xauth xdotool fonts-dejavu-core
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS := $(shell nproc)

.PHONY: run test bench deps release clean

run: release
	./build/release/app/solvane

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSOLVANE_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: release
	./build/release/bench/engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	./build/release/bench/gui_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	bench/cli-throughput.sh build/release

release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSOLVANE_TESTS=OFF
	cmake --build build/release -j $(JOBS)

# Installs only the Debian packages that are missing.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

clean:
	rm -rf build
