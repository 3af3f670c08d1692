# Configures a small outer project that adds the tree as a subfolder and compiles one source of it,
# so that a path taken from the outer project's top instead of this project's shows up as a failure.
# Usage: cmake -DTREE=<source tree> -DWORK=<empty folder> -P subproject_check.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/outer")
file(WRITE "${WORK}/outer/CMakeLists.txt"
  "cmake_minimum_required(VERSION 3.25)\nproject(Outer LANGUAGES CXX)\nadd_subdirectory(\"${TREE}\" kuriando)\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${WORK}/outer" -B "${WORK}/build" -G Ninja -DKURIANDO_TESTS=OFF -DKURIANDO_BENCH=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The outer project does not configure.")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" --target kuriando/app/CMakeFiles/kuriando_core.dir/core/clock.cpp.o
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "A source of the tree does not compile inside the outer project.")
endif()
file(REMOVE_RECURSE "${WORK}")
