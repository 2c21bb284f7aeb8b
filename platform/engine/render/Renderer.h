#pragma once
#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/render/Material.h"

namespace Engine {

// Draws a mesh of its object with a material. The material is shared (several renderers, one
// material: recolour it and all change) until material() is asked for, which gives this renderer
// its own copy from then on.
class Renderer : public Component {
public:
    std::string mesh;  // mesh kind the drawing side knows, e.g. "section", "ring", "sphere", "quad"
    int sortingOrder = 0;

    Material* sharedMaterial() const { return material_.get(); }
    const std::shared_ptr<Material>& sharedMaterialPtr() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownsInstance_ = false;
    }
    // This renderer's own instance, copied from the shared material on first use (a plain
    // white material when it has none).
    Material* material();
    bool hasOwnInstance() const { return ownsInstance_; }

    // Whether the drawing side draws it: enabled, active in the hierarchy and with a material.
    bool isVisible() const { return isActiveAndEnabled() && material_ != nullptr; }

private:
    std::shared_ptr<Material> material_;
    bool ownsInstance_ = false;
};

}  // namespace Engine
