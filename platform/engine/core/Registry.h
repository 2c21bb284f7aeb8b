#pragma once
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {

// A component that fills static slots at scene creation, after every object exists and before
// any Awake runs, and clears them again when its scene goes, so no slot outlives its scene.
class Registry : public Component {
public:
    virtual void Fill(Scene& scene) = 0;
    // Sets every slot back to null.
    virtual void Clear() = 0;

    // The kinds of registry whose slots are filled now (class names); empty when no scene holds any.
    static std::vector<std::string> FilledKinds();

private:
    friend class Scene;
    // Fill, remembering that this registry now holds the slots of its kind.
    void FillSlots(Scene& scene);
    // Clear, unless a registry of the same kind in a newer scene has filled them since.
    void ReleaseSlots();
};

}  // namespace Engine
