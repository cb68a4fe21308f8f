# Shared build settings for our own targets.
function(rivevad_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# rivevad_add_test(<name> SOURCES <files...> LIBS <targets...> [DEFINITIONS <defs...>])
# A GoogleTest executable registered with CTest. Every test runs offscreen so
# widget tests need no display. Every test knows RIVEVAD_SOURCE_DIR; DEFINITIONS are compile definitions of the
# test's sources (e.g. RIVEVAD_SOURCE_DIR="${PROJECT_SOURCE_DIR}").
function(rivevad_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  rivevad_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE RIVEVAD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(T_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${T_DEFINITIONS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;RIVEVAD_TESTING=1"
    TIMEOUT 300)
endfunction()
