#pragma once
#include <optional>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Rect.h"
#include "platform/render/Letterbox.h"

namespace Engine {
class Text;
}

namespace Render {

// The labels one frame showed, in drawing order, for a record of what the window shows (tests
// read it instead of counting pixels). The background of a label is the colour of the last
// image drawn before it whose visible part holds the middle of the label's visible part; the
// play field and the clear colour behind the screen elements are no such image. A label that
// one opaque flat image drawn after it covers wholly is not shown, so it is not kept.
class DrawnTexts {
public:
    // Rectangles in game pixels with the origin top-left, as screenshots and input scripts count.
    struct Entry {
        const Engine::Text* text = nullptr;
        Engine::Rect rect;                        // the label's element
        Engine::Rect shown;                       // the part of the label's picture left by the clips
        Engine::Color color;                      // as drawn: the label's colour times a button's tint and fades
        std::optional<Engine::Color> background;  // as drawn; none when no image lies behind
    };

    void Begin(const Letterbox& box);
    // Rectangles here are window pixels (origin top-left), `visible` already cut by the clips.
    // `flat`: a colour without a picture, which covers what is behind it when opaque.
    void AddImage(const Engine::Rect& visible, Engine::Color color, bool flat);
    // A label whose picture was drawn; one left with nothing visible is not kept.
    void AddText(const Engine::Text& text, const Engine::Rect& element, const Engine::Rect& shown, Engine::Color color);

    // The labels shown, in drawing order.
    std::vector<Entry> Shown() const;

private:
    Engine::Rect ToGame(const Engine::Rect& window) const;

    struct Drawn {
        Entry entry;
        Engine::Rect window;  // where its picture showed
        bool covered = false;
    };
    struct DrawnImage {
        Engine::Rect visible;
        Engine::Color color;
    };
    Letterbox box_;
    std::vector<DrawnImage> images_;
    std::vector<Drawn> texts_;
};

}  // namespace Render
