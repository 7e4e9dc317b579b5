# Runs one driver script and compares its standard output with the expected file.
# Golden runs do not depend on the machine's zone.
set(ENV{TZ} "Etc/UTC")
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "driver exited ${rc}\n${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  get_filename_component(name ${SCRIPT} NAME_WE)
  set(actual_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
  file(WRITE ${actual_file} "${out}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; actual output written to ${actual_file}\n"
    "compare with: diff ${EXPECTED} ${actual_file}")
endif()
