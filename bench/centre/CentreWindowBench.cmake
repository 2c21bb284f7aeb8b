# The centre's frames in a window on a virtual display, next to the same window with the centre closed.
if(TARGET platform_desktop)
  add_executable(centre_window_bench ${CMAKE_CURRENT_LIST_DIR}/CentreWindowBench.cpp ${CMAKE_CURRENT_LIST_DIR}/ShippedHelpDesk.cpp
                                     ${PROJECT_SOURCE_DIR}/tests/desktop/support/XvfbDisplay.cpp)
  target_link_libraries(centre_window_bench PRIVATE vok_centre platform_net platform_desktop dev_server_core benchmark::benchmark)
  project_include_root(centre_window_bench bench/centre tests/desktop/support tests/centre/support apps/dev-server)
  target_compile_definitions(centre_window_bench PRIVATE HELPCENTRE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content/helpcentre")
  project_target(centre_window_bench)
endif()
