# The compiler's side of the floors: builds each probe of tests/toolkit/CMakeLists.txt, a
# file compiled with exactly the include folders of one floor or layer. A probe that names a
# header of a floor above (or beside) must fail because that header is not found; the others
# must build.
#   cmake -DBUILD_DIR=<build folder> -DPROBES=<target|header or "builds",…> -P …
cmake_minimum_required(VERSION 3.25)
set(wrong "")
string(REPLACE "," ";" probes "${PROBES}")
foreach(probe IN LISTS probes)
  string(REPLACE "|" ";" fields "${probe}")
  list(GET fields 0 target)
  list(GET fields 1 refused)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(output "${out}${err}")
  if(refused STREQUAL "builds")
    if(NOT result EQUAL 0)
      list(APPEND wrong "${target} does not build:\n${output}")
    endif()
  else()
    string(REPLACE "." "\\." pattern "${refused}")
    # GCC: "fatal error: a/b.h: No such file or directory"; clang: "'a/b.h' file not found".
    if(result EQUAL 0 OR NOT output MATCHES "${pattern}'?:? (No such file or directory|file not found)")
      list(APPEND wrong "${target} is not refused for ${refused}:\n${output}")
    endif()
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH probes count)
message(STATUS "${count} probes compiled or refused as they should be")
