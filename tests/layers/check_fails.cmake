# The layer check has to catch what it is there for. A scratch copy of src/ gets a tape
# source that includes finance, a pure core source that includes Qt, a finance header
# that defines a type by a name the currency layer uses, a tape source that writes a
# file with a stream of its own and a currency source that asks whether it is built for
# Windows; the check must then fail and name all five.
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${SOURCE_DIR}/ DESTINATION ${SCRATCH})
file(APPEND ${SCRATCH}/tape/tape.cpp "\n#include \"finance/annuity.h\"\n")
file(APPEND ${SCRATCH}/core/real6.cpp "\n#include <QString>\n")
file(APPEND ${SCRATCH}/tape/tape_files.cpp "\nvoid WriteJournal() { std::ofstream journal(\"Remsa.journal\"); }\n")
file(APPEND ${SCRATCH}/currency/register.cpp "\n#ifdef _WIN32\nint windowsOnly = 1;\n#endif\n")
file(WRITE ${SCRATCH}/finance/rate_row.h "#pragma once\nnamespace numora {\nstruct RateRow {\n  int year = 0;\n};\n}  // namespace numora\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SCRATCH} -DTABLE=${TABLE} -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/check_layers.cmake
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(REMOVE_RECURSE ${SCRATCH})
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tape source that includes finance:\n${output}")
endif()
foreach(expected
    "src/tape/tape.cpp: tape -> finance is not an arrow (#include \"finance/annuity.h\")"
    "src/core/real6.cpp: core is pure and may not include Qt (<QString>)"
    "numora::RateRow is also defined in src/"
    "src/tape/tape_files.cpp: opens a file past platform/files.h (std::ofstream)")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not say\n  ${expected}\nit said:\n${output}")
  endif()
endforeach()
message("the layer check fails as it should:\n${output}")
