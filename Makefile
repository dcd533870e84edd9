# make build          builds the optimised program into build/release (as make alone does)
# make run            installs what is missing, builds an optimised program and starts it
# make check          builds and runs the Linux program's unit tests in build/check: the quick loop
# make test           installs what is missing, builds and passes every test, sanitizers and fuzzing too
# make test-all       every test of the Linux build, with the Windows program and the web site
# make test-windows   the Windows program's unit tests, under Wine
# make test-sanitized the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer
# make test-fuzz      fuzzes the text-to-integer conversion for FUZZ_SECONDS (60)
# make windows        installs what is missing and cross-builds build/windows/src/houses.exe
# make dist           the release artifacts in build/dist: Windows zip, .deb, source tarball, SHA256SUMS
#                     (docs/releases.md)
# make install        builds the optimised program and installs it into PREFIX (/usr/local), under DESTDIR
# make uninstall      removes the files that the last make install wrote, from the same place
# make web            installs what is missing and builds the web program into build/web, a static site
# make run-web        builds it and serves it on http://127.0.0.1:8080/
# make test-web       builds the web program's unit tests and runs each in headless Chromium
# make bench          measures both programs and the web one, and the artifacts' sizes; prints the table
# make clean          removes build
# make help           prints this list

# The build folders. CMakePresets.json holds each build's folder and configure settings, which these
# names follow; its test preset also names WEB_DIR, DIST_DIR, DEB_DIR's build.log and the houses.exe
# of WINDOWS_TEST_DIR, which the end-to-end and release tests take.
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
JOBS         := $(shell nproc)
FUZZ_SECONDS ?= 60
DIST_DIR     := build/dist
# Where dpkg-buildpackage builds the Debian packages, from the source tarball unpacked.
DEB_DIR      := build/deb
CHECK_DIR    := build/check
PREFIX       ?= /usr/local
DESTDIR      ?=
# The files that the last make install wrote, DESTDIR included, which make uninstall removes.
INSTALLED    := $(RELEASE_DIR)/installed_files.txt
# The project's one version: debian/changelog's latest entry's, as CMakeLists.txt reads it.
VERSION      := $(shell sed -n '1s/^houses (\([0-9.]*\)) .*/\1/p' debian/changelog)
# The Debian packages and the source package that dpkg-buildpackage makes, into the release.
DEBIAN_FILES := houses_$(VERSION)_amd64.deb houses-dbgsym_$(VERSION)_amd64.deb houses_$(VERSION).dsc \
	houses_$(VERSION).tar.xz
# Runs a command with its output kept back unless it fails: CMake's configure chatter. What it
# writes to stderr (CMake's warnings and errors) shows as it comes.
QUIET        = sh -c 'out=$$("$$@") || { printf "%s\n" "$$out"; exit 1; }' quiet

.PHONY: run build windows web run-web dist test test-sanitized test-fuzz windows-test-build test-windows test-web test-all \
	bench clean check help install uninstall

build:
	@scripts/install-deps.sh run
	@$(QUIET) cmake --preset release
	@cmake --build --preset release -j $(JOBS)

run: build
	$(RELEASE_DIR)/src/houses

windows:
	@scripts/install-deps.sh windows
	@$(QUIET) cmake --preset windows
	@cmake --build --preset windows -j $(JOBS)
	@echo "built $(abspath $(WINDOWS_DIR))/src/houses.exe"

# The web program: the page, houses.js, houses.wasm, the icons, the manifest and the service worker,
# all in one folder that any static web server can serve.
web:
	@scripts/install-deps.sh web
	@$(QUIET) cmake --preset web
	@cmake --build --preset web -j $(JOBS)
	@# The site alone, without the build's own files, ready to copy to a web server.
	@rm -rf $(WEB_DIR) && mkdir -p $(WEB_DIR)
	@cp -R $(WEB_BUILD_DIR)/site/. $(WEB_DIR)
	@echo "built $(abspath $(WEB_DIR)): serve it as a static site (make run-web)"

run-web: web
	@echo "Houses at http://127.0.0.1:8080/ (Ctrl+C stops the server)"
	python3 -m http.server 8080 --bind 127.0.0.1 --directory $(WEB_DIR)

# The release artifacts: the Windows program's release build, zipped; the source of the last commit
# (git archive; a tree that is no git repository, such as the unpacked tarball, packs itself); the
# Debian packages, built from that tarball by dpkg-buildpackage as Debian builds them (debian/).
dist: windows
	@scripts/install-deps.sh dist
	@rm -rf $(DIST_DIR) && mkdir -p $(DIST_DIR)
	@cd $(WINDOWS_DIR) && cpack -G ZIP -B $(abspath $(DIST_DIR)) >/dev/null
	@rm -rf $(DIST_DIR)/_CPack_Packages
	@if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then \
		git archive --format=tar.gz --prefix=houses-$(VERSION)/ -o $(DIST_DIR)/houses-$(VERSION).tar.gz HEAD; \
	else \
		tar -czf $(DIST_DIR)/houses-$(VERSION).tar.gz --exclude=./build --transform 's,^\.,houses-$(VERSION),' .; \
	fi
	@rm -rf $(DEB_DIR) && mkdir -p $(DEB_DIR)
	@tar -xzf $(DIST_DIR)/houses-$(VERSION).tar.gz -C $(DEB_DIR)
	@cd $(DEB_DIR)/houses-$(VERSION) && dpkg-buildpackage --no-sign -j$(JOBS) > ../build.log 2>&1 || \
		{ tail -n 40 ../build.log; echo "dpkg-buildpackage failed: $(DEB_DIR)/build.log"; exit 1; }
	@cd $(DEB_DIR) && cp $(DEBIAN_FILES) $(abspath $(DIST_DIR))
	@cd $(DIST_DIR) && sha256sum houses-$(VERSION)-windows-x64.zip houses-$(VERSION).tar.gz $(DEBIAN_FILES) > SHA256SUMS
	@ls -l $(DIST_DIR)

