# The web build's libraries, in place of the desktop's pkg-config and system packages.
#
# UNDERCROFT_WEB_DEPS is the prefix that scripts/web/build-deps.sh filled with static
# WebAssembly builds of SDL2, SDL2_image, SDL2_ttf, freetype and Box2D. The header-only
# libraries (and OpenAL's headers) come from their Debian packages in /usr/include; only their own folders are linked
# into the include path, so the host's C and C++ headers never shadow emscripten's.
# The imported targets carry the same names as the desktop build's, so the rest of the build
# does not know which one it is.

set(UNDERCROFT_WEB_DEPS "" CACHE PATH "Prefix of the libraries built by scripts/web/build-deps.sh")
if(NOT UNDERCROFT_WEB_DEPS OR NOT EXISTS "${UNDERCROFT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "UNDERCROFT_WEB_DEPS must name the prefix printed by scripts/web/build-deps.sh")
endif()
set(_deps "${UNDERCROFT_WEB_DEPS}")

function(_uc_web_lib target lib)
  if(NOT EXISTS "${_deps}/lib/${lib}")
    message(FATAL_ERROR "${_deps}/lib/${lib} is missing: run scripts/web/build-deps.sh")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${_deps}/lib/${lib}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

_uc_web_lib(PkgConfig::SDL2 libSDL2.a "${_deps}/include;${_deps}/include/SDL2")
_uc_web_lib(uc_web_freetype libfreetype.a "${_deps}/include/freetype2")
_uc_web_lib(PkgConfig::SDL2_IMAGE libSDL2_image.a "${_deps}/include/SDL2")
_uc_web_lib(PkgConfig::SDL2_TTF libSDL2_ttf.a "${_deps}/include/SDL2")
_uc_web_lib(box2d::box2d libbox2d.a "${_deps}/include")
set_property(TARGET PkgConfig::SDL2_IMAGE PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::SDL2)
set_property(TARGET PkgConfig::SDL2_TTF PROPERTY INTERFACE_LINK_LIBRARIES "PkgConfig::SDL2;uc_web_freetype")

# OpenAL is emscripten's own, on top of Web Audio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
set_property(TARGET PkgConfig::OPENAL PROPERTY INTERFACE_LINK_OPTIONS "-lopenal")

set(_host "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host}")
# AL: emscripten's OpenAL lacks OpenAL Soft's extension header; the standard calls are the same.
foreach(dir nlohmann cereal CLI stb AL)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/web/build-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_host}/${dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
add_library(cereal::cereal INTERFACE IMPORTED GLOBAL)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
foreach(t nlohmann_json::nlohmann_json cereal::cereal CLI11::CLI11)
  set_property(TARGET ${t} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_host}")
endforeach()
set(STB_INCLUDE_DIR "${_host}/stb")

# Missing references end the call that needed them by throwing; without this a throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page: undercroft.js + .wasm + .data (the assets), started by web/index.html.
function(undercroft_web_executable target)
  set(funcs "${CMAKE_BINARY_DIR}/library-funcs.json")
  # SDL's audio needs these JavaScript helpers; written to a file because CMake mangles the '$'.
  set(list "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # Rewritten only when it changes: it is a link dependency.
  set(old "")
  if(EXISTS "${funcs}")
    file(READ "${funcs}" old)
  endif()
  if(NOT old STREQUAL list)
    file(WRITE "${funcs}" "${list}")
  endif()
  target_link_options(${target} PRIVATE
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sMODULARIZE=0
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString,ccall
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -lidbfs.js
    "--preload-file" "${CMAKE_SOURCE_DIR}/assets@assets"
    "--exclude-file" "*.md")
  # The data package is made at link time, so a changed asset relinks.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${funcs};${assets}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
