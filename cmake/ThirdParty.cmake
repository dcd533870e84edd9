# Header-only libraries from the build machine's Debian packages (nlohmann-json3-dev,
# doctest-dev). A cross build must not search the host's /usr/include, so the headers are
# copied into the build tree and only that copy is on the include path.
set(third_party_include ${CMAKE_BINARY_DIR}/third_party/include)

function(houses_copy_headers name header_dir)
    find_path(${name}_ROOT ${header_dir} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
    if(NOT ${name}_ROOT)
        message(FATAL_ERROR "${header_dir} not found under /usr/include: scripts/install-deps.sh installs it")
    endif()
    file(COPY ${${name}_ROOT}/${header_dir} DESTINATION ${third_party_include})
endfunction()

houses_copy_headers(nlohmann_json nlohmann)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${third_party_include})

if(BUILD_TESTING)
    houses_copy_headers(doctest doctest)
    add_library(doctest INTERFACE)
    target_include_directories(doctest SYSTEM INTERFACE ${third_party_include})
endif()
