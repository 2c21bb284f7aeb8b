/*
 * Takes typed values out of a single JSON node and throws a ContentError, prefixed with the node's
 * place in the content, when one is absent or has the wrong type or range. The As methods convert
 * a value they are given, while the methods taking a key look it up first and then hand it over.
 * Lookups with a fallback return it only for an absent key; a key that is present but wrong still
 * fails.
 */
#include "game/content/internal/JsonEntry.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/content/ContentError.h"
#include "platform/text/Hex.h"

namespace Ringtower::ContentInternal {

// Always throws, which is why the callers carry on after it without a return.
void JsonEntry::Fail(const std::string& rule) const {
    throw ContentError(where_ + ": " + rule);
}

void JsonEntry::ExpectObject(std::initializer_list<const char*> allowed) const {
    ExpectObject(std::vector<const char*>(allowed));
}

// Refusing unknown keys catches a misspelt optional field, which would otherwise quietly yield its
// fallback.
void JsonEntry::ExpectObject(const std::vector<const char*>& allowed) const {
    if (!node_.is_object()) Fail("must be an object");
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            if (it.key() == a) known = true;
        if (!known) Fail("unknown field \"" + it.key() + "\"");
    }
}

const nlohmann::json& JsonEntry::Required(const char* key) const {
    if (!Has(key)) Fail(std::string("field \"") + key + "\" is required");
    return node_.at(key);
}

const nlohmann::json& JsonEntry::Array(const char* key) const {
    const nlohmann::json& v = Required(key);
    if (!v.is_array()) Fail(std::string("\"") + key + "\" must be a list");
    return v;
}

float JsonEntry::AsFloat(const nlohmann::json& v, const std::string& name) const {
    if (!v.is_number()) Fail(name + " must be a number");
    // Read as a double so that the size can be judged before narrowing.
    double d = v.get<double>();
    // A value beyond float range (1e39) would become infinity in the game.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(name + " lies beyond the range of a number (at most about 3.4e38 either way)");
    return static_cast<float>(d);
}

int JsonEntry::AsInt(const nlohmann::json& v, const std::string& name) const {
    // Goes by how the number is written: 3 passes, but 3.0 is held as a floating-point value and
    // is refused.
    if (!v.is_number_integer()) Fail(name + " must be a whole number");
    auto i = v.get<long long>();
    // The limit of a thousand million lies inside a 32-bit int, so the cast below keeps the value.
    if (i < -1000000000LL || i > 1000000000LL) Fail(name + " is out of range");
    return static_cast<int>(i);
}

// The fallback is handed back unchecked, so the caller answers for its value.
float JsonEntry::Float(const char* key, float fallback) const {
    return Has(key) ? AsFloat(node_.at(key), std::string("\"") + key + "\"") : fallback;
}
float JsonEntry::RequiredFloat(const char* key) const {
    return AsFloat(Required(key), std::string("\"") + key + "\"");
}
int JsonEntry::Int(const char* key, int fallback) const {
    return Has(key) ? AsInt(node_.at(key), std::string("\"") + key + "\"") : fallback;
}
int JsonEntry::RequiredInt(const char* key) const {
    return AsInt(Required(key), std::string("\"") + key + "\"");
}

bool JsonEntry::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const nlohmann::json& v = node_.at(key);
    if (!v.is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return v.get<bool>();
}

std::string JsonEntry::String(const char* key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    const nlohmann::json& v = node_.at(key);
    if (!v.is_string()) Fail(std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
}

std::string JsonEntry::RequiredString(const char* key) const {
    // Called only for its throw when the key is absent; the empty fallback below is then never
    // used.
    Required(key);
    return String(key, "");
}

Engine::Color JsonEntry::AsColor(const nlohmann::json& v, const std::string& name) const {
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels in 0..1.
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // The length is settled first, so the loop can read two digits at a time without running
        // past the end.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(name + " must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts at 1, so a colour given without it is opaque.
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = Text::Hex::Digit(s[i + 1]), lo = Text::Hex::Digit(s[i + 2]);
            if (hi < 0 || lo < 0) Fail(name + " holds a character that is not a hex digit");
            // For "#FF8000", i = 2 reads the digits 8 and 0, giving 128 / 255, about 0.502, in
            // channel 1.
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            ch[i] = AsFloat(v[i], name + " channel " + std::to_string(i));
            if (ch[i] < 0 || ch[i] > 1) Fail(name + " channels must lie in 0..1");
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    // Also reached by a list of the wrong length, since the test above lets in only 3 or 4
    // channels.
    Fail(name + " must be \"#RRGGBB\", \"#RRGGBBAA\" or a list of 3 or 4 channels in 0..1");
}

Engine::Color JsonEntry::RequiredColor(const char* key) const {
    return AsColor(Required(key), std::string("\"") + key + "\"");
}

// Accepts each key as a short list or as an object, and the two forms may be mixed in one curve.
// Tangents left out of an object become 0.
Engine::AnimationCurve JsonEntry::AsCurve(const nlohmann::json& v, const std::string& name) const {
    if (!v.is_array() || v.empty()) Fail(name + " needs at least one key");
    std::vector<Engine::Keyframe> keys;
    keys.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& k = v[i];
        const std::string keyName = name + " key " + std::to_string(i);
        Engine::Keyframe key;
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            key.time = AsFloat(k[0], keyName + " time");
            key.value = AsFloat(k[1], keyName + " value");
            if (k.size() == 4) {
                key.inTangent = AsFloat(k[2], keyName + " inTangent");
                key.outTangent = AsFloat(k[3], keyName + " outTangent");
            }
        } else if (k.is_object()) {
            // A nested entry carries the key's own place, so its messages name the key as well as
            // the field.
            JsonEntry entry(k, where_ + ": " + keyName);
            entry.ExpectObject({"time", "value", "inTangent", "outTangent"});
            key.time = entry.RequiredFloat("time");
            key.value = entry.RequiredFloat("value");
            key.inTangent = entry.Float("inTangent", 0);
            key.outTangent = entry.Float("outTangent", 0);
        } else {
            Fail(keyName + " must be [time, value], [time, value, inTangent, outTangent] or an object");
        }
        // Equal times are refused too, since two keys at one moment would leave no span between
        // them: times 0, 0.5, 0.5 fail at the third key.
        if (!keys.empty() && key.time <= keys.back().time) Fail(name + " key times must be strictly ascending");
        keys.push_back(key);
    }
    return Engine::AnimationCurve(std::move(keys));
}

Engine::AnimationCurve JsonEntry::RequiredCurve(const char* key) const {
    return AsCurve(Required(key), std::string("\"") + key + "\"");
}

Engine::AnimationCurve JsonEntry::Curve(const char* key, const Engine::AnimationCurve& fallback) const {
    // Here too the fallback skips the checks that a curve from the file goes through.
    return Has(key) ? AsCurve(node_.at(key), std::string("\"") + key + "\"") : fallback;
}

}  // namespace Ringtower::ContentInternal
