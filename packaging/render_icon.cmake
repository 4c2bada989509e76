# cmake -DHUNTER=<game> -DICON_GEN=<tool> -DOUT=<icons folder> -DNAME=<icon name> -DWORK=<folder> -P render_icon.cmake
#
# Renders the scene "Icon" with the game's own offscreen renderer and cuts the frame into the
# icon's sizes. The scene shows the game's animal through its template, so new art for the
# animal shows in the icon with no change here.
file(REMOVE_RECURSE "${OUT}" "${WORK}")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ALSOFT_DRIVERS} null)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
set(ENV{XDG_CACHE_HOME} "${WORK}/cache")
execute_process(
  COMMAND "${HUNTER}" --headless --frames 3 --data-dir "${WORK}/data" --scene Icon --screenshot "${WORK}/icon.png"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK}/icon.png" OR output MATCHES "scene \"Icon\" could not be loaded")
  message(FATAL_ERROR "render_icon: the scene \"Icon\" was not drawn (exit ${result}):\n${output}")
endif()
execute_process(COMMAND "${ICON_GEN}" "${WORK}/icon.png" "${OUT}" "${NAME}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "render_icon: icon_gen failed")
endif()
file(REMOVE_RECURSE "${WORK}")
