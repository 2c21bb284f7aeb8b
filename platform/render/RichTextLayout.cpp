/*
 * Parses tagged text into the bytes to show and the runs styling them, breaks those bytes into
 * lines and paints the lines into one or two pictures. Parse comes first; its result goes to the
 * breaking, the measuring and the drawing. Runs and lines are byte offsets into the shown string,
 * so a step that changes the string must mend both, as EndWithEllipsis does. Width and Render cut
 * lines through one helper and so get the same widths.
 */
#include "platform/render/RichTextLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Render {
namespace {

// Tags that draw their text bold (headings as the help desk's articles carry them), and tags
// that are dropped with their text kept.
constexpr std::string_view kBold[] = {"b", "h1", "h2", "h3", "h4", "h5", "h6"};
constexpr std::string_view kStripped[] = {"i", "/i", "size", "/size", "a", "/a", "ul", "/ul"};

struct Named {
    std::string_view name;
    RenderColor colour;
};
constexpr Named kNamed[] = {
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},       {"cyan", {0, 255, 255, 255}},   {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},    {"grey", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},     {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}}, {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},   {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes taken by the first `chars` UTF-8 characters of s.
std::size_t BytesOf(std::string_view s, int chars) {
    std::size_t i = 0;
    for (int n = 0; n < chars && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

// `out` is written only on success, so a caller's colour survives a value that is refused.
// "#FF000080" gives 255, 0, 0, 128.
bool RichTextLayout::ParseColour(std::string_view value, RenderColor& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Only these even lengths go on, so hex[i + 1] below stays inside the string; six digits
        // leave the alpha at 255.
        if (hex.size() != 6 && hex.size() != 8) return false;
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
               static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])};
        return true;
    }
    for (const Named& n : kNamed)
        if (value.size() == n.name.size() && std::equal(value.begin(), value.end(), n.name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
            out = n.colour;
            return true;
        }
    return false;
}

// A change of style first closes the run so far, which therefore gets the style its bytes were
// read under. A plain a, a bold b and a plain c show "abc" with one run from 1 to 2.
RichTextLayout::Parsed RichTextLayout::Parse(std::string_view text) {
    Parsed p;
    p.shown.reserve(text.size());
    // The open colour tags (an invalid value keeps the colour around it) and bold ones.
    struct Open {
        bool coloured;
        RenderColor colour;
    };
    std::vector<Open> open;
    int bold = 0;
    std::size_t runStart = 0;
    auto current = [&]() -> const Open* { return open.empty() || !open.back().coloured ? nullptr : &open.back(); };
    auto closeRun = [&] {
        const Open* o = current();
        if ((o || bold > 0) && p.shown.size() > runStart)
            p.runs.push_back(
                {runStart, p.shown.size(), o != nullptr, o ? o->colour : RenderColor{255, 255, 255, 255}, bold > 0});
        runStart = p.shown.size();
    };
    // The next ">" is looked for once for every "<" before it, and a tag is short: a text of
    // many "<" costs its length, not its length squared.
    constexpr std::size_t kLongestTag = 64;
    std::size_t nextClose = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            if (nextClose != std::string_view::npos && nextClose <= i) nextClose = text.find('>', i);
            const std::size_t close = nextClose;
            if (close != std::string_view::npos && close - i <= kLongestTag) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                std::size_t eq = inner.find('=');
                std::string_view name = inner.substr(0, eq);
                if (name == "color") {
                    closeRun();
                    // An entry is pushed even for an invalid value, so that the closing tag pops
                    // this one and not the colour around it.
                    Open o{false, {}};
                    if (eq != std::string_view::npos && ParseColour(inner.substr(eq + 1), o.colour))
                        o.coloured = true;
                    else if (const Open* outer = current())
                        o = *outer;
                    open.push_back(o);
                    i = close;
                    continue;
                }
                if (name == "/color") {
                    closeRun();
                    if (!open.empty()) open.pop_back();
                    i = close;
                    continue;
                }
                if (std::find(std::begin(kBold), std::end(kBold), name) != std::end(kBold)) {
                    closeRun();
                    // A count, not a flag: bold inside a heading stays bold until both are closed,
                    // and a closing bold tag takes one off whichever name opened it.
                    ++bold;
                    i = close;
                    continue;
                }
                if (name.size() > 1 && name[0] == '/' &&
                    std::find(std::begin(kBold), std::end(kBold), name.substr(1)) != std::end(kBold)) {
                    closeRun();
                    if (bold > 0) --bold;
                    i = close;
                    continue;
                }
                if (std::find(std::begin(kStripped), std::end(kStripped), name) != std::end(kStripped)) {
                    i = close;
                    continue;
                }
            }
        }
        p.shown.push_back(text[i]);
    }
    closeRun();
    return p;
}

