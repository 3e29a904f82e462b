# Writes the export list of a DLL from the symbols of its objects; see SharedLibrary.cmake.
#
# There are two lists. The loader searches the export table by halves, and the linker sorts it by
# the left side of each line, so OUTPUT says "name = symbol". IMPORTS, for the import library, says
# "symbol == name".
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${NM} --defined-only --extern-only ${OBJECTS} OUTPUT_VARIABLE table
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL " T _?${PREFIX}[A-Za-z0-9_@]+" symbols "${table}")
list(TRANSFORM symbols REPLACE "^ T _?" "")
list(SORT symbols)

function(find_mangled function names result)
  list(FILTER names INCLUDE REGEX "^\\?${function}@@")
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

set(exports "EXPORTS\n")
set(imports "EXPORTS\n")
foreach(symbol IN LISTS symbols)
  # Only stdcall functions on 32-bit Windows carry a byte count.
  if(NOT symbol MATCHES "^(.+)@[0-9]+$")
    string(APPEND exports "${symbol}\n")
    string(APPEND imports "${symbol}\n")
    continue()
  endif()
  set(function ${CMAKE_MATCH_1})
  find_mangled(${function} "${MANGLED}" only_name)
  find_mangled(${function} "${ALSO_MANGLED}" second_name)
  if(only_name)
    set(name ${only_name})
  elseif(DECORATED)
    set(name _${symbol})
  else()
    set(name ${function})
  endif()
  string(APPEND exports "\"${name}\" = ${symbol}\n")
  string(APPEND imports "${symbol} == \"${name}\"\n")
  if(second_name)
    string(APPEND exports "\"${second_name}\" = ${symbol}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${exports}")
file(WRITE ${IMPORTS} "${imports}")
