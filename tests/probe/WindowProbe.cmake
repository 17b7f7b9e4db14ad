# window_probe: starts a program on the X display and watches its main window (the
# real-window test and the start-up benchmark use it). Built when xcb is there.
if(NOT TARGET window_probe)
  find_package(PkgConfig)
  if(PkgConfig_FOUND)
    pkg_check_modules(XCB IMPORTED_TARGET xcb)
  endif()
  if(XCB_FOUND)
    add_executable(window_probe "${CMAKE_CURRENT_LIST_DIR}/WindowProbe.cpp")
    target_link_libraries(window_probe PRIVATE PkgConfig::XCB)
  endif()
endif()