// Works as a resumable loop: a return of false leaves the members at the next unbroken byte,
// between paragraphs or inside one. The caller must go on with the same text, since the members
// are offsets into it. Lines already in `lines` count towards `maxLines`, and `bytes` of 0 breaks
// nothing.
bool RichTextLayout::Breaker::Run(const Fonts& fonts, const Parsed& text, int wrapWidth, std::vector<Line>& lines,
                                  std::size_t bytes, std::size_t maxLines) {
    const std::string& shown = text.shown;
    // The cap keeps the sum from overflowing when `bytes` is npos, and its extra 1 puts the stop
    // past the end of the text, where broken() cannot reach it.
    const std::size_t stop = broken() + std::min(bytes, shown.size() + 1);
    const auto full = [&] { return broken() >= stop || (maxLines > 0 && lines.size() >= maxLines); };
    while (!ended_) {
        if (!inParagraph_) {
            // A final line break ends the last line; it opens no empty one.
            if (start_ == shown.size() && start_ > 0) break;
            if (full()) return false;
            lineBreak_ = shown.find('\n', start_);
            end_ = lineBreak_ == std::string::npos ? shown.size() : lineBreak_;
            // "ab\r\ncd" has its LF at 3; the end moves back to 2 and the next paragraph starts at
            // 4.
            if (end_ > start_ && shown[end_ - 1] == '\r') --end_;
            // The loop below makes no line for an empty paragraph, so its line is added here; an
            // empty text gets one this way too.
            if (end_ == start_) lines.push_back({start_, start_});
            // A paragraph holding bold text is broken as if all of it were bold: bold glyphs are
            // the wider ones, so no line gets longer than the wrap width. Runs are in order, so
            // each paragraph looks only at those that reach into it.
            while (firstRun_ < text.runs.size() && text.runs[firstRun_].end <= start_) ++firstRun_;
            bold_ = false;
            for (std::size_t r = firstRun_; r < text.runs.size() && text.runs[r].begin < end_ && !bold_; ++r)
                bold_ = text.runs[r].bold;
            // A window of the text ahead is measured, widened until the line's end lies inside it,
            // so a long paragraph costs its length, not its length times its lines.
            window_ = static_cast<std::size_t>(std::max(64, wrapWidth / 2));
            at_ = start_;
            inParagraph_ = true;
        }
        const Font* font = fonts.For(bold_);
        while (at_ < end_) {
            if (full()) return false;
            const std::size_t ahead = std::min(
                end_ - at_, BytesOf(std::string_view(shown).substr(at_, end_ - at_), static_cast<int>(window_)));
            const std::string_view rest = std::string_view(shown).substr(at_, ahead);
            if (wrapWidth <= 0) {
                lines.push_back({at_, end_});
                at_ = end_;
                break;
            }
            const std::size_t fit = font->Fit(rest, wrapWidth);
            // All of the window fits and the paragraph goes on, so the line's end is not known
            // yet: 64 characters become 128, and the wider window serves the paragraph's later
            // lines too.
            if (fit >= rest.size() && at_ + ahead < end_) {
                window_ *= 2;
                continue;
            }
            if (fit >= rest.size()) {
                lines.push_back({at_, end_});
                at_ = end_;
                break;
            }
            // The search includes the byte at `fit`, so a space just after the fitting text
            // counts: with "hello world" and a fit of 5 the line is "hello". A space at 0 is
            // refused, as breaking there would give an empty line.
            std::size_t cut = rest.rfind(' ', fit);
            if (cut == std::string_view::npos || cut == 0) {
                // No space to break at: between characters, at least one per line.
                cut = std::max(fit, BytesOf(rest, 1));
                // A width too narrow for one character can give a fit of 0; taking the first
                // character's bytes keeps `at_` moving, or the loop would not end.
                lines.push_back({at_, at_ + cut});
                at_ += cut;
                continue;
            }
            lines.push_back({at_, at_ + cut});
            // Spaces from the cut on belong to no line, so the next one starts at a word.
            at_ += cut;
            while (at_ < end_ && shown[at_] == ' ') ++at_;
        }
        inParagraph_ = false;
        if (lineBreak_ == std::string::npos) break;
        start_ = lineBreak_ + 1;
    }
    // broken() reads `start_` outside a paragraph, so it now gives the whole text; a later call
    // finds nothing to do and returns true.
    ended_ = true;
    inParagraph_ = false;
    start_ = shown.size();
    return true;
}

std::vector<RichTextLayout::Line> RichTextLayout::Break(const Fonts& fonts, const Parsed& text, int wrapWidth) {
    std::vector<Line> lines;
    Breaker().Run(fonts, text, wrapWidth, lines, std::string::npos);
    return lines;
}

