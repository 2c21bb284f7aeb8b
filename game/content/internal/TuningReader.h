#pragma once
#include <string>
#include <vector>

#include "game/content/internal/JsonEntry.h"
#include "game/core/tuning/CurveEnd.h"
#include "game/core/tuning/TuningRange.h"
#include "platform/engine/render/AnimationCurve.h"

namespace Ringtower::ContentInternal {

// Visits one tuning group's Fields: each value the file gives replaces the group's default after
// its rule is checked; a value left out keeps the default.
class TuningReader {
public:
    explicit TuningReader(const JsonEntry& group) : group_(group) {}

    void operator()(const char* key, float& value, const TuningRange& range);
    void operator()(const char* key, int& value, const TuningRange& range);
    void operator()(const char* key, bool& value);
    void operator()(const char* key, Engine::AnimationCurve& value, const CurveEnd& end);

    // "must lie in 0..60 (seconds)", the rule a value out of the range breaks.
    static std::string RangeRule(const TuningRange& range);

private:
    void Check(const char* key, double value, const TuningRange& range) const;

    const JsonEntry& group_;
};

// Visits Fields for the keys only: the unknown-key check of a group, or of the file's groups.
class TuningKeys {
public:
    template <class... Rest>
    void operator()(const char* key, Rest&&...) {
        keys.push_back(key);
    }
    std::vector<const char*> keys;
};

}  // namespace Ringtower::ContentInternal
