/*
 * Reads one group of tuning values in place: each overload passes the value it already holds as
 * the fallback, so a key left out changes nothing. The outcome is then tested wherever it came
 * from, so a default that breaks its own range or end rule is refused as well. A refusal leaves
 * through group_.Fail, which does not return.
 */
#include "game/content/internal/TuningReader.h"

#include <cmath>
#include <cstdio>

namespace Ringtower::ContentInternal {
namespace {
std::string Number(double v) {
    char text[32];
    // Ten significant digits without trailing zeros: 60 prints as 60 and 0.5 as 0.5.
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}
}  // namespace

std::string TuningReader::RangeRule(const TuningRange& range) {
    std::string rule = range.aboveMin ? "must lie above " + Number(range.min) + " and at most " + Number(range.max)
                                      : "must lie in " + Number(range.min) + ".." + Number(range.max);
    if (*range.unit) rule += std::string(" (") + range.unit + ")";
    return rule;
}

void TuningReader::Check(const char* key, double value, const TuningRange& range) const {
    if (!range.Holds(value)) group_.Fail(std::string("\"") + key + "\" " + RangeRule(range));
}

void TuningReader::operator()(const char* key, float& value, const TuningRange& range) {
    value = group_.Float(key, value);
    Check(key, value, range);
}

void TuningReader::operator()(const char* key, int& value, const TuningRange& range) {
    value = group_.Int(key, value);
    Check(key, value, range);
}

void TuningReader::operator()(const char* key, bool& value) {
    value = group_.Bool(key, value);
}

void TuningReader::operator()(const char* key, Engine::AnimationCurve& value, const CurveEnd& end) {
    value = group_.Curve(key, value);
    // Tested at time 1 with a small tolerance: for an end of 1, 0.99995 passes and 0.999 is
    // refused.
    if (std::fabs(value.Evaluate(1) - end.value) > 1e-4f)
        group_.Fail(std::string("\"") + key + "\" must end at " + Number(end.value) + " (" + end.why + ")");
}

}  // namespace Ringtower::ContentInternal
