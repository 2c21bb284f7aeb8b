#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace VokCenterTool {

// Text helpers shared by the centre's elements and events, and the conversion of help-centre
// article HTML into the label markup.
class StringExtension {
public:
    static constexpr const char* EmailAddressRegex =
        R"(^([a-zA-Z0-9_'+*$%\^&!\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9:]{2,4})+$)";
    // Opening tags whose attributes are stripped, in this order. A prefix also matches longer tag
    // names that start with it ("<pre" is cleaned as "<p", "<link" as "<li").
    static constexpr std::array<std::string_view, 15> Tags = {
        "<div", "<span", "<p", "<font", "<ol", "<li", "<em", "<img", "<h1", "<h2", "<h3", "<h4", "<h5", "<h6", "<a"};
    static constexpr std::size_t TagsLength = Tags.size();
    // Replaced in this order, each over the whole text, left to right, without rescanning what
    // was put in.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 29> ToReplace = {{
        {"<p>?\?</p>", ""},  // two question marks (escaped: not a trigraph)
        {"<br />", "\r\n"},
        {"<p>", ""},
        {"</p>", "\r\n"},
        {"<ol>", ""},
        {"</ol>", ""},
        {"<li>", "\u2022 "},
        {"</li>", ""},
        {"<em>", "<color=#000000>"},
        {"</em>", "</color>"},
        {"<strong>", "<color=#000000>"},
        {"</strong>", "</color>"},
        {"<b>", "<color=#000000>"},
        {"</b>", "</color>"},
        {"<div>", ""},
        {"</div>", ""},
        {"<font>", ""},
        {"</font>", ""},
        {"<img>", ""},
        {"<span>", ""},
        {"</span>", ""},
        {"&nbsp;", ""},
        {"&amp;", "&"},
        {"&rsquo;", "'"},
        {"&ldquo;", "\""},
        {"&rdquo;", "\""},
        {"&ndash;", "-"},
        {"&mdash;", "-"},
        {"&gt;", ">"},
    }};
    static constexpr char ClosingBracketChar = '>';

    // Article HTML to label markup: StringBuilderClean, then StringBuilderReplace. Works on bytes,
    // so any input (also malformed UTF-8) comes out without a fault.
    static std::string ConvertHtmlTags(std::string_view source);
    // Strips the attributes of the opening tags listed in Tags.
    static void StringBuilderClean(std::string& builder);
    // Applies ToReplace.
    static void StringBuilderReplace(std::string& builder);
    // StringBuilderClean from source into out; false (out unspecified) when nothing changed.
    static bool CleanInto(std::string_view source, std::string& out);

    static bool IsNullOrEmpty(const std::string* source) { return source == nullptr || source->empty(); }
    static bool IsNullOrEmpty(std::string_view source) { return source.empty(); }

    // URL escaping for mailto texts: the unreserved characters A-Z a-z 0-9 - _ . ~ stay as they
    // are, every other byte of the UTF-8 text becomes %XX (capital hex), and a space becomes
    // "%20" (the platform form writes it as "+", which is then replaced).
    static std::string Escape(std::string_view source);
    // The whole text matches EmailAddressRegex (RE2: linear time whatever the input; "$" is the
    // end of the text only, so a trailing line feed does not pass).
    static bool IsValidEmail(std::string_view source);
    // An absolute http or https address with a host (scheme in any letter case); no blanks or
    // control characters anywhere.
    static bool IsValidUri(std::string_view source);
    // Lower-cases (ASCII), then every space becomes "_" and every "&" becomes "and".
    static std::string ApplyEventFormatting(std::string_view source);
    // Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points
    // beyond U+10FFFF.
    static bool IsValidUtf8(std::string_view source);
};

}  // namespace VokCenterTool
