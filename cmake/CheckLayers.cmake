# The include check: fails when a file of src/ includes a header of a folder above its own, or
# when game code includes the engine's SDL/Box2D/OpenAL glue (engine/detail). Run by the build
# (target layer_check) before anything compiles:
#   cmake -DSRC=<src folder> [-DSTAMP=<file written on success>] -P cmake/CheckLayers.cmake
if(NOT SRC)
  message(FATAL_ERROR "CheckLayers: pass -DSRC=<the src folder>")
endif()
include(${SRC}/GameFolders.cmake)
set(order engine ${UNDERCROFT_GAME_FOLDERS} app)
string(REPLACE ";" " < " order_text "${order}")

# src/README.md states the order; it must be the order the build uses.
file(READ ${SRC}/README.md readme)
string(FIND "${readme}" "${order_text}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "CheckLayers: src/README.md must state the folder order as it stands in "
                      "src/GameFolders.cmake:\n    ${order_text}")
endif()

set(problems "")
set(rank 0)
foreach(folder ${order})
  set(rank_${folder} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()

foreach(folder ${order})
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.hpp ${SRC}/${folder}/*.cpp ${SRC}/${folder}/*.inl)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*/")
    file(RELATIVE_PATH shown ${SRC}/.. ${file})
    get_filename_component(dir ${file} DIRECTORY)
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
      # "../player/X.h" or "run/../player/X.h" reaches a folder as surely as "player/X.h" does.
      if(header MATCHES "^\\.")
        get_filename_component(resolved ${dir}/${header} ABSOLUTE)
        file(RELATIVE_PATH header ${SRC} ${resolved})
      elseif(header MATCHES "/\\.\\./")
        get_filename_component(resolved ${SRC}/${header} ABSOLUTE)
        file(RELATIVE_PATH header ${SRC} ${resolved})
      endif()
      string(REGEX REPLACE "/.*$" "" target "${header}")
      if(NOT DEFINED rank_${target})
        continue()  # a library's header (nlohmann/json.hpp, SDL2/SDL.h, ...)
      endif()
      if(rank_${target} GREATER rank_${folder})
        string(APPEND problems "\n  ${shown}: ${folder} includes ${header}, but ${target} is above ${folder}")
      elseif(NOT folder STREQUAL "engine" AND NOT folder STREQUAL "app" AND header MATCHES "^engine/detail/")
        string(APPEND problems "\n  ${shown}: game code includes the engine's glue ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "CheckLayers: includes against the folder order ${order_text}:${problems}\n"
                      "Reach a higher folder through a small interface declared in the lower one "
                      "(see src/README.md).")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
