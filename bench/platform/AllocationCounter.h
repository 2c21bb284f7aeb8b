#pragma once
#include <cstddef>

// Counts heap allocations made through operator new in this process (the replacement lives in
// AllocationCounter.cpp), so a benchmark can report allocations per frame.
namespace BenchAllocations {
std::size_t Count();
}
