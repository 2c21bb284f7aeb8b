/*
 * Fills the help centre's opening view from the downloaded category list. Request supplies the
 * future and ReceivedContent takes its answer: a single category leads straight to ShowSections,
 * otherwise a title, the fallback note and a button per category are built. A click hands that
 * category's view model to ShowSections, which pushes the sections view.
 */
#include "centre/helpcentre/HelpCenterMainViewController.h"

#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/HelpCenterSectionsViewController.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/helpcentre/models/HelpCenterViewModel.h"

namespace VokCenterTool {

std::shared_ptr<Future<GetCategoriesResponse>> HelpCenterMainViewController::Request(Language language) {
    return RequestManager::Instance().GetCategories(language);
}

std::string HelpCenterMainViewController::LoadingName() const {
    return Localisation::GetString("vok_help_center");
}

void HelpCenterMainViewController::ReceivedContent(const GetCategoriesResponse& content) {
    // An empty list does not come this way: it still gets the title and the note, with no buttons.
    if (content.categories.size() == 1) {
        ShowSections(std::make_shared<HelpCenterViewModel>(content.categories.front(), Model()), true);
        return;
    }
    if (auto* title = Factory().AddElement<TitleElement>(gameObject())) {
        title->SetText(LoadingName());
        Collection().Add(title);
    }
    AddFallbackNote();
    for (const CategoryModel& category : content.categories) {
        auto* button = Factory().AddElement<CategoryButtonElement>(gameObject());
        if (!button) continue;
        button->SetText(category.name);
        auto model = std::make_shared<HelpCenterViewModel>(category, Model());
        // The listener holds the model by shared pointer, so it outlives this loop.
        button->OnClick().AddListener([this, model] { ShowSections(model, false); });
        Collection().Add(button);
    }
    SetCacheId(Model()->Id());
}

void HelpCenterMainViewController::ShowSections(std::shared_ptr<IViewModel> model, bool setAsRootView) {
    NavigationController* nav = HelpCenterNavigation();
    if (!nav) return;
    auto* view = nav->Push<HelpCenterSectionsViewController>(std::move(model));
    // Push has to come first, as it returns the view that becomes the root.
    if (setAsRootView) nav->SetRootView(view);
}

}  // namespace VokCenterTool
