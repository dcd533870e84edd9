# make run      installs what is missing, builds an optimised program and starts it
# make windows  installs what is missing and cross-builds build/windows/src/houses.exe
# make test     installs what is missing, builds and passes every test: the unit, end-to-end and
#               packaging tests of the Linux program; the unit tests of the Windows program under
#               Wine and its end-to-end tests; the unit tests again under AddressSanitizer and
#               UndefinedBehaviorSanitizer; a minute of fuzzing the text-to-integer conversion
# make dist     builds the release artifacts into build/dist: the Windows zip, the .deb, the
#               source tarball and SHA256SUMS over them
# make web      installs what is missing and builds the web program into build/web, a static site
# make run-web  builds it and serves it on http://127.0.0.1:8080/
# make test-web builds the web program's unit tests and runs each in headless Chromium
# make bench    measures pace, rhythm, cost, start-up and drawing of both, and of the web program in
#               headless Chromium, and the artifacts' sizes, and prints the table

RELEASE_DIR  := build/release
TEST_DIR     := build/test
ASAN_DIR     := build/asan
FUZZ_DIR     := build/fuzz
BENCH_DIR    := build/bench
WINDOWS_DIR  := build/windows
WINDOWS_TEST_DIR := build/windows-test
WINDOWS_BENCH_DIR := build/windows-bench
WINDOWS_TEST_LOG := $(abspath $(WINDOWS_TEST_DIR))/tests.log
WEB_DIR      := build/web
WEB_BUILD_DIR := build/web-build
WEB_TEST_DIR := build/web-test
WEB_BENCH_DIR := build/web-bench
# The Windows program the end-to-end tests drive under Wine: the one built with its unit tests.
WINDOWS_EXE  := $(abspath $(WINDOWS_TEST_DIR))/src/houses.exe
JOBS         := $(shell nproc)
FUZZ_SECONDS ?= 60
DIST_DIR     := build/dist
# The project's one version, as CMakeLists.txt sets it.
VERSION      := $(shell sed -n 's/^project.houses VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

.PHONY: run build windows web run-web dist test test-sanitized test-fuzz windows-test-build test-windows test-web test-all \
	bench clean

build:
	@scripts/install-deps.sh run
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/src/houses

windows:
	@scripts/install-deps.sh windows
	@cmake -S . -B $(WINDOWS_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)
	@echo "built $(abspath $(WINDOWS_DIR))/src/houses.exe"

# The web program: the page, houses.js, houses.wasm, the icons, the manifest and the service worker,
# all in one folder that any static web server can serve.
web:
	@scripts/install-deps.sh web
	@cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	@# The site alone, without the build's own files, ready to copy to a web server.
	@rm -rf $(WEB_DIR) && mkdir -p $(WEB_DIR)
	@cp -R $(WEB_BUILD_DIR)/site/. $(WEB_DIR)
	@echo "built $(abspath $(WEB_DIR)): serve it as a static site (make run-web)"

run-web: web
	@echo "Houses at http://127.0.0.1:8080/ (Ctrl+C stops the server)"
	python3 -m http.server 8080 --bind 127.0.0.1 --directory $(WEB_DIR)

# The release artifacts, from the release builds of both programs. The source is the last commit
# (git archive); a tree that is no git repository, such as the unpacked tarball, packs itself.
dist: build windows
	@rm -rf $(DIST_DIR) && mkdir -p $(DIST_DIR)
	@cd $(WINDOWS_DIR) && cpack -G ZIP -B $(abspath $(DIST_DIR)) >/dev/null
	@cd $(RELEASE_DIR) && cpack -G DEB -B $(abspath $(DIST_DIR)) >/dev/null
	@rm -rf $(DIST_DIR)/_CPack_Packages
	@if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then \
		git archive --format=tar.gz --prefix=houses-$(VERSION)/ -o $(DIST_DIR)/houses-$(VERSION).tar.gz HEAD; \
	else \
		tar -czf $(DIST_DIR)/houses-$(VERSION).tar.gz --exclude=./build --transform 's,^\.,houses-$(VERSION),' .; \
	fi
	@cd $(DIST_DIR) && sha256sum houses-$(VERSION)-windows-x64.zip houses_$(VERSION)_amd64.deb \
		houses-$(VERSION).tar.gz > SHA256SUMS
	@ls -l $(DIST_DIR)

# The Windows unit tests take longest (their soak runs for minutes under Wine, on one core): they
# are built first and run in the background, their output kept until they end, while the
# sanitizer build, the fuzzing, the web tests and the release builds take what processor time
# they leave (at a lower priority, so that the soak keeps its pace). The full suite runs last,
# so that its summary closes the output.
test: windows-test-build
	@( $(RUN_WINDOWS_TESTS) ) > $(WINDOWS_TEST_LOG) 2>&1 & windows=$$!; \
	nice -n 10 $(MAKE) --no-print-directory test-sanitized test-fuzz test-web dist web; status=$$?; \
	wait $$windows; windows_status=$$?; \
	echo "The Windows program's unit tests, under Wine:"; cat $(WINDOWS_TEST_LOG); \
	[ $$status -eq 0 ] && [ $$windows_status -eq 0 ]
	@$(RUN_ALL_TESTS)

# In an X server of their own, as the program would be on a desktop; Wine's server ends with
# the tests, before that X server does.
RUN_WINDOWS_TESTS = cd $(WINDOWS_TEST_DIR) && WINEPREFIX=$(abspath $(WINDOWS_TEST_DIR))/wine-prefix \
	xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
	sh -c 'ctest --output-on-failure -j $(JOBS); status=$$?; wineserver -w; exit $$status'

windows-test-build:
	@scripts/install-deps.sh test
	@cmake -S . -B $(WINDOWS_TEST_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(WINDOWS_TEST_DIR) -j $(JOBS)

test-windows: windows-test-build
	@$(RUN_WINDOWS_TESTS)

# Each test executable in a page of its own in headless Chromium (tests/web/run_in_chromium.py).
test-web:
	@scripts/install-deps.sh web-test
	@cmake -S . -B $(WEB_TEST_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(WEB_TEST_DIR) -j $(JOBS)
	@cd $(WEB_TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The end-to-end tests drive the Windows program that the unit tests' build made.
RUN_ALL_TESTS = scripts/install-deps.sh test && \
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
		-DHOUSES_WINDOWS_EXE=$(WINDOWS_EXE) -DHOUSES_DIST_DIR=$(abspath $(DIST_DIR)) \
		-DHOUSES_WEB_DIR=$(abspath $(WEB_DIR)) >/dev/null && \
	cmake --build $(TEST_DIR) -j $(JOBS) && \
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

test-all: windows-test-build dist web
	@$(RUN_ALL_TESTS)

# Built with Clang, whose sanitizers are the reference; the other builds use GCC, so every run
# builds the code with both compilers.
test-sanitized:
	@scripts/install-deps.sh test
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
		-DHOUSES_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --label-exclude 'e2e|soak'

test-fuzz:
	@scripts/install-deps.sh test
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@mkdir -p $(FUZZ_DIR)/corpus
	@cd $(FUZZ_DIR) && if ./strtoint_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=300 -timeout=5 \
		corpus ../../fuzz/seeds > fuzz.log 2>&1; then grep '^Done' fuzz.log; \
		else tail -n 40 fuzz.log; exit 1; fi
	@echo "fuzzing: StrToInt agreed with the reference on every input"

# Both builds, side by side: the Windows one under Wine; the web one in headless Chromium (its site,
# and the drawing benchmark built with Emscripten); and the release artifacts' sizes.
bench: dist web
	@scripts/install-deps.sh test
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DHOUSES_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@cmake -S . -B $(WINDOWS_BENCH_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DHOUSES_BENCH=ON >/dev/null
	@cmake --build $(WINDOWS_BENCH_DIR) -j $(JOBS)
	@cmake -S . -B $(WEB_BENCH_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DHOUSES_BENCH=ON >/dev/null
	@cmake --build $(WEB_BENCH_DIR) -j $(JOBS)
	@WEB_DIR=$(WEB_DIR) WEB_BENCH_DIR=$(WEB_BENCH_DIR) bench/run.sh $(BENCH_DIR) $(WINDOWS_BENCH_DIR) $(DIST_DIR)

clean:
	rm -rf build
