# Installs the package solvane with its metadata, run by `cmake --install` and by CPack with the
# variables that python/CMakeLists.txt sets: the module, the package's Python files, its
# .dist-info folder, Debian's python3 and its version, a forced folder, and the strip program.
if(solvane_python_dir)
  set(site "${CMAKE_INSTALL_PREFIX}/${solvane_python_dir}")
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(site "/usr/lib/python3/dist-packages")
else()
  set(site "${CMAKE_INSTALL_PREFIX}/lib/python${solvane_python_version}/dist-packages")
endif()
set(folder "${site}/solvane")
# A module is loaded, never run: no executable bit, as for every other file of the package.
file(INSTALL ${solvane_module} ${solvane_package_files} DESTINATION "${folder}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
get_filename_component(module_name "${solvane_module}" NAME)
if(CMAKE_INSTALL_DO_STRIP AND solvane_strip)
  # As install(TARGETS) strips a shared library: its debugging symbols, none it exports.
  execute_process(COMMAND "${solvane_strip}" --strip-unneeded "$ENV{DESTDIR}${folder}/${module_name}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
# The metadata beside the package, as pip installs it, so that importlib.metadata and pip know the
# package: its RECORD lists the files as installed, stripped module included.
get_filename_component(dist_info "${solvane_dist_info}" NAME)
file(INSTALL ${solvane_dist_info} DESTINATION "${site}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(
  COMMAND "${solvane_python}" "${solvane_record_script}" "$ENV{DESTDIR}${site}" solvane "${dist_info}"
  COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${site}/${dist_info}/RECORD")
