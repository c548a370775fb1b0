# Project-wide compile settings and the two helpers every folder uses:
#   bingo_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])  one static library from the
#     folder's sources; DEPS are those its headers include (public), PRIVATE_DEPS those only its sources do
#   bingo_test(<name> LABEL <label> [DEPS <targets...>])  one GoogleTest program from the folder

add_library(bingo_options INTERFACE)
target_include_directories(bingo_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(bingo_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wformat=2 -Wimplicit-fallthrough -Wmisleading-indentation)

# GCC 12 reports std::string concatenations as overlapping copies when it optimises hard (a known false
# positive of that compiler), which would fail the benchmark build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(bingo_options INTERFACE -Wno-restrict)
endif()

# float-cast-overflow is not part of GCC's "undefined" group; it catches NaN and out-of-range casts to int.
if(BINGO_SANITIZE)
  target_compile_options(bingo_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                 -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(bingo_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
  # Clang 14 cannot emit some inline functions with its function-type checks ("Cannot represent a difference
  # across sections").
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(bingo_options INTERFACE -fno-sanitize=function)
  endif()
endif()

function(bingo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_link_libraries(${name} PUBLIC bingo_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# TIMEOUT: seconds each of the program's tests may take, for programs whose tests outlast ctest's default.
function(bingo_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE bingo_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  set(properties LABELS ${ARG_LABEL})
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
