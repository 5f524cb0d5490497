# `cmake --install`: the module (with htmDraw where it is built) in a folder of
# its own, roundup-host, the public headers, a CMake package (find_package(Roundup)
# gives Roundup::plugin_abi and the module's path) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The module and its companion library stay together: the module looks for
# htmDraw and its language file in its own folder. On Windows that folder is
# bin, beside roundup-host, as a workstation keeps its plug-ins.
if(WIN32)
  set(ROUNDUP_INSTALL_MODULEDIR ${CMAKE_INSTALL_BINDIR})
else()
  set(ROUNDUP_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/roundup)
endif()
set(ROUNDUP_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Roundup)

install(TARGETS mp_Roundup
  LIBRARY DESTINATION ${ROUNDUP_INSTALL_MODULEDIR}
  RUNTIME DESTINATION ${ROUNDUP_INSTALL_MODULEDIR})
if(TARGET htmDraw)
  install(TARGETS htmDraw
    LIBRARY DESTINATION ${ROUNDUP_INSTALL_MODULEDIR}
    RUNTIME DESTINATION ${ROUNDUP_INSTALL_MODULEDIR})
endif()
if(TARGET roundup-host)
  install(TARGETS roundup-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The installed roundup-host finds the installed module without --module:
  # the module's folder relative to the program's, so the prefix may move.
  file(RELATIVE_PATH module_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${ROUNDUP_INSTALL_MODULEDIR})
  if(module_from_bin)
    target_compile_definitions(roundup-host PRIVATE ROUNDUP_HOST_INSTALLED_MODULE_DIR="${module_from_bin}")
  endif()
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/roundup
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

install(TARGETS roundup_plugin_abi EXPORT RoundupTargets)
install(EXPORT RoundupTargets NAMESPACE Roundup:: DESTINATION ${ROUNDUP_INSTALL_CMAKEDIR})

get_target_property(ROUNDUP_MODULE_FILE_NAME mp_Roundup OUTPUT_NAME)
set(ROUNDUP_MODULE_FILE_NAME ${ROUNDUP_MODULE_FILE_NAME}${CMAKE_SHARED_LIBRARY_SUFFIX})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/RoundupConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/RoundupConfig.cmake
  INSTALL_DESTINATION ${ROUNDUP_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR ROUNDUP_INSTALL_MODULEDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/RoundupConfigVersion.cmake
  COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/package/RoundupConfig.cmake
              ${PROJECT_BINARY_DIR}/package/RoundupConfigVersion.cmake
  DESTINATION ${ROUNDUP_INSTALL_CMAKEDIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/roundup.pc.in ${PROJECT_BINARY_DIR}/package/roundup.pc @ONLY)
# Header only, so it goes with the architecture-independent files; its prefix
# is found from where the file lies, whatever --prefix the install used.
install(FILES ${PROJECT_BINARY_DIR}/package/roundup.pc DESTINATION ${CMAKE_INSTALL_DATADIR}/pkgconfig)
