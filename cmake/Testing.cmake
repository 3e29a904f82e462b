# GoogleTest, and the functions that put a program under CTest.

# Compiled from Debian's sources, so that every target has it, with its own sanitizer.
set(GOOGLETEST_DIR /usr/src/googletest CACHE PATH "Sources of GoogleTest")
add_library(googletest STATIC ${GOOGLETEST_DIR}/googletest/src/gtest-all.cc
                              ${GOOGLETEST_DIR}/googletest/src/gtest_main.cc)
target_include_directories(googletest SYSTEM PUBLIC ${GOOGLETEST_DIR}/googletest/include
                                             PRIVATE ${GOOGLETEST_DIR}/googletest)
target_compile_options(googletest PRIVATE -w)

# Test code is most of what there is to compile, and none of it is hot.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-O0>)
if(WIN32)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wa,-mbig-obj>)
endif()

# add_program_test(<executable target> [GUI] [FOLDER <folder below bin>] [ARGS <argument>...])
#
# Runs a program in bin/ as a test. GUI programs share one screen, so they run one at a time.
# 32-bit Windows programs are only listed here; add_guest_test runs them all.
function(add_program_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg GUI FOLDER ARGS)
  set(path ${name})
  if(arg_FOLDER)
    set(path ${arg_FOLDER}/${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR}/${arg_FOLDER})
  endif()
  if(X86_WINDOWS)
    list(JOIN arg_ARGS " " arguments)
    set_property(GLOBAL APPEND_STRING PROPERTY GUEST_GUI_${arg_GUI} "  run ${path} ${arguments}\n")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} ${arg_ARGS} WORKING_DIRECTORY ${BIN_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(arg_GUI)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK screen)
  endif()
endfunction()

# add_suite(<name> [GUI] [FOLDER <folder below bin>] SOURCES <file>... [LINK <library>...]
#           [NEEDS <target>...])
#
# A GoogleTest program. NEEDS are the targets that it loads or reads at run time.
# Test suites whose names end in "Load" are too heavy for the 32-bit guest and stay out of it.
function(add_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 arg GUI FOLDER "SOURCES;LINK;NEEDS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK} googletest)
  if(arg_NEEDS)
    add_dependencies(${name} ${arg_NEEDS})
  endif()
  set(options FOLDER ${arg_FOLDER} ARGS --gtest_brief=1)
  if(X86_WINDOWS)
    list(APPEND options "'--gtest_filter=-*Load.*'")
  endif()
  if(arg_GUI)
    list(APPEND options GUI)
  endif()
  add_program_test(${name} ${options})
endfunction()

# One test that boots the 32-bit guest and runs every listed program in it.
function(add_guest_test)
  get_property(CONSOLE_PROGRAMS GLOBAL PROPERTY GUEST_GUI_FALSE)
  get_property(GUI_PROGRAMS GLOBAL PROPERTY GUEST_GUI_TRUE)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/guest-tests.sh.in ${BIN_DIR}/guest-tests.sh @ONLY)
  add_test(NAME guest COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine32 "sh guest-tests.sh"
           WORKING_DIRECTORY ${BIN_DIR})
  set_tests_properties(guest PROPERTIES TIMEOUT 2700 ENVIRONMENT WINE32_TIMEOUT=2400)
endfunction()
