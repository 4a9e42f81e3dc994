# Entry points: `make play` sets up, builds and starts the game; `make test` sets up, builds and runs every test;
# `make install PREFIX=P` puts the program, its data, desktop entry, icons and man page under P; `make web` builds the
# browser version.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build play test bench install clean web web-budget fuzz soak sanitize-soak

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/hoopduel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	$(BUILD)/hoopduel_bench

# Each fuzz target (clang's libFuzzer, with ASan and UBSan) for FUZZ_SECONDS, after its kept regression cases.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = behaviour_script_fuzz record_fuzz config_fuzz input_script_fuzz replay_fuzz profile_fuzz
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOOPDUEL_FUZZ=ON \
	  -DHOOPDUEL_TESTS=OFF -DHOOPDUEL_BENCH=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The profile killed with SIGKILL mid-write KILL_RUNS times; each reopened profile must be whole.
KILL_RUNS ?= 500
soak: build
	HOOPDUEL_KILL_RUNS=$(KILL_RUNS) $(BUILD)/hoopduel_tests --gtest_filter='*StoreKillTest.*'

# The whole suite, simulated matches of every CPU level against every bot, and a recorded match checked step by
# step, under ASan and UBSan with no recovery: the first fault ends the run with a non-zero status.
SANITIZE_BUILD ?= build-asan
SOAK_MATCHES ?= 10
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
sanitize-soak: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOOPDUEL_SANITIZE=ON -DHOOPDUEL_BENCH=OFF >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)
	$(SANITIZE_ENV) $(SANITIZE_BUILD)/hoopduel simulate --report --matches $(SOAK_MATCHES) --seed 1 --jobs $(JOBS)
	$(SANITIZE_ENV) $(SANITIZE_BUILD)/hoopduel --headless --frames 3000 --seed 1 --profile $(SANITIZE_BUILD)/soak-profile \
	  --input tests/app/replay/quick_match.txt --record $(SANITIZE_BUILD)/soak.rec
	$(SANITIZE_ENV) $(SANITIZE_BUILD)/hoopduel --verify-replay $(SANITIZE_BUILD)/soak.rec

# The browser build (README, "Playing in a browser"): the Debian sources of its libraries fetched once into
# $(WEB_BUILD)/sources, built with emscripten, then the game; the page, wasm and data land in $(WEB_BUILD)/site.
WEB_BUILD ?= build-web
web:
	scripts/install-web-deps
	WEB_BUILD=$(WEB_BUILD) scripts/build-web

# The browser build's download size, first frame and frame rate in a match, measured in headless Chromium.
web-budget: web
	python3 tests/web/measure_budget.py $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD)
