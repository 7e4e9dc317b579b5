# Draws every scene of assets/scenes twice, in two runs of the game with the same script, and
# checks that the two pictures of each scene are the same file. The runs start with their
# memory filled differently (glibc's MALLOC_PERTURB_), so a picture that depends on memory
# nobody wrote (an uninitialised raster, a rasteriser's stray read) differs between them.
include(${CMAKE_CURRENT_LIST_DIR}/files_alike.cmake)
set(ENV{TZ} "Etc/UTC")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
file(GLOB scenes RELATIVE ${SCENES} ${SCENES}/*.json)
set(script "seed 1\n")
set(pictures "")
foreach(scene ${scenes})
  get_filename_component(name ${scene} NAME_WE)
  list(APPEND pictures ${name}.png)
  string(APPEND script "scene ${name}\nadvance 1.5\nshot ${name}\n")
endforeach()
file(WRITE ${WORK}/every_scene.script "${script}")
foreach(run 1 2)
  if(run EQUAL 1)
    set(ENV{MALLOC_PERTURB_} 85)
  else()
    set(ENV{MALLOC_PERTURB_} 170)
  endif()
  execute_process(COMMAND ${EXE} --headless --script ${WORK}/every_scene.script --size ${SIZE}
      --screenshots ${WORK}/run${run}
    OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited ${rc}\n${err}")
  endif()
endforeach()
files_that_differ(differ ${WORK}/run1 ${WORK}/run2 ${pictures})
if(differ)
  list(JOIN differ " " listed)
  message(FATAL_ERROR "two runs of the same script drew different pictures (or none) of: ${listed}\n"
    "compare ${WORK}/run1 and ${WORK}/run2")
endif()
