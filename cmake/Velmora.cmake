# Shared build helpers.

# Collects the transitive link libraries of a target into OUT.
function(_velmora_collect_links target out)
    set(seen ${${out}})
    get_target_property(libs ${target} LINK_LIBRARIES)
    get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs ilibs)
        if(NOT lib OR lib IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${lib})
        if(TARGET ${lib})
            _velmora_collect_links(${lib} seen)
        endif()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when one of the given targets links Qt, even indirectly.
function(velmora_forbid_qt)
    foreach(target IN LISTS ARGN)
        if(NOT TARGET ${target})
            continue()
        endif()
        set(links "")
        _velmora_collect_links(${target} links)
        foreach(lib IN LISTS links)
            if(lib MATCHES "^Qt[0-9]*::")
                message(FATAL_ERROR "${target} must not link Qt, but reaches ${lib}")
            endif()
        endforeach()
    endforeach()
endfunction()

# Adds a GoogleTest executable whose tests are discovered when CTest runs, so the
# discovery never starts a test binary outside the test environment. A source named *TestMain*, or
# OWN_MAIN, supplies main instead of gtest_main.
function(velmora_add_test name)
    cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(NOT ARG_OWN_MAIN AND NOT ARG_SOURCES MATCHES "TestMain")
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    # GoogleTest's assertions expand to an if/else, and the house style drops the braces around a
    # single statement, so "if (x) EXPECT_...;" is the ordinary form in tests, not an ambiguity.
    target_compile_options(${name} PRIVATE -Wno-dangling-else)
    target_compile_definitions(${name} PRIVATE
        VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VELMORA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()

# Adds a module folder when it has a build file of its own. VELMORA_MODULES, when set, names the
# only folders to take (for example "xml;tests/xml"), so one module can be built on its own.
set(VELMORA_MODULES "" CACHE STRING "Module folders to build (empty: all)")
function(velmora_add_module dir)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    set(containers tests bench fuzz)
    if(VELMORA_MODULES AND NOT rel IN_LIST VELMORA_MODULES AND NOT rel IN_LIST containers)
        return()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()
