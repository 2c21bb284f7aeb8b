#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace VokCenterTool {

class BaseElement;

// The elements a view built, so that it can destroy them again. Elements destroyed elsewhere are
// noticed (each element's liveness token) and skipped.
class ElementCollection {
public:
    // The elements still alive, in the order added.
    std::vector<BaseElement*> List() const;
    std::size_t Count() const { return _list.size(); }
    ElementCollection& Add(BaseElement* element);
    ElementCollection& Remove(BaseElement* element);
    // Destroys the object of every element still alive, in list order, then empties the list.
    void Clear();

private:
    struct Entry {
        BaseElement* element;
        std::weak_ptr<const BaseElement*> alive;
    };
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    std::vector<Entry> _list;
};

}  // namespace VokCenterTool
