#pragma once
#include <memory>

#include "centre/helpcentre/models/GetCategoriesResponse.h"
#include "centre/navigation/ApiViewController.h"

namespace VokCenterTool {

// The help centre's first view: its title and one button per category. A help centre with a
// single category opens straight on that category's sections.
class HelpCenterMainViewController : public ApiViewController<GetCategoriesResponse> {
public:
    static constexpr const char* kTypeName = "HelpCenterMainViewController";

    void ShowSections(std::shared_ptr<IViewModel> model, bool setAsRootView);

protected:
    void PerformRequest() override;
    void ReceivedContent(const GetCategoriesResponse& content) override;
    void ReceivedError(std::exception_ptr error) override;
};

}  // namespace VokCenterTool
