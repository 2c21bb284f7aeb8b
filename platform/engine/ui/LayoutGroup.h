#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/TextAnchor.h"

namespace Engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places its active child elements in a row, a column or a grid, in the frame's layout pass
// whenever its tree changed (so children added at run time, such as shop items, fall into place
// before they are drawn). Children get top-left anchors and their positions and sizes set; their
// transform's localPosition still adds, so keep it at zero.
//
// Along the row (or column): a child's size is its own, or with childControl the larger of its
// LayoutElement's min and preferred size (0 without one). Space left over goes to children with
// flexible size, and with childForceExpand to every child; the group's childAlignment places
// what is left. Across: the child keeps its size, or with childControl takes the full inner
// size when childForceExpand is set, else its preferred one.
class LayoutGroup : public Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

    Kind kind = Kind::Vertical;
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Grid: fixed cells filled left to right, then top to bottom.
    Vector2 cellSize{100, 100};
    Vector2 gridSpacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    LayoutGroup() : Component(LayoutRole::Controller) {}

    // Lays the children out now.
    void SetLayout();

private:
    void LayoutLine(bool horizontal);
    void LayoutGrid();
};

}  // namespace Engine
