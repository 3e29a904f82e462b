# What `cmake --install` lays out and `cpack` packs: bin/ as a host deploys it, and what a host's
# build needs. `find_package(Kelpra)` gives the targets Kelpra::kelpra, Kelpra::stravo and so on.

set(libraries kelpra stravo duven pellar tessik mirrel)
if(WIN32)
  list(APPEND libraries Quorvane)
  install(FILES ${BIN_DIR}/Chinese.txt ${BIN_DIR}/English.txt DESTINATION bin)
  install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses RENAME MinGW-w64.txt)
endif()
foreach(library IN LISTS libraries)
  add_library(Kelpra::${library} ALIAS ${library})
endforeach()

install(TARGETS ${libraries} EXPORT Kelpra
        RUNTIME DESTINATION bin LIBRARY DESTINATION bin ARCHIVE DESTINATION lib
        INCLUDES DESTINATION include)
install(PROGRAMS $<TARGET_FILE:talvir> DESTINATION bin/plugin/MDVR)
install(DIRECTORY include/ DESTINATION include)
install(EXPORT Kelpra NAMESPACE Kelpra:: FILE KelpraConfig.cmake DESTINATION lib/cmake/Kelpra)

install(FILES /usr/share/doc/libasio-dev/copyright DESTINATION licenses RENAME Asio.txt)
install(FILES /usr/share/doc/ffmpeg/copyright DESTINATION licenses RENAME FFmpeg.txt)
install(FILES /usr/share/common-licenses/LGPL-2.1 DESTINATION licenses RENAME FFmpeg-LGPL-2.1.txt)

if(WIN32)
  math(EXPR bits "8 * ${CMAKE_SIZEOF_VOID_P}")
  set(CPACK_SYSTEM_NAME win${bits})
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_SYSTEM_NAME linux)
  set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
