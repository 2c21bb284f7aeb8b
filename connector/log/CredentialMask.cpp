#include "connector/log/CredentialMask.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kMaskedValue = "\"***\"";

// Whether `text` at `at` spells `letters` (lower-case letters) in any case: setting bit 5
// makes a byte that letter exactly when it is the letter in either case.
bool HasLettersAt(std::string_view text, std::size_t at, std::string_view letters) {
    if (at + letters.size() > text.size()) return false;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if ((text[at + i] | 0x20) != letters[i]) return false;
    }
    return true;
}

// `code` must be no surrogate and at most 0x10FFFF; Emit sees to both. Each byte after the first
// carries six bits: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Gives 0 to 0xFFFF, or -1 when fewer than four characters are left or one is not a hex digit.
int Hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Length of the well-formed UTF-8 sequence at `at` (1-4), or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    // C0 and C1 could only start overlong forms, so they end up at 0, as do stray continuation
    // bytes.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        // With a second byte below A0 the code would fit in two bytes, an overlong form.
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;  // no surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Copies text to `out` as UTF-8, optionally resolving escape sequences; anything that is
// not UTF-8 (a stray byte, a lone surrogate escape) becomes U+FFFD.
void Emit(std::string& out, std::string_view text, bool resolve) {
    // Most pieces are plain ASCII without escapes: one append.
    bool plain = true;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || (resolve && c == '\\')) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out.append(text);
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII runs are copied in one go.
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80 && !(resolve && text[run] == '\\')) {
            ++run;
        }
        out.append(text.substr(i, run - i));
        i = run;
        if (i >= text.size()) break;

        if (text[i] != '\\') {
            const std::size_t length = Utf8Length(text, i);
            if (length == 0) {
                out.append(kReplacement);
                // Moves on by one byte only, so a valid character after a broken lead is kept: E2
                // 82 41 gives two U+FFFD and then "A".
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        // Backslashes get here only when escapes are resolved; one at the very end has nothing to
        // escape and is kept.
        if (i + 1 >= text.size()) {
            out += '\\';
            ++i;
            continue;
        }
        const char next = text[i + 1];
        i += 2;
        switch (next) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                const int code = Hex4(text, i);
                if (code < 0) {
                    out += "\\u";
                    break;
                }
                i += 4;
                auto point = static_cast<std::uint32_t>(code);
                if (point >= 0xD800 && point < 0xDC00) {
                    const int low =
                        (i + 1 < text.size() && text[i] == '\\' && text[i + 1] == 'u') ? Hex4(text, i + 2) : -1;
                    if (low >= 0xDC00 && low < 0xE000) {
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        point = 0x10000 + ((point - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                        i += 6;
                    } else {
                        out.append(kReplacement);
                        break;
                    }
                } else if (point >= 0xDC00 && point < 0xE000) {
                    out.append(kReplacement);
                    break;
                }
                AppendUtf8(out, point);
                break;
            }
            default:
                out += '\\';
                // The byte after the backslash is read again as text (it may start a sequence).
                --i;
        }
    }
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Must name the same characters that Run handles itself. If one ended a token here but had no
// branch in Run, Bare would return its own start and the loop would never advance.
bool EndsBareToken(char c) {
    return IsSpace(c) || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' || c == '"';
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The high bit set in the bytes of the word that are `byte`: exact up to the first such byte
// (a borrow may mark bytes after it), which is all the callers look at.
std::uint64_t BytesEqual(std::uint64_t word, char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));  // zero where it was
    return (x - kOnes) & ~x & kHighBits;
}

bool HasByte(std::uint64_t word, char byte) {
    return BytesEqual(word, byte) != 0;
}

// Whether Emit would change the text: a byte beyond ASCII, or a backslash when resolving.
// Eight bytes at a time.
bool NeedsEmit(std::string_view text, bool resolve) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kHighBits) != 0 || (resolve && HasByte(word, '\\'))) return true;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80 || (resolve && c == '\\')) return true;
    }
    return false;
}

// One pass over a text that is JSON, or meant to be: a string followed by ':' is a key;
// the value after a credential key is masked, and so is every value inside an object or
// array that follows one. In an object of a "key" and a "value" member, the value is
// masked when the key names a credential (an upload's {"key":"uploadToken","value":...}),
// in either order. Only the current depth and one small record per open object are kept,
// never a call stack. Null and empty values stay visible: they show that no credential was
// sent. What needs no change is copied in runs, straight from the text.
class MaskingPass {
public:
    MaskingPass(std::string_view text, bool resolve, std::string before)
        : text_(text), resolve_(resolve), out_(std::move(before)) {
        out_.reserve(out_.size() + text.size() + text.size() / 8 + 16);
        pairs_.emplace_back();
    }

