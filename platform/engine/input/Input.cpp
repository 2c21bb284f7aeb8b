#include "platform/engine/input/Input.h"

#include <algorithm>

namespace Engine {

void Input::AddText(std::string_view utf8) {
    if (utf8.empty() || rawTextBytes_ >= kMaxTextPerFrame) return;
    std::size_t room = kMaxTextPerFrame - rawTextBytes_;
    if (utf8.size() > room) {
        // Cut before a continuation byte, so the kept part ends on a whole character.
        std::size_t end = room;
        while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        utf8 = utf8.substr(0, end);
        rawTextBytes_ = kMaxTextPerFrame;  // nothing after a cut: the text would have a hole
        if (utf8.empty()) return;
    } else {
        rawTextBytes_ += utf8.size();
    }
    if (!rawEdits_.empty() && rawEdits_.back().kind == TextEdit::Kind::Insert)
        rawEdits_.back().text.append(utf8);
    else
        rawEdits_.push_back({TextEdit::Kind::Insert, std::string(utf8)});
}

void Input::Poll() {
    began_ = rawDown_ && !down_;
    released_ = !rawDown_ && down_;
    down_ = rawDown_;
    position_ = rawPosition_;
    if (!edits_.empty() || !rawEdits_.empty()) {
        edits_.swap(rawEdits_);
        rawEdits_.clear();
        if (!textInputWanted_)
            std::erase_if(edits_, [](const TextEdit& e) { return e.kind == TextEdit::Kind::Dismiss; });
    }
    rawTextBytes_ = 0;
    // The back key goes to the field that had the focus when the frame began, or is the back key.
    back_ = rawBack_ && !textInputWanted_;
    rawBack_ = false;
    scroll_ = rawScroll_;
    rawScroll_ = 0;
}

}  // namespace Engine
