# What `cmake --install` puts on a system. On Linux the Debian package (debian/, built with
# dpkg-buildpackage) installs this and adds the changelog, the copyright file, the lintian
# overrides and README.Debian; on Windows CPack packs it into an NSIS installer (`cpack -G NSIS`,
# after windeployqt has put Qt's libraries beside the programs; see the README). The programs
# install themselves from their own folders.
set(LANTERNO_APP_ID org.lanterno.lanterno)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

# LANTERNO_PACKAGE_FOR_WINDOWS: the Windows part of CI, which makes the installer elsewhere.
if(WIN32 OR LANTERNO_PACKAGE_FOR_WINDOWS)
  set(CPACK_PACKAGE_NAME lanterno)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "The Lanterno maintainers")
  set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set up Orbilite traffic-light relay boxes")
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_STRIP_FILES ON)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  include(CPack)
  return()
endif()

# The width and height of a PNG file, from its header.
function(lanterno_png_size file width_var height_var)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 width_hex)
  string(SUBSTRING ${header} 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  set(${width_var} ${width} PARENT_SCOPE)
  set(${height_var} ${height} PARENT_SCOPE)
endfunction()

# The README's picture of the window, as the repository serves it.
set(LANTERNO_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}/raw/main/docs/window.png")
lanterno_png_size(${PROJECT_SOURCE_DIR}/docs/window.png
                  LANTERNO_SCREENSHOT_WIDTH LANTERNO_SCREENSHOT_HEIGHT)

install(FILES ${packaging}/linux/${LANTERNO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/linux/${LANTERNO_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${LANTERNO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${LANTERNO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Loaded by bash-completion when lanterno-cli is first completed.
install(FILES ${packaging}/linux/lanterno-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME lanterno-cli)

install(FILES ${packaging}/icons/${LANTERNO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/${size}x${size}/${LANTERNO_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The pages in the source read as they are (man packaging/man/lanterno.1); the installed ones
# name the version in their header too. The Debian package compresses them (dh_compress).
foreach(page lanterno.1 lanterno-cli.1 lanterno-sim.1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/man/${page})
  file(READ ${packaging}/man/${page} text)
  string(REPLACE "\"Lanterno\" \"User Commands\"" "\"Lanterno ${PROJECT_VERSION}\" \"User Commands\""
         text "${text}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/${page} CONTENT "${text}" @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
