#pragma once
#include <cstdint>
#include <string>

#include "centre/localisation/Language.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Event.h"

namespace Engine {
class RectTransform;
}

namespace VokCenterTool {

// Base of the centre's three top-level panels. Opening and closing announce themselves through
// the two static events, which the centre's root listens to.
class AbstractViewWrapper : public Engine::Component {
public:
    using OnWrapperOpenedEvent = Engine::Event<AbstractViewWrapper&, std::int64_t, Language>;
    using OnWrapperClosedEvent = Engine::Event<AbstractViewWrapper&>;
    static OnWrapperOpenedEvent OnWrapperOpened;
    static OnWrapperClosedEvent OnWrapperClosed;

    // Shows the panel on top of the other wrappers, then raises OnWrapperOpened.
    virtual void Open(std::int64_t userId, Language language, const std::string& username);
    // Hides the panel, then raises OnWrapperClosed.
    virtual void Close();

    // The layout rectangle on the panel's object, found on first use.
    Engine::RectTransform* LayoutRect();
    // The username given to the last Open (the opened event carries only user and language).
    const std::string& LastUsername() const { return lastUsername_; }

private:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    Engine::RectTransform* _layoutRect = nullptr;
    // NOLINTEND(readability-identifier-naming)
    std::string lastUsername_;
};

}  // namespace VokCenterTool
