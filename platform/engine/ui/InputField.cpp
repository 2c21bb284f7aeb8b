/*
 * Holds the text and funnels each change through Assign, which stores it, refreshes the label and
 * placeholder, and then notifies. Typed input is filtered one UTF-8 sequence at a time and is
 * taken only while the field is focused and interactable; text set by code skips those checks.
 * Ending the focus reports the final text once.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/ui/Text.h"

namespace Engine {
namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte such as 0x80 matches
    // none and yields 0.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (std::size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) return 0;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Example: the bytes C0 80 decode to 0 with n = 2, below the minimum of 0x80, and are refused.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Control characters other than line breaks and tabs (what a keyboard sends for Ctrl+V, say, or
// what a paste may carry) are nothing a field shows.
bool IsControl(std::string_view s, std::size_t i, std::size_t n) {
    auto b = static_cast<unsigned char>(s[i]);
    if (n == 1) return (b < 0x20 && b != '\n' && b != '\r' && b != '\t') || b == 0x7F;
    return n == 2 && b == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;  // U+0080..U+009F
}

// Counts the bytes that are not continuation bytes, so a three-byte character adds one.
std::size_t CodePoints(std::string_view s) {
    std::size_t count = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void InputField::SetText(std::string_view value) {
    Assign(std::string(value), true);
}
void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(std::string(value), false);
}

void InputField::Assign(std::string value, bool notify) {
    // Setting the same text again is silent, which also stops a listener that writes the same
    // value back from looping.
    if (value == text_) return;
    text_ = std::move(value);
    RefreshLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not cause a
    // second onEndEdit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::InsertText(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    std::string next = text_;
    std::size_t count = CodePoints(next);
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = SequenceLength(utf8, i);
        if (n == 0) {
            // Skips a single byte, so valid text right after a broken sequence is still found.
            ++i;
            continue;
        }
        bool lineBreak = n == 1 && (utf8[i] == '\n' || utf8[i] == '\r');
        if (!IsControl(utf8, i, n) && !(lineBreak && lineType == LineType::SingleLine)) {
            // Keeps what fitted so far and drops the rest of the input.
            if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
            next.append(utf8.substr(i, n));
            ++count;
        }
        i += n;
    }
    // The whole insertion is one change, so listeners hear it once, or not at all if everything
    // was filtered out.
    Assign(std::move(next), true);
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    // Steps back from the last byte over continuation bytes to the lead byte, so a multi-byte
    // character goes as a whole.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    Assign(text_.substr(0, end), true);
}

void InputField::RefreshLabel() {
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

}  // namespace Engine
