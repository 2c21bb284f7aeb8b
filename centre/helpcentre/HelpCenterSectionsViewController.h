/*
 * Declares the view between categories and articles: it requests sections for its model's id and
 * builds their buttons from the answer.
 */
#pragma once
#include <memory>

#include "centre/helpcentre/HelpCenterApiViewController.h"
#include "centre/helpcentre/models/GetSectionsResponse.h"

namespace VokCenterTool {

// The sections of one category.
class HelpCenterSectionsViewController : public HelpCenterApiViewController<GetSectionsResponse> {
public:
    static constexpr const char* kTypeName = "HelpCenterSectionsViewController";

    // Runs on a section button's click, with that section's model.
    void ShowArticles(std::shared_ptr<IViewModel> model);

protected:
    std::shared_ptr<Future<GetSectionsResponse>> Request(Language language) override;
    void ReceivedContent(const GetSectionsResponse& content) override;
};

}  // namespace VokCenterTool