    std::string Run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            switch (text_[i]) {
                case '"':
                    i = String(i);
                    break;
                case '{':
                case '[':
                    ++depth_;
                    if (afterCredentialKey_ && maskFrom_ == INT_MAX) maskFrom_ = depth_;
                    Between();
                    pairs_.emplace_back();
                    ++i;
                    break;
                case '}':
                case ']':
                    if (depth_ > 0) --depth_;
                    if (depth_ < maskFrom_) maskFrom_ = INT_MAX;
                    Between();
                    if (pairs_.size() > 1) {
                        if (pairs_.back().shown == Shown::Pending) pending_.pop_back();
                        pairs_.pop_back();
                    }
                    ++i;
                    break;
                case ',':
                    Between();
                    ++i;
                    break;
                case ':':
                case ' ':
                case '\t':
                case '\n':
                case '\r':
                    ++i;
                    break;
                default:
                    i = Bare(i);
            }
        }
        CopyUpTo(text_.size());
        return std::move(out_);
    }

private:
    // What the next value is to the object it is in.
    enum class Role { Other, KeyName, PairValue };
    // Where a pair's shown "value" is: still in the run of text not yet copied out (its place
    // in text_), or written (its place in out_).
    enum class Shown : std::uint8_t { None, Pending, Written };
    // One per open object or array: its "key" and "value" members so far.
    struct Pair {
        bool credential = false;  // its "key" names a credential
        Shown shown = Shown::None;
        std::size_t start = 0;
        std::size_t end = 0;
    };

    bool Masking() const { return afterCredentialKey_ || depth_ >= maskFrom_; }
    void Between() {
        afterCredentialKey_ = false;
        role_ = Role::Other;
    }

    void CopyUpTo(std::size_t at) {
        if (!pending_.empty()) WritePending();
        out_.append(text_.data() + copied_, at - copied_);
        copied_ = at;
    }
    // The run is about to be copied out, pending values with it (each lies before the copy's
    // end): their places in out_ follow from where the run starts.
    void WritePending() {
        for (const std::size_t index : pending_) {
            Pair& pair = pairs_[index];
            pair.end = out_.size() + (pair.end - copied_);
            pair.start = out_.size() + (pair.start - copied_);
            pair.shown = Shown::Written;
        }
        pending_.clear();
    }
    void Replace(std::size_t start, std::size_t end, std::string_view with) {
        CopyUpTo(start);
        out_.append(with);
        copied_ = end;
    }
    // Shows a token: left in the run when Emit would not change it.
    void Show(std::size_t start, std::size_t end) {
        const std::string_view token = text_.substr(start, end - start);
        if (!NeedsEmit(token, resolve_)) return;
        CopyUpTo(start);
        Emit(out_, token, resolve_);
        copied_ = end;
    }
    // Shows a value; the value of a pair whose key is not known yet is remembered where it is
    // shown, so that a later key that names a credential can mask it there. One that needs no
    // change stays in the run (no copy for each pair).
    void ShowValue(std::size_t start, std::size_t end, bool hasValue) {
        if (role_ != Role::PairValue || !hasValue) {
            Show(start, end);
            return;
        }
        Pair& pair = pairs_.back();
        const std::string_view token = text_.substr(start, end - start);
        if (NeedsEmit(token, resolve_)) {
            CopyUpTo(start);
            pair.start = out_.size();
            Emit(out_, token, resolve_);
            copied_ = end;
            pair.end = out_.size();
            pair.shown = Shown::Written;
            return;
        }
        if (pair.shown != Shown::Pending) pending_.push_back(pairs_.size() - 1);
        pair.shown = Shown::Pending;
        pair.start = start;
        pair.end = end;
    }
    void Masked(std::size_t start, std::size_t end) { Replace(start, end, kMaskedValue); }

    std::size_t String(std::size_t start) {
        // The closing quote is the first one not escaped by a backslash; on the way, note
        // what Emit and the key check need to know.
        const std::size_t size = text_.size();
        const char* data = text_.data();
        std::size_t i = start + 1;
        bool backslash = false;
        bool high = false;
        while (i < size) {
            if constexpr (std::endian::native == std::endian::little) {
                // Eight bytes at a time: straight to the next quote, backslash or byte beyond ASCII.
                while (i + 8 <= size) {
                    std::uint64_t word;
                    std::memcpy(&word, data + i, 8);
                    const std::uint64_t special = BytesEqual(word, '"') | BytesEqual(word, '\\') | (word & kHighBits);
                    if (special != 0) {
                        i += static_cast<std::size_t>(std::countr_zero(special)) / 8;
                        break;
                    }
                    i += 8;
                }
                if (i >= size) break;
            }
            const auto c = static_cast<unsigned char>(data[i]);
            if (c == '"') break;
            if (c == '\\') {
                backslash = true;
                high |= i + 1 < size && static_cast<unsigned char>(data[i + 1]) >= 0x80;
                i += 2;
                continue;
            }
            high |= c >= 0x80;
            ++i;
        }
        // An unterminated string runs to the end.
        const std::size_t end = i < size ? i + 1 : size;
        const std::string_view token = text_.substr(start, end - start);
        const bool closed = token.size() >= 2 && token.back() == '"';
        const std::string_view inner = token.substr(1, token.size() - (closed ? 2 : 1));
        const bool changes = high || (resolve_ && backslash);

        std::size_t next = end;
        while (next < size && IsSpace(data[next])) ++next;
        if (closed && next < size && data[next] == ':') {
            Key(inner, backslash);
            if (changes) Show(start, end);
            return end;
        }
        if (Masking() && !inner.empty()) {
            Masked(start, end);
        } else {
            if (role_ == Role::KeyName && closed && IsCredentialKeyText(inner, backslash)) NameCredential();
            if (changes || role_ == Role::PairValue) ShowValue(start, end, !inner.empty());
        }
        Between();
        return end;
    }

    void Key(std::string_view inner, bool escaped) {
        afterCredentialKey_ = IsCredentialKeyText(inner, escaped);
        role_ = Role::Other;
        if (inner == "key") {
            role_ = Role::KeyName;
        } else if (inner == "value") {
            if (pairs_.back().credential) {
                afterCredentialKey_ = true;
            } else {
                role_ = Role::PairValue;
            }
        }
    }

    // The pair's key names a credential: its value, shown already, is masked after all.
    void NameCredential() {
        Pair& pair = pairs_.back();
        pair.credential = true;
        const Shown shown = std::exchange(pair.shown, Shown::None);
        if (shown == Shown::Pending) {
            pending_.pop_back();  // the innermost pair's value is the last one pending
            Replace(pair.start, pair.end, kMaskedValue);
        } else if (shown == Shown::Written) {
            out_.replace(pair.start, pair.end - pair.start, kMaskedValue);
        }
    }

    std::size_t Bare(std::size_t start) {
        std::size_t end = start;
        while (end < text_.size() && !EndsBareToken(text_[end])) ++end;
        const std::string_view token = text_.substr(start, end - start);
        if (Masking() && token != "null") {
            Masked(start, end);
        } else {
            ShowValue(start, end, token != "null");
        }
        Between();
        return end;
    }

    static bool IsCredentialKeyText(std::string_view inner, bool escaped) {
        if (!escaped) return CredentialMask::IsCredentialKey(inner);
        return CredentialMask::IsCredentialKey(CredentialMask::Unescape(inner));
    }

    std::string_view text_;
    bool resolve_;
    std::string out_;
    std::size_t copied_ = 0;  // text_ before this is in out_
    int depth_ = 0;
    int maskFrom_ = INT_MAX;  // values at this depth and deeper are masked
    bool afterCredentialKey_ = false;
    Role role_ = Role::Other;
    std::vector<Pair> pairs_;
    std::vector<std::size_t> pending_;  // pairs whose shown value is still in the run, outermost first
};

