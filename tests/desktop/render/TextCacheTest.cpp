#include <string>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/desktop/render/TextCache.h"

namespace {

// Code points of a UTF-8 text.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(TextCache, TheFontHasEveryCharacterOfTheGamesTexts) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 24);
    if (!font) GTEST_SKIP() << "the CJK font (Debian package fonts-wqy-microhei) is not installed";
    for (const char* text :
         {"关卡 10", "继续", "加载", "继续?", "游戏结束", "获取额外生命!", "加载中...", "完成关卡 3", "+50"})
        for (char32_t cp : Decode(text))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << text << " U+" << std::hex << static_cast<unsigned>(cp);
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(TextCache, RichTextTagsAreNotShownButOtherAngleBracketsAre) {
    EXPECT_EQ(Desktop::TextCache::StripTags("<b>关卡</b> <color=#ff0000>5</color>"), "关卡 5");
    EXPECT_EQ(Desktop::TextCache::StripTags("<size=40>+</size>50"), "+50");
    EXPECT_EQ(Desktop::TextCache::StripTags("1 < 2 > 0"), "1 < 2 > 0");
    EXPECT_EQ(Desktop::TextCache::StripTags("<unknown>"), "<unknown>");
}

}  // namespace
