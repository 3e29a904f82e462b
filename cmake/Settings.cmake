# Compiler, linker and output settings that hold for every target.

set(SANITIZE "" CACHE STRING "Value for -fsanitize=, or empty")

set(CMAKE_C_STANDARD 99)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wshadow;-Werror>"
                    # A record is often written as its first few fields, the rest being zero.
                    $<$<COMPILE_LANGUAGE:C,CXX>:-Wno-missing-field-initializers>)
set(CMAKE_C_FLAGS_RELEASE -O2)
set(CMAKE_CXX_FLAGS_RELEASE -O2)

# OS names the folder, below each os/, whose files are compiled.
if(WIN32)
  set(OS windows)
  enable_language(RC)
  set(CMAKE_RC_FLAGS "-c 65001")
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 _FILE_OFFSET_BITS=64)
  add_link_options(-static -s)
else()
  set(OS linux)
  set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
  set(CMAKE_INSTALL_RPATH $ORIGIN)
  add_compile_options(-g1 -fno-semantic-interposition)
  # A library with a unique symbol could never be unloaded.
  add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:-fno-gnu-unique>)
endif()

if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(X86_WINDOWS ON)
  # Hosts built with other compilers align the stack to four bytes only.
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-mincoming-stack-boundary=2>)
endif()

if(SANITIZE)
  set(CMAKE_CXX_FLAGS_RELEASE -O1)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-fsanitize=${SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${SANITIZE})
  # A sanitizer makes the dlopen call itself, so the program's search path has to be inherited.
  add_link_options(-Wl,--disable-new-dtags)
endif()
