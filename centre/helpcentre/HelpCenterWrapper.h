#pragma once
#include <optional>

#include "centre/core/AbstractViewWrapper.h"
#include "centre/elements/ElementSource.h"
#include "centre/localisation/Language.h"

namespace VokCenterTool {

class NavigationController;

// The top-level wrapper of the help-centre panel: its navigation (the views, the bars and the
// loading indicator, inside a scrolling area) and the element templates its views are built of.
class HelpCenterWrapper : public AbstractViewWrapper {
public:
    static constexpr const char* Tag = "Help Center";

    // Scene content.
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    NavigationController* _navigation = nullptr;
    VokCenterTool::ElementSource _elementSource;
    // NOLINTEND(readability-identifier-naming)

    NavigationController* Navigation() const { return _navigation; }
    const VokCenterTool::ElementSource& ElementSource() const { return _elementSource; }
    // The language of the last opening; empty before the first.
    const std::optional<Language>& LastLanguage() const { return _language; }

protected:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    std::optional<Language> _language;
};

}  // namespace VokCenterTool
