/*
 * Gives a renderer its own material copy on first request and returns that copy until
 * SetSharedMaterial replaces it.
 */
#include "platform/engine/render/Renderer.h"

namespace Engine {

Material* Renderer::material() {
    if (!ownsInstance_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        material_->SetName(material_->name() + " (Instance)");
        ownsInstance_ = true;
    }
    return material_.get();
}

}  // namespace Engine
