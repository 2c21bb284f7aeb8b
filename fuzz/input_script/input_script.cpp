// The window's input-script reader on any bytes: it must not crash, and a script it accepts
// holds only events the window can play: frames from 1 in order, points inside the game, whole
// UTF-8 texts of bounded length, wheel steps in range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/input/InputScript.h"

namespace {
using Desktop::InputScript;

bool WholeUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kWidth = 540, kHeight = 960;
    std::vector<InputScript::Event> events;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!InputScript::Parse(text, kWidth, kHeight, events, error)) {
        if (error.rfind("line ", 0) != 0 || !events.empty()) std::abort();
        return 0;
    }
    std::int64_t frame = 1;
    for (const InputScript::Event& e : events) {
        if (e.frame < frame || e.line < 1) std::abort();
        frame = e.frame;
        switch (e.kind) {
            case InputScript::Kind::Text:
            case InputScript::Kind::Clipboard:
                if (e.text.empty() || e.text.size() > InputScript::kMaxText || !WholeUtf8(e.text)) std::abort();
                break;
            case InputScript::Kind::Wheel:
                if (e.steps == 0 || std::abs(e.steps) > InputScript::kMaxWheelSteps) std::abort();
                break;
            case InputScript::Kind::Key:
                break;
            default:
                if (!(e.x >= 0 && e.x < kWidth && e.y >= 0 && e.y < kHeight)) std::abort();
        }
    }
    return 0;
}