// Numbers and booleans count as values, 0 and false included, so they get masked.
bool HasValue(const JsonValue& value) {
    return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

}  // namespace

bool CredentialMask::IsCredentialKey(std::string_view key) {
    if (key.size() < 5) return false;  // shorter than every name below
    if ((key.size() == 7 && HasLettersAt(key, 0, "session")) || (key.size() == 6 && HasLettersAt(key, 0, "ticket"))) {
        return true;
    }
    // "password", "token" or "secret" anywhere, in one pass.
    for (std::size_t at = 0; at + 5 <= key.size(); ++at) {
        switch (key[at] | 0x20) {
            case 'p':
                if (HasLettersAt(key, at, "password")) return true;
                break;
            case 't':
                if (HasLettersAt(key, at, "token")) return true;
                break;
            case 's':
                if (HasLettersAt(key, at, "secret")) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

void CredentialMask::MaskJson(JsonValue& value) {
    // (value, inside a credential's object or array)
    std::vector<std::pair<JsonValue*, bool>> pending{{&value, false}};
    while (!pending.empty()) {
        auto [current, masking] = pending.back();
        pending.pop_back();
        if (current->is_object()) {
            // {"key": "uploadToken", "value": ...}: the value is the credential.
            auto name = current->find("key");
            const bool pairCredential =
                name != current->end() && name->is_string() && IsCredentialKey(name->get_ref<const std::string&>());
            for (auto& [key, member] : current->items()) {
                const bool credential = masking || IsCredentialKey(key) || (pairCredential && key == "value");
                if (member.is_structured()) {
                    pending.emplace_back(&member, credential);
                } else if (credential && HasValue(member)) {
                    member = kMask;
                }
            }
        } else if (current->is_array()) {
            for (auto& element : *current) {
                if (element.is_structured()) {
                    pending.emplace_back(&element, masking);
                } else if (masking && HasValue(element)) {
                    element = kMask;
                }
            }
        }
    }
}

std::string CredentialMask::MaskedJsonText(const JsonValue& value) {
    // Compact, with non-ASCII text kept; the replace handler writes U+FFFD where the default would
    // throw on bytes that are not UTF-8.
    return MaskedText(value.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
}

std::string CredentialMask::MaskedBodyText(std::string_view body, std::string before) {
    return MaskingPass(body, true, std::move(before)).Run();
}

std::string CredentialMask::MaskedText(std::string_view text) {
    return MaskingPass(text, false, {}).Run();
}

std::string CredentialMask::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Emit(out, text, true);
    return out;
}

}  // namespace VelmoraConnector
