# Checks every #include of the sources against the layer table that src/CMakeLists.txt
# writes (layers.cmake in the build directory):
#   cmake -DSOURCE_DIR=<src> -DTABLE=<build>/layers.cmake -P check_layers.cmake
# A quoted include names a file by its folder under src/; it may come from the file's own
# layer or from a layer the table lets it use. A pure layer includes no Qt header. Every
# crossing is listed as "<file>: <layer> -> <layer> is not an arrow (...)", then the check
# fails.
# It also fails when two headers define a class or struct of the same name: every header is
# in namespace numora, and a program that links both layers would get one definition of
# the name's inline functions for two layouts (a vector of one freed as a vector of the
# other), which no compiler warns about.
# It fails on a source that opens a file past platform/files.h (open(2), fopen, the
# streams of <fstream>, QFile…): only OpenRegularFile, ReplaceFileWhole and ReadFileWhole
# refuse a FIFO and never write through a symbolic link, so every file goes through them.
# And it fails on a source outside platform/ that asks which system it is built for
# (`#ifdef _WIN32` and the like): what differs between POSIX and Windows is said once, there.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -DTABLE=<layers.cmake> -P check_layers.cmake")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
get_filename_component(TABLE "${TABLE}" ABSOLUTE)

set(layers "")
macro(numora_layer_row name dir qt uses)
  list(APPEND layers ${name})
  set(dir_${name} "${dir}")
  set(qt_${name} ${qt})
  set(uses_${name} "${uses}")
  set(layer_of_dir_${dir} ${name})
endmacro()
include(${TABLE})

set(violations "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(SORT files)
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  if(NOT DEFINED layer_of_dir_${folder})
    list(APPEND violations "src/${file}: folder ${folder} is in no layer")
    continue()
  endif()
  set(layer ${layer_of_dir_${folder}})
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^\">]*)[\">].*$" "\\1;\\2" parsed "${line}")
    list(GET parsed 0 kind)
    list(GET parsed 1 header)
    if(kind STREQUAL "<")
      if(NOT qt_${layer} AND header MATCHES "^Q")
        list(APPEND violations "src/${file}: ${layer} is pure and may not include Qt (<${header}>)")
      endif()
      continue()
    endif()
    get_filename_component(target_dir ${header} DIRECTORY)
    if(NOT DEFINED layer_of_dir_${target_dir})
      list(APPEND violations "src/${file}: \"${header}\" is in no layer")
      continue()
    endif()
    set(target ${layer_of_dir_${target_dir}})
    if(target STREQUAL layer OR target IN_LIST uses_${layer})
      continue()
    endif()
    list(APPEND violations "src/${file}: ${layer} -> ${target} is not an arrow (#include \"${header}\")")
  endforeach()
endforeach()

# Types at the top level of a header (a line that starts "struct Name" or "class Name" and
# opens its body), by name. The same name twice in one header is a platform's variant.
foreach(file IN LISTS files)
  if(NOT file MATCHES "\\.h$")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} definitions REGEX "^(struct|class) [A-Za-z_][A-Za-z0-9_]*[^;]*{")
  foreach(line IN LISTS definitions)
    string(REGEX REPLACE "^(struct|class) ([A-Za-z_][A-Za-z0-9_]*).*$" "\\2" name "${line}")
    if(DEFINED header_of_type_${name} AND NOT header_of_type_${name} STREQUAL file)
      list(APPEND violations "src/${file}: numora::${name} is also defined in src/${header_of_type_${name}}")
    endif()
    set(header_of_type_${name} ${file})
  endforeach()
endforeach()

# Opening a file by any other way than platform/files.h, outside it. Comment lines do
# not count.
set(own_ways_of_opening
  "(::open|::openat|::creat|_wopen|_wsopen|_open|fopen|_wfopen|freopen|CreateFileW|CreateFileA|CreateFile2)[ \t]*\\("
  "std::(o|i)?fstream|(^|[^A-Za-z_:])(o|i)?fstream[ \t]+[A-Za-z_]"
  "QFile[ \t(:]|QSaveFile|QTemporaryFile|setOutputFileName|QPdfWriter[ \t]+[A-Za-z_]+\\([^&]"
  "copy_file[ \t]*\\(|(std::filesystem::|fs::)copy[ \t]*\\(")
foreach(file IN LISTS files)
  if(file MATCHES "^platform/files(_windows)?\\.cpp$")
    continue()
  endif()
  foreach(way IN LISTS own_ways_of_opening)
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${way}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*//")
        continue()
      endif()
      string(REGEX MATCH "${way}" found "${line}")
      string(STRIP "${found}" found)
      list(APPEND violations "src/${file}: opens a file past platform/files.h (${found})")
    endforeach()
  endforeach()
endforeach()

# Which system the build is for, asked outside platform/.
set(system_questions "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)[ \t(!]*.*(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|_MSC_VER|__MINGW32__|__MINGW64__)")
foreach(file IN LISTS files)
  if(file MATCHES "^platform/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${system_questions}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND violations "src/${file}: asks which system it is built for outside platform/ (${line})")
  endforeach()
endforeach()

list(LENGTH files checked)
if(violations)
  foreach(v IN LISTS violations)
    message("${v}")
  endforeach()
  list(LENGTH violations count)
  message(FATAL_ERROR "${count} fault(s): includes that cross the layers (the arrows are in src/CMakeLists.txt), a type defined twice, a file opened past platform/files.h or a system asked for outside platform/")
endif()
message("${checked} files, every include within the layers, every type defined once, every file opened through platform/files.h, no system asked for outside platform/")
