# The browser build: every library comes from the static prefix that
# scripts/web-deps.sh builds with emscripten (SL_WEB_DEPS), under the target
# names the desktop build gets from its find_package and pkg-config calls, so
# src/ links the same names either way. Nothing here comes from the system.
if(NOT SL_WEB_DEPS OR NOT EXISTS ${SL_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "SL_WEB_DEPS must name the library prefix that scripts/web-deps.sh builds; "
                      "run bash scripts/web.sh build")
endif()
set(P ${SL_WEB_DEPS})

function(sl_web_lib name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS ARGN)
    list(APPEND libs ${P}/lib/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${P}/include/SDL2;${P}/include"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# SDL2 with its image, text and sound libraries and what they stand on, in link order.
# The SDL2 folder comes first: <SDL.h> would otherwise be emscripten's own SDL 1.3 header.
sl_web_lib(PkgConfig::SDL2 libSDL2_ttf.a libharfbuzz.a libfreetype.a libSDL2_image.a
  libSDL2_mixer.a libpng16.a libz.a libSDL2.a)
sl_web_lib(OpenSSL::Crypto libcrypto.a)
sl_web_lib(PkgConfig::INIH libINIReader.a libinih.a)
sl_web_lib(pugixml::pugixml libpugixml.a)
sl_web_lib(PNG::PNG libpng16.a libz.a)
sl_web_lib(ZLIB::ZLIB libz.a)
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${P}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${P}/include)
# One thread: the worker pool runs its jobs in slices on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(PNG_FOUND TRUE)

# C++ exceptions are caught (saves, content errors): emscripten turns them off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# sl_web_link(<target>): the game as a .js and .wasm pair for the page in web/.
function(sl_web_link target)
  # SDL_mixer's audio needs these two library functions; CMake's generators
  # mangle a '$' on the command line, so the flag goes through a response file.
  set(rsp ${CMAKE_BINARY_DIR}/web-link.rsp)
  file(WRITE ${rsp} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  target_link_options(${target} PRIVATE
    "@${rsp}"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1
    -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

# What the browser's C++ library (libc++ 13) has under other names.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
# clang 14 warns that it takes coroutines from std::experimental, which the
# shim above names; it still compiles them as C++20 coroutines.
add_compile_options(-Wno-deprecated-experimental-coroutine)
