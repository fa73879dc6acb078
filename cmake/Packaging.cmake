# What `cmake --install` puts on a system and how CPack packs it: a Debian package on Linux
# (`cpack -G DEB` in the build folder), an NSIS installer on Windows (`cpack -G NSIS`, after
# windeployqt has put Qt's libraries beside the programs; see the README). The programs install
# themselves from their own folders.
set(LANTERNO_APP_ID org.lanterno.lanterno)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

set(CPACK_PACKAGE_NAME lanterno)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lanterno maintainers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set up Orbilite traffic-light relay boxes")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# LANTERNO_PACKAGE_FOR_WINDOWS: the Windows part of CI, which makes the installer elsewhere.
if(WIN32 OR LANTERNO_PACKAGE_FOR_WINDOWS)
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

# Man pages and the changelog go in gzipped, as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(lanterno_gzip source destination)
  get_filename_component(name ${source} NAME)
  set(zipped ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${zipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${zipped}
    DEPENDS ${source} VERBATIM)
  list(APPEND LANTERNO_GZIPPED ${zipped})
  set(LANTERNO_GZIPPED ${LANTERNO_GZIPPED} PARENT_SCOPE)
  install(FILES ${zipped} DESTINATION ${destination})
endfunction()
# The pages in the source read as they are (man packaging/man/lanterno.1); the installed ones
# name the version in their header too.
foreach(page lanterno.1 lanterno-cli.1 lanterno-sim.1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/man/${page})
  file(READ ${packaging}/man/${page} text)
  string(REPLACE "\"Lanterno\" \"User Commands\"" "\"Lanterno ${PROJECT_VERSION}\" \"User Commands\""
         text "${text}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/${page} CONTENT "${text}" @ONLY)
  lanterno_gzip(${CMAKE_CURRENT_BINARY_DIR}/man/${page} ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/lanterno) # the package's name, not the project's
lanterno_gzip(${packaging}/linux/changelog ${docdir})
add_custom_target(packaging_files ALL DEPENDS ${LANTERNO_GZIPPED})
configure_file(${packaging}/linux/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright
               @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright DESTINATION ${docdir})
install(FILES ${packaging}/linux/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME lanterno)

set(CPACK_GENERATOR DEB)
# Debian asks for a mail address here; the project is reached through its issue tracker
# (the copyright file's Upstream-Contact and the metadata's bugtracker).
set(CPACK_PACKAGE_CONTACT "Lanterno maintainers <lanterno@users.noreply.github.com>")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The Orbilite is a relay box that drives green, amber and red traffic lights\n"
    "from a dust-monitoring instrument's readings. Lanterno finds the box on the\n"
    "serial ports, reads and writes its settings, tells it which instrument to\n"
    "poll, and turns a channel with amber and red levels into the box's alarm\n"
    "scripts.\n"
    ".\n"
    "This package holds the desktop window (lanterno), the same operations from a\n"
    "terminal for scripted installs (lanterno-cli) and a simulated Orbilite on a\n"
    "pseudo-terminal (lanterno-sim).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's fonts where Tahoma and Consolas are missing: same metrics, so the layout holds.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-inconsolata")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
