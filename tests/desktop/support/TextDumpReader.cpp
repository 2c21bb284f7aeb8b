/*
 * Turns a dump holding one JSON object per line into a list that the lookups scan in file order.
 * The constructor does all the reading and reports trouble to the running test with ADD_FAILURE
 * instead of throwing, so callers check ok() before relying on the texts. Entries read before a
 * bad line stay in the list although ok() is then false.
 */
#include "tests/desktop/support/TextDumpReader.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace DesktopTest {
namespace {

// Throws rather than reporting, so that the constructor's handler can add the path and line
// number.
DumpBox ReadBox(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 4) throw std::runtime_error("a rectangle is not [x, y, width, height]");
    return {value[0].get<double>(), value[1].get<double>(), value[2].get<double>(), value[3].get<double>()};
}

}  // namespace

TextDumpReader::TextDumpReader(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "text dump " << path << " cannot be read";
        return;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            const nlohmann::json json = nlohmann::json::parse(line);
            DumpedText t;
            t.text = json.at("text").get<std::string>();
            t.rect = ReadBox(json.at("rect"));
            t.shown = ReadBox(json.at("shown"));
            t.color = json.at("color").get<std::string>();
            // The key is required even without a background: at() throws when it is missing, while
            // null leaves the optional empty.
            if (!json.at("background").is_null()) t.background = json.at("background").get<std::string>();
            texts_.push_back(std::move(t));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "text dump " << path << " line " << number << ": " << e.what();
            return;
        }
    }
    // Reached only once every line has parsed; an empty file also counts as read, with no texts.
    ok_ = true;
}

const DumpedText* TextDumpReader::Find(std::string_view text) const {
    for (const DumpedText& t : texts_)
        if (t.text == text) return &t;
    return nullptr;
}

const DumpedText* TextDumpReader::FindContaining(std::string_view part) const {
    for (const DumpedText& t : texts_)
        if (t.text.find(part) != std::string::npos) return &t;
    return nullptr;
}

std::string TextDumpReader::Summary() const {
    std::string out;
    for (const DumpedText& t : texts_) {
        out += t.text.size() > 80 ? t.text.substr(0, 80) + "... (" + std::to_string(t.text.size()) + " bytes)" : t.text;
        out += " [" + std::to_string(t.rect.x) + ", " + std::to_string(t.rect.y) + ", " + std::to_string(t.rect.width) +
               ", " + std::to_string(t.rect.height) + "] " + t.color + "\n";
    }
    return out;
}

}  // namespace DesktopTest
