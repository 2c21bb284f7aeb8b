#pragma once
#include <exception>
#include <memory>
#include <string>

#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/TextElement.h"
#include "centre/futures/Future.h"
#include "centre/helpcentre/HelpCenterFailure.h"
#include "centre/localisation/Language.h"
#include "centre/localisation/Localisation.h"
#include "centre/navigation/ApiViewController.h"

namespace VokCenterTool {

// A help-centre list view. A language the help desk has no such list for is served the English
// one (with a line that says so), and a failure tells the player why it failed and lets them
// ask again.
template <class T>
class HelpCenterApiViewController : public ApiViewController<T> {
public:
    static constexpr Language kFallbackLanguage = Language::EN_US;

    // Whether the content is the English list standing in for the language's own.
    bool ShowsFallback() const { return fallback_; }

protected:
    // The view's list in a language.
    virtual std::shared_ptr<Future<T>> Request(Language language) = 0;

    // Drops what the view built before and asks in the current language.
    void PerformRequest() override {
        this->Collection().Clear();
        language_ = Localisation::GetCurrentLanguage();
        fallback_ = false;
        this->Listen(*Request(language_));
    }

    bool AnswerFailure(std::exception_ptr error) override {
        if (fallback_ || language_ == kFallbackLanguage || !HelpCenterFailure::IsMissingContent(error)) return false;
        fallback_ = true;
        this->Listen(*Request(kFallbackLanguage));
        return true;
    }

    // A list below the root goes back to where the player came from, the reason shown on the
    // loading indicator (pressing the entry again asks again). At the root there is nothing to go
    // back to: the reason stays on the view, with a button that asks again.
    void ReceivedError(std::exception_ptr error) override {
        NavigationController* nav = this->HelpCenterNavigation();
        if (!nav) return;
        const std::string reason = HelpCenterFailure::Text(error);
        if (nav->RootView() != this) {
            nav->Pop();
            nav->ShowPreloaderError(reason);
            return;
        }
        nav->HidePreloader();
        AddText(reason);
        if (auto* retry = this->Factory().template AddElement<CategoryButtonElement>(this->gameObject())) {
            retry->SetText(Localisation::GetString("retry"));
            retry->OnClick().AddListener([this] { this->RequestContent(); });
            this->Collection().Add(retry);
        }
    }

    // Adds a text element showing text to the view's content.
    void AddText(const std::string& text) {
        if (auto* element = this->Factory().template AddElement<TextElement>(this->gameObject())) {
            element->SetText(text);
            this->Collection().Add(element);
        }
    }
    // Under the title: the note that the articles are in English, when they are.
    void AddFallbackNote() {
        if (fallback_) AddText(Localisation::GetString("help_in_english_note"));
    }

private:
    Language language_ = Language::EN_US;
    bool fallback_ = false;
};

}  // namespace VokCenterTool
