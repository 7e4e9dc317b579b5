# Runs one driver script and compares its standard output with the expected file.
# Golden runs do not depend on the machine's zone.
set(ENV{TZ} "Etc/UTC")
# ... nor on the player's own configuration or data.
get_filename_component(name ${SCRIPT} NAME_WE)
set(home ${CMAKE_CURRENT_BINARY_DIR}/golden_home/${name})
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home}/config ${home}/data)
set(ENV{XDG_CONFIG_HOME} ${home}/config)
set(ENV{XDG_DATA_HOME} ${home}/data)
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# A script that shows a line being refused has NAME.error beside it: the run must stop there
# with status 2 and exactly that message (the script named by its file name alone).
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(file ${SCRIPT} NAME)
if(EXISTS ${dir}/${name}.error)
  file(READ ${dir}/${name}.error expected_err)
  string(REPLACE "${SCRIPT}" "${file}" err "${err}")
  if(NOT rc EQUAL 2 OR NOT err STREQUAL expected_err)
    message(FATAL_ERROR "expected status 2 and the message in ${dir}/${name}.error; got status ${rc} and\n${err}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "driver exited ${rc}\n${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  set(actual_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
  file(WRITE ${actual_file} "${out}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; actual output written to ${actual_file}\n"
    "compare with: diff ${EXPECTED} ${actual_file}")
endif()
