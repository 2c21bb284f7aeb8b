#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Vector2.h"

namespace Engine {

// One step of typing for the focused text field, in the order the keys came.
struct TextEdit {
    enum class Kind {
        Insert,     // `text` (UTF-8) goes in at the end
        Backspace,  // the last character goes
        Submit,     // Enter: the edit is done
        Dismiss,    // the back key while a field is focused: the edit ends, the text stays
    };
    Kind kind = Kind::Insert;
    std::string text;

    bool operator==(const TextEdit&) const = default;
};

// Pointer (mouse or first touch), back-key and typing state for one frame. The host reports raw
// state before a frame; Poll turns it into this frame's edges.
class Input {
public:
    // Typed text that one frame takes at most; the rest of a larger paste is dropped, so no
    // clipboard can flood a field or its label.
    static constexpr std::size_t kMaxTextPerFrame = 64 * 1024;

    // Host side.
    void SetPointer(bool down, Vector2 screenPosition) {
        rawDown_ = down;
        rawPosition_ = screenPosition;
    }
    void PressBack() {
        rawBack_ = true;
        rawEdits_.push_back({TextEdit::Kind::Dismiss, {}});
    }
    // Wheel movement since the last frame, in wheel steps (positive: away from the user).
    void AddScroll(float steps) { rawScroll_ += steps; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    // Typing since the last frame: text as the keyboard (or a paste) gave it, and the editing keys.
    void AddText(std::string_view utf8);
    void PressBackspace() { rawEdits_.push_back({TextEdit::Kind::Backspace, {}}); }
    void PressSubmit() { rawEdits_.push_back({TextEdit::Kind::Submit, {}}); }
    // Whether a text field has the focus (kept by the UI event system); a host shows its keyboard
    // or starts its text input while it is true.
    bool textInputWanted() const { return textInputWanted_; }

    // Frame side.
    void Poll();
    bool pointerDown() const { return down_; }             // held this frame
    bool pointerBegan() const { return began_; }           // pressed this frame
    bool pointerReleased() const { return released_; }     // released this frame
    Vector2 pointerPosition() const { return position_; }  // pixels, origin bottom-left
    // The back key, unless a text field had the focus: then the press ends the edit instead (a
    // Dismiss edit), as a phone's back key first closes its keyboard.
    bool backPressed() const { return back_; }
    float scrollDelta() const { return scroll_; }  // wheel steps this frame
    Vector2 screenSize() const { return screenSize_; }
    const std::vector<TextEdit>& textEdits() const { return edits_; }  // this frame's typing
    void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }

private:
    bool rawDown_ = false, rawBack_ = false;
    Vector2 rawPosition_;
    bool down_ = false, began_ = false, released_ = false, back_ = false;
    Vector2 position_;
    float rawScroll_ = 0, scroll_ = 0;
    Vector2 screenSize_{540, 960};
    std::vector<TextEdit> rawEdits_, edits_;
    std::size_t rawTextBytes_ = 0;
    bool textInputWanted_ = false;
};

}  // namespace Engine
