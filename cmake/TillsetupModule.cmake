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
    # A home and XDG folders of its own (tests/own_home.cpp), however the program is started.
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/own_home.cpp)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${name};${ARG_LABELS}" TIMEOUT 600)
endfunction()
