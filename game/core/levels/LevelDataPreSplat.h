#pragma once
#include <vector>

namespace Ringtower {

// A pre-painted layout: the section indices (0–17) painted when a ring is set up.
struct LevelDataPreSplat {
    static constexpr int kSections = 18;

    std::vector<int> PreSplatList;

    int NumberOfFilledSpaces() const { return static_cast<int>(PreSplatList.size()); }
    int EmptySpaces() const { return kSections - NumberOfFilledSpaces(); }
    bool Paints(int section) const {
        for (int s : PreSplatList)
            if (s == section) return true;
        return false;
    }
};

}  // namespace Ringtower
