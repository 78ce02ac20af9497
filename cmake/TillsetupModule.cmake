# tillsetup_module(NAME [DEPS dep...] [SOURCES_DIR dir])
# One static library per folder of src/, built from every .cpp in it (recursively).
# A folder without sources yet becomes an interface library so that dependants still link.
function(tillsetup_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # Code for one system lives in a posix/ or win32/ folder; the other system's stays out.
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "/posix/")
    else()
        list(FILTER sources EXCLUDE REGEX "/win32/")
    endif()
    set(target tillsetup_${name})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# tillsetup_test(NAME DEPS dep... [LABELS label...])
# One test program per folder of tests/, from every .cpp in it.
function(tillsetup_test name)
    cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target test_${name})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} tillsetup_testsupport GTest::gtest_main
                                            GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${name};${ARG_LABELS}" TIMEOUT 600
                         ENVIRONMENT "${TILLSETUP_TEST_ENVIRONMENT}")
endfunction()

# The user's own home, data, settings and cache folders stay untouched by the tests: they get
# folders of their own below the build folder.
set(TILLSETUP_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${TILLSETUP_TEST_HOME}/data ${TILLSETUP_TEST_HOME}/config
     ${TILLSETUP_TEST_HOME}/cache ${TILLSETUP_TEST_HOME}/state)
set(TILLSETUP_TEST_ENVIRONMENT
    "HOME=${TILLSETUP_TEST_HOME};XDG_DATA_HOME=${TILLSETUP_TEST_HOME}/data;XDG_CONFIG_HOME=${TILLSETUP_TEST_HOME}/config;XDG_CACHE_HOME=${TILLSETUP_TEST_HOME}/cache;XDG_STATE_HOME=${TILLSETUP_TEST_HOME}/state")
