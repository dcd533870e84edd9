# make run   installs what is missing, builds an optimised program and starts it
# make test  installs what is missing, builds and runs every test

RELEASE_DIR := build/release
TEST_DIR    := build/test
JOBS        := $(shell nproc)

.PHONY: run test build clean

build:
	@scripts/install-deps.sh run
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/src/houses

test:
	@scripts/install-deps.sh test
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
