# Going back to visited help-centre views, next to a first visit of a list, in the same run.
add_executable(centre_views_bench ${CMAKE_CURRENT_LIST_DIR}/CentreViewsBench.cpp ${CMAKE_CURRENT_LIST_DIR}/ShippedHelpDesk.cpp)
target_link_libraries(centre_views_bench PRIVATE vok_centre platform_net dev_server_core benchmark::benchmark)
project_include_root(centre_views_bench bench/centre tests/centre/support apps/dev-server)
target_compile_definitions(centre_views_bench PRIVATE HELPCENTRE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content/helpcentre")
project_target(centre_views_bench)
