# The browser build (emscripten): the wasm builds of SDL2 and its libraries that scripts/build-web installs
# into its prefix stand in for the system's pkg-config modules, and the program becomes a page with its data.

set(HOOPDUEL_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page, the wasm and the data are written to")
set(HOOPDUEL_WEB_SOUNDS "" CACHE PATH
    "Folder of Ogg Vorbis copies of assets/sounds the page carries instead of the WAV files (from scripts/build-web)")
set(HOOPDUEL_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH
    "Folder of the two DejaVu fonts the page carries (scripts/build-web cuts them down to the game's letters)")
# CLI11 and the configuration loader report through exceptions.
# EM_ASM names its arguments $0, $1...; the coroutine names below are the older library's own.
add_compile_options(-fexceptions -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Emscripten 3.1.6's libc++ has coroutines only under std::experimental; a small header gives them their C++20 names.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/engine/web/compat)

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG with its own stb_image, yet its package file asks for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# The page: index.html from the shell, index.js, index.wasm and index.data (the game data, its sounds as Ogg
# Vorbis when scripts/build-web made them, and the two fonts the desktop build takes from the system, at the
# same paths inside the page's files).
function(hoopduel_web_site target)
  set(web ${CMAKE_SOURCE_DIR}/src/engine/web)
  set(fonts /usr/share/fonts/truetype/dejavu)
  # SDL2's audio calls these from its own JavaScript; a response file carries the '$' past make.
  set(sounds)
  if(HOOPDUEL_WEB_SOUNDS)
    set(sounds --exclude-file "*.wav" "SHELL:--preload-file ${HOOPDUEL_WEB_SOUNDS}@/assets/sounds")
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/sdl-javascript.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${HOOPDUEL_WEB_SITE})
  target_link_options(${target} PRIVATE
    --shell-file ${web}/shell.html --pre-js ${web}/page.js -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=[FS] -sMINIFY_HTML=0
    @${CMAKE_BINARY_DIR}/sdl-javascript.rsp
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${sounds}
    "SHELL:--preload-file ${HOOPDUEL_WEB_FONTS}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${HOOPDUEL_WEB_FONTS}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/page.js)
endfunction()