// Call it once the breaking is over: it cuts `shown`, and a Breaker's offsets would then point
// into text that is gone. With no lines, the text becomes the ellipsis alone.
void RichTextLayout::EndWithEllipsis(const Fonts& fonts, Parsed& text, std::vector<Line>& lines, int wrapWidth) {
    static constexpr std::string_view kEllipsis = "\u2026";
    if (lines.empty()) lines.push_back({0, 0});
    Line& last = lines.back();
    bool bold = false;
    for (const Run& r : text.runs) bold = bold || (r.bold && r.begin < last.end && r.end > last.begin);
    const Font* font = fonts.For(bold);
    // With a wrap width of 100 and an ellipsis of 12, the text keeps 88; with no room left, the
    // line is the ellipsis alone.
    const int room = wrapWidth - font->Width(kEllipsis);
    std::size_t end = last.begin;
    if (room > 0 && last.end > last.begin)
        end = last.begin + font->Fit(std::string_view(text.shown).substr(last.begin, last.end - last.begin), room);
    while (end > last.begin && text.shown[end - 1] == ' ') --end;
    text.shown.resize(end);
    text.shown.append(kEllipsis);
    last.end = text.shown.size();
    // Runs keep to what is left; the ellipsis goes on in the style of the text it follows.
    std::erase_if(text.runs, [&](const Run& r) { return r.begin >= end; });
    // The ellipsis takes 3 bytes in UTF-8: a run from 2 to 9 cut at 6 ends at 9 again, now over
    // the ellipsis.
    for (Run& r : text.runs)
        if (r.end >= end) r.end = text.shown.size();
}

namespace {

// A line cut into stretches of one style, with their widths.
struct Stretch {
    std::size_t begin, end;
    const RichTextLayout::Run* run;
    int width;
};

// The stretches of lines [first, last), each line's width in `widths`.
std::vector<std::vector<Stretch>> Stretches(const RichTextLayout::Fonts& fonts, const RichTextLayout::Parsed& text,
                                            const std::vector<RichTextLayout::Line>& lines, std::size_t first,
                                            std::size_t last, std::vector<int>& widths) {
    std::vector<std::vector<Stretch>> out(last - first);
    widths.assign(last - first, 0);
    // Runs are in order and do not overlap, so a binary search finds the first that ends past the
    // first line's start, and a band far down skips the runs above it. With no lines, lines[first]
    // must not be read.
    auto runIt = std::lower_bound(text.runs.begin(), text.runs.end(), first < last ? lines[first].begin : 0,
                                  [](const RichTextLayout::Run& r, std::size_t at) { return r.end <= at; });
    for (std::size_t i = first; i < last; ++i) {
        std::size_t at = lines[i].begin;
        while (runIt != text.runs.end() && runIt->end <= at) ++runIt;
        while (at < lines[i].end) {
            // A line from 0 to 10 with a run from 3 to 6 is cut into 0 to 3, 3 to 6 and 6 to 10.
            const bool inRun = runIt != text.runs.end() && runIt->begin <= at;
            std::size_t stop = lines[i].end;
            if (inRun)
                stop = std::min(stop, runIt->end);
            else if (runIt != text.runs.end())
                stop = std::min(stop, runIt->begin);
            const RichTextLayout::Run* run = inRun ? &*runIt : nullptr;
            const int w = fonts.For(run && run->bold)->Width(std::string_view(text.shown).substr(at, stop - at));
            out[i - first].push_back({at, stop, run, w});
            widths[i - first] += w;
            at = stop;
            if (inRun && at >= runIt->end) ++runIt;
        }
    }
    return out;
}

}  // namespace

int RichTextLayout::Width(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines) {
    std::vector<int> widths;
    Stretches(fonts, text, lines, 0, lines.size(), widths);
    int width = 1;
    for (int w : widths) width = std::max(width, w);
    return width;
}

RichTextLayout::Drawn RichTextLayout::Render(const Fonts& fonts, const Parsed& text, const std::vector<Line>& lines,
                                             int align, std::size_t first, std::size_t count, int width) {
    first = std::min(first, lines.size());
    // Clamping `count` to what is left also keeps the sum from overflowing: first 8 and count 5 of
    // 10 lines end at 10.
    const std::size_t last = first + std::min(count, lines.size() - first);
    // Asked of the whole text, not of these lines, so the bands of one label all have a coloured
    // picture or none has.
    const bool anyColour = std::any_of(text.runs.begin(), text.runs.end(), [](const Run& r) { return r.coloured; });
    std::vector<int> widths;
    const std::vector<std::vector<Stretch>> stretches = Stretches(fonts, text, lines, first, last, widths);
    if (width <= 0) {
        width = 1;
        for (int w : widths) width = std::max(width, w);
    }
    const int skip = fonts.regular->lineSkip();
    Drawn out;
    out.plain = Pixels::Blank(width, Height(fonts, last - first));
    if (anyColour) out.coloured = Pixels::Blank(width, Height(fonts, last - first));
    const RenderColor white{255, 255, 255, 255};
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        // In a picture 100 wide, a line of 60 starts at 20 centred and at 40 on the right.
        int x = align == 0 ? 0 : (width - widths[i]) / (align == 1 ? 2 : 1);
        for (const Stretch& piece : stretches[i]) {
            const bool coloured = piece.run && piece.run->coloured;
            fonts.For(piece.run && piece.run->bold)
                ->Draw(std::string_view(text.shown).substr(piece.begin, piece.end - piece.begin),
                       coloured ? piece.run->colour : white, coloured ? *out.coloured : out.plain, x,
                       static_cast<int>(i) * skip);
            // Moves on whichever picture was drawn to, so the two line up when laid over each
            // other.
            x += piece.width;
        }
    }
    return out;
}

}  // namespace Render
