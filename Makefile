# Entry points: `make play` sets up, builds and starts the game; `make test` sets up, builds and runs every test;
# `make install PREFIX=P` puts the program, its data, desktop entry, icons and man page under P.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build play test bench install clean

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

clean:
	rm -rf $(BUILD)
