# The hardening that Debian 12 gives its packages (dpkg-buildflags, hardening=+all), for every
# build of the program a user runs: make run's and make install's as the .deb's. The .deb's build
# turns this off (HOUSES_HARDENING=OFF in debian/rules), for dpkg-buildflags decides there. The
# Windows build gets the stack protector, and keeps ASLR with high-entropy addresses and DEP,
# which mingw-w64's linker sets by default, named here so that a change of default leaves them on.
option(HOUSES_HARDENING "Build with the stack protector, FORTIFY, full RELRO and PIE" ON)
if(NOT HOUSES_HARDENING OR EMSCRIPTEN OR MSVC)
    return()
endif()

add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong>)
# mingw-w64's stack protector is in libssp, which the driver links when it sees the option.
add_link_options(-fstack-protector-strong)
if(WIN32)
    add_link_options(-Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
    return()
endif()

# Position-independent executables, so that the program's own code moves with ASLR too.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

# FORTIFY checks only where the compiler optimises; AddressSanitizer checks the same calls itself.
# Undefined first: a compiler may define it by default, with another level.
if(NOT HOUSES_SANITIZE)
    add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
# Full RELRO: the relocations resolved at start and then made read-only.
add_link_options(-Wl,-z,relro -Wl,-z,now)
