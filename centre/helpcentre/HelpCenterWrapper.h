#pragma once
#include <cstdint>
#include <optional>
#include <string>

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

    // The panel shows, then the categories of the language; views built in another language
    // are thrown away first.
    void Open(std::int64_t userId, Language language, const std::string& username) override;

    NavigationController* Navigation() const { return _navigation; }
    const VokCenterTool::ElementSource& ElementSource() const { return _elementSource; }
    // The language of the last opening; empty before the first.
    const std::optional<Language>& LastLanguage() const { return _language; }
    // Stands in for the engine's instance id: unique per panel object in the process, never 0
    // (a view's cache id 0 means "nothing loaded").
    std::int64_t InstanceId() const { return instanceId_; }

protected:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    std::optional<Language> _language;

private:
    std::int64_t instanceId_ = NextInstanceId();
    static std::int64_t NextInstanceId();
};

}  // namespace VokCenterTool
