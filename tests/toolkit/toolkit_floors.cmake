# The toolkit's floors (see src/toolkit/CMakeLists.txt): a folder includes its own headers
# and those of the floors below it, and nothing of the layers above the toolkit. Both forms
# of an include are read: "…" and <…>. A header in <…> whose first folder is none of the
# program's layers (Qt's, the standard library's, the system's) passes; a path with ".." in
# it, which walks past the include folders, fails in either form.
#   cmake -DTOOLKIT_DIR=<src/toolkit> -P toolkit_floors.cmake
cmake_minimum_required(VERSION 3.25)
set(below_core core)
set(below_widgets core widgets)
set(below_forms core widgets forms)
set(below_input core widgets input)
# The first folders of the program's own headers, as the layers above the toolkit name them.
set(layers toolkit controls engines app gallery)

set(failures "")
foreach(floor core widgets forms input)
  file(GLOB sources "${TOOLKIT_DIR}/${floor}/*.h" "${TOOLKIT_DIR}/${floor}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">].*" "\\1;\\2" parts
                           "${line}")
      list(GET parts 0 form)
      list(GET parts 1 included)
      if(NOT included MATCHES "(^|/)\\.\\.(/|$)")
        # A header named without a folder is one of the same folder ("…") or of Qt or the
        # standard library (<…>).
        if(NOT included MATCHES "/")
          continue()
        endif()
        string(REGEX MATCH "^[^/]+" first "${included}")
        if(form STREQUAL "<" AND NOT first IN_LIST layers)
          continue()
        endif()
        if(included MATCHES "^toolkit/([a-z]+)/" AND CMAKE_MATCH_1 IN_LIST below_${floor})
          continue()
        endif()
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
