/*
 * Fills and wires the dialogue that stands between a removal click and the removal itself. Open is
 * given both outcomes as callbacks and binds them to the buttons, so the caller decides what an
 * answer does; a click here reports its event, runs the callback and closes the view. The texts do
 * not depend on Open: they are set whenever the view is enabled.
 */
#include "centre/privacy/RemoveDataConfirmationView.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/elements/ButtonElement.h"
#include "centre/elements/TextElement.h"
#include "centre/localisation/Localisation.h"

namespace VokCenterTool {
namespace {

void Event(const char* element) {
    VokCenter::TriggerEvent(VokCenterEventArgs(element, VokCenterEventType::Interaction));
}

void SetText(TextElement* element, const char* key) {
    if (element) element->SetText(Localisation::GetString(key));
}

}  // namespace

void RemoveDataConfirmationView::ApplyTexts() {
    SetText(_title, "remove_data_confirmation_title");
    SetText(_description, "remove_data_confirmation_description");
    SetText(_confirmButton, "confirm");
    SetText(_cancelButton, "cancel");
}

void RemoveDataConfirmationView::Open(Callback confirmCallback, Callback cancelCallback) {
    AbstractDataManagementView::Open();
    Event("remove_data_confirmation_view");
    auto wire = [this](ButtonElement* button, const char* element, Callback callback) {
        if (!button) return;
        button->OnClick().RemoveAllListeners();
        // The callback is copied into the listener, because Open has long returned when the click
        // comes.
        button->OnClick().AddListener([this, element, callback] {
            Event(element);
            // Calling an empty std::function throws, so a missing callback just closes the view.
            if (callback) callback();
            Close();
        });
    };
    wire(_confirmButton, "remove_data_confirmation_button", confirmCallback);
    wire(_cancelButton, "remove_data_cancel_button", cancelCallback);
    // Closing counts as cancelling; only the reported element name differs.
    wire(_closeViewButton, "remove_data_close_button", cancelCallback);
}

}  // namespace VokCenterTool
