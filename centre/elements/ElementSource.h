#pragma once
#include <memory>
#include <type_traits>

#include "platform/engine/core/Template.h"

namespace VokCenterTool {

class ArticleToggleElement;
class CategoryButtonElement;
class FooterBarElement;
class LogoElement;
class NavBarElement;
class SpaceElement;
class TextElement;
class TitleElement;

// One template field of the source: the builder of an object whose root carries a T.
template <class T>
struct ElementTemplate {
    using ElementType = T;
    std::shared_ptr<const Engine::Template> Template;
};

// The help centre's element templates, one per element type, set in the scene. Get<T>() takes
// the first field, in declaration order, whose declared element type is exactly T: a title
// template never answers for TextElement although a title is a text element.
class ElementSource {
public:
    // The reflection flags of the lookup (instance fields, public and non-public).
    // NOLINTNEXTLINE(readability-identifier-naming): the constant keeps its documented name
    static constexpr int Flags = 52;

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    ElementTemplate<TitleElement> _titleElementTemplate;
    ElementTemplate<LogoElement> _logoElementTemplate;
    ElementTemplate<NavBarElement> _navBarElementTemplate;
    ElementTemplate<FooterBarElement> _footerBarElementTemplate;
    ElementTemplate<CategoryButtonElement> _categoryButtonElementTemplate;
    ElementTemplate<ArticleToggleElement> _articleToggleElementTemplate;
    ElementTemplate<TextElement> _textElementTemplate;
    ElementTemplate<SpaceElement> _spaceElementTemplate;
    // NOLINTEND(readability-identifier-naming)

    // The template for T, or nullptr when no field is of type T (or that field is empty).
    template <class T>
    const Engine::Template* Get() const {
        const Engine::Template* found = nullptr;
        bool matched = false;
        VisitFields([&](const auto& field) {
            using Field = typename std::decay_t<decltype(field)>::ElementType;
            if (!matched && std::is_same_v<Field, T>) {
                matched = true;
                found = field.Template.get();
            }
        });
        return found;
    }

private:
    template <class Visitor>
    void VisitFields(Visitor&& visit) const {
        visit(_titleElementTemplate);
        visit(_logoElementTemplate);
        visit(_navBarElementTemplate);
        visit(_footerBarElementTemplate);
        visit(_categoryButtonElementTemplate);
        visit(_articleToggleElementTemplate);
        visit(_textElementTemplate);
        visit(_spaceElementTemplate);
    }
};

}  // namespace VokCenterTool
