# Runs the plinko board's generator into a scratch file and checks that it writes exactly the
# shipped panel template: the board's measures and pockets live in the generator, and the
# template was neither edited by hand nor left behind a change to the generator.
execute_process(COMMAND ${PYTHON} ${GENERATOR} --out ${SCRATCH}
  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the plinko board generator failed (${rc})\n${err}")
endif()
file(SHA256 ${SCRATCH} want)
file(SHA256 ${SHIPPED} have)
if(NOT have STREQUAL want)
  message(FATAL_ERROR "${SHIPPED} is not what tools/scenes/plinko_board.py writes; run it and commit")
endif()
