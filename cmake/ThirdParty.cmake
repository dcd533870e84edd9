# Header-only libraries: RapidJSON for the stored layouts, doctest for the tests.
# A native build finds them where the compiler's search path or CMAKE_PREFIX_PATH has them
# (Debian: rapidjson-dev, doctest-dev). A cross build must not put the build machine's
# /usr/include on its path, so it copies just these headers from there into the build tree.
function(houses_header_library name header_dir header)
    if(NOT CMAKE_CROSSCOMPILING)
        find_path(${name}_INCLUDE_DIR ${header_dir}/${header})
    elseif(NOT ${name}_INCLUDE_DIR)
        find_path(${name}_HOST_INCLUDE_DIR ${header_dir}/${header}
                  PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
        if(${name}_HOST_INCLUDE_DIR)
            set(copy ${CMAKE_BINARY_DIR}/third_party/${name})
            file(COPY ${${name}_HOST_INCLUDE_DIR}/${header_dir} DESTINATION ${copy})
            set(${name}_INCLUDE_DIR ${copy} CACHE PATH "" FORCE)
        endif()
    endif()
    if(NOT ${name}_INCLUDE_DIR)
        message(FATAL_ERROR "${header_dir}/${header} not found: scripts/install-deps.sh installs it")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE ${${name}_INCLUDE_DIR})
endfunction()

houses_header_library(rapidjson rapidjson document.h)
if(BUILD_TESTING)
    houses_header_library(doctest doctest doctest.h)
endif()
