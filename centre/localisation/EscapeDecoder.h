#pragma once
#include <string>
#include <string_view>

namespace VokCenterTool {

// Decodes backslash escapes the way a regular-expression pattern reads them: \a \b \e \f \n \r \t
// \v, octal \0 to \377 (at most three digits), \xHH, \uHHHH (a surrogate pair written as two \u
// escapes makes one character), \cX for control characters, and a backslash before any other ASCII
// punctuation or space stands for that character. The output is UTF-8.
//
// Translators' slips must not cost the whole table, so an escape that is cut short (\u12, a
// trailing backslash), a backslash before a letter or digit that names no escape (\q, \8) or before
// a non-ASCII character is kept as written; a lone surrogate becomes U+FFFD.
class EscapeDecoder {
public:
    static std::string Decode(std::string_view text);
    // Appends the code point as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace VokCenterTool
