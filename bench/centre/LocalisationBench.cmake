# Localisation lookups on a loaded table: time and allocations per lookup.
add_executable(localisation_bench ${CMAKE_CURRENT_LIST_DIR}/LocalisationBench.cpp
                                  ${PROJECT_SOURCE_DIR}/bench/platform/AllocationCounter.cpp)
target_link_libraries(localisation_bench PRIVATE vok_centre benchmark::benchmark)
project_include_root(localisation_bench bench/centre bench/platform)
project_target(localisation_bench)
