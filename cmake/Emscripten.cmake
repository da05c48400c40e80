# The browser build, configured through emcmake by tools/web.sh: WebGL 2 stands in for OpenGL, the
# fonts and content are files preloaded with the page, and the game is game.js + game.wasm +
# game.data beside the page from web/ in build-web/site/.

set(DRIFT_ASSETS_PATH /assets)
set(DRIFT_WEB_FONTS /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

add_library(OpenGL::GL INTERFACE IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# The content loader and the JSON parser report bad files by throwing.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/browser-include")

# Links `target` as the page's game.js and puts the page, its content and fonts beside it.
function(drift_web_package target)
    set(site "${CMAKE_BINARY_DIR}/site")
    set(preload "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
    foreach(font ${DRIFT_WEB_FONTS})
        get_filename_component(name "${font}" NAME)
        list(APPEND preload "--preload-file=${font}@/fonts/${name}")
    endforeach()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
    target_link_options(${target} PRIVATE
        ${preload}
        "--pre-js=${CMAKE_SOURCE_DIR}/web/storage.js"
        -lidbfs.js
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB
        -sEXIT_RUNTIME=1
        "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\"]"
        # SDL's Web Audio backend calls runtime helpers that the toolchain's own SDL port would pull in;
        # named in a response file because a shell would take their leading $ for a variable.
        "@${CMAKE_SOURCE_DIR}/web/sdl-audio.rsp")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/storage.js")
    file(GLOB page CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*")
    add_custom_target(web_page ALL
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}"
        COMMAND "${CMAKE_COMMAND}" -E copy ${page} "${site}/"
        COMMENT "Copying the page into ${site}")
    add_dependencies(${target} web_page)
endfunction()
