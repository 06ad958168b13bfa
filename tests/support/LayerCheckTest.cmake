# The include check against small source trees, one case per row: a tree it must pass and the
# back-includes it must refuse, however they are spelled.
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DWORK=<scratch folder> -P tests/support/LayerCheckTest.cmake
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "LayerCheckTest: pass -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder>")
endif()

set(order_line "    engine < low < high < app\n")
# case name | file under src/ | its include line | README order line | expected (pass/fail)
set(cases
  "downward include|high/A.cpp|#include \"low/B.h\"|${order_line}|pass"
  "a library header with a slash|low/B.h|#include <nlohmann/json.hpp>|${order_line}|pass"
  "the app includes everything|app/Main.cpp|#include \"high/A.h\"|${order_line}|pass"
  "back-include by folder|low/B.h|#include \"high/A.h\"|${order_line}|fail"
  "back-include with angle brackets|low/B.cpp|#  include <high/A.h>|${order_line}|fail"
  "back-include through ..|low/B.cpp|#include \"../high/A.h\"|${order_line}|fail"
  "back-include through a folder and ..|low/B.cpp|#include \"low/../high/A.h\"|${order_line}|fail"
  "the engine includes the game|engine/E.h|#include \"low/B.h\"|${order_line}|fail"
  "game code includes the engine's glue|high/A.cpp|#include \"engine/detail/Sdl.h\"|${order_line}|fail"
  "README order differs|high/A.cpp|#include \"low/B.h\"|    engine < high < low < app\n|fail")

set(failures "")
set(n 0)
foreach(row ${cases})
  string(REPLACE "|" ";" cols "${row}")
  list(GET cols 0 name)
  list(GET cols 1 path)
  list(GET cols 2 line)
  list(GET cols 3 readme)
  list(GET cols 4 expected)
  set(src ${WORK}/case-${n}/src)
  math(EXPR n "${n} + 1")
  file(REMOVE_RECURSE ${src})
  file(MAKE_DIRECTORY ${src}/engine/detail ${src}/low ${src}/high ${src}/app)
  file(WRITE ${src}/GameFolders.cmake "set(UNDERCROFT_GAME_FOLDERS low high)\n")
  file(WRITE ${src}/README.md "${readme}")
  file(WRITE ${src}/engine/detail/Sdl.h "#pragma once\n")
  file(WRITE ${src}/low/B.h "#pragma once\n#include \"engine/E.h\"\n")
  file(WRITE ${src}/high/A.h "#pragma once\n#include \"low/B.h\"\n")
  file(APPEND ${src}/${path} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(got pass)
  else()
    set(got fail)
  endif()
  if(NOT got STREQUAL expected)
    string(APPEND failures "\n  ${name}: expected ${expected}, got ${got}\n${out}")
  elseif(got STREQUAL "fail" AND NOT out MATCHES "${path}|README")
    string(APPEND failures "\n  ${name}: refused without naming src/${path}\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "LayerCheckTest:${failures}")
endif()
message(STATUS "LayerCheckTest: ${n} cases")
