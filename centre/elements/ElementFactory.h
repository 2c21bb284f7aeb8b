#pragma once
#include "centre/elements/ElementSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"

namespace VokCenterTool {

// Copies element templates under a container. Disposed, it creates nothing.
class ElementFactory {
public:
    explicit ElementFactory(const ElementSource* source) : _source(source) {}

    // The new element, last among the container's children; nullptr without a template.
    template <class T>
    T* AddElement(Engine::GameObject& container) {
        return AddElement<T>(container, container.transform().childCount());
    }
    // The same, at the given sibling index.
    template <class T>
    T* AddElement(Engine::GameObject& container, int siblingIndex) {
        if (!_source) return nullptr;
        const Engine::Template* tpl = _source->Get<T>();
        if (!tpl) return nullptr;
        Engine::GameObject& copy = container.scene().Instantiate(*tpl, &container);
        Engine::Transform& t = copy.transform();
        t.localPosition = Engine::Vector3{};
        t.localScale = Engine::Vector3::One();
        t.localRotation = Engine::Quaternion::Identity();
        t.SetSiblingIndex(siblingIndex);
        return copy.GetComponent<T>();
    }

    void Dispose() { _source = nullptr; }
    bool Disposed() const { return _source == nullptr; }

private:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    const ElementSource* _source;
};

}  // namespace VokCenterTool