# Every test: the unit, end-to-end and packaging tests of the Linux program; the unit tests of the
# Windows program under Wine and its end-to-end tests; the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer; a minute of fuzzing the text-to-integer conversion.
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

# In an X server of their own, as the program would be on a desktop, with room for the window at
# 200 %; Wine's server ends with the tests, before that X server does.
RUN_WINDOWS_TESTS = cd $(WINDOWS_TEST_DIR) && WINEPREFIX=$(abspath $(WINDOWS_TEST_DIR))/wine-prefix \
	xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp" \
	sh -c 'ctest --output-on-failure -j $(JOBS); status=$$?; wineserver -w; exit $$status'

windows-test-build:
	@scripts/install-deps.sh test
	@$(QUIET) cmake --preset windows-test
	@cmake --build --preset windows-test -j $(JOBS)

test-windows: windows-test-build
	@$(RUN_WINDOWS_TESTS)

# Each test executable in a page of its own in headless Chromium (tests/web/run_in_chromium.py).
test-web:
	@scripts/install-deps.sh web-test
	@$(QUIET) cmake --preset web-test
	@cmake --build --preset web-test -j $(JOBS)
	@cd $(WEB_TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The end-to-end tests drive the Windows program that the unit tests' build made, the web site and
# the release artifacts (the test preset names their folders).
RUN_ALL_TESTS = scripts/install-deps.sh test && \
	$(QUIET) cmake --preset test && \
	cmake --build --preset test -j $(JOBS) && \
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

test-all: windows-test-build dist web
	@$(RUN_ALL_TESTS)

# Built with Clang, whose sanitizers are the reference; the Linux and Windows programs are built
# with GCC (mingw-w64's for Windows), so every run compiles the code with both compilers.
test-sanitized:
	@scripts/install-deps.sh test
	@$(QUIET) cmake --preset asan
	@cmake --build --preset asan -j $(JOBS)
	@cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --label-exclude 'e2e|soak'

test-fuzz:
	@scripts/install-deps.sh test
	@$(QUIET) cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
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
	@$(QUIET) cmake --preset bench
	@cmake --build --preset bench -j $(JOBS)
	@$(QUIET) cmake --preset windows-bench
	@cmake --build --preset windows-bench -j $(JOBS)
	@$(QUIET) cmake --preset web-bench
	@cmake --build --preset web-bench -j $(JOBS)
	@WEB_DIR=$(WEB_DIR) WEB_BENCH_DIR=$(WEB_BENCH_DIR) bench/run.sh $(BENCH_DIR) $(WINDOWS_BENCH_DIR) $(DIST_DIR)

# The quick loop while changing the program: the unit tests only, in a build of their own: Debug,
# for its short compiles and its assertions, linked by gold, which links each test in half the
# time the default linker takes (a change to the program relinks every test). The check presets
# build the unit_tests target alone, the unit tests' executables, and run the tests labelled unit.
# Configured once; the build then follows the CMakeLists.txt files by itself.
check:
	@scripts/install-deps.sh check
	@[ -f $(CHECK_DIR)/build.ninja ] || $(QUIET) cmake --preset check
	@cmake --build --preset check -j $(JOBS)
	@ctest --preset check -j $(JOBS)

# cmake --install takes DESTDIR from the environment, where make puts it when it is given on the
# command line, and lists the files it wrote, without DESTDIR, in the build's install_manifest.txt.
install: build
	@cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"
	@while IFS= read -r file || [ -n "$$file" ]; do printf '%s\n' "$(DESTDIR)$$file"; done \
		< $(RELEASE_DIR)/install_manifest.txt > $(INSTALLED)

# Removes the files of the last make install once each is found to lie in $(DESTDIR)$(PREFIX), so
# that an uninstall from elsewhere removes nothing. The folders stay: others may use them too.
uninstall:
	@[ -f $(INSTALLED) ] || { echo "no $(INSTALLED): nothing installed from $(RELEASE_DIR)"; exit 1; }
	@into=$$(realpath -ms "$(DESTDIR)$(PREFIX)"); into=$${into%/}; \
	while IFS= read -r file; do \
		case $$(realpath -ms "$$file") in "$$into"/*) ;; \
		*) echo "the last make install wrote $$file, outside $$into: uninstall with its DESTDIR and PREFIX"; exit 1 ;; \
		esac; \
	done < $(INSTALLED); \
	while IFS= read -r file; do \
		echo "-- Removing: $$file"; rm -f -- "$$file" || failed=1; \
	done < $(INSTALLED); \
	[ -z "$$failed" ] && rm -f $(INSTALLED)

# The comment at the top of this file.
help:
	@sed -n '/^#/!q; s/^# //p' $(firstword $(MAKEFILE_LIST))

clean:
	rm -rf build
