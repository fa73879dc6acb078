# What the installed programs load of a Qt for Windows that has no windeployqt (built on Linux):
# the libraries they link and the two plug-ins Qt looks for at start-up, the platform
# integration and the native style, in the folders beside the programs where Qt finds them.
# lanterno-cli links QtGui too and loads the same platform integration for its sheet, which it
# draws with the system's fonts (offscreen would find none on Windows).
# Nothing else: the PNG icons and glyphs need no image plug-in, the ports no TLS.
foreach(module Core Gui Widgets Network)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
        DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
        DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
