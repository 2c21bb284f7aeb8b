/*
 * Builds the object trees of the terms panel and the data-management panel in code and stores
 * pointers to the parts in the fields of the wrappers and sub-views. Small helpers each add one
 * layer: a page, an element on it, then a label inside the element. Creation order matters
 * throughout, since it sets both the stacking down a page and what lies over what. Apart from the
 * close marks and the e-mail placeholder, no text is set here.
 */
#include "centre/privacy/PrivacyPanelsBuilder.h"

#include "centre/elements/DestructiveButton.h"
#include "centre/elements/GenericButton.h"
#include "centre/elements/InputTextElement.h"
#include "centre/elements/TextElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/privacy/DataManagementWrapper.h"
#include "centre/privacy/RemoveDataConfirmationView.h"
#include "centre/privacy/RemoveDataView.h"
#include "centre/privacy/RequestDataView.h"
#include "centre/privacy/TermsWrapper.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {
namespace {

// Reuses a rect that is already there, so it can be called repeatedly on one object, as Input does
// with its frame.
Engine::RectTransform& Rect(Engine::GameObject& object) {
    auto* rt = object.GetComponent<Engine::RectTransform>();
    return rt ? *rt : object.AddComponent<Engine::RectTransform>();
}

// Heights on the 1080 x 1920 canvas (a phone 360 dp wide at 3 units a dp): rows a finger can hit
// (about 48 dp) that hold a line of the theme's text sizes with room around it.
constexpr float kRowHeight = 140;
// Applied twice across a row: on a page 1080 wide, the padding leaves elements 1000, and the label
// inset leaves their text 920.
constexpr float kMargin = 40;

// A full page: an opaque background of the text background (text elements lie flat on it) and
// its children stacked from the top.
void MakePage(Engine::GameObject& page) {
    Rect(page).Stretch();
    auto theme = VokCenterSettings::Theme();
    page.AddComponent<Engine::Image>().color =
        theme ? theme->TextBackgroundColor() : Engine::Color{0.93f, 0.93f, 0.94f, 1};
    auto& group = page.AddComponent<Engine::LayoutGroup>();
    group.kind = Engine::LayoutGroup::Kind::Vertical;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    // The group sets widths but leaves heights to the children: fixed rows bring theirs in
    // sizeDelta, growing ones get it from their own fitter.
    group.childControlHeight = false;
    group.childForceExpandHeight = false;
    group.padding = {kMargin, kMargin, kMargin, kMargin};
    group.spacing = 24;
}

Engine::Text& Label(Engine::GameObject& parent, Engine::TextAnchor alignment) {
    Engine::GameObject& object = parent.scene().CreateObject("Text", &parent);
    auto& rt = Rect(object);
    rt.Stretch();
    // With stretched anchors this is a difference from the parent's size, so negative values
    // shrink the label: in a row 1000 by 140 it becomes 920 by 116.
    rt.sizeDelta = {-2 * kMargin, -24};
    auto& text = object.AddComponent<Engine::Text>();
    text.alignment = alignment;
    // Pointer hits pass through the label to the element's background.
    text.raycastTarget = false;
    return text;
}

template <class T>
T& Element(Engine::GameObject& page, const char* name, float height) {
    // A positive height makes a fixed row, as with kRowHeight. Zero or less makes a row that
    // starts at height 0 and is sized by a fitter, which is what Body asks for with -1.
    Engine::GameObject& object = page.scene().CreateObject(name, &page);
    Rect(object).sizeDelta = {0, height > 0 ? height : 0};
    auto& layout = object.AddComponent<Engine::LayoutElement>();
    layout.preferredHeight = height;
    if (height <= 0)
        object.AddComponent<Engine::ContentSizeFitter>().verticalFit =
            Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& element = object.AddComponent<T>();
    // These fields are filled after AddComponent returns, so nothing T does while being added can
    // count on them.
    element._layoutElement = &layout;
    element._background = &object.AddComponent<Engine::Image>();
    return element;
}

TitleElement& Title(Engine::GameObject& page) {
    auto& e = Element<TitleElement>(page, "Title", kRowHeight);
    e._textField = &Label(e.gameObject(), Engine::TextAnchor::MiddleLeft);
    e._textField->fontStyle = Engine::Text::FontStyle::Bold;
    return e;
}

TextElement& Body(Engine::GameObject& page, const char* name) {
    // The -1 selects the growing row, because the length of a description or status changes with
    // its text and language.
    auto& e = Element<TextElement>(page, name, -1);
    e._textField = &Label(e.gameObject(), Engine::TextAnchor::UpperLeft);
    return e;
}

template <class T = GenericButton>
T& Button(Engine::GameObject& page, const char* name) {
    auto& e = Element<T>(page, name, kRowHeight);
    // The type of e depends on T, so the template keyword is needed for the compiler to read this
    // as a template call.
    auto& button = e.gameObject().template AddComponent<Engine::Button>();
    // The background doubles as the graphic that the button tints, so it has to exist already;
    // Element has added it by now.
    button.targetGraphic = e._background;
    e._button = &button;
    e._textField = &Label(e.gameObject(), Engine::TextAnchor::MiddleCenter);
    return e;
}

InputTextElement& Input(Engine::GameObject& page) {
    auto& e = Element<InputTextElement>(page, "EmailInput", kRowHeight);
    auto& field = e.gameObject().AddComponent<Engine::InputField>();
    field.targetGraphic = e._background;
    field.characterLimit = 254;  // no e-mail address is longer
    // A white box inside the themed background shows where to type.
    Engine::GameObject& frame = page.scene().CreateObject("Frame", &e.gameObject());
    // The frame is created before both labels, so they are drawn over it; created after them, the
    // white box would cover the text.
    Rect(frame).Stretch();
    // Twelve units smaller in each direction, which leaves a themed border of 6 on every side: 128
    // high in a row of 140.
    Rect(frame).sizeDelta = {-12, -12};
    auto& box = frame.AddComponent<Engine::Image>();
    box.color = {1, 1, 1, 1};
    // Clicks on the box go through to the background, which is the field's target graphic.
    box.raycastTarget = false;
    field.textComponent = &Label(e.gameObject(), Engine::TextAnchor::MiddleLeft);
    auto& placeholder = Label(e.gameObject(), Engine::TextAnchor::MiddleLeft);
    placeholder.SetText("name@example.com");
    // Dark enough to read on the white box (5.7:1), lighter than typed text.
    placeholder.color = {0.4f, 0.4f, 0.4f, 1};
    // Label names each object "Text"; the new name tells the placeholder from the typed text
    // beside it.
    placeholder.gameObject().SetName("Placeholder");
    field.placeholder = &placeholder;
    e._inputField = &field;
    return e;
}

template <class View>
View& SubView(Engine::GameObject& panel, const char* name, PrivacyManager& privacy) {
    // The page is a child of the panel, so it is hidden along with it. The manager is assigned
    // after the view is added and is not available to the view before that.
    Engine::GameObject& page = panel.scene().CreateObject(name, &panel);
    MakePage(page);
    auto& view = page.AddComponent<View>();
    view.PrivacyManager = &privacy;
    return view;
}

}  // namespace

