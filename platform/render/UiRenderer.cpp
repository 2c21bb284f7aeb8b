/*
 * Paints the root canvases of a scene into a GeometryBatch, walking each object tree depth first
 * so that parents lie under their children. Draw picks and sorts the canvases; Visit carries a
 * Frame, an alpha and a clip down the tree and hands each graphic to DrawImage or DrawText.
 * Rectangles stay in canvas units with y up until Visit multiplies them by the canvas scale
 * factor, and ToWindow then flips y and applies the letterbox. Tints of selectables gather in
 * tints_ during the walk, so a graphic is tinted only if its selectable is visited no later than
 * the object holding the graphic.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/render/DrawnTexts.h"
#include "platform/render/FillGeometry.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/LookTable.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/TextCache.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

// Clamped before the cast, as a value above 1 would not fit the byte; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
RenderColor ToDevice(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Game pixels (origin bottom-left) to window pixels (origin top-left) of a rectangle's corners.
RenderPoint ToWindow(const Letterbox& box, float gx, float gy) {
    // With gameHeight 1080, scale 0.5 and box.y 10, gy 1080 lands on row 10 and gy 0 on row 550.
    return {static_cast<float>(box.x) + gx * box.scale,
            static_cast<float>(box.y) + (static_cast<float>(box.gameHeight) - gy) * box.scale};
}

// A rectangle in game pixels as window pixels, rounded to the pixel grid, cut to `within`.
GeometryBatch::Clip ClipOf(const Letterbox& box, const Rect& px, const GeometryBatch::Clip& within) {
    // Because y flips, the window's top-left corner comes from the rectangle's yMax and the
    // bottom-right one from its y.
    RenderPoint tl = ToWindow(box, px.x, px.yMax()), br = ToWindow(box, px.xMax(), px.y);
    int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
    int x1 = static_cast<int>(std::lround(br.x)), y1 = static_cast<int>(std::lround(br.y));
    if (within.enabled) {
        x0 = std::max(x0, within.rect.x);
        y0 = std::max(y0, within.rect.y);
        x1 = std::min(x1, within.rect.x + within.rect.w);
        y1 = std::min(y1, within.rect.y + within.rect.h);
    }
    GeometryBatch::Clip clip;
    clip.enabled = true;
    // Rectangles that do not meet give a size of 0, never a negative one; Visit tests for this to
    // skip a masked tree.
    clip.rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return clip;
}

// A rectangle of window pixels cut to a clip.
Rect CutTo(const Rect& r, const GeometryBatch::Clip& clip) {
    // A disabled clip means no limit, so the rectangle comes back whole.
    if (!clip.enabled) return r;
    return Rect::Intersection(r, {static_cast<float>(clip.rect.x), static_cast<float>(clip.rect.y),
                                  static_cast<float>(clip.rect.w), static_cast<float>(clip.rect.h)});
}

// A rectangle in game pixels as window pixels (unrounded).
Rect WindowRect(const Letterbox& box, const Rect& px) {
    const RenderPoint tl = ToWindow(box, px.x, px.yMax());
    return {tl.x, tl.y, px.width * box.scale, px.height * box.scale};
}

}  // namespace

// `rect` is kept without the scales of the object or its ancestors; they enter only here, as
// offset + scale * value on each axis.
Rect UiRenderer::Frame::Screen() const {
    Vector2 a{offset.x + scale.x * rect.x, offset.y + scale.y * rect.y};
    Vector2 b{offset.x + scale.x * rect.xMax(), offset.y + scale.y * rect.yMax()};
    return Rect::MinMax(a, b);
}

// Scaling about the pivot, pv + ls * (p - pv), is split into a constant part, pv - ls * pv, and a
// factor, ls, and both are then put through the parent's mapping. Under a parent with offset 0 and
// scale 1, a pivot at x 100 and a scale of 2 give offset -100: x 100 stays in place and x 150 goes
// to 200.
UiRenderer::Frame UiRenderer::Frame::Child(const Engine::RectTransform& rt) const {
    Frame f;
    Rect r = rt.LocalRect(rect);
    Vector2 pv{r.x + r.width * rt.pivot.x, r.y + r.height * rt.pivot.y};
    const Engine::Vector3& ls = rt.transform().localScale;
    f.rect = r;
    f.offset = {offset.x + scale.x * (pv.x - ls.x * pv.x), offset.y + scale.y * (pv.y - ls.y * pv.y)};
    f.scale = {scale.x * ls.x, scale.y * ls.y};
    return f;
}

// The casts run once per concrete type and their bits are kept in kinds_, including 0 for types
// that play no part here. The bits can combine, so callers test them one by one. The component
// must not be null, since typeid looks at the object itself.
std::uint8_t UiRenderer::KindOf(Engine::Component* c) {
    std::type_index type(typeid(*c));
    auto it = kinds_.find(type);
    if (it != kinds_.end()) return it->second;
    std::uint8_t k = 0;
    if (dynamic_cast<Engine::RectTransform*>(c)) k |= kRect;
    if (dynamic_cast<Engine::Image*>(c)) k |= kImage;
    if (dynamic_cast<Engine::Text*>(c)) k |= kText;
    if (dynamic_cast<Engine::Selectable*>(c)) k |= kSelectable;
    if (dynamic_cast<Engine::Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<Engine::RectMask*>(c)) k |= kMask;
    kinds_.emplace(type, k);
    return k;
}

// The first match wins when several selectables target one graphic. White is the neutral answer,
// as Mul by it changes nothing.
Color UiRenderer::TintFor(const Engine::Graphic* g) const {
    for (const auto& [graphic, tint] : tints_)
        if (graphic == g) return tint;
    return Color::White();
}

void UiRenderer::Draw(const Engine::Scene& scene, Layer layer, const LookTable& looks, const Letterbox& box,
                      GeometryBatch& batch, std::uint64_t frame) {
    canvases_.clear();
    for (Engine::Canvas* c : Engine::Canvas::All(scene)) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Order -1 belongs to BehindWorld; 0 and above are drawn in the other layer.
        if ((c->sortingOrder < 0) != (layer == Layer::BehindWorld)) continue;
        canvases_.push_back(c);
    }
    // Stable, so canvases of equal order keep the order in which Canvas::All gave them.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Engine::Canvas* a, const Engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // Only the InFront pass restarts the count; a BehindWorld pass adds to what is there.
    if (layer == Layer::InFront) elements_ = 0;
    tints_.clear();
    // Masks cut the scissor the frame was begun with (the letterbox) and put it back after.
    const GeometryBatch::Clip outer = batch.SyncClip();
    for (Engine::Canvas* canvas : canvases_) {
        Vector2 size = canvas->size();
        Frame root;
        // The root's own RectTransform is passed over in Visit; its rectangle is the canvas size,
        // starting at 0,0.
        root.rect = {0, 0, size.x, size.y};
        Visit(canvas->gameObject(), root, 1.0f, canvas->scaleFactor(), looks, box, batch, frame, true, outer);
    }
    batch.SetClip(outer);
    batch.Flush();
}

void UiRenderer::Visit(Engine::GameObject& object, const Frame& parent, float alpha, float k, const LookTable& looks,
                       const Letterbox& box, GeometryBatch& batch, std::uint64_t frame, bool isRoot,
                       const GeometryBatch::Clip& parentClip) {
    // Returning here hides the children as well, since they are visited only at the end.
    if (!object.activeSelf()) return;
    Frame f = parent;
    bool masks = false;
    const Engine::Image* image = nullptr;
    const Engine::Text* text = nullptr;
    // All components are read before anything is drawn, so a Selectable listed after the Image it
    // targets still tints it. Of several enabled images or texts on one object, the last one is
    // drawn.
    for (const auto& cptr : object.components()) {
        Engine::Component* c = cptr.get();
        std::uint8_t kind = KindOf(c);
        if (!kind) continue;
        if ((kind & kRect) && !isRoot) {
            auto* rt = static_cast<Engine::RectTransform*>(c);
            f = parent.Child(*rt);
            const Rect& r = f.rect;
            Vector2 pv{r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
            if (!looks.empty())
                if (const ClipLook* look = looks.Find(&object)) {
                    // The look scales about the pivot on top of the object's own scale, and its
                    // offset is a fraction of the rectangle's height on both axes: with height
                    // 200, an offset.x of 0.1 moves the object 20 units. As f and alpha are passed
                    // on, the whole subtree follows.
                    float ls2 = look->scale;
                    f.offset = {f.offset.x + f.scale.x * (pv.x - ls2 * pv.x + look->offset.x * r.height),
                                f.offset.y + f.scale.y * (pv.y - ls2 * pv.y + look->offset.y * r.height)};
                    // Changed only after the offset, whose formula needs the scale from before the
                    // look.
                    f.scale = f.scale * ls2;
                    alpha *= look->alpha;
                }
        }
        if ((kind & kImage) && c->enabled()) image = static_cast<Engine::Image*>(c);
        if ((kind & kText) && c->enabled()) text = static_cast<Engine::Text*>(c);
        if ((kind & kMask) && c->enabled() && !isRoot) masks = true;
        if (kind & kSelectable) {
            auto* sel = static_cast<Engine::Selectable*>(c);
            if (sel->targetGraphic) {
                Color tint = Color::White();
                // Tested before the pressed state, so a selectable that is not interactable shows
                // this tint even while pressed.
                if (!sel->IsInteractable())
                    tint = {0.78f, 0.78f, 0.78f, 0.5f};
                else if (sel->isPressed())
                    tint = {0.8f, 0.8f, 0.8f, 1};
                // White is not stored: TintFor gives it anyway, and its linear search stays short.
                if (!(tint == Color::White())) tints_.emplace_back(sel->targetGraphic, tint);
            }
        }
    }
    GeometryBatch::Clip clip = parentClip;
    if (masks) {
        Rect cu = f.Screen();
        // The clip holds for this object's own graphics as well as its children, and can only
        // shrink from one nested mask to the next.
        clip = ClipOf(box, {cu.x * k, cu.y * k, cu.width * k, cu.height * k}, parentClip);
        // Nothing of this tree can show.
        if (clip.rect.w <= 0 || clip.rect.h <= 0) return;
    }
    // An object too faint to draw still has its children visited.
    if (alpha > 0.002f && (image || text)) {
        Rect cu = f.Screen();
        Rect px{cu.x * k, cu.y * k, cu.width * k, cu.height * k};
        // Set for each drawing object, as the subtree visited before may have left another clip in
        // the batch.
        batch.SetClip(clip);
        if (image) {
            Color c = Mul(image->color, TintFor(image));
            c.a *= alpha;
            // 0.002 * 255 is 0.51, so whatever passes has a device alpha of at least 1.
            if (c.a > 0.002f) {
                DrawImage(*image, px, c, box, batch);
                // The record takes the element's rectangle, not the one narrowed by
                // preserveAspect. The flag is true for plain rectangles: no sprite and not of the
                // Filled type.
                if (record_)
                    record_->AddImage(CutTo(WindowRect(box, px), clip), c,
                                      image->sprite.empty() && image->type != Engine::Image::Type::Filled);
            }
            ++elements_;
        }
        if (text) {
            Color c = Mul(text->color, TintFor(text));
            c.a *= alpha;
            if (c.a > 0.002f) {
                // The absolute value keeps the pixel scale positive for a label mirrored
                // vertically by a negative scale.
                const std::optional<Rect> shown = DrawText(*text, px, c, k * std::fabs(f.scale.y), box, batch, frame);
                if (record_ && shown) record_->AddText(*text, WindowRect(box, px), *shown, c);
            }
            ++elements_;
        }
    }
    for (Engine::Transform* child : object.transform().children())
        Visit(child->gameObject(), f, alpha, k, looks, box, batch, frame, false, clip);
}

void UiRenderer::DrawImage(const Engine::Image& image, const Rect& px, Color color, const Letterbox& box,
                           GeometryBatch& batch) {
    // Without a texture the code below draws the same shapes in the plain colour.
    RenderTexture* tex = image.sprite.empty() ? nullptr : pictures_.Get(image.sprite);
    Rect r = px;
    if (tex && image.preserveAspect) {
        PictureLibrary::Size s = pictures_.SizeOf(tex);
        if (s.width > 0 && s.height > 0 && r.width > 0 && r.height > 0) {
            // The picture keeps its shape and is centred in the rectangle. A 200 x 100 picture (pa
            // 2) in a 100 x 100 rectangle becomes 100 x 50, moved up by 25. The sizes are checked
            // above so that neither ratio divides by zero.
            float pa = static_cast<float>(s.width) / static_cast<float>(s.height), ra = r.width / r.height;
            if (pa > ra) {
                float h = r.width / pa;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            } else {
                float w = r.height * pa;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            }
        }
    }
    RenderColor c = ToDevice(color);
    if (image.type == Engine::Image::Type::Filled) {
        fill_.clear();
        FillGeometry::Build(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(), fill_);
        // Three points make a triangle; an incomplete triple at the end would be left out.
        for (std::size_t i = 0; i + 2 < fill_.size(); i += 3) {
            RenderVertex v[3];
            for (int j = 0; j < 3; ++j) {
                const Vector2& u = fill_[i + static_cast<std::size_t>(j)];
                // The points are fractions of the rectangle with y up, while texture rows run
                // down, hence 1 - u.y.
                v[j] = {ToWindow(box, r.x + u.x * r.width, r.y + u.y * r.height), c, {u.x, 1 - u.y}};
            }
            batch.Triangle(v[0], v[1], v[2], tex);
        }
        return;
    }
    RenderPoint tl = ToWindow(box, r.x, r.yMax());
    float w = r.width * box.scale, h = r.height * box.scale;
    int border = tex ? pictures_.SliceBorder(tex) : 0;
    if (border <= 0) {
        // Only the part of the picture that shows anything (a fog is clear over its top half).
        PictureLibrary::Bounds b = tex ? pictures_.ContentBounds(tex) : PictureLibrary::Bounds{};
        // An opaque rectangle without a texture covers what is below it, so blending would not
        // change the result.
        BlendMode blend = !tex && c.a == 255 ? BlendMode::None : BlendMode::Blend;
        // Position and texture coordinates are cut by the same fractions, so the picture is not
        // stretched: with w 200, u0 0.25 and u1 0.75, it is drawn 100 wide, starting 50 in.
        batch.Rect(tl.x + b.u0 * w, tl.y + b.v0 * h, (b.u1 - b.u0) * w, (b.v1 - b.v0) * h, c, tex, blend, b.u0, b.v0,
                   b.u1, b.v1);
        return;
    }
    // Nine pieces: the corners keep their size, the edges and the middle stretch.
    PictureLibrary::Size size = pictures_.SizeOf(tex);
    // The border as a fraction of the texture: 16 of 64 pixels is 0.25. The max keeps an empty
    // size from dividing by zero.
    float bu = static_cast<float>(border) / static_cast<float>(std::max(1, size.width));
    float bv = static_cast<float>(border) / static_cast<float>(std::max(1, size.height));
    // Corners are drawn at half the border's size times the window scale, and at most half the
    // rectangle, so opposite corners meet but never overlap. Border 16 at scale 1.5 gives 12, but
    // 10 in a rectangle 20 wide; the middle column is then empty and the loop skips it.
    float corner = std::min({static_cast<float>(border) * 0.5f * box.scale, w * 0.5f, h * 0.5f});
    const float xs[4] = {tl.x, tl.x + corner, tl.x + w - corner, tl.x + w};
    const float ys[4] = {tl.y, tl.y + corner, tl.y + h - corner, tl.y + h};
    const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                batch.Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], c, tex, BlendMode::Blend, us[i], vs[j],
                           us[i + 1], vs[j + 1]);
}

// Returns the visible part of the text in window pixels, or nothing when the cache has neither a
// texture nor bands for it.
std::optional<Rect> UiRenderer::DrawText(const Engine::Text& text, const Rect& px, Color color, float pixelScale,
                                         const Letterbox& box, GeometryBatch& batch, std::uint64_t frame) {
    float hf = Engine::HorizontalFraction(text.alignment), vf = Engine::VerticalFraction(text.alignment);
    TextCache::Rendered t = texts_.Get(
        text, TextCache::StyleFor(text, px.width * box.scale, px.height * box.scale, pixelScale * box.scale), frame);
    if (!t.texture && t.bands == 0) return std::nullopt;
    const Rect element = WindowRect(box, px);
    float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    float x = element.x + (element.width - w) * hf;
    // Window rows run down, hence 1 - vf: a text 40 high in an element 100 high starts at the top
    // edge for vf 1 and 60 lower for vf 0.
    float y = element.y + (element.height - h) * (1 - vf);
    // The texture is drawn at its own size, so whole-pixel corners map its pixels one to one onto
    // the window's.
    const float top = std::round(y), left = std::round(x);
    const Rect drawn{left, top, w, h};
    // A text its element cannot hold is cut at the element's edges. Within a pixel of them it is
    // left alone, so the labels that fit share the batch's scissor (and its draw calls).
    const GeometryBatch::Clip outer = batch.clip();
    const bool overflows = left < element.x - 1 || top < element.y - 1 || drawn.xMax() > element.xMax() + 1 ||
                           drawn.yMax() > element.yMax() + 1;
    if (overflows) batch.SetClip(ClipOf(box, px, outer));
    // Taken while the element's clip is still set, so it leaves out what overflows.
    const Rect shown = CutTo(drawn, batch.clip());
    // Tagged spans keep their own colours; the label's alpha (and a button's tint) still apply.
    const Color tint = TintFor(&text);
    // color.a already contains the tint's alpha, so only the tint's red, green and blue are taken
    // here.
    const RenderColor own = ToDevice({tint.r, tint.g, tint.b, color.a});
    if (t.bands == 0) {
        batch.Rect(left, top, w, h, ToDevice(color), t.texture);
        if (t.coloured) batch.Rect(left, top, w, h, own, t.coloured);
    } else {
        // A long body: only the bands that meet the visible rows (the scissor, else the picture).
        const GeometryBatch::Clip& clip = batch.clip();
        const float shownTop = clip.enabled ? static_cast<float>(clip.rect.y) : static_cast<float>(box.y);
        const float shownBottom =
            clip.enabled ? static_cast<float>(clip.rect.y + clip.rect.h) : static_cast<float>(box.y + box.height);
        const float band = static_cast<float>(t.bandHeight);
        // With bands of 2048 rows, top at -3000 and rows 0 to 1080 visible, first is floor(1.46) =
        // 1 and last is floor(1.99) = 1, so one band is drawn. A text wholly above or below the
        // visible rows gives last < first and asks the cache for no band.
        const int first = std::max(0, static_cast<int>(std::floor((shownTop - top) / band)));
        const int last = std::min(t.bands - 1, static_cast<int>(std::floor((shownBottom - top) / band)));
        for (int i = first; i <= last; ++i) {
            const TextCache::BandTextures textures = texts_.Band(text, i, frame);
            const float at = static_cast<float>(i) * band;
            // A band's own rows: the height is an estimate while the text is still being laid out.
            const float rows = textures.plain ? static_cast<float>(textures.plain->height) : 0.0f;
            if (textures.plain) batch.Rect(left, top + at, w, rows, ToDevice(color), textures.plain);
            if (textures.coloured) batch.Rect(left, top + at, w, rows, own, textures.coloured);
        }
    }
    if (overflows) batch.SetClip(outer);
    return shown;
}

}  // namespace Render
