# Lays out the served folder after the game is linked: the page's files, the icons made from
# the game's icon art, and the service worker stamped with this build's name (a hash of the
# game's files) and the list of files it keeps.
# cmake -DSHELL=... -DSITE=... -DICON=... -P make_site.cmake
foreach(f index.html game.js manifest.webmanifest)
  configure_file(${SHELL}/${f} ${SITE}/${f} COPYONLY)
endforeach()
file(MAKE_DIRECTORY ${SITE}/icons)
foreach(size 192 512)
  if(NOT EXISTS ${SITE}/icons/icon-${size}.png OR ${ICON} IS_NEWER_THAN ${SITE}/icons/icon-${size}.png)
    execute_process(COMMAND rsvg-convert -w ${size} -h ${size} -o ${SITE}/icons/icon-${size}.png ${ICON}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot rasterise ${ICON} (rsvg-convert, from scripts/setup.sh)")
    endif()
  endif()
endforeach()
# The maskable icon keeps the art inside the middle 80 % that every mask shape leaves.
if(NOT EXISTS ${SITE}/icons/icon-512-maskable.png OR ${ICON} IS_NEWER_THAN ${SITE}/icons/icon-512-maskable.png)
  execute_process(COMMAND rsvg-convert -w 410 -h 410 --page-width 512 --page-height 512 --left 51 --top 51
                          --background-color "#1a0b2e" -o ${SITE}/icons/icon-512-maskable.png ${ICON} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot rasterise ${ICON} (rsvg-convert, from scripts/setup.sh)")
  endif()
endif()
set(kept ./ index.html game.js manifest.webmanifest brightvault.js brightvault.wasm brightvault.data
    icons/icon-192.png icons/icon-512.png icons/icon-512-maskable.png)
set(hashes "")
foreach(f IN LISTS kept)
  if(NOT f STREQUAL "./")
    file(SHA256 ${SITE}/${f} h)
    string(APPEND hashes ${h})
  endif()
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 BV_BUILD)
list(TRANSFORM kept PREPEND "'")
list(TRANSFORM kept APPEND "'")
list(JOIN kept ", " BV_FILES)
configure_file(${SHELL}/sw.js ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/build.txt "${BV_BUILD}\n")
