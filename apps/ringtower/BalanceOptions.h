#pragma once
#include <cstdint>
#include <string>

namespace RingtowerApp {

// `ringtower balance`: games of each level of a range by the human player model.
struct BalanceOptions {
    int firstLevel = 1;  // as the player knows them (1-based)
    int lastLevel = 30;
    int levelStep = 1;  // every STEP-th level of the range, from the first on
    int runs = 100;
    double timingNoiseMs = 40;
    int jobs = 1;
    std::uint64_t seed = 1;
    std::string outDir = ".";
    std::string contentDir;  // empty: the shipped content
};

}  // namespace RingtowerApp
