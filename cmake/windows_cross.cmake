# Numora built for Windows on Linux with MinGW-w64 (included by the top CMakeLists.txt).
#
# The build's tools and the tests run under Wine through build-windows/wine-run.sh, made
# from cmake/wine-run.sh.in: a Wine prefix of its own in the build directory, Qt's and
# MinGW's DLLs on WINEPATH. The fonts the window and the printouts are laid out with go to
# fonts/ in the build directory: the tests point Qt's offscreen platform at them, and the
# installer ships them beside the program.

# MinGW's own DLLs, which every program of the build needs: the C++ library, the unwinder
# and the POSIX threads.
set(NUMORA_MINGW_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "MinGW's ${dll} not found (Debian: g++-mingw-w64-x86-64-posix)")
  endif()
  list(APPEND NUMORA_MINGW_DLLS "${found}")
endforeach()

get_target_property(numora_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT numora_qt_core_dll)
  get_target_property(numora_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(NUMORA_QT_BIN_DIR "${numora_qt_core_dll}" DIRECTORY)
get_filename_component(NUMORA_QT_PREFIX "${NUMORA_QT_BIN_DIR}" DIRECTORY)

set(numora_wine_dirs ${NUMORA_QT_BIN_DIR})
foreach(dll IN LISTS NUMORA_MINGW_DLLS)
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND numora_wine_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES numora_wine_dirs)
list(TRANSFORM numora_wine_dirs PREPEND "Z:")
list(JOIN numora_wine_dirs "\\;" NUMORA_WINE_PATH)
set(NUMORA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()

set(NUMORA_FONT_SOURCE_DIR /usr/share/fonts/truetype/liberation2)
file(GLOB NUMORA_FONTS ${NUMORA_FONT_SOURCE_DIR}/LiberationSans-*.ttf ${NUMORA_FONT_SOURCE_DIR}/LiberationMono-*.ttf)
if(NOT NUMORA_FONTS)
  message(FATAL_ERROR "The Liberation fonts are missing (Debian: fonts-liberation2)")
endif()
file(COPY ${NUMORA_FONTS} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
set(NUMORA_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
