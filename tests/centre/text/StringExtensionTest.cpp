#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "centre/text/StringExtension.h"
#include "tests/centre/reference/HtmlReference.h"

namespace VokCenterTool {
namespace {

TEST(StringExtension, Utf8CheckRefusesMalformedBytes) {
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
        {"\xff", false},
        {"\xc3", false},              // cut short
        {"\xc0\xaf", false},          // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\x80", false},              // stray continuation
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(StringExtension::IsValidUtf8(text), valid) << text;
}

TEST(StringExtension, ConvertHtmlTagsCleansThenReplaces) {
    const std::pair<std::string, std::string> cases[] = {
        {"<p class=\"intro\">Hi &amp; bye</p>", "Hi & bye\r\n"},
        {"<ol start=\"2\"><li class=\"x\">one</li><li>two</li></ol>", "\u2022 one\u2022 two"},
        {"<strong>bold</strong> <em id=e>soft</em> <b>b</b>",
         "<color=#000000>bold</color> <color=#000000>soft</color> <color=#000000>b</color>"},
        // Prefixes match longer names: a pre tag is cleaned into a bare paragraph tag (and then
        // dropped), a link tag into a list-item tag.
        {"<pre class=\"code\">x = 1</pre>", "x = 1</pre>"},
        {"<link rel=\"stylesheet\">", "\u2022 "},
        // Headings and links keep their tags, without attributes.
        {"<h2 id=\"top\">Title</h2><a href=\"https://x.example/?a=1&amp;b=2\">go</a>", "<h2>Title</h2><a>go</a>"},
        {"<div class=\"a\"><span style=\"c\">t</span></div><font face=f>u</font>", "tu"},
        {"<img src=\"pic.png\" alt=\"a > b\">", " b\">"},
        {"<p>?\?</p>", ""},
        {"line<br />next<br>", "line\r\nnext<br>"},
        {"&nbsp;&rsquo;&ldquo;&rdquo;&ndash;&mdash;&gt;&lt;", "'\"\"-->&lt;"},
        // One replacement can make the text for a later key, never for an earlier one.
        {"&amp;gt; &amp;amp; &amp;nbsp;", "> &amp; &nbsp;"},
        {"</<p>p>", "\r\n"},
        // Case-sensitive, and a tag without its '>' is left alone.
        {"<P class=x>A</P>", "<P class=x>A</P>"},
        {"text <p class=\"unclosed", "text <p class=\"unclosed"},
        {"<p", "<p"},
        {"", ""},
    };
    for (const auto& [html, markup] : cases) {
        EXPECT_EQ(StringExtension::ConvertHtmlTags(html), markup) << html;
        EXPECT_EQ(CentreReference::ConvertHtmlTags(html), markup) << "reference: " << html;
    }
    // A view of nothing holds no pointer (the sanitizer build checks what it is handed to).
    EXPECT_EQ(StringExtension::ConvertHtmlTags(std::string_view{}), "");
}

// Fragments that meet each other in every order: tag prefixes, closings, keys cut in two,
// entities, stray brackets.
std::string GeneratedHtml(std::mt19937& random, int pieces) {
    static const char* const kFragments[] = {
        "<div",  "<span", "<p",     "<font",   "<ol",   "<li",   "<em",  "<img",     "<h1", "<h6",
        "<a",    "<pre",  "<link",  ">",       "<",     "/",     " ",    "x",        "=\"", "\"",
        "</p>",  "<p>",   "??",     "<br />",  "</",    "<b>",   "</b>", "<strong>", "&",   "amp;",
        "&amp;", "gt;",   "&nbsp;", "&rsquo;", "</li>", "</em>", "\xc3", "\xa9",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kFragments) - 1);
    std::string html;
    for (int i = 0; i < pieces; ++i) html += kFragments[pick(random)];
    return html;
}

TEST(StringExtension, ConvertHtmlTagsAgreesWithTheDirectReadingOnGeneratedText) {
    std::mt19937 random(20261224);
    for (int round = 0; round < 4000; ++round) {
        const std::string html = GeneratedHtml(random, 1 + round % 40);
        ASSERT_EQ(StringExtension::ConvertHtmlTags(html), CentreReference::ConvertHtmlTags(html)) << html;
    }
}

TEST(StringExtension, ConvertHtmlTagsAgreesWithTheDirectReadingOnTheShippedArticles) {
    int bodies = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HELPCENTRE_CONTENT_DIR)) {
        if (entry.path().extension() != ".html") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string html = text.str();
        EXPECT_EQ(StringExtension::ConvertHtmlTags(html), CentreReference::ConvertHtmlTags(html)) << entry.path();
        ++bodies;
    }
    EXPECT_GE(bodies, 9);
}

