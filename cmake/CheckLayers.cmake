# Fails when a file of game/ includes a header of a higher layer. Run by the build before the game's
# libraries compile (see game/CMakeLists.txt); also runnable by hand:
#
#   cmake -DROOT=<source dir> -DLAYERS="core;score;..." -DSTAMP=<file> -P cmake/CheckLayers.cmake
#
# A file's layer is the first folder below game/. LAYERS lists them from the bottom up.

cmake_minimum_required(VERSION 3.20)

set(rank 0)
foreach(layer IN LISTS LAYERS)
    set(rank_${layer} ${rank})
    math(EXPR rank "${rank} + 1")
endforeach()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
list(SORT files)
set(errors "")
foreach(file IN LISTS files)
    string(REGEX MATCH "^game/([^/]+)/" _ "${file}")
    set(from "${CMAKE_MATCH_1}")
    if(NOT DEFINED rank_${from})
        string(APPEND errors "\n  ${file}: folder game/${from}/ is in no layer")
        continue()
    endif()
    file(STRINGS "${ROOT}/${file}" includes REGEX "^#include \"game/")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "^#include \"(game/([^/\"]+)/[^\"]*)\"" _ "${line}")
        set(header "${CMAKE_MATCH_1}")
        set(to "${CMAKE_MATCH_2}")
        if(NOT DEFINED rank_${to})
            string(APPEND errors "\n  ${file}: includes ${header}, whose folder game/${to}/ is in no layer")
        elseif(rank_${to} GREATER rank_${from})
            string(APPEND errors "\n  ${file}: includes ${header} (layer ${from} may not include the higher layer ${to})")
        endif()
    endforeach()
endforeach()

if(errors)
    string(REPLACE ";" " -> " order "${LAYERS}")
    message(FATAL_ERROR "game layers, bottom up: ${order}; a layer includes only itself and lower ones:${errors}\n"
                        "Raise an event in the lower layer and subscribe from the higher one instead.")
endif()
file(TOUCH "${STAMP}")
