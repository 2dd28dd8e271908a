# The floors check on includes planted in a copy of the toolkit: each row names a file, the
# line planted at its end, and whether the check must refuse it. The copy as it is must pass,
# and so must the includes a floor may write (Qt's and the standard library's in <…>, its
# own floor and those below in either form).
#   cmake -DTOOLKIT_DIR=<src/toolkit> -DCHECK=<toolkit_floors.cmake> -DSCRATCH=<dir> -P …
cmake_minimum_required(VERSION 3.25)
set(copy "${SCRATCH}/toolkit")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(COPY "${TOOLKIT_DIR}/" DESTINATION "${copy}")

# Runs the check on the copy; sets `refused` and `output`.
function(run_check)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTOOLKIT_DIR=${copy} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    set(refused FALSE PARENT_SCOPE)
  else()
    set(refused TRUE PARENT_SCOPE)
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

run_check()
if(refused)
  message(FATAL_ERROR "The unchanged copy is refused:\n${output}")
endif()

# file | planted line | refused
set(rows
    "core/clock.cpp|#include <toolkit/input/keys.h>|yes"
    "core/clock.cpp|#include \"toolkit/input/keys.h\"|yes"
    "core/clock.h|#include <toolkit/widgets/form.h>|yes"
    "core/clock.cpp|#  include <toolkit/forms/formreader.h>|yes"
    "core/clock.cpp|#include \"../input/keys.h\"|yes"
    "core/clock.cpp|#include <toolkit/core/../input/keys.h>|yes"
    "widgets/form.cpp|#include <toolkit/forms/formreader.h>|yes"
    "widgets/form.cpp|#include <toolkit/input/focus.h>|yes"
    "forms/formtext.cpp|#include <toolkit/input/keys.h>|yes"
    "input/keys.cpp|#include \"toolkit/forms/formstore.h\"|yes"
    "input/keys.cpp|#include <controls/k_edit.h>|yes"
    "input/keys.cpp|#include <engines/edit_types.h>|yes"
    "widgets/form.cpp|#include <app/webbrowser.h>|yes"
    "core/clock.cpp|#include <QString>|no"
    "core/clock.cpp|#include <QtCore/QString>|no"
    "core/clock.cpp|#include <sys/stat.h>|no"
    "core/clock.cpp|#include <cstring>|no"
    "core/clock.cpp|#include \"error.h\"|no"
    "core/clock.cpp|#include <toolkit/core/error.h>|no"
    "widgets/form.cpp|#include <toolkit/core/clock.h>|no"
    "forms/formtext.cpp|#include \"toolkit/widgets/form.h\"|no"
    "input/keys.cpp|#include <toolkit/widgets/form.h>|no"
    "input/keys.cpp|#include <toolkit/input/focus.h>|no")

set(wrong "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  file(READ "${copy}/${file}" original)
  file(APPEND "${copy}/${file}" "${line}\n")
  run_check()
  file(WRITE "${copy}/${file}" "${original}")
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]" "\\1" included "${line}")
  if(expected STREQUAL "yes")
    string(FIND "${output}" "${file} includes ${included}" at)
    if(NOT refused OR at EQUAL -1)
      list(APPEND wrong "not refused as it should be: ${file}: ${line}\n${output}")
    endif()
  elseif(refused)
    list(APPEND wrong "refused: ${file}: ${line}\n${output}")
  endif()
endforeach()

if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH rows count)
message(STATUS "${count} planted includes judged as they should be")
