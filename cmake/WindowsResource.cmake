# Fills in the window program's resource script (packaging/windows/lanterno.rc.in): its icon
# and version. Included by src/app on Windows; also runs on its own, so that the Windows part
# of CI can compile the script without Qt:
#   cmake -DLANTERNO_VERSION=1.2.3 -DLANTERNO_RC=out.rc -P cmake/WindowsResource.cmake
function(lanterno_windows_resource version output)
  set(windows ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/windows)
  get_filename_component(LANTERNO_ICON ${windows}/lanterno.ico ABSOLUTE)
  set(LANTERNO_VERSION ${version})
  string(REPLACE "." "," LANTERNO_VERSION_COMMAS "${version},0")
  configure_file(${windows}/lanterno.rc.in ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  lanterno_windows_resource(${LANTERNO_VERSION} ${LANTERNO_RC})
endif()
