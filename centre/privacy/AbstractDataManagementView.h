#pragma once
#include <functional>
#include <memory>
#include <string>

#include "centre/privacy/PrivacyResponseModel.h"
#include "platform/engine/core/Component.h"

namespace Engine {
class RectTransform;
}

namespace VokCenterTool {

class PrivacyManager;

// Base of the data-management panel's sub-views: hidden at creation, opened over the panel,
// drawn from the latest request status and then from a fresh one.
class AbstractDataManagementView : public Engine::Component {
public:
    VokCenterTool::PrivacyManager* PrivacyManager = nullptr;

    virtual void OnCreated() = 0;
    virtual void Open();
    virtual void Close();
    virtual void OnDataRequestStatusResponse(const PrivacyResponseModel& response) = 0;
    // Every text of the view in the current language, drawn in the state it is in.
    virtual void ApplyTexts() = 0;

    // Asks the manager for the status; the reply reaches this view only while it lives.
    void GetLatestDataRequestStatus();
    Engine::RectTransform* LayoutRect();

protected:
    void Awake() override;
    // The latest status if the manager has one, else the default drawing; then a fresh status.
    void DrawFromLatestThenRefresh();
    virtual void DrawDefaultUI() = 0;
    // text in the label markup of an error: the theme's error colour, which reads on the page.
    static std::string ErrorMarkup(const std::string& text);
    // A receiver that calls back into this view only while it lives.
    std::function<void(const PrivacyResponseModel&)> Guarded(
        void (AbstractDataManagementView::*method)(const PrivacyResponseModel&));
    std::function<void(const PrivacyResponseModel&)> Guarded(std::function<void(const PrivacyResponseModel&)> onReply);

private:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    Engine::RectTransform* _layoutRect = nullptr;
    std::shared_ptr<AbstractDataManagementView*> alive_ = std::make_shared<AbstractDataManagementView*>(this);
};

}  // namespace VokCenterTool
