# Building the web program with Emscripten (Debian: emscripten): WebAssembly and JavaScript for a
# browser. Test executables run in headless Chromium (tests/web/run_in_chromium.py).
get_filename_component(houses_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# em++ through a wrapper that points emcc's Node.js at Debian's modules, at every build step.
set(CMAKE_CXX_COMPILER ${houses_root}/scripts/em++-wrapper)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# CTest opens each test executable's page in Chromium.
set(CMAKE_CROSSCOMPILING_EMULATOR ${houses_root}/tests/web/run_in_chromium.py)
