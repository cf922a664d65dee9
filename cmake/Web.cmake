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
