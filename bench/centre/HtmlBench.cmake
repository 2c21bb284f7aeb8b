# Article HTML to label markup, next to the direct reading of the conversion, in the same run.
add_executable(centre_html_bench ${CMAKE_CURRENT_LIST_DIR}/HtmlBench.cpp)
target_link_libraries(centre_html_bench PRIVATE vok_centre benchmark::benchmark)
project_include_root(centre_html_bench bench/centre tests/centre/reference)
target_compile_definitions(centre_html_bench PRIVATE HELPCENTRE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content/helpcentre")
project_target(centre_html_bench)
