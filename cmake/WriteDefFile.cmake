# Writes the export list of a DLL from the symbols of its objects; see SharedLibrary.cmake.
# In a .def file "symbol == name" sets the name in the export table and in the import library.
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

set(text "EXPORTS\n")
foreach(symbol IN LISTS symbols)
  # Only stdcall functions on 32-bit Windows carry a byte count.
  if(NOT symbol MATCHES "^(.+)@[0-9]+$")
    string(APPEND text "${symbol}\n")
    continue()
  endif()
  set(function ${CMAKE_MATCH_1})
  find_mangled(${function} "${MANGLED}" only_name)
  find_mangled(${function} "${ALSO_MANGLED}" second_name)
  if(only_name)
    string(APPEND text "${symbol} == \"${only_name}\"\n")
  elseif(DECORATED)
    string(APPEND text "${symbol} == _${symbol}\n")
  else()
    string(APPEND text "${symbol} == ${function}\n")
  endif()
  if(second_name)
    string(APPEND text "\"${second_name}\" = ${symbol}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${text}")
