#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "centre/core/AbstractViewWrapper.h"
#include "platform/engine/ui/Event.h"

namespace VokCenterTool {

class ButtonElement;
class PrivacyManager;
class TextElement;
class TitleElement;

// The terms-of-service notice: accept, or read the terms page first.
class TermsWrapper : public AbstractViewWrapper {
public:
    using AcceptCallback = std::function<void(bool)>;

    // Scene content.
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    TitleElement* _title = nullptr;
    TextElement* _description = nullptr;
    ButtonElement* _openTermsButton = nullptr;
    ButtonElement* _acceptTermsButton = nullptr;
    PrivacyManager* _privacyManager = nullptr;
    // NOLINTEND(readability-identifier-naming)

    bool HasBeenAccepted() const;
    // Forwarded to the privacy manager's OnTermsOfServiceNeedsAccepting; 0 without a manager.
    std::uint64_t AddOnNeedsAccepting(std::function<void()> handler);
    void RemoveOnNeedsAccepting(std::uint64_t handle);

    void OpenForNewPlayer(Language language, AcceptCallback callback);
    void Open(std::int64_t userId, Language language, AcceptCallback callback);
    void Open(std::int64_t userId, Language language, const std::string& username) override;
    void OpenTermsPageUrl();
    void OnOpenTermsButtonClick() { OpenTermsPageUrl(); }
    void OnAcceptTermsButtonClick();

    void ApplyTexts();
    bool HasAcceptCallback() const { return static_cast<bool>(_acceptCallback); }

protected:
    void Awake() override;
    void OnEnable() override { ApplyTexts(); }

private:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    AcceptCallback _acceptCallback;
};

}  // namespace VokCenterTool
