#include "centre/core/VokCenter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "centre/core/CentreLanguage.h"
#include "centre/core/Dispatcher.h"
#include "centre/core/OrientationManager.h"
#include "centre/core/VokLogger.h"
#include "centre/localisation/CultureName.h"
#include "centre/localisation/Localisation.h"
#include "centre/localisation/StringTableResources.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/settings/VokCenterSettings.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"

namespace VokCenterTool {

VokCenter* VokCenter::_instance = nullptr;
VokCenter::VokCenterEvent VokCenter::OnInteraction;

VokCenterTool::Utils& VokCenter::Utils() {
    static VokCenterTool::Utils utils;
    return utils;
}

bool VokCenter::IsOpen() {
    // Asks for the state in the hierarchy, so an active container below an inactive parent counts
    // as closed.
    return _instance && _instance->_container && _instance->_container->activeInHierarchy();
}

// Needs Awake to have set the instance; otherwise the call logs an error and the executor is not
// passed on.
void VokCenter::Init(std::shared_ptr<VelmoraConnector::QueueExecutor> queueExecutor) {
    if (!_instance || !_instance->_privacyManager) {
        VokLogger::LogError("Init needs a centre with a privacy manager in the scene");
        return;
    }
    _instance->_privacyManager->Init(std::move(queueExecutor));
}

VokCenter::VokCenterEvent::Handle VokCenter::AddOnInteraction(VokCenterEvent::Listener handler) {
    return OnInteraction.AddListener(std::move(handler));
}

void VokCenter::RemoveOnInteraction(VokCenterEvent::Handle handle) {
    OnInteraction.RemoveListener(handle);
}

void VokCenter::TriggerEvent(const VokCenterEventArgs& args) {
    if (OnInteraction.listenerCount() == 0) return;
    OnInteraction.Invoke(_instance, args);
}

// Multiplies by dpi / 160 but keeps the saved value unless the result is larger: 10 at 320 dpi
// gives 20, while 10 at 96 dpi gives 6 and stays 10.
std::int32_t VokCenter::ScaledDragThreshold(std::int32_t saved, float dpi) {
    const float scaled = dpi * static_cast<float>(saved) / 160.0f;
    // A density the device cannot report sensibly (NaN, negative) leaves the threshold alone;
    // a huge one is held at the largest threshold there is.
    if (!(scaled > static_cast<float>(saved))) return saved;
    // Tested before the cast, since converting a float beyond the int range is undefined
    // behaviour.
    if (scaled >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<std::int32_t>(std::trunc(scaled));
}

// 1080 x 1920 gives 0; 1920 x 1080 and a square screen give 1.
float VokCenter::MatchFor(int screenWidth, int screenHeight) {
    return screenWidth < screenHeight ? 0.0f : 1.0f;
}

void VokCenter::Awake() {
    // A second centre removes its whole object and returns before it subscribes, so wrapper events
    // are not handled twice.
    if (_instance && _instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    _instance = this;
    // A host that registered no string tables of its own gets the built-in ones: without any,
    // every text would show as its key.
    auto& resources = Engine::Services::resources();
    // The EN_US table alone decides whether the host counts as having tables of its own.
    if (!resources.GetText(Localisation::GetTablePath(CultureName::GetCultureName(Language::EN_US))))
        StringTableResources::Register(resources);
    if (!GetComponent<Dispatcher>()) gameObject().AddComponent<Dispatcher>();
    if (VokCenterSettings::KeepAcrossScenes()) scene().KeepAcrossScenes(gameObject());
    if (_orientationManager) {
        if (VokCenterSettings::CheckForOrientation()) {
            _orientationManager->SetEnabled(true);
            orientationHandle_ = OrientationManager::OnOrientationChanged.AddListener(
                [this](Engine::ScreenOrientation) { UpdateScaling(); });
        } else {
            _orientationManager->SetEnabled(false);
        }
    }
    // The listeners capture this, so their handles are kept for Unsubscribe to remove them before
    // the centre is gone.
    openedHandle_ = AbstractViewWrapper::OnWrapperOpened.AddListener(
        [this](AbstractViewWrapper& wrapper, std::int64_t userId, Language language) {
            OnWrapperOpenedHandler(wrapper, userId, language);
        });
    closedHandle_ = AbstractViewWrapper::OnWrapperClosed.AddListener(
        [this](AbstractViewWrapper& wrapper) { OnWrapperClosedHandler(wrapper); });
    subscribed_ = true;
}

void VokCenter::OnDestroy() {
    Unsubscribe();
    if (_instance == this) _instance = nullptr;
}

void VokCenter::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    AbstractViewWrapper::OnWrapperOpened.RemoveListener(openedHandle_);
    AbstractViewWrapper::OnWrapperClosed.RemoveListener(closedHandle_);
    if (orientationHandle_) OrientationManager::OnOrientationChanged.RemoveListener(orientationHandle_);
}

void VokCenter::OnWrapperOpenedHandler(AbstractViewWrapper& wrapper, std::int64_t userId, Language language) {
    // A panel opened again while open is still one panel: its one close must close the centre.
    if (std::find(_viewWrappers.begin(), _viewWrappers.end(), &wrapper) == _viewWrappers.end())
        _viewWrappers.push_back(&wrapper);
    OpenVokCenter(userId, language, wrapper.LastUsername());
}

void VokCenter::OnWrapperClosedHandler(AbstractViewWrapper& wrapper) {
    auto it = std::find(_viewWrappers.begin(), _viewWrappers.end(), &wrapper);
    // A close without a matching open changes nothing (an empty list would otherwise close the
    // centre a second time).
    if (it == _viewWrappers.end()) return;
    _viewWrappers.erase(it);
    // With two wrappers open, closing one leaves one entry and the centre stays up.
    if (_viewWrappers.empty()) CloseVokCenter();
}

void VokCenter::OpenVokCenter(std::int64_t userId, Language language, const std::string& username) {
    // Must come before the lookup below, as it may activate the event system that the lookup
    // finds.
    UpdateEventSystem();
    Engine::EventSystem* eventSystem = Engine::EventSystem::current(scene());
    if (!eventSystem) return;
    UpdateScaling();
    CentreLanguage::Set(language);
    // Only an opening that finds the centre closed saves the threshold. A second wrapper would
    // otherwise save the scaled value and scale it again: at 320 dpi, 10 becomes 20 and then 40.
    const bool wasOpen = IsOpen();
    if (!wasOpen) {
        _originalDragThreshold = eventSystem->pixelDragThreshold;
        eventSystem->pixelDragThreshold = ScaledDragThreshold(_originalDragThreshold, Engine::Services::device().dpi);
    }
    // Set before the open event, so its listeners read the new user and language; a further
    // wrapper opening updates them too.
    VokCenterSettings::UserId = userId;
    VokCenterSettings::Username = username;
    VokCenterSettings::Language = language;
    if (!wasOpen && _container) {
        _container->SetActive(true);
        TriggerEvent(VokCenterEventArgs("main", VokCenterEventType::VokCenterOpen));
    }
}

void VokCenter::CloseVokCenter() {
    // Wrappers opened while no event system was there never showed the centre: closing them
    // must neither announce a close nor restore a threshold that was never saved.
    if (!IsOpen()) return;
    if (Engine::EventSystem* eventSystem = Engine::EventSystem::current(scene()))
        eventSystem->pixelDragThreshold = _originalDragThreshold;
    // Raised before the container is hidden, so a listener that calls IsOpen still gets true.
    TriggerEvent(VokCenterEventArgs("main", VokCenterEventType::VokCenterClose));
    if (_container) _container->SetActive(false);
}

void VokCenter::UpdateEventSystem() {
    if (!_eventSystem) return;
    const bool useOwn = VokCenterSettings::UseEventSystem();
    _eventSystem->gameObject().SetActive(useOwn);
    // Overrides the setting when no other event system is current, since OpenVokCenter gives up
    // without one.
    if (!Engine::EventSystem::current(scene()) && !useOwn) _eventSystem->gameObject().SetActive(true);
}

void VokCenter::UpdateScaling() {
    if (!_containerScaler) return;
    const auto& device = Engine::Services::device();
    _containerScaler->matchWidthOrHeight = MatchFor(device.screenWidth, device.screenHeight);
}

}  // namespace VokCenterTool
