if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    # GCC 12 frees a temporary twice when it is the operand of co_await.
    message(FATAL_ERROR "Selvik needs Clang 19 or later. Run ./dev build, which installs and uses it.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/cached-compile ${PROJECT_SOURCE_DIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -pthread
    -ffp-contract=off  # Codecs must round the same way on every machine.
    -ffile-compilation-dir=.
    "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)
add_link_options(-fuse-ld=lld-19 -pthread LINKER:--as-needed)

# Every program finds the built-in assets at ../share/selvik, seen from its own folder.
set(SELVIK_SHARE_DIR ${PROJECT_BINARY_DIR}/share/selvik)
file(MAKE_DIRECTORY ${SELVIK_SHARE_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${SELVIK_SHARE_DIR}/assets SYMBOLIC)
