# The toolkit's floors (see src/toolkit/CMakeLists.txt): a folder includes its own headers
# and those of the floors below it, and nothing of the layers above the toolkit.
#   cmake -DTOOLKIT_DIR=<src/toolkit> -P toolkit_floors.cmake
cmake_minimum_required(VERSION 3.25)
set(below_core core)
set(below_widgets core widgets)
set(below_forms core widgets forms)
set(below_input core widgets input)

set(failures "")
foreach(floor core widgets forms input)
  file(GLOB sources "${TOOLKIT_DIR}/${floor}/*.h" "${TOOLKIT_DIR}/${floor}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" included "${line}")
      # A header named without a folder is one of the same folder.
      if(NOT included MATCHES "/")
        continue()
      endif()
      if(included MATCHES "^toolkit/([a-z]+)/" AND CMAKE_MATCH_1 IN_LIST below_${floor})
        continue()
      endif()
      file(RELATIVE_PATH name "${TOOLKIT_DIR}" "${source}")
      list(APPEND failures "${name} includes ${included}")
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the toolkit's floors:\n  ${text}")
endif()