TEST(StringExtension, ConvertHtmlTagsStaysLinearOnHostileBodies) {
    // Unclosed tags without any '>' would make every tag look for one to the end of the text.
    std::string unclosed;
    for (int i = 0; i < 200000; ++i) unclosed += "<p ";
    const std::string chained = [] {
        std::string text;
        for (int i = 0; i < 200000; ++i) text += "&amp;gt;<</ol>b>";
        return text;
    }();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(StringExtension::ConvertHtmlTags(unclosed), unclosed);
    const std::string converted = StringExtension::ConvertHtmlTags(chained);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(converted.substr(0, 2 * 16), ">" + std::string("<color=#000000>") + ">" + "<color=#000000>");
}

TEST(StringExtension, EscapeKeepsTheUnreservedCharactersOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b+c", "a%20b%2Bc"},
        {"Az09-_.~", "Az09-_.~"},
        {"G:ringtower\n U:7", "G%3Aringtower%0A%20U%3A7"},
        {"caf\xc3\xa9 & co?", "caf%C3%A9%20%26%20co%3F"},
        {"100%", "100%25"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(StringExtension::Escape(text), escaped) << text;
}

TEST(StringExtension, IsValidEmailFollowsTheAddressPattern) {
    const std::pair<std::string, bool> cases[] = {
        {"first.last@example.co", true},
        {"o'neil+help@mail.example.com", true},
        {"support@localhost", false},  // no dot after the at sign
        {"user@example.c", false},     // a one-letter last label
        {"a b@example.com", false},
        {"user@@example.com", false},
        {"user@example.com\n", false},  // the end is the end of the text
        {"", false},
        {"caf\xc3\xa9@example.com", false},
        {"\xff@example.com", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(StringExtension::IsValidEmail(text), valid) << text;
}

TEST(StringExtension, IsValidEmailStaysFastOnHostileInput) {
    // A pattern like this one backtracks for ages in a backtracking engine on such input.
    const std::string hostile =
        std::string(20000, 'a') + "@" + std::string(20000, 'a') + "." + std::string(5000, 'a') + "!";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(StringExtension::IsValidEmail(hostile));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(StringExtension, IsValidUriTakesAbsoluteWebAddressesOnly) {
    const std::pair<std::string, bool> cases[] = {
        {"https://help.example.com/hc", true},
        {"HTTP://example.com", true},
        {"ftp://example.com/file", false},
        {"/relative/path", false},
        {"example.com", false},
        {"https://", false},
        {"https://exa mple.com", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(StringExtension::IsValidUri(text), valid) << text;
}

TEST(StringExtension, EventFormattingLowersAndReplaces) {
    EXPECT_EQ(StringExtension::ApplyEventFormatting("Article_How To Pay & Play"), "article_how_to_pay_and_play");
    // Every script is lowered, not only ASCII; the Turkish dotless rules are not applied.
    EXPECT_EQ(StringExtension::ApplyEventFormatting("Article_Über Ωμέγα ÇIKIŞ Данные"),
              "article_über_ωμέγα_çikiş_данные");
    // Bytes that are no UTF-8 are not lost.
    EXPECT_EQ(StringExtension::ApplyEventFormatting("A\xff B"), "a\xff_b");
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string_view{}));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string_view{" "}));
}

}  // namespace
}  // namespace VokCenterTool
