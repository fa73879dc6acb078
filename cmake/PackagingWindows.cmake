# The Windows installer (NSIS), included from Packaging.cmake. `cmake --install` puts the two
# programs in bin/ with the Qt libraries and plug-ins they load and, for MinGW, its runtime;
# `cpack -G NSIS` in the build folder then makes lanterno-<version>-win64.exe.
if(CMAKE_CROSSCOMPILING)
  # Built on Linux against a Qt for Windows: Qt 6.4's windeployqt runs only on Windows, so the
  # files are named here (WindowsQtFiles.cmake), and the Windows part of CI checks them against
  # what the installed programs load.
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsQtFiles.cmake)
else()
  find_program(LANTERNO_WINDEPLOYQT windeployqt
               HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
  install(CODE "
    execute_process(
      COMMAND \"${LANTERNO_WINDEPLOYQT}\" --release --no-translations --no-compiler-runtime
              --dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
              \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lanterno.exe\"
              \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lanterno-cli.exe\"
      COMMAND_ERROR_IS_FATAL ANY)
  ")
endif()
# A build with MinGW needs its runtime libraries beside the programs (and Qt's); MSVC's come
# below. They are beside the compiler in a MinGW for Windows; Debian's mingw-w64 keeps them in
# the cross compiler's gcc folder and the sysroot's lib, where the compiler finds them.
if(MINGW)
  get_filename_component(mingw_bin ${CMAKE_CXX_COMPILER} DIRECTORY)
  foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    set(path ${mingw_bin}/${runtime})
    if(NOT EXISTS ${path})
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "MinGW's runtime library ${runtime} is neither beside the compiler "
                          "(${mingw_bin}) nor on its library path: the programs cannot run "
                          "without it.")
    endif()
    install(FILES ${path} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endforeach()
endif()
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
include(InstallRequiredSystemLibraries)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lanterno)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lanterno)
set(CPACK_PACKAGE_EXECUTABLES lanterno Lanterno) # the Start menu entry
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
set(CPACK_NSIS_PACKAGE_NAME Lanterno)
set(CPACK_NSIS_DISPLAY_NAME "Lanterno ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${packaging}/windows/lanterno.ico)
set(CPACK_NSIS_MUI_UNIICON ${packaging}/windows/lanterno.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${CMAKE_INSTALL_BINDIR}/lanterno.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
set(CPACK_NSIS_HELP_LINK ${LANTERNO_BUGTRACKER_URL})
set(CPACK_NSIS_CONTACT ${LANTERNO_BUGTRACKER_URL})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Offers to put bin/ on the PATH, for lanterno-cli in scripts.
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# Qt 6 runs on 64-bit Windows only: a 64-bit installer, into the 64-bit program folder.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
