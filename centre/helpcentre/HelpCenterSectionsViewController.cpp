/*
 * Shows one category's sections as buttons under the category's name. Request uses the view
 * model's id as the category id, and ReceivedContent turns the answer into a title, the fallback
 * note and the buttons. A click passes the section's model to ShowArticles, which pushes the
 * articles view.
 */
#include "centre/helpcentre/HelpCenterSectionsViewController.h"

#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/HelpCenterArticlesViewController.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/helpcentre/models/HelpCenterViewModel.h"

namespace VokCenterTool {

std::shared_ptr<Future<GetSectionsResponse>> HelpCenterSectionsViewController::Request(Language language) {
    return RequestManager::Instance().GetSections(Model()->Id(), language);
}

void HelpCenterSectionsViewController::ReceivedContent(const GetSectionsResponse& content) {
    if (auto* title = Factory().AddElement<TitleElement>(gameObject())) {
        title->SetText(Model()->Name());
        Collection().Add(title);
    }
    AddFallbackNote();
    for (const SectionModel& section : content.sections) {
        auto* button = Factory().AddElement<CategoryButtonElement>(gameObject());
        if (!button) continue;
        button->SetText(section.name);
        // The category's model is handed on as the second argument, linking the section to where
        // it was opened from.
        auto model = std::make_shared<HelpCenterViewModel>(section, Model());
        button->OnClick().AddListener([this, model] { ShowArticles(model); });
        Collection().Add(button);
    }
    // Set last, once the elements for this id have been built.
    SetCacheId(Model()->Id());
}

void HelpCenterSectionsViewController::ShowArticles(std::shared_ptr<IViewModel> model) {
    if (NavigationController* nav = HelpCenterNavigation())
        nav->Push<HelpCenterArticlesViewController>(std::move(model));
}

}  // namespace VokCenterTool
