# tillsetup_module_includes(TARGET NAME)
# The module's headers are seen through a folder of its own, <build>/include/NAME, which holds only
# the link NAME -> src/NAME: a file includes "NAME/x.h" only when its target is NAME or links to
# it. A header of a module higher up, or beside it and not linked, is not found and the build
# fails, so the layers' order holds by construction.
function(tillsetup_module_includes target name)
    set(folder ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${folder}/${name} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${folder})
    else()
        target_include_directories(${target} PUBLIC ${folder})
    endif()
endfunction()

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
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
    tillsetup_module_includes(${target} ${name})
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
