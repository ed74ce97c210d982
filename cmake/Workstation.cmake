# Helpers shared by every folder's CMakeLists.txt.

set(WS_LIBRARIES "" CACHE INTERNAL "")
set(WS_SCHEMA_DIR ${CMAKE_SOURCE_DIR}/schema)
set(WS_TESTS_PER_SHARD 25 CACHE STRING "GoogleTest tests per CTest entry")

# src/platform, the layer every other one stands on, converts no char string to a QString
# and no QString to a QUrl implicitly: each literal says its encoding.
set(WS_PLATFORM_DEFINITIONS QT_NO_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING)

# One precompiled header for the whole tree, reused by every target; src/platform's
# definitions change what Qt's headers declare, so its libraries share a second one.
function(ws_precompiled_headers)
  add_library(ws_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(ws_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(ws_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
  add_library(ws_pch_platform STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(ws_pch_platform PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  target_compile_definitions(ws_pch_platform PRIVATE ${WS_PLATFORM_DEFINITIONS})
  target_precompile_headers(ws_pch_platform PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
  # The same two without Qt GUI and Widgets, for the libraries that use neither.
  add_library(ws_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(ws_pch_core PUBLIC Qt6::Core)
  target_precompile_headers(ws_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
  add_library(ws_pch_platform_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(ws_pch_platform_core PUBLIC Qt6::Core)
  target_compile_definitions(ws_pch_platform_core PRIVATE ${WS_PLATFORM_DEFINITIONS})
  target_precompile_headers(ws_pch_platform_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
  # The test programs' own: the shared header with GoogleTest and Qt Test, which nearly
  # every test source includes and which cost each of their units more than loading it.
  add_library(ws_pch_test STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(ws_pch_test PUBLIC ${WS_PCH_TEST_LIBRARIES})
  target_compile_options(ws_pch_test PRIVATE ${WS_PCH_TEST_OPTIONS})
  target_precompile_headers(ws_pch_test PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_test.h)
endfunction()
# What a target reusing ws_pch_test links, so that it compiles with the header's definitions.
# Qt Test takes in its network helpers when Qt Network is linked, so every test links it.
# Qt Test names each folder's build and source paths in a definition that its header reads;
# no test finds its data through them (WS_TEST_DATA_DIR does), so they are dropped and one
# header serves every folder.
set(WS_PCH_TEST_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Test GTest::gtest)
set(WS_PCH_TEST_OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# The class headers of Qt GUI and of Qt Widgets (<QColor>, <QWidget> ...), to tell from a
# library's own includes which of the two it uses.
function(ws_qt_module_headers out module)
  get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
  set(names "")
  foreach(dir ${dirs})
    if(dir MATCHES "/Qt${module}$")
      file(GLOB headers RELATIVE ${dir} ${dir}/Q*)
      list(APPEND names ${headers})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
ws_qt_module_headers(WS_QT_GUI_HEADERS Gui)
ws_qt_module_headers(WS_QT_WIDGETS_HEADERS Widgets)

# What the given files include of Qt GUI or Widgets: sets <out>_GUI and <out>_WIDGETS.
function(ws_qt_uses out)
  set(gui FALSE)
  set(widgets FALSE)
  foreach(file ${ARGN})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    foreach(line ${lines})
      string(REGEX REPLACE ".*<(Q[A-Za-z0-9_]*)>.*" "\\1" header "${line}")
      if(header IN_LIST WS_QT_WIDGETS_HEADERS)
        set(widgets TRUE)
      elseif(header IN_LIST WS_QT_GUI_HEADERS)
        set(gui TRUE)
      endif()
    endforeach()
  endforeach()
  set(${out}_GUI ${gui} PARENT_SCOPE)
  set(${out}_WIDGETS ${widgets} PARENT_SCOPE)
endfunction()

# ws_use_pch(target [pch]): the shared header, ws_pch unless told otherwise.
function(ws_use_pch target)
  set(pch ws_pch)
  if(ARGC GREATER 1)
    set(pch ${ARGV1})
  endif()
  # The shared header needs Qt Widgets on the include path of every target using it.
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
  if(pch STREQUAL "ws_pch_test")
    target_link_libraries(${target} PRIVATE ${WS_PCH_TEST_LIBRARIES})
    target_compile_options(${target} PRIVATE ${WS_PCH_TEST_OPTIONS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Runs moc only for a target whose sources declare a meta-object class: a target without
# one would still compile an empty moc unit, which costs as much as loading the
# precompiled header. Its sources then take part in the configuration, so that a
# Q_OBJECT added later turns moc on at the next build.
function(ws_moc_when_needed target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    file(STRINGS ${src} hits REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
    if(hits)
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${srcs})
endfunction()

# Adds every direct or nested folder holding a CMakeLists.txt, shallowest first.
function(ws_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(f ${lists})
    get_filename_component(dir ${f} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Sources of the current folder and of its sub-folders that are not libraries of their own.
function(ws_collect_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(n ${nested})
    get_filename_component(ndir ${n} DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${ndir}/")
  endforeach()
  list(FILTER all EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The test build links the project's libraries as shared objects: a few hundred test
# programs then link in a fraction of the time; the program itself is built static.
if(CMAKE_BUILD_TYPE STREQUAL "Test")
  set(WS_LIBRARY_KIND SHARED)
else()
  set(WS_LIBRARY_KIND STATIC)
endif()

# ws_library(name [STRICT_STRINGS] DEPS lib...): a library from the current folder.
# STRICT_STRINGS: like src/platform, the library converts no char string implicitly.
function(ws_library name)
  cmake_parse_arguments(ARG "STRICT_STRINGS" "" "DEPS" ${ARGN})
  ws_collect_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} ${WS_LIBRARY_KIND} ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # Qt GUI and Widgets are passed on to the users only by a library whose own headers
  # include them; a library whose files include neither builds on Qt Core alone.
  set(headers ${srcs})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  ws_qt_uses(own ${srcs})
  ws_qt_uses(public ${headers})
  set(core_only FALSE)
  if(NOT own_GUI AND NOT own_WIDGETS)
    set(core_only TRUE)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Core)
  if(public_GUI OR public_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
  elseif(NOT core_only)
    target_link_libraries(${name} PRIVATE Qt6::Gui Qt6::Widgets)
  endif()
  # A shared library resolves every reference in the libraries it declares, as the static
  # program must: a missing DEPS entry fails here, not in some later program's link.
  if(WS_LIBRARY_KIND STREQUAL "SHARED")
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set(pch ws_pch)
  if(ARG_STRICT_STRINGS OR CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CMAKE_SOURCE_DIR}/src/platform(/|$)")
    target_compile_definitions(${name} PRIVATE ${WS_PLATFORM_DEFINITIONS})
    set(pch ws_pch_platform)
  endif()
  if(core_only)
    target_precompile_headers(${name} REUSE_FROM ${pch}_core)
  else()
    ws_use_pch(${name} ${pch})
  endif()
  ws_moc_when_needed(${name})
  set(WS_LIBRARIES ${WS_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# A test source keeps its fixtures in an anonymous namespace, and GoogleTest's TEST_F
# declares each test as a class outside it deriving from the fixture. A unity unit
# includes the sources, so GCC takes them for headers and warns that such a class could be
# defined differently in two units, which cannot happen to a source.
function(ws_fixtures_in_anonymous_namespaces target)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# ws_test(name [PER_SHARD n] DEPS lib...): one GoogleTest program from the current folder.
# Its CTest entries are as many as its tests divided by PER_SHARD (WS_TESTS_PER_SHARD
# when not given), never more than its tests; the count is left in ${name}_SHARDS.
function(ws_test name)
  cmake_parse_arguments(ARG "" "PER_SHARD" "DEPS" ${ARGN})
  if(NOT ARG_PER_SHARD)
    set(ARG_PER_SHARD ${WS_TESTS_PER_SHARD})
  endif()
  ws_collect_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE WS_SCHEMA_DIR="${WS_SCHEMA_DIR}"
    WS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  ws_use_pch(${name} ws_pch_test)
  ws_fixtures_in_anonymous_namespaces(${name})
  ws_moc_when_needed(${name})
  # A few CTest entries per program, each running a share of its tests in one process:
  # starting a process per test cost more than the tests themselves. Every test still gets
  # its fresh database from the fixtures. Entries follow the program's size, so that no
  # entry runs near CTest's timeout on a loaded machine and none runs nothing.
  set(tests 0)
  foreach(src ${srcs})
    file(STRINGS ${src} defined REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH defined n)
    math(EXPR tests "${tests} + ${n}")
  endforeach()
  math(EXPR ARG_SHARDS "(${tests} + ${ARG_PER_SHARD} - 1) / ${ARG_PER_SHARD}")
  if(ARG_SHARDS LESS 1)
    set(ARG_SHARDS 1)
  endif()
  set(${name}_SHARDS ${ARG_SHARDS} PARENT_SCOPE)
  foreach(shard RANGE 1 ${ARG_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}:${shard}/${ARG_SHARDS}
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/lib/cputime
        ${CMAKE_BINARY_DIR}/Testing/cpu/${name}-${shard}-of-${ARG_SHARDS} $<TARGET_FILE:${name}>)
    set_tests_properties(${name}:${shard}/${ARG_SHARDS} PROPERTIES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index};GTEST_BRIEF=1")
  endforeach()
endfunction()

# ws_benchmark(name DEPS lib...): one Google Benchmark program from the current folder.
function(ws_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  ws_collect_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE WS_SCHEMA_DIR="${WS_SCHEMA_DIR}")
  ws_use_pch(${name})
  ws_fixtures_in_anonymous_namespaces(${name})
  ws_moc_when_needed(${name})
  # The test run only checks that every benchmark still runs: one iteration each, on the
  # smaller databases of WS_MEDIDA_ENSAIO. Their figures come from the optimised build of
  # scripts/bench.
  add_test(NAME bench.${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/lib/cputime
    ${CMAKE_BINARY_DIR}/Testing/cpu/bench.${name} $<TARGET_FILE:${name}> --benchmark_min_time=0)
  # A benchmark's run prepares its data and takes tens of seconds: on a run with no recorded
  # times, it starts after the walks and before the test programs' short entries.
  set_tests_properties(bench.${name} PROPERTIES LABELS bench COST 30
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WS_MEDIDA_ENSAIO=1")
endfunction()
