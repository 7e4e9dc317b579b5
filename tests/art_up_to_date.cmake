# Runs the art generator into a scratch folder and checks that every picture it writes is the
# one in assets/art: a change to a drawing was regenerated, and no generated file was edited by
# hand. Pictures the generator does not make are not looked at.
include(${CMAKE_CURRENT_LIST_DIR}/files_alike.cmake)
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${PYTHON} ${GENERATOR} --out ${SCRATCH}
  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the art generator failed (${rc})\n${err}")
endif()
file(GLOB_RECURSE made RELATIVE ${SCRATCH} ${SCRATCH}/*.svg)
files_that_differ(stale ${SCRATCH} ${ART} ${made})
if(stale)
  list(JOIN stale "\n  " listed)
  message(FATAL_ERROR "assets/art is not what tools/art/make_art.py draws; run it and commit:\n  ${listed}")
endif()
