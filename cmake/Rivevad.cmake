# Shared build settings for our own targets.
function(rivevad_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# rivevad_add_test(<name> SOURCES <files...> LIBS <targets...> [DEFINITIONS <defs...>] [DEPENDS <targets...>])
#
# Adds the test <name> to the test program of its folder: every call from
# tests/app/<feature>/ goes into one program `app_<feature>_tests`, every call
# from tests/platform/* into `platform_tests`, from tests/<other>/ into
# `<other>_tests`. The programs are made once their folder is read (a deferred
# call), so a program links its feature's libraries once rather than once per
# test file.
#
# <name> stays what callers and people know:
# - a CTest entry <name> that runs only the tests defined in <name>'s SOURCES,
#   in a process of its own (test_main.cpp reads --rivevad_sources), so the
#   suite stays as parallel as it was;
# - a target <name> that builds the program, and a small script
#   <build>/<folder>/<name> that runs it with the same selection (arguments
#   are passed on, e.g. --gtest_filter).
# Every test runs offscreen so widget tests need no display. Every test knows
# RIVEVAD_SOURCE_DIR; DEFINITIONS are compile definitions of <name>'s own
# sources (source files with definitions of their own are compiled on their
# own rather than in a unity batch). DEPENDS are targets the test needs built
# (e.g. a program it starts).
function(rivevad_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  _rivevad_test_group(program group_dir)

  set(sources "")
  set(selection "")
  foreach(src IN LISTS T_SOURCES)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${abs}")
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
    list(APPEND selection "${rel}")
  endforeach()
  if(T_DEFINITIONS)
    set(cpps ${sources})
    list(FILTER cpps INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    set_property(SOURCE ${cpps} DIRECTORY "${group_dir}" APPEND PROPERTY COMPILE_DEFINITIONS ${T_DEFINITIONS})
  endif()

  # The program is made in tests/: an imported target found in the caller's
  # folder (e.g. by find_package there) has to be seen from there as well.
  get_property(local_imports DIRECTORY PROPERTY IMPORTED_TARGETS)
  foreach(lib IN LISTS T_LIBS)
    if(lib IN_LIST local_imports)
      set_target_properties(${lib} PROPERTIES IMPORTED_GLOBAL TRUE)
    endif()
  endforeach()

  get_property(known GLOBAL PROPERTY RIVEVAD_TEST_PROGRAMS)
  if(NOT program IN_LIST known)
    set_property(GLOBAL APPEND PROPERTY RIVEVAD_TEST_PROGRAMS ${program})
    # (the deferred call's arguments are read when it runs: pass the value)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${group_dir}]] CALL _rivevad_make_test_program [[${program}]])")
  endif()
  set_property(GLOBAL APPEND PROPERTY RIVEVAD_TEST_${program}_SOURCES ${sources})
  set_property(GLOBAL APPEND PROPERTY RIVEVAD_TEST_${program}_LIBS ${T_LIBS})
  set_property(GLOBAL APPEND PROPERTY RIVEVAD_TEST_${program}_DEPENDS ${T_DEPENDS})

  string(JOIN "," selection_arg ${selection})
  add_test(NAME ${name} COMMAND ${program} "--rivevad_sources=${selection_arg}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;RIVEVAD_TESTING=1"
    TIMEOUT 300)

  add_custom_target(${name})
  add_dependencies(${name} ${program})
  file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}"
    CONTENT "#!/bin/sh\n# Runs the tests of ${name} from $<TARGET_FILE_NAME:${program}>.\nexec \"$<TARGET_FILE:${program}>\" \"--rivevad_sources=${selection_arg}\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# rivevad_test_unity_batch_size(<n>)
#
# The test program of the current folder is compiled in batches of <n>
# sources rather than RIVEVAD_TEST_UNITY_BATCH_SIZE: for a folder whose test
# files keep file-local helpers of one name (a `using State = …` of another
# screen's, a `logEntry` of other arguments) that larger batches would put
# into one translation unit.
function(rivevad_test_unity_batch_size size)
  _rivevad_test_group(program group_dir)
  set_property(GLOBAL PROPERTY RIVEVAD_TEST_${program}_UNITY_BATCH_SIZE ${size})
endfunction()

# The program a test of the current folder belongs to, and the folder whose end
# makes it. Every program is made in tests/ itself, beside test_support: QtTest
# gives each target its folder as a definition, and a precompiled header is
# only used with the definitions it was made with.
function(_rivevad_test_group out_program out_dir)
  set(tests_root "${PROJECT_SOURCE_DIR}/tests")
  file(RELATIVE_PATH rel "${tests_root}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(rel MATCHES "^\\.\\." OR rel STREQUAL "")
    message(FATAL_ERROR "rivevad_add_test: tests live in a folder under tests/ (called from ${CMAKE_CURRENT_SOURCE_DIR})")
  endif()
  if(rel MATCHES "^app/([^/]+)")
    set(group "app_${CMAKE_MATCH_1}")
  else()
    string(REGEX REPLACE "/.*" "" group "${rel}")
  endif()
  set(${out_program} "${group}_tests" PARENT_SCOPE)
  set(${out_dir} "${tests_root}" PARENT_SCOPE)
endfunction()

function(_rivevad_make_test_program program)
  get_property(sources GLOBAL PROPERTY RIVEVAD_TEST_${program}_SOURCES)
  get_property(libs GLOBAL PROPERTY RIVEVAD_TEST_${program}_LIBS)
  get_property(depends GLOBAL PROPERTY RIVEVAD_TEST_${program}_DEPENDS)
  list(REMOVE_DUPLICATES sources)
  list(REMOVE_DUPLICATES libs)
  add_executable(${program} ${sources})
  rivevad_warnings(${program})
  target_link_libraries(${program} PRIVATE ${libs} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${program} PRIVATE RIVEVAD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(depends)
    list(REMOVE_DUPLICATES depends)
    add_dependencies(${program} ${depends})
  endif()
  rivevad_test_build_settings(${program})
endfunction()

# --- Build cost -------------------------------------------------------------
# A clean build is mostly the compiler reading the same Qt, QCoro, standard
# library and GoogleTest headers again for every file. Three settings keep that
# down: precompiled headers (one for the libraries, built with platform; one
# for the test programs, built with test_support), unity batches of the
# sources of each library and test program, and one program per test folder.
option(RIVEVAD_UNITY_BUILD "Compile each library and test program in batches of sources" ON)
set(RIVEVAD_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
set(RIVEVAD_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch of a test program")
option(RIVEVAD_PCH "Precompile the Qt, QCoro and standard headers" ON)

set(RIVEVAD_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <exception> <functional> <limits>
  <map> <memory> <optional> <stdexcept> <utility> <vector>
  <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QHash> <QtCore/QJsonArray> <QtCore/QJsonDocument>
  <QtCore/QJsonObject> <QtCore/QJsonValue> <QtCore/QList> <QtCore/QMap>
  <QtCore/QObject> <QtCore/QPointer> <QtCore/QRegularExpression>
  <QtCore/QSet> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer>
  <QtCore/QUrl> <QtCore/QVariant> <QtCore/QVariantAnimation>
  <QtGui/QColor> <QtGui/QMouseEvent> <QtGui/QPainter> <QtGui/QPainterPath>
  <QtWidgets/QAbstractButton> <QtWidgets/QApplication>
  <QtWidgets/QHBoxLayout> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton> <QtWidgets/QScrollArea> <QtWidgets/QScrollBar>
  <QtWidgets/QStackedWidget> <QtWidgets/QToolButton>
  <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>
  <QtNetwork/QNetworkReply>
  <QCoro/QCoroTask>)
# QtTest reads QT_TESTCASE_BUILDDIR, the folder of the target: every test
# program is made in tests/, beside test_support, so they agree.
set(RIVEVAD_TEST_PCH_HEADERS ${RIVEVAD_PCH_HEADERS}
  <QtCore/QTemporaryDir> <QtGui/QImage>
  <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QPlainTextEdit>
  <QtTest/QTest> <QtTest/QSignalSpy>
  <gtest/gtest.h> <gmock/gmock.h>)

function(_rivevad_unity target)
  if(RIVEVAD_UNITY_BUILD)
    set(size ${RIVEVAD_UNITY_BATCH_SIZE})
    if(ARGV1)
      set(size ${ARGV1})
    endif()
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

# Code that may end up in data/app.so is built with hidden symbols, each
# function and datum in a section of its own: the library then exports only
# its entry point, most of its relocations are relative ones the loader does
# without a symbol look-up, and the linker drops what nothing reaches
# (rivevad_shared_library_link_settings). Programs and tests linking the same
# static libraries are unaffected.
function(rivevad_shared_object_code target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  # With hidden symbols GCC takes a coroutine's frame (a type the compiler
  # makes, local to its file) for a class leaking a file-local type and warns
  # on each coroutine holding one; the frame never leaves its file.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The link of a library the host loads at start: unreached sections dropped,
# optimised string tables, and its own calls bound inside it. Where GNU ld
# can pack its relative relocations (binutils 2.38 and glibc 2.36 on), it
# links it instead of lld: the packed table is a fraction of the size, and
# the library loads in less time and resident memory.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=bfd;-Wl,-z,pack-relative-relocs" RIVEVAD_HAVE_PACKED_RELOCS)
function(rivevad_shared_library_link_settings target)
  rivevad_shared_object_code(${target})
  target_link_options(${target} PRIVATE -Wl,--gc-sections -Wl,-O1 -Wl,--hash-style=gnu -Wl,-Bsymbolic-functions)
  if(RIVEVAD_HAVE_PACKED_RELOCS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
  endif()
endfunction()

# The code of the application library that the features library builds on
# (platform, the core, the UI kit, sign-in, the lists): its symbols are
# exported from app.so, so that the features library uses the one copy of
# its state. Inline functions stay hidden; the headers of that code keep no
# mutable state in inline variables or inline functions' statics (each
# library would have its own).
# Marked here, applied by rivevad_library_build_settings (which runs last).
function(rivevad_exported_code target)
  if(NOT WIN32)
    set_property(GLOBAL APPEND PROPERTY RIVEVAD_EXPORTED_LIBRARIES ${target})
  endif()
endfunction()

# The libraries: platform makes the precompiled header, every library built on
# it reuses it (their flags agree: position-independent code, C++20,
# coroutines).
function(rivevad_library_build_settings target)
  _rivevad_unity(${target})
  rivevad_shared_object_code(${target})
  get_property(exported GLOBAL PROPERTY RIVEVAD_EXPORTED_LIBRARIES)
  if(target IN_LIST exported)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default)
  endif()
  if(RIVEVAD_PCH)
    if(target STREQUAL "platform")
      target_precompile_headers(platform PRIVATE ${RIVEVAD_PCH_HEADERS})
    elseif(target IN_LIST exported OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_precompile_headers(${target} REUSE_FROM platform)
    else()
      # Clang takes a header precompiled with other symbol visibility for an
      # error (GCC uses it): the libraries of hidden symbols share one of
      # their own, made by the first of them.
      get_property(owner GLOBAL PROPERTY RIVEVAD_HIDDEN_PCH_OWNER)
      if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
      else()
        target_precompile_headers(${target} PRIVATE ${RIVEVAD_PCH_HEADERS})
        set_property(GLOBAL PROPERTY RIVEVAD_HIDDEN_PCH_OWNER ${target})
      endif()
    endif()
  endif()
endfunction()

# The test programs: test_support makes the header (with GoogleTest and
# QtTest), every program reuses it. Both are built as plain executables' code
# (no -fPIC) and, in the optimised builds, at RIVEVAD_TEST_OPTIMIZATION, as a
# precompiled header is only used with the flags it was made with. The code
# under test (the libraries) keeps the build's own optimisation; the tests'
# own code runs once and need not be optimised at all: at -O2 and -O1 alike
# most of a test unit's time goes to the optimiser and code generation (the
# expansions of the test macros, the coroutine frames), and -O0 takes a unit in
# less than half the time. The tools that serve the tests (the loopback
# server, the sample backend) get the same (rivevad_test_tool_build_settings).
set(RIVEVAD_TEST_OPTIMIZATION "-O0" CACHE STRING
  "Optimisation of the test programs' and test tools' own code in Release and RelWithDebInfo builds (empty: the build's own)")
function(_rivevad_test_optimization target)
  if(RIVEVAD_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:Release,RelWithDebInfo>:${RIVEVAD_TEST_OPTIMIZATION}>")
  endif()
endfunction()
function(rivevad_test_build_settings target)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  _rivevad_test_optimization(${target})
  get_property(size GLOBAL PROPERTY RIVEVAD_TEST_${target}_UNITY_BATCH_SIZE)
  if(NOT size)
    set(size ${RIVEVAD_TEST_UNITY_BATCH_SIZE})
  endif()
  _rivevad_unity(${target} ${size})
  if(RIVEVAD_PCH)
    if(target STREQUAL "test_support")
      target_precompile_headers(test_support PRIVATE ${RIVEVAD_TEST_PCH_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM test_support)
    endif()
  endif()
endfunction()

# The tools the tests run against (the loopback server, the sample backend and
# its routes): test code as well, built at RIVEVAD_TEST_OPTIMIZATION. They keep
# -fPIC and no precompiled header of the tests'.
function(rivevad_test_tool_build_settings)
  foreach(target IN LISTS ARGN)
    _rivevad_test_optimization(${target})
  endforeach()
endfunction()

# Automatic moc only where moc has work. Every target with CMAKE_AUTOMOC has
# a moc step and a mocs_compilation.cpp to compile, which costs about four
# seconds even when empty (reading the precompiled header). A target none of
# whose files declares a Q_OBJECT, Q_GADGET or Q_NAMESPACE class or includes a
# moc output (the test programs, most modules and benchmarks) gets no
# automatic moc. Read at configure time: the first Q_OBJECT in such a target
# needs a CMake run (`cmake build`), as a new file does. Targets that keep it
# have moc look at all their files, so a class that gains a Q_OBJECT there
# needs nothing.
set(_RIVEVAD_MOC_REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#[ \t]*include[ \t]*[\"<](moc_[^\">]*|[^\">]*\\.moc)[\">]")

function(_rivevad_file_needs_moc file out)
  set(needs OFF)
  if(NOT EXISTS "${file}")
    # (made during the build: left to moc)
    set(needs ON)
  else()
    file(STRINGS "${file}" hits REGEX "${_RIVEVAD_MOC_REGEX}" LIMIT_COUNT 1 ENCODING UTF-8)
    if(hits)
      set(needs ON)
    endif()
  endif()
  set(${out} ${needs} PARENT_SCOPE)
endfunction()

function(rivevad_automoc_where_needed target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\$<")
      return()
    endif()
    if(NOT src MATCHES "\\.(c|cc|cpp|cxx|c\\+\\+|h|hh|hpp|hxx|h\\+\\+)$")
      continue()
    endif()
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${dir}")
    set(files "${abs}")
    if(abs MATCHES "\\.(c|cc|cpp|cxx|c\\+\\+)$")
      # moc also reads a source's own header (foo.h or foo_p.h beside
      # foo.cpp), listed or not.
      string(REGEX REPLACE "\\.[^./]+$" "" stem "${abs}")
      foreach(suffix "" "_p")
        foreach(ext h hh hpp hxx h++)
          if(EXISTS "${stem}${suffix}.${ext}")
            list(APPEND files "${stem}${suffix}.${ext}")
          endif()
        endforeach()
      endforeach()
    endif()
    foreach(file IN LISTS files)
      _rivevad_file_needs_moc("${file}" uses)
      if(uses)
        return()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Applies the library settings above to every static library of the tree
# (called once, at the end of the top-level CMakeLists.txt, so that feature
# folders need no line of their own). The precompiled header goes to the
# libraries built on platform (app/, platform/, host/); the others (the
# loopback server, the sample backend's routes) get unity batches only.
# Every target of the tree, programs and test programs included, gets
# automatic moc only where it has work (rivevad_automoc_where_needed).
function(rivevad_apply_build_settings dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      rivevad_automoc_where_needed(${target})
    endif()
    if(NOT type STREQUAL "STATIC_LIBRARY" OR target STREQUAL "test_support")
      continue()
    endif()
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
    if(rel MATCHES "^(app|platform|host)(/|$)")
      rivevad_library_build_settings(${target})
    else()
      _rivevad_unity(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    rivevad_apply_build_settings("${sub}")
  endforeach()
endfunction()
