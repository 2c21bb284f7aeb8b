/*
 * Requests the articles of the model's section and, when they arrive, adds the title, the English
 * note if needed and the toggles with their bodies to the collection in display order.
 */
#include "centre/helpcentre/HelpCenterArticlesViewController.h"

#include <string>

#include "centre/elements/TextElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/ArticleBodyLimit.h"
#include "centre/helpcentre/ArticleToggleElement.h"
#include "centre/helpcentre/client/RequestManager.h"

namespace VokCenterTool {

std::shared_ptr<Future<GetArticlesResponse>> HelpCenterArticlesViewController::Request(Language language) {
    return RequestManager::Instance().GetArticles(Model()->Id(), language);
}

void HelpCenterArticlesViewController::ReceivedContent(const GetArticlesResponse& content) {
    if (auto* title = Factory().AddElement<TitleElement>(gameObject())) {
        title->SetText(Model()->Name());
        Collection().Add(title);
    }
    AddFallbackNote();
    for (const ArticleModel& article : content.articles) {
        auto* toggle = Factory().AddElement<ArticleToggleElement>(gameObject());
        if (!toggle) continue;
        // CategoryId receives the id of the section, not of a category above it.
        toggle->CategoryId = std::to_string(article.section_id);
        toggle->ArticleId = std::to_string(article.id);
        toggle->SetText(article.title);
        // Cut only above 65,536 bytes: a body of 70,000 is shortened and ends with its web
        // address.
        toggle->SetBodyText(ArticleBodyLimit::Shown(article.body, article.id));
        Collection().Add(toggle).Add(toggle->GetArticleBodyTextElement());
    }
    SetCacheId(Model()->Id());
}

void HelpCenterArticlesViewController::Hide() {
    // The collection also holds the title and text elements, so the cast picks out the toggles.
    for (BaseElement* element : Collection().List())
        if (auto* toggle = dynamic_cast<ArticleToggleElement*>(element)) toggle->HideBody();
    HelpCenterApiViewController::Hide();
}

}  // namespace VokCenterTool
