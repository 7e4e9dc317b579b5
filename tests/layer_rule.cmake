# The layer rule of src/CMakeLists.txt, checked by compiling: a file of a library that
# includes a header of a folder it may not use must fail for want of that header, and one
# that includes a folder it may use must compile (so a failure means the rule, not a broken
# probe). Each probe is one line "LIBRARY HEADER allowed|forbidden"; its file is made here
# and built, outside the normal build, by the test layers.include_rule.
set(BV_LAYER_PROBES
  # The cycles that the folders had before each became its own library.
  "registry services/ad_manager.h forbidden"
  "services machines/machine_controller.h forbidden"
  "progression machines/machine_controller.h forbidden"
  "shell bonus/plinko.h forbidden"
  # Nothing below the game knows a game folder; the desktop and platform know none.
  "runtime player/balance.h forbidden"
  "player registry/ui_manager.h forbidden"
  "desktop machines/machine_controller.h forbidden"
  "platform services/config.h forbidden"
  # The folders split by role stay apart: the maths sees no scene, the data model no game, the
  # sound player no registry, the services' stand-ins no scene component, the driver no game.
  "math machines/machine_controller.h forbidden"
  "math session/session.h forbidden"
  "machine_data player/balance.h forbidden"
  "presentation machines/machine_controller.h forbidden"
  "sound registry/ui_manager.h forbidden"
  "local_services services/ad_manager.h forbidden"
  "scripted_services registry/ui_manager.h forbidden"
  "driver session/session.h forbidden"
  "session math/par_sheet.h forbidden"
  "command_options runtime/world.h forbidden"
  # Allowed edges, directly and through a dependency.
  "machines bonus/plinko.h allowed"
  "bonus sound/sound_manager.h allowed"
  "progression registry/ui_manager.h allowed"
  "app platform/xdg_paths.h allowed")

set(BV_LAYER_PROBE_LIST "")
foreach(probe IN LISTS BV_LAYER_PROBES)
  string(REPLACE " " ";" parts "${probe}")
  list(GET parts 0 library)
  list(GET parts 1 header)
  list(GET parts 2 expect)
  if(NOT TARGET bv_${library})
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${library}_${header}" id)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${id}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "#include \"${header}\"\n")
  add_library(layer_probe_${id} OBJECT EXCLUDE_FROM_ALL ${file})
  target_link_libraries(layer_probe_${id} PRIVATE bv_${library})
  # The compiler's own verdict is what is read; the naming check would answer first.
  set_target_properties(layer_probe_${id} PROPERTIES CXX_CLANG_TIDY "")
  list(APPEND BV_LAYER_PROBE_LIST "layer_probe_${id}:${header}:${expect}")
endforeach()

string(REPLACE ";" "," BV_LAYER_PROBE_ARG "${BV_LAYER_PROBE_LIST}")
add_test(NAME layers.include_rule
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPROBES=${BV_LAYER_PROBE_ARG}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/layer_rule_check.cmake)
# The probes build in the same build folder; nothing else builds while this test runs.
set_tests_properties(layers.include_rule PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
