/*
 * Writes the texts a frame has drawn as JSON, one object to a line. Write walks the shown entries
 * in their order and turns rectangles into number arrays and colours into hex strings. A failure
 * to open or to write comes back as false, with a message if the caller passed a place for it.
 */
#include "platform/desktop/capture/TextDump.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/ui/Text.h"
#include "platform/render/DrawnTexts.h"

namespace Desktop {
namespace {

std::string Hex(const Engine::Color& c) {
    // Clamping first keeps each channel to two hex digits: 0.5 gives 127.5, rounded to 128, so
    // "80", and 1.2 gives "ff".
    const auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char out[10];
    std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

// Hundredths of a pixel are enough, and keep the numbers short.
nlohmann::ordered_json Box(const Engine::Rect& r) {
    const auto round = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    return {round(r.x), round(r.y), round(r.width), round(r.height)};
}

}  // namespace

bool TextDump::Write(const Render::DrawnTexts& texts, const std::string& path, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    for (const Render::DrawnTexts::Entry& e : texts.Shown()) {
        nlohmann::ordered_json line;
        line["text"] = e.text->text();
        line["rect"] = Box(e.rect);
        line["shown"] = Box(e.shown);
        line["color"] = Hex(e.color);
        line["background"] = e.background ? nlohmann::ordered_json(Hex(*e.background)) : nullptr;
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
    // Buffered data may fail only when it reaches the disk, so flush before the last test of the
    // stream.
    out.flush();
    if (!out) {
        if (error) *error = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace Desktop
