#pragma once
#include <cstdint>
#include <string>

#include "centre/core/AbstractViewWrapper.h"

namespace VokCenterTool {

class ButtonElement;
class RemoveDataView;
class RequestDataView;
class TextElement;
class TitleElement;

// The data-management panel: a data export and a data removal sub-view over its own page.
class DataManagementWrapper : public AbstractViewWrapper {
public:
    // Scene content.
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    TitleElement* _title = nullptr;
    TextElement* _description = nullptr;
    ButtonElement* _requestDataButton = nullptr;
    ButtonElement* _removeDataButton = nullptr;
    ButtonElement* _closeWrapperButton = nullptr;
    RequestDataView* _requestDataView = nullptr;
    RemoveDataView* _removeDataView = nullptr;
    // NOLINTEND(readability-identifier-naming)

    void Open(std::int64_t userId, Language language, const std::string& username) override;
    void OnRequestDataButtonClick();
    void OnRemoveDataButtonClick();
    void OnCloseWrapperButtonClick() { Close(); }

    // The panel's own texts in the current language.
    void ApplyTexts();

protected:
    void Awake() override;
    void OnEnable() override { ApplyTexts(); }
};

}  // namespace VokCenterTool
