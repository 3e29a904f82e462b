# add_shared_library(<name> PREFIX <text> SOURCES <file>... [LINK <library>...]
#                    [IMPORTS <shared library>...] [FOLDER <folder below bin>] [DECORATED]
#                    [MANGLED <export name>...] [ALSO_MANGLED <export name>...])
#
# Makes a shared library that exports exactly its C functions whose names begin with PREFIX, and
# <name>_objects, the same code for tests that link it to another clock or reach inside.
# LINK is compiled into the library; IMPORTS are the shared libraries that it calls.
#
# On 32-bit Windows an export has its plain name, or with DECORATED the name _NAME@BYTES. A function
# in MANGLED has that name instead, and one in ALSO_MANGLED has it as well.
function(add_shared_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg DECORATED "PREFIX;FOLDER"
                        "SOURCES;LINK;IMPORTS;MANGLED;ALSO_MANGLED")
  add_library(${name}_objects OBJECT ${arg_SOURCES})
  target_link_libraries(${name}_objects PUBLIC ${arg_LINK})
  add_library(${name} SHARED)
  target_link_libraries(${name} PRIVATE ${name}_objects ${arg_IMPORTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR}/${arg_FOLDER}
                                           LIBRARY_OUTPUT_DIRECTORY ${BIN_DIR}/${arg_FOLDER})

  if(WIN32)
    set(script ${PROJECT_SOURCE_DIR}/cmake/WriteDefFile.cmake)
    set(def_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
    set(imports_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_imports.def)
    add_custom_command(
      OUTPUT ${def_file} ${imports_file}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOUTPUT=${def_file} -DIMPORTS=${imports_file}
              -DPREFIX=${arg_PREFIX} -DDECORATED=${arg_DECORATED} "-DMANGLED=${arg_MANGLED}"
              "-DALSO_MANGLED=${arg_ALSO_MANGLED}" "-DOBJECTS=$<TARGET_OBJECTS:${name}_objects>"
              -P ${script}
      DEPENDS ${name}_objects $<TARGET_OBJECTS:${name}_objects> ${script}
      VERBATIM)
    target_sources(${name} PRIVATE ${def_file})
    if(X86_WINDOWS)
      add_custom_command(
        TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_DLLTOOL} --input-def ${imports_file} --dllname $<TARGET_FILE_NAME:${name}>
                --output-lib $<TARGET_LINKER_FILE:${name}> --temp-prefix ${name}_imports
        VERBATIM)
    endif()
  else()
    set(version_script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    file(CONFIGURE OUTPUT ${version_script} CONTENT "{ global: ${arg_PREFIX}*; local: *; };\n")
    target_link_options(${name} PRIVATE -Wl,--version-script=${version_script})
    if(NOT SANITIZE)
      target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
  endif()
endfunction()
