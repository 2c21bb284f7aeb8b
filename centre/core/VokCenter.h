#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "centre/core/AbstractViewWrapper.h"
#include "centre/core/Utils.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/localisation/Language.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Event.h"

namespace Engine {
class CanvasScaler;
class EventSystem;
class GameObject;
}  // namespace Engine

namespace VelmoraConnector {
class QueueExecutor;
}

namespace VokCenterTool {

class DataManagementWrapper;
class HelpCenterWrapper;
class OrientationManager;
class PrivacyManager;
class TermsWrapper;

// The centre's root component. The centre is open exactly while _container is active: it opens
// when the first wrapper opens and closes when the last one closes, adapting the canvas scaling,
// the input drag threshold and the input event system while it is shown.
class VokCenter : public Engine::Component {
public:
    static constexpr const char* Tag = "VOK Center";
    using VokCenterEvent = Engine::Event<VokCenter*, const VokCenterEventArgs&>;

    // Scene content, set before the object's creation completes (see VokCenterBuilder).
    Engine::GameObject* _container = nullptr;
    Engine::EventSystem* _eventSystem = nullptr;
    Engine::CanvasScaler* _containerScaler = nullptr;
    OrientationManager* _orientationManager = nullptr;
    PrivacyManager* _privacyManager = nullptr;
    HelpCenterWrapper* _helpCenter = nullptr;
    TermsWrapper* _terms = nullptr;
    DataManagementWrapper* _dataManagement = nullptr;

    static VokCenter* Instance() { return _instance; }
    static HelpCenterWrapper* HelpCenter() { return _instance ? _instance->_helpCenter : nullptr; }
    static TermsWrapper* TermsOfService() { return _instance ? _instance->_terms : nullptr; }
    static DataManagementWrapper* DataManagement() { return _instance ? _instance->_dataManagement : nullptr; }
    // The privacy manager of the centre now built, or null without one.
    static PrivacyManager* Privacy() { return _instance ? _instance->_privacyManager : nullptr; }
    static VokCenterTool::Utils& Utils();
    static bool IsOpen();
    // Hands the connector's queue to the privacy manager (logged and ignored without a centre).
    static void Init(std::shared_ptr<VelmoraConnector::QueueExecutor> queueExecutor);

    static VokCenterEvent::Handle AddOnInteraction(VokCenterEvent::Listener handler);
    static void RemoveOnInteraction(VokCenterEvent::Handle handle);
    static void TriggerEvent(const VokCenterEventArgs& args);

    std::int32_t OriginalDragThreshold() const { return _originalDragThreshold; }
    const std::vector<AbstractViewWrapper*>& ViewWrappers() const { return _viewWrappers; }

    // The drag threshold for a saved threshold at a screen density: the larger of the two, the
    // scaled one computed in 32-bit float and truncated; an unknown density (0) changes nothing.
    static std::int32_t ScaledDragThreshold(std::int32_t saved, float dpi);
    // 0 (match the width) on a screen narrower than tall, else 1.
    static float MatchFor(int screenWidth, int screenHeight);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnWrapperOpenedHandler(AbstractViewWrapper& wrapper, std::int64_t userId, Language language);
    void OnWrapperClosedHandler(AbstractViewWrapper& wrapper);
    void OpenVokCenter(std::int64_t userId, Language language, const std::string& username);
    void CloseVokCenter();
    void UpdateEventSystem();
    void UpdateScaling();
    void Unsubscribe();

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::int32_t _originalDragThreshold = 0;
    std::vector<AbstractViewWrapper*> _viewWrappers;
    // NOLINTEND(readability-identifier-naming)
    bool subscribed_ = false;
    AbstractViewWrapper::OnWrapperOpenedEvent::Handle openedHandle_ = 0;
    AbstractViewWrapper::OnWrapperClosedEvent::Handle closedHandle_ = 0;
    std::uint64_t orientationHandle_ = 0;

    static VokCenter* _instance;
    static VokCenterEvent OnInteraction;
};

}  // namespace VokCenterTool
