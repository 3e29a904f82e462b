# The target `ffmpeg`: libavcodec, libswscale and libavutil, for the player plug-in and the tests.
# Linux has them from Debian's packages; for Windows a script builds and caches them.

add_library(ffmpeg INTERFACE)
if(WIN32)
  set(script ${PROJECT_SOURCE_DIR}/scripts/ffmpeg-windows)
  execute_process(COMMAND ${script} ${CMAKE_SYSTEM_PROCESSOR} OUTPUT_VARIABLE ffmpeg_dir
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # Configure again when the script changes, or when the cache has been emptied.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script} ${ffmpeg_dir}/ready)
  target_include_directories(ffmpeg SYSTEM INTERFACE ${ffmpeg_dir}/include)
  target_link_libraries(ffmpeg INTERFACE ${ffmpeg_dir}/lib/libavcodec.a
                        ${ffmpeg_dir}/lib/libswscale.a ${ffmpeg_dir}/lib/libavutil.a bcrypt)
else()
  target_link_libraries(ffmpeg INTERFACE avcodec swscale avutil)
endif()
