/*
 * Changes the panel object's active state first and raises the matching static event afterwards,
 * so listeners already see the panel shown or hidden.
 */
#include "centre/core/AbstractViewWrapper.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"

namespace VokCenterTool {

AbstractViewWrapper::OnWrapperOpenedEvent AbstractViewWrapper::OnWrapperOpened;
AbstractViewWrapper::OnWrapperClosedEvent AbstractViewWrapper::OnWrapperClosed;

void AbstractViewWrapper::Open(std::int64_t userId, Language language, const std::string& username) {
    // Stored before the event is raised, because VokCenter's opened handler reads it back through
    // LastUsername.
    lastUsername_ = username;
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    OnWrapperOpened.Invoke(*this, userId, language);
}

void AbstractViewWrapper::Close() {
    gameObject().SetActive(false);
    OnWrapperClosed.Invoke(*this);
}

Engine::RectTransform* AbstractViewWrapper::LayoutRect() {
    if (!_layoutRect) _layoutRect = GetComponent<Engine::RectTransform>();
    return _layoutRect;
}

}  // namespace VokCenterTool
