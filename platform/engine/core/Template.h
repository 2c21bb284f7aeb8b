#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Engine {

class GameObject;

// A builder that makes a fresh object tree: the scene creates the root (named after the
// template) and the builder adds children and components. Pools key on the template's identity.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    void Build(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Builder build_;
};

}  // namespace Engine
