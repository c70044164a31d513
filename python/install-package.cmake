# Installs the package solvane, run by `cmake --install` and by CPack with the variables that
# python/CMakeLists.txt sets: the module, the package's Python files, Debian's python3 version,
# a forced folder, and the strip program.
if(solvane_python_dir)
  set(folder "${CMAKE_INSTALL_PREFIX}/${solvane_python_dir}/solvane")
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(folder "/usr/lib/python3/dist-packages/solvane")
else()
  set(folder "${CMAKE_INSTALL_PREFIX}/lib/python${solvane_python_version}/dist-packages/solvane")
endif()
# A module is loaded, never run: no executable bit, as for every other file of the package.
file(INSTALL ${solvane_module} ${solvane_package_files} DESTINATION "${folder}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
get_filename_component(module_name "${solvane_module}" NAME)
if(CMAKE_INSTALL_DO_STRIP AND solvane_strip)
  # As install(TARGETS) strips a shared library: its debugging symbols, none it exports.
  execute_process(COMMAND "${solvane_strip}" --strip-unneeded "$ENV{DESTDIR}${folder}/${module_name}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
