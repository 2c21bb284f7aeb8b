#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderDevice.h"

namespace Render {

// Labels of more than one line, or with colour tags (<color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, the value optionally quoted; nested tags restore the outer colour when they
// close) or bold ones (<b>, and the headings <h1>..<h6> that articles keep; <a>, <ul>, <i> and
// <size> are dropped, their text kept; any other "<" is shown): the text is broken into lines
// here and drawn span by span, the uncoloured spans white (the label's own colour tints them) and
// the coloured ones in their colours on a second picture of the same size. Lines break at the last space that fits,
// else between characters; line breaks of the text (LF, CR LF) are kept. Measuring and drawing share the line breaking,
// so they agree.
class RichTextLayout {
public:
    // A stretch in colour or bold (or both).
    struct Run {
        std::size_t begin = 0, end = 0;  // bytes of `shown`
        bool coloured = false;
        RenderColor colour{255, 255, 255, 255};
        bool bold = false;
    };
    struct Parsed {
        std::string shown;      // the text without the tags the label system knows
        std::vector<Run> runs;  // styled stretches of `shown`, in order, not overlapping
    };
    struct Line {
        std::size_t begin = 0, end = 0;
    };
    struct Drawn {
        Pixels plain;                    // untagged spans in white
        std::optional<Pixels> coloured;  // tagged spans in their colours (none without tags)
    };
    // The label's font and the one of its bold runs (the same when the whole label is bold).
    struct Fonts {
        const Font* regular = nullptr;
        const Font* bold = nullptr;
        const Font* For(bool isBold) const { return isBold ? bold : regular; }
    };

    // Breaks a text into lines a stretch at a time, so that a long one can be laid out over
    // several frames; it keeps only where it is, so the text and fonts are handed to each Run.
    class Breaker {
    public:
        // Breaks on, adding to `lines`, until `bytes` more bytes of `shown` are broken (a line is
        // finished first), `lines` holds `maxLines` lines (0: no bound) or the text ends; true once
        // it has ended.
        bool Run(const Fonts& fonts, const Parsed& text, int wrapWidth, std::vector<Line>& lines, std::size_t bytes,
                 std::size_t maxLines = 0);
        // Bytes of `shown` broken so far.
        std::size_t broken() const { return inParagraph_ ? at_ : start_; }
        bool ended() const { return ended_; }

    private:
        std::size_t start_ = 0;                         // where the paragraph being broken, or the next one, starts
        std::size_t at_ = 0, end_ = 0, lineBreak_ = 0;  // in the paragraph: the next line, its end, its LF
        std::size_t window_ = 0;                        // bytes measured at a time
        std::size_t firstRun_ = 0;                      // the first run not ending before the paragraph
        bool bold_ = false;                             // the paragraph is broken in the bold face
        bool inParagraph_ = false, ended_ = false;
    };

    static Parsed Parse(std::string_view text);
    // Lines of `shown` at a wrap width in pixels (0: only the text's own line breaks).
    static std::vector<Line> Break(const Fonts& fonts, const Parsed& text, int wrapWidth);
    // Ends the last of `lines` with "…", cut so that it still fits the wrap width: for a text
    // that goes on past them. The ellipsis is added to `shown` after that line, and what came
    // after is dropped.
    static void EndWithEllipsis(const Fonts& fonts, Parsed& text, std::vector<Line>& lines, int wrapWidth);
    // The pictures' height: a line skip per line.
    static int Height(const Fonts& fonts, std::size_t lines) {
        return static_cast<int>(lines) * fonts.regular->lineSkip();
    }
    // Both pictures; `align` 0 left, 1 centre, 2 right.
    static Drawn Render(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines, int align) {
        return Render(fonts, text, lines, align, 0, lines.size(), 0);
    }
    // Lines [first, first + count) only, the first at the top; `width` is the pictures' width
    // (0: the widest of these lines), so bands of one tall label can share the whole label's.
    static Drawn Render(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines, int align,
                        std::size_t first, std::size_t count, int width);
    // The widest line in pixels.
    static int Width(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines);
    // A colour value of a tag ("#FF0000", "#FF000080", "red", quoted or not).
    static bool ParseColour(std::string_view value, RenderColor& out);
};

}  // namespace Render
