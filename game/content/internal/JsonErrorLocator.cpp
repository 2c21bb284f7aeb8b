#include "game/content/internal/JsonErrorLocator.h"

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace Ringtower::ContentInternal {
namespace {
using nlohmann::json;

// A SAX reader that keeps only the path to the value being read.
class PathTracker {
public:
    JsonErrorLocator::Finding finding;

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
    bool string(json::string_t&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        stack_.push_back({false, 0, {}});
        return true;
    }
    bool key(json::string_t& key) {
        stack_.back().key = key;
        return true;
    }
    bool end_object() { return End(); }
    bool start_array(std::size_t) {
        stack_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() { return End(); }
    bool parse_error(std::size_t, const std::string& token, const json::exception& e) {
        finding.entry = Path();
        // A number beyond the range of a double ("1e400") is read as text that is valid JSON.
        if (e.id == 406)
            finding.rule = "the number " + token + " lies beyond the range of a number";
        else
            finding.rule = e.what();
        finding.syntax = e.id != 406;
        return false;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;  // in a list: entries read so far, so the one being read
        std::string key;    // in an object: the key being read
    };

    bool Value() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
        return true;
    }
    bool End() {
        stack_.pop_back();
        return Value();
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : stack_) {
            if (f.array) {
                path += "[" + std::to_string(f.index) + "]";
            } else if (!f.key.empty()) {
                if (!path.empty()) path += ".";
                path += f.key;
            }
        }
        return path;
    }

    std::vector<Frame> stack_;
};
}  // namespace

JsonErrorLocator::Finding JsonErrorLocator::Locate(const std::string& text) {
    PathTracker tracker;
    json::sax_parse(text, &tracker, json::input_format_t::json, false);
    return tracker.finding;
}

}  // namespace Ringtower::ContentInternal
