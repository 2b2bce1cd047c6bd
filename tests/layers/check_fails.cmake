# The layer check has to catch what it is there for. A scratch copy of src/ gets a tape
# source that includes finance and a pure core source that includes Qt; the check must
# then fail and name both files and both arrows.
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${SOURCE_DIR}/ DESTINATION ${SCRATCH})
file(APPEND ${SCRATCH}/tape/tape.cpp "\n#include \"finance/annuity.h\"\n")
file(APPEND ${SCRATCH}/core/real6.cpp "\n#include <QString>\n")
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
    "src/core/real6.cpp: core is pure and may not include Qt (<QString>)")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not say\n  ${expected}\nit said:\n${output}")
  endif()
endforeach()
message("the layer check fails as it should:\n${output}")