void PrivacyPanelsBuilder::BuildTerms(TermsWrapper& wrapper, PrivacyManager& privacy) {
    Engine::GameObject& page = wrapper.gameObject();
    // Meant to run once per wrapper: nothing checks for existing content, so a second call would
    // add another background, layout group and set of rows.
    MakePage(page);
    wrapper._title = &Title(page);
    wrapper._description = &Body(page, "Description");
    wrapper._openTermsButton = &Button(page, "OpenTermsButton");
    wrapper._acceptTermsButton = &Button(page, "AcceptTermsButton");
    // Only a pointer is kept, so the manager has to outlive the wrapper's use of it.
    wrapper._privacyManager = &privacy;
}

void PrivacyPanelsBuilder::BuildDataManagement(DataManagementWrapper& wrapper, PrivacyManager& privacy) {
    Engine::GameObject& page = wrapper.gameObject();
    MakePage(page);
    wrapper._title = &Title(page);
    wrapper._description = &Body(page, "Description");
    wrapper._requestDataButton = &Button(page, "RequestDataButton");
    wrapper._removeDataButton = &Button(page, "RemoveDataButton");
    wrapper._closeWrapperButton = &Button(page, "CloseButton");
    // Set here because the wrapper's ApplyTexts does not write to this button; the mark is the
    // same in every language.
    wrapper._closeWrapperButton->SetText("\u2715");

    // Sub-views lie over the panel's page; they ignore its stacking.
    auto overPage = [](Engine::Component& view) {
        // Without this the panel's vertical group would stack the sub-view as one more row beneath
        // the buttons instead of letting it fill the page.
        view.gameObject().AddComponent<Engine::LayoutElement>().ignoreLayout = true;
    };
    auto& request = SubView<RequestDataView>(page, "RequestDataView", privacy);
    overPage(request);
    request._title = &Title(request.gameObject());
    request._description = &Body(request.gameObject(), "Description");
    request._emailInput = &Input(request.gameObject());
    // The status sits between the input and the send button because rows stack in the order they
    // are created.
    request._status = &Body(request.gameObject(), "Status");
    request._sendEmailButton = &Button(request.gameObject(), "SendEmailButton");
    request._closeViewButton = &Button(request.gameObject(), "CloseButton");
    request._closeViewButton->SetText("\u2715");
    wrapper._requestDataView = &request;

    auto& remove = SubView<RemoveDataView>(page, "RemoveDataView", privacy);
    overPage(remove);
    remove._title = &Title(remove.gameObject());
    remove._description = &Body(remove.gameObject(), "Description");
    remove._status = &Body(remove.gameObject(), "Status");
    remove._removeDataButton = &Button(remove.gameObject(), "RemoveDataButton");
    remove._cancelRemoveDataButton = &Button(remove.gameObject(), "CancelRemoveDataButton");
    remove._closeViewButton = &Button(remove.gameObject(), "CloseButton");
    remove._closeViewButton->SetText("\u2715");
    wrapper._removeDataView = &remove;

    // A child of the panel rather than of the removal view, so closing that view does not by
    // itself hide this one. Being created last, it starts out in front of the other two.
    auto& confirm = SubView<RemoveDataConfirmationView>(page, "RemoveDataConfirmationView", privacy);
    overPage(confirm);
    confirm._title = &Title(confirm.gameObject());
    confirm._description = &Body(confirm.gameObject(), "Description");
    // The one button that departs from the default GenericButton type, as it confirms the removal.
    confirm._confirmButton = &Button<DestructiveButton>(confirm.gameObject(), "ConfirmButton");
    confirm._cancelButton = &Button(confirm.gameObject(), "CancelButton");
    confirm._closeViewButton = &Button(confirm.gameObject(), "CloseButton");
    confirm._closeViewButton->SetText("\u2715");
    // This link is also how DataManagementWrapper::Open finds the view to refresh its texts.
    remove._removeDataConfirmationView = &confirm;
}

}  // namespace VokCenterTool
