#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/render/AnimationCurve.h"

namespace Ringtower::ContentInternal {

// One node of an authored file together with where it is ("levels/layouts.json: layout 4"), so
// every refusal names the entry and the rule it breaks.
class JsonEntry {
public:
    JsonEntry(const nlohmann::json& node, std::string where) : node_(node), where_(std::move(where)) {}

    const nlohmann::json& node() const { return node_; }
    const std::string& where() const { return where_; }
    JsonEntry Child(const nlohmann::json& node, const std::string& name) const { return {node, where_ + ": " + name}; }

    [[noreturn]] void Fail(const std::string& rule) const;

    // The node must be an object holding no keys but these (a misspelt key is refused, not ignored).
    void ExpectObject(std::initializer_list<const char*> allowed) const;
    void ExpectObject(const std::vector<const char*>& allowed) const;
    bool Has(const char* key) const { return node_.is_object() && node_.contains(key); }
    const nlohmann::json& Required(const char* key) const;
    // The array under key (required); the entries are checked by the caller.
    const nlohmann::json& Array(const char* key) const;

    float Float(const char* key, float fallback) const;
    float RequiredFloat(const char* key) const;
    int Int(const char* key, int fallback) const;
    int RequiredInt(const char* key) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, const std::string& fallback) const;
    std::string RequiredString(const char* key) const;
    Engine::Color RequiredColor(const char* key) const;
    // Keys as [time, value], [time, value, inTangent, outTangent] or {"time", "value", "inTangent",
    // "outTangent"}; at least one key, times strictly ascending.
    Engine::AnimationCurve RequiredCurve(const char* key) const;
    Engine::AnimationCurve Curve(const char* key, const Engine::AnimationCurve& fallback) const;

    // Plain readers of a node that is itself the value.
    float AsFloat(const nlohmann::json& v, const std::string& name) const;
    int AsInt(const nlohmann::json& v, const std::string& name) const;
    Engine::Color AsColor(const nlohmann::json& v, const std::string& name) const;
    Engine::AnimationCurve AsCurve(const nlohmann::json& v, const std::string& name) const;

private:
    const nlohmann::json& node_;
    std::string where_;
};

}  // namespace Ringtower::ContentInternal
