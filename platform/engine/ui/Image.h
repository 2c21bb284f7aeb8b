#pragma once
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace Engine {

// A picture (or a flat colour when sprite is empty) tinted by color. A Filled image shows only
// fillAmount of itself, cut by fillMethod from fillOrigin (countdown circles, bars).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // picture name (see Resources)
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin =
        0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) {
        fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : (amount == amount ? amount : 0));
    }

private:
    float fillAmount_ = 1;
};

}  // namespace Engine
