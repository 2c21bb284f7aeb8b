#include "platform/engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Engine {
namespace {

bool TakesPart(const GameObject& child) {
    if (!child.activeSelf() || !child.GetComponent<RectTransform>()) return false;
    auto* le = child.GetComponent<LayoutElement>();
    return !(le && le->enabled() && le->ignoreLayout);
}

}  // namespace

int LayoutUtility::EstimateLines(const char* text, int fontSize, float width) {
    const float glyph = std::max(1.0f, static_cast<float>(fontSize) * 0.5f);
    const int perLine = std::max(1, static_cast<int>(width / glyph));
    int lines = 0, column = 0;
    bool any = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '\n') {
            ++lines;
            column = 0;
            any = false;
            continue;
        }
        if ((*p & 0xC0) == 0x80 || *p == '\r') continue;  // continuation bytes and CR take no room
        if (!any) any = true;
        if (++column > perLine) {
            ++lines;
            column = 1;
        }
    }
    return lines + (any ? 1 : 0);
}

float LayoutUtility::GetPreferredHeight(const GameObject& object, float width) {
    if (auto* le = object.GetComponent<LayoutElement>(); le && le->enabled()) {
        float h = std::max(le->preferredHeight, le->minHeight);
        if (h >= 0) return h;
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        if (group->kind != LayoutGroup::Kind::Vertical) return 0;
        const float inner = width - group->padding.left - group->padding.right;
        float total = group->padding.top + group->padding.bottom;
        int count = 0;
        for (const Transform* t : object.transform().children()) {
            if (!TakesPart(t->gameObject())) continue;
            total += GetPreferredHeight(t->gameObject(), inner);
            ++count;
        }
        if (count > 1) total += group->spacing * static_cast<float>(count - 1);
        return total;
    }
    for (const Transform* t : object.transform().children())
        if (auto* text = t->gameObject().GetComponent<Text>(); text && t->gameObject().activeSelf()) {
            if (text->text().empty()) return 0;
            const int lines = EstimateLines(text->text().c_str(), text->fontSize, width);
            return static_cast<float>(lines) * static_cast<float>(text->fontSize) * text->lineSpacing * 1.3f + 8;
        }
    return 0;
}

float LayoutUtility::GetPreferredWidth(const GameObject& object) {
    if (auto* le = object.GetComponent<LayoutElement>(); le && le->enabled()) {
        float w = std::max(le->preferredWidth, le->minWidth);
        if (w >= 0) return w;
    }
    if (auto* group = object.GetComponent<LayoutGroup>();
        group && group->enabled() && group->kind == LayoutGroup::Kind::Horizontal) {
        float total = group->padding.left + group->padding.right;
        int count = 0;
        for (const Transform* t : object.transform().children()) {
            if (!TakesPart(t->gameObject())) continue;
            total += GetPreferredWidth(t->gameObject());
            ++count;
        }
        if (count > 1) total += group->spacing * static_cast<float>(count - 1);
        return total;
    }
    return 0;
}

}  // namespace Engine
