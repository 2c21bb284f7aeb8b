/*
 * Stores curves grouped by target path and writes their values at a given time onto an object
 * tree. SetCurve keeps the bindings of a path adjacent; SampleAnimation walks those runs, finds
 * each target once, collects the values of the run and then writes them to the transform and the
 * colour. Sampling changes only the objects, not the clip.
 */
#include "platform/engine/render/AnimationClip.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Graphic.h"

namespace Engine {
namespace {

// Follows a path of direct-child names; "" is the root itself.
Transform* Resolve(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* c : at->children())
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// SampleAnimation sorts properties into position, Euler, scale and colour by comparing these
// numbers, so the enumerators must keep their order and each group must stay contiguous.
int Index(AnimatedProperty p) {
    return static_cast<int>(p);
}

}  // namespace

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    // Only ever raises the length: replacing a curve with a shorter one does not shrink the clip.
    length_ = std::max(length_, curve.duration());
    for (auto& b : bindings_)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    // Keep bindings of one path together so sampling resolves each path once.
    auto at = std::find_if(bindings_.rbegin(), bindings_.rend(), [&](const Binding& b) { return b.path == path; });
    // base() of a reverse iterator points just past the element found, so the new binding goes
    // after the last one of its path. With paths A, A, B, another A is inserted at index 2; an
    // unknown path goes to the end.
    auto pos = at == bindings_.rend() ? bindings_.end() : at.base();
    bindings_.insert(pos, Binding{std::move(path), property, std::move(curve)});
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    std::size_t n = bindings_.size();
    for (std::size_t i = 0; i < n;) {
        // The run [i, j) covers the bindings of one path: with paths A, A, B the first pass
        // handles 0 and 1, the next one 2.
        std::size_t j = i;
        while (j < n && bindings_[j].path == bindings_[i].path) ++j;
        Transform* target = Resolve(root.transform(), bindings_[i].path);
        if (target) {
            // Starting from the current values leaves axes without a curve as they are.
            Vector3 pos = target->localPosition;
            Vector3 scale = target->localScale;
            Vector3 euler;
            bool rotates = false, tints = false;
            float rgba[4] = {0, 0, 0, 0};
            bool channel[4] = {false, false, false, false};
            for (std::size_t k = i; k < j; ++k) {
                float v = bindings_[k].curve.Evaluate(time);
                int p = Index(bindings_[k].property);
                if (p <= Index(AnimatedProperty::LocalPositionZ)) {
                    (&pos.x)[p - Index(AnimatedProperty::LocalPositionX)] = v;
                } else if (p <= Index(AnimatedProperty::LocalEulerZ)) {
                    // The angles are read once, before the first Euler value is stored; reading
                    // them again would overwrite axes already set from this run.
                    if (!rotates) euler = target->localEulerAngles();
                    rotates = true;
                    (&euler.x)[p - Index(AnimatedProperty::LocalEulerX)] = v;
                } else if (p <= Index(AnimatedProperty::LocalScaleZ)) {
                    (&scale.x)[p - Index(AnimatedProperty::LocalScaleX)] = v;
                } else {
                    int c = p - Index(AnimatedProperty::ColorR);
                    rgba[c] = v;
                    channel[c] = true;
                    tints = true;
                }
            }
            target->localPosition = pos;
            target->localScale = scale;
            // Done only when a curve drives an angle, which spares other targets a trip through
            // Euler angles.
            if (rotates) target->SetLocalEulerAngles(euler);
            if (tints) {
                GameObject& obj = target->gameObject();
                Color* color = nullptr;
                Color fromMaterial;
                Renderer* renderer = nullptr;
                if (auto* g = obj.GetComponent<Graphic>()) {
                    color = &g->color;
                } else if ((renderer = obj.GetComponent<Renderer>()) != nullptr) {
                    // The colour is edited in a local copy, which is why a renderer needs the
                    // SetColor call below while a Graphic is changed in place.
                    fromMaterial = renderer->material()->color();
                    color = &fromMaterial;
                }
                if (color) {
                    float* dst[4] = {&color->r, &color->g, &color->b, &color->a};
                    // Only driven channels are written, so a clip that fades alpha keeps the red,
                    // green and blue already there.
                    for (int c = 0; c < 4; ++c)
                        if (channel[c]) *dst[c] = rgba[c];
                    if (renderer) renderer->material()->SetColor(fromMaterial);
                }
            }
        }
        i = j;
    }
}

}  // namespace Engine
