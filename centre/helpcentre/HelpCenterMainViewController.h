#pragma once
#include <memory>
#include <string>

#include "centre/helpcentre/HelpCenterApiViewController.h"
#include "centre/helpcentre/models/GetCategoriesResponse.h"

namespace VokCenterTool {

// The help centre's first view: its title and one button per category. A help centre with a
// single category opens straight on that category's sections.
class HelpCenterMainViewController : public HelpCenterApiViewController<GetCategoriesResponse> {
public:
    static constexpr const char* kTypeName = "HelpCenterMainViewController";

    void ShowSections(std::shared_ptr<IViewModel> model, bool setAsRootView);

protected:
    std::shared_ptr<Future<GetCategoriesResponse>> Request(Language language) override;
    void ReceivedContent(const GetCategoriesResponse& content) override;
    // The model's name is the fixed "Help Center" (events are named after it); the player reads
    // it in the panel's language.
    std::string LoadingName() const override;
};

}  // namespace VokCenterTool
