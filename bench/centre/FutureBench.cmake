# A future's round trip through the pool and the next dispatcher frame: time and allocations.
add_executable(centre_future_bench ${CMAKE_CURRENT_LIST_DIR}/FutureBench.cpp
                                   ${PROJECT_SOURCE_DIR}/bench/platform/AllocationCounter.cpp)
target_link_libraries(centre_future_bench PRIVATE vok_centre benchmark::benchmark)
project_include_root(centre_future_bench bench/centre bench/platform)
project_target(centre_future_bench)
