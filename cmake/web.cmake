# The browser build (emscripten): the wasm builds of SDL2 and its libraries that scripts/build-web installs
# into its prefix stand in for the system's pkg-config modules, and the program becomes a page with its data.

set(HOOPDUEL_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page, the wasm and the data are written to")
set(HOOPDUEL_WEB_SOUNDS "" CACHE PATH
    "Folder of Ogg Vorbis copies of assets/sounds the page carries instead of the WAV files (from scripts/build-web)")
set(HOOPDUEL_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH
    "Folder of the two DejaVu fonts the page carries (scripts/build-web cuts them down to the game's letters)")
# A copy serves the screens that need it no finer (the renderer takes the coarsest that is fine enough, and draws
# the SVG where none is). At their own size the two arena backdrops serve a page up to the canvas's size, twice
# as fine a phone's screen too (844×390 points at three pixels a point); as JPEG, being opaque, both add 0.42 MB
# to the download, where PNG copies twice as fine alone would add 0.84 MB.
set(HOOPDUEL_WEB_DRAWN_DETAILS "1;2" CACHE STRING
    "How many times finer than their own size the pictures drawn ahead for the page are, one copy for each")
# A drawing of that many bytes (the arena's thousand shapes) costs a start far more than its pixels weigh.
set(HOOPDUEL_WEB_DRAWN_FROM_BYTES 16384 CACHE STRING "The size of an SVG from which the page carries it drawn ahead")
# CLI11 and the configuration loader report through exceptions.
# EM_ASM names its arguments $0, $1...; the coroutine names below are the older library's own.
add_compile_options(-fexceptions -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Emscripten 3.1.6's libc++ has coroutines only under std::experimental; a small header gives them their C++20 names.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/engine/web/compat)

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG with its own stb_image, yet its package file asks for libpng and libjpeg all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# The drawing tool runs in node at build time, on the build machine's own files: node alone, without the option
# emcmake's emulator line adds, which a newer node refuses; its wasm compiled at once, as a newer node's fetch
# takes no file path.
function(hoopduel_web_tool target)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 node)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${node})
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)
endfunction()

# The page: index.html from the shell, index.js, index.wasm and index.data (the game data with its heaviest
# pictures drawn ahead, its sounds as Ogg Vorbis when scripts/build-web made them, and the two fonts the desktop
# build takes from the system, at the same paths inside the page's files).
function(hoopduel_web_site target)
  set(web ${CMAKE_SOURCE_DIR}/src/engine/web)
  set(fonts /usr/share/fonts/truetype/dejavu)
  # The heaviest pictures, drawn ahead into assets/art/drawn, where the renderer takes them instead of the SVG.
  file(GLOB pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
  set(drawn ${CMAKE_BINARY_DIR}/drawn)
  add_custom_command(OUTPUT ${drawn}.stamp
    COMMAND hoopduel_draw_pictures ${CMAKE_SOURCE_DIR}/assets/art ${drawn} ${HOOPDUEL_WEB_DRAWN_FROM_BYTES}
            ${HOOPDUEL_WEB_DRAWN_DETAILS}
    COMMAND ${CMAKE_COMMAND} -E touch ${drawn}.stamp
    DEPENDS hoopduel_draw_pictures ${pictures}
    COMMENT "Drawing the heaviest pictures ahead for the page")
  add_custom_target(${target}_drawn_pictures DEPENDS ${drawn}.stamp)
  add_dependencies(${target} ${target}_drawn_pictures)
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
    # SDL's renderer needs none of the WebGL extensions emscripten would otherwise switch on one by one as the
    # context is made (38 calls to the browser's graphics, a twentieth of a second of the start).
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    @${CMAKE_BINARY_DIR}/sdl-javascript.rsp
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${sounds}
    "SHELL:--preload-file ${drawn}@/assets/art/drawn"
    "SHELL:--preload-file ${HOOPDUEL_WEB_FONTS}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${HOOPDUEL_WEB_FONTS}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/page.js ${drawn}.stamp)
endfunction()
