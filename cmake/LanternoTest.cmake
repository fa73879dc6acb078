# lanterno_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l])
# One Qt Test executable registered with CTest; GUI-free tests still run offscreen.
# Without LABELS a test is labelled "fast": it runs in memory, so `ctest -L fast` takes
# seconds. Tests over pseudo-terminals say LABELS pty; tests that start a program, program.
# USER_DATA: the suite stores the password setting, which on Windows is in the user's registry,
# one for every suite; such suites never run at the same time.
function(lanterno_add_test name)
  cmake_parse_arguments(T "USER_DATA" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS fast)
  endif()
  # Built for Windows (and run under Wine), only the in-memory suites: the others start the
  # simulator program on a pseudo-terminal, or programs of this build alongside it; the
  # suites labelled com run over COM ports that the Windows check maps to simulators.
  if(WIN32 AND NOT T_LABELS MATCHES "^(fast|matrix|com)$")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(WIN32)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/testplatform_win.cpp)
  endif()
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # Header-only helpers every test may use (tick guard, window controls).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  set(environment QT_QPA_PLATFORM=offscreen LANTERNO_TEST_QPA_PLATFORM=offscreen)
  if(TARGET lanterno-sim)
    list(APPEND environment LANTERNO_SIM=$<TARGET_FILE:lanterno-sim>)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  if(T_USER_DATA)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK user-data)
  endif()
endfunction()
