# A target is a folder: a new source file needs no change to the build.
function(selvik_sources out folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Only system headers are precompiled, so that no edit of ours rebuilds everything.
function(selvik_precompile name)
    set(stub ${PROJECT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "")
    add_library(${name} OBJECT ${stub})
    target_precompile_headers(${name} PRIVATE ${ARGN})
    # ccache hashes this file in place of the precompiled header, which differs from checkout to checkout.
    execute_process(COMMAND dpkg-query -W libstdc++-12-dev libboost1.81-dev libfmt-dev libglm-dev libgtest-dev
                    OUTPUT_VARIABLE versions ERROR_QUIET)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${ARGN}\n${versions}")
endfunction()

set(common_headers
    <algorithm> <array> <atomic> <chrono> <condition_variable> <coroutine> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <optional> <ranges> <set> <span> <string> <thread> <unordered_map> <variant> <vector>
    <boost/describe.hpp> <boost/mp11.hpp> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
selvik_precompile(precompiled ${common_headers})
selvik_precompile(precompiled_for_tests ${common_headers} <gmock/gmock.h> <gtest/gtest.h>)
target_link_libraries(precompiled_for_tests PRIVATE PkgConfig::gtest)

function(selvik_add_library name folder)
    selvik_sources(sources ${folder})
    add_library(${name} STATIC ${sources})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

function(selvik_add_program name main)
    add_executable(${name} ${main})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
