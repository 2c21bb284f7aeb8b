/*
 * Places a group's children in a row, a column or a grid inside its padded rectangle. Both layouts
 * first go over the participating children to count or measure them, then go over them again to
 * place each one. Only direct children are handled, in sibling order, and their anchors, size and
 * position are overwritten. The group's own rectangle is read, not changed, so it must have its
 * size before this runs.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Zero counts as set; only negative values, or NaN, give the fallback.
float Pick(float v, float fallback) {
    return v >= 0 ? v : fallback;
}

// The child's element when it takes part in the layout.
RectTransform* LaidOut(const Transform* t) {
    GameObject& c = t->gameObject();
    if (!c.activeSelf()) return nullptr;
    auto* rt = c.GetComponent<RectTransform>();
    if (!rt) return nullptr;
    auto* le = c.GetComponent<LayoutElement>();
    if (le && le->enabled() && le->ignoreLayout) return nullptr;
    return rt;
}

// One axis of a child: min, preferred and flexible size.
struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

AxisSizes SizesOf(const RectTransform& rt, bool horizontal, bool control, bool forceExpand, Vector2 parentSize) {
    auto* le = rt.gameObject().GetComponent<LayoutElement>();
    if (le && !le->enabled()) le = nullptr;
    AxisSizes s;
    Vector2 own = rt.SizeIn(parentSize);
    // A controlled axis takes its sizes from the LayoutElement, and is 0 without one; an
    // uncontrolled axis keeps the size the child already has.
    if (control) {
        s.min = le ? Pick(horizontal ? le->minWidth : le->minHeight, 0) : 0;
        // The preferred size never falls below the minimum: min 50 with preferred 30 gives 50.
        s.preferred = std::max(s.min, le ? Pick(horizontal ? le->preferredWidth : le->preferredHeight, 0) : 0);
    } else {
        s.min = s.preferred = horizontal ? own.x : own.y;
    }
    s.flexible = le ? Pick(horizontal ? le->flexibleWidth : le->flexibleHeight, 0) : 0;
    // Forced expansion gives each child a share of at least 1, while a larger flexible value keeps
    // its greater weight.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Offsets from the group's top-left corner, x to the right, y downwards.
void Place(RectTransform& rt, float left, float top, float w, float h) {
    // Both anchors sit at the parent's top-left corner, so sizeDelta is the full size and
    // anchoredPosition is where the pivot goes, with y negated because it points up. For left 10,
    // top 20, size 100 by 40 and a pivot of (0.5, 0.5), the position is (60, -40).
    rt.anchorMin = {0, 1};
    rt.anchorMax = {0, 1};
    rt.sizeDelta = {w, h};
    rt.anchoredPosition = {left + w * rt.pivot.x, -(top + h * (1 - rt.pivot.y))};
}

}  // namespace

void LayoutGroup::SetLayout() {
    if (kind == Kind::Grid)
        LayoutGrid();
    else
        LayoutLine(kind == Kind::Horizontal);
}

void LayoutGroup::LayoutLine(bool horizontal) {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    Vector2 size = self->rect().size();
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    float innerMain = horizontal ? innerW : innerH;
    float innerCross = horizontal ? innerH : innerW;
    bool controlMain = horizontal ? childControlWidth : childControlHeight;
    bool controlCross = horizontal ? childControlHeight : childControlWidth;
    bool expandMain = horizontal ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = horizontal ? childForceExpandHeight : childForceExpandWidth;
    // Fractions measured from the left and from the top.
    float alignMain = horizontal ? HorizontalFraction(childAlignment) : 1 - VerticalFraction(childAlignment);
    float alignCross = horizontal ? 1 - VerticalFraction(childAlignment) : HorizontalFraction(childAlignment);

    const auto& children = transform().children();
    float totalPreferred = 0, totalFlexible = 0;
    int count = 0;
    for (const Transform* t : children) {
        RectTransform* rt = LaidOut(t);
        if (!rt) continue;
        AxisSizes s = SizesOf(*rt, horizontal, controlMain, expandMain, size);
        totalPreferred += s.preferred;
        totalFlexible += s.flexible;
        ++count;
    }
    if (count == 0) return;
    // What is left after preferred sizes and the gaps between children: 300 inside, two children
    // of 100 and spacing 10 leave 90. A negative value means overflow; the children then start at
    // the leading edge and are not shrunk.
    float extra = innerMain - totalPreferred - spacing * static_cast<float>(count - 1);
    bool stretch = extra > 0 && totalFlexible > 0;
    float pos = extra > 0 && !stretch ? extra * alignMain : 0;

    for (const Transform* t : children) {
        RectTransform* rt = LaidOut(t);
        if (!rt) continue;
        AxisSizes m = SizesOf(*rt, horizontal, controlMain, expandMain, size);
        // Force expand is passed as false because the cross axis has no shares to divide;
        // crossSize below handles expansion by taking the full inner size.
        AxisSizes c = SizesOf(*rt, !horizontal, controlCross, false, size);
        // With 90 extra and flexible values 1 and 2, two children of 100 get slots of 130 and 160,
        // which with a spacing of 10 fill the 300 exactly.
        float slot = m.preferred + (stretch ? extra * m.flexible / totalFlexible : 0);
        Vector2 own = rt->SizeIn(size);
        float mainSize = controlMain ? slot : (horizontal ? own.x : own.y);
        float crossSize = controlCross ? (expandCross ? innerCross : c.preferred) : (horizontal ? own.y : own.x);
        // A child whose main size is not controlled keeps it and is aligned within its slot, which
        // may be larger.
        float mainAt = pos + (slot - mainSize) * alignMain;
        float crossAt = (innerCross - crossSize) * alignCross;
        if (horizontal)
            Place(*rt, padding.left + mainAt, padding.top + crossAt, mainSize, crossSize);
        else
            Place(*rt, padding.left + crossAt, padding.top + mainAt, crossSize, mainSize);
        // Advances by the slot and not by the child's size, so the next child starts after any
        // unused room.
        pos += slot + spacing;
    }
}

void LayoutGroup::LayoutGrid() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    Vector2 size = self->rect().size();
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;

    int count = 0;
    for (const Transform* t : transform().children())
        if (LaidOut(t)) ++count;
    if (count == 0) return;

    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            break;
        case GridConstraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up, so 7 children in 3 rows need 3 columns.
            columns = (count + rows - 1) / rows;
            break;
        }
        case GridConstraint::Flexible: {
            float step = cellSize.x + gridSpacing.x;
            // n cells have only n - 1 gaps, so one gap is added to the width before dividing: 320
            // inside with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a
            // quotient just under a whole number from losing a column to rounding.
            columns = step > 0 ? static_cast<int>(std::floor((innerW + gridSpacing.x) / step + 0.001f)) : count;
            // A group narrower than one cell still gets a column, which also keeps the divisions
            // below from dividing by zero.
            columns = std::max(1, columns);
            break;
        }
    }
    // Two children in a five-column grid are aligned by the width of two cells, not five.
    int usedColumns = std::min(columns, count);
    int rows = (count + columns - 1) / columns;
    float gridW = static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * gridSpacing.x;
    float gridH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * gridSpacing.y;
    // When the grid is larger than the inner area the difference is negative, so the overflow is
    // shared out by the alignment fraction, unlike in LayoutLine.
    float left = padding.left + (innerW - gridW) * HorizontalFraction(childAlignment);
    float top = padding.top + (innerH - gridH) * (1 - VerticalFraction(childAlignment));

    int i = 0;
    for (const Transform* t : transform().children()) {
        RectTransform* rt = LaidOut(t);
        if (!rt) continue;
        // Fills row by row: with 3 columns, the child at index 4 goes to column 1, row 1. Skipped
        // children use no index and leave no hole.
        int col = i % columns, row = i / columns;
        Place(*rt, left + static_cast<float>(col) * (cellSize.x + gridSpacing.x),
              top + static_cast<float>(row) * (cellSize.y + gridSpacing.y), cellSize.x, cellSize.y);
        ++i;
    }
}

}  // namespace Engine
