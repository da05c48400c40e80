# Every folder of engine/ and game/ is one static library named after its path
# (engine/spline -> engine_spline). A module lists the modules and packages it uses.
#
#   drift_module(DEPENDS engine_core PACKAGES glm::glm)
#
# Sources in a module's desktop/ or browser/ folder build only for that platform.
# Tests live in tests/<same path>/ and become one executable per module.

set(DRIFT_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(EMSCRIPTEN)
    # EM_ASM blocks name their arguments $0, $1, ...
    list(APPEND DRIFT_WARNINGS -Wno-dollar-in-identifier-extension)
endif()

function(drift_module)
    cmake_parse_arguments(M "" "" "DEPENDS;PACKAGES;TEST_DEPENDS" ${ARGN})
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" name "${rel}")
    if(EMSCRIPTEN)
        set(platform browser)
    else()
        set(platform desktop)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/${platform}/*.cpp")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE ${DRIFT_WARNINGS})
    target_link_libraries(${name} PUBLIC ${M_DEPENDS} ${M_PACKAGES})

    set(test_dir "${CMAKE_SOURCE_DIR}/tests/${rel}")
    file(GLOB tests CONFIGURE_DEPENDS "${test_dir}/*.cpp")
    if(tests AND DRIFT_BUILD_TESTS)
        add_executable(test_${name} ${tests})
        target_compile_options(test_${name} PRIVATE ${DRIFT_WARNINGS})
        target_include_directories(test_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(test_${name} PRIVATE ${name} ${M_TEST_DEPENDS} drift_test_support
                              GTest::gtest GTest::gtest_main)
        gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                             PROPERTIES ENVIRONMENT "DRIFT_ASSETS=${CMAKE_SOURCE_DIR}/assets")
    endif()
endfunction()
