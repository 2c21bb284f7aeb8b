#pragma once

#include <string>

// The aims the connector's benchmarks are held to, one line each after the run:
//   AIM <name>: <figure> vs <reference> = <ratio> (aim <x>) HOLDS|MISSED
// A benchmark sets its line after its loop; Google Benchmark calls it more than once while
// it settles the iteration count, and the last call (the longest run) is the one printed.
namespace AimLines {
// At least `aim` times the reference (throughput), or at most (times).
enum class Direction { AtLeast, AtMost };

void Set(const std::string& name, double figure, double reference, const std::string& unit, double aim,
         Direction direction);
// Every line set so far, in the order first set.
void Print();
}  // namespace AimLines
