/*
 * Records the images and labels of one frame and works out which labels remained visible and on
 * what colour. Begin has to come first, as it empties the lists and sets the letterbox that ToGame
 * uses; the Add calls must then follow drawing order, because backgrounds look back and covering
 * looks forward.
 */
#include "platform/render/DrawnTexts.h"

namespace Render {
namespace {

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

}  // namespace

void DrawnTexts::Begin(const Letterbox& box) {
    box_ = box;
    images_.clear();
    texts_.clear();
}

void DrawnTexts::AddImage(const Engine::Rect& visible, Engine::Color color, bool flat) {
    if (visible.empty()) return;
    images_.push_back({visible, color});
    if (!flat || color.a < 0.999f) return;
    // Compared in window pixels, which is why Drawn keeps `window` beside the converted entry.
    for (Drawn& t : texts_)
        if (!t.covered && Inside(t.window, visible)) t.covered = true;
}

void DrawnTexts::AddText(const Engine::Text& text, const Engine::Rect& element, const Engine::Rect& shown,
                         Engine::Color color) {
    if (shown.empty()) return;
    Entry entry{&text, ToGame(element), ToGame(shown), color, std::nullopt};
    const Engine::Vector2 middle = shown.center();
    // Searched from the newest image back, so the topmost one under the label's middle wins.
    for (auto it = images_.rbegin(); it != images_.rend(); ++it)
        if (it->visible.Contains(middle)) {
            entry.background = it->color;
            break;
        }
    texts_.push_back({entry, shown, false});
}

std::vector<DrawnTexts::Entry> DrawnTexts::Shown() const {
    std::vector<Entry> out;
    for (const Drawn& t : texts_)
        if (!t.covered) out.push_back(t.entry);
    return out;
}

Engine::Rect DrawnTexts::ToGame(const Engine::Rect& window) const {
    // A scale of zero counts as 1 to avoid dividing by it. With x = 100 and scale 2, window x 300
    // becomes 100.
    const float k = box_.scale > 0 ? box_.scale : 1;
    return {(window.x - static_cast<float>(box_.x)) / k, (window.y - static_cast<float>(box_.y)) / k, window.width / k,
            window.height / k};
}

}  // namespace Render
