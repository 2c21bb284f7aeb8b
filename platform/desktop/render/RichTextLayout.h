#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace Desktop {

// Labels of more than one line, or with colour tags (<color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, the value optionally quoted; nested tags restore the outer colour when they
// close) or bold ones (<b>, and the headings <h1>..<h6> that articles keep; <a>, <ul>, <i> and
// <size> are dropped, their text kept; any other "<" is shown): the text is broken into lines
// here and drawn span by span, the uncoloured spans white (the label's own colour tints them) and
// the coloured ones in their colours on a second surface of the same size. Lines break at the last space that fits,
// else between characters; line breaks of the text (LF, CR LF) are kept. Measuring and drawing share the line breaking,
// so they agree.
class RichTextLayout {
public:
    // A stretch in colour or bold (or both).
    struct Run {
        std::size_t begin = 0, end = 0;  // bytes of `shown`
        bool coloured = false;
        SDL_Color colour{255, 255, 255, 255};
        bool bold = false;
    };
    struct Parsed {
        std::string shown;      // the text without the tags the label system knows
        std::vector<Run> runs;  // styled stretches of `shown`, in order, not overlapping
    };
    struct Line {
        std::size_t begin = 0, end = 0;
    };
    struct Surfaces {
        SDL_Surface* plain = nullptr;     // untagged spans in white
        SDL_Surface* coloured = nullptr;  // tagged spans in their colours (none without tags)
    };
    // The label's face and the one of its bold runs (the same when the whole label is bold), as
    // two fonts: SDL_ttf empties a font's glyph cache whenever its style changes, and reloads
    // each glyph from the file after, which a text switching in and out of bold would pay for at
    // every switch.
    struct Fonts {
        TTF_Font* regular = nullptr;
        TTF_Font* bold = nullptr;
        TTF_Font* For(bool isBold) const { return isBold ? bold : regular; }
    };

    static Parsed Parse(std::string_view text);
    // Lines of `shown` at a wrap width in pixels (0: only the text's own line breaks).
    static std::vector<Line> Break(const Fonts& fonts, const Parsed& text, int wrapWidth);
    // The surfaces' height: a line skip per line.
    static int Height(const Fonts& fonts, std::size_t lines) {
        return static_cast<int>(lines) * TTF_FontLineSkip(fonts.regular);
    }
    // Both surfaces (the caller frees them); `align` 0 left, 1 centre, 2 right.
    static Surfaces Render(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines, int align) {
        return Render(fonts, text, lines, align, 0, lines.size(), 0);
    }
    // Lines [first, first + count) only, the first at the top; `width` is the surfaces' width
    // (0: the widest of these lines), so bands of one tall label can share the whole label's.
    static Surfaces Render(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines, int align,
                           std::size_t first, std::size_t count, int width);
    // The widest line in pixels.
    static int Width(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines);
    // A colour value of a tag ("#FF0000", "#FF000080", "red", quoted or not).
    static bool ParseColour(std::string_view value, SDL_Color& out);
};

}  // namespace Desktop
