# cmake -DHUNTER=<game> -DSCENES=<a;b> -DOUT=<folder> -DWORK=<folder> -P bake_nav_meshes.cmake
#
# Runs the game headless for one frame in each scene, which builds the scene's navigation mesh
# and keeps it in the user's cache (pointed at WORK here), then makes those meshes the baked
# ones in OUT. OUT is emptied first: it holds exactly the meshes of the current scenes, and the
# game, finding none there, builds them anew.
file(REMOVE_RECURSE "${OUT}" "${WORK}")
set(ENV{XDG_CACHE_HOME} "${WORK}/cache")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ALSOFT_DRIVERS} null)
# A sanitized build's game runs here too; what Mesa or OpenAL keep until exit is not ours.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
set(made "${WORK}/cache/ridgeline-hunter/NavMeshes")
foreach(scene ${SCENES})
  execute_process(
    COMMAND "${HUNTER}" --headless --frames 1 --data-dir "${WORK}/data" --scene "${scene}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(GLOB mesh "${made}/${scene}-*.bin")
  if(NOT result EQUAL 0 OR NOT mesh)
    message(FATAL_ERROR "bake_nav_meshes: no navigation mesh for the scene \"${scene}\" (exit ${result}):\n${output}")
  endif()
endforeach()
file(COPY "${made}/" DESTINATION "${OUT}")
file(REMOVE_RECURSE "${WORK}")
