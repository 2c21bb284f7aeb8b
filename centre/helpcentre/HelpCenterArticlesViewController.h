#pragma once
#include "centre/helpcentre/models/GetArticlesResponse.h"
#include "centre/navigation/ApiViewController.h"

namespace VokCenterTool {

// The articles of one section, each a toggle with its body right after it. Leaving the view
// collapses them; a failure goes back.
class HelpCenterArticlesViewController : public ApiViewController<GetArticlesResponse> {
public:
    static constexpr const char* kTypeName = "HelpCenterArticlesViewController";

    void Hide() override;

protected:
    void PerformRequest() override;
    void ReceivedContent(const GetArticlesResponse& content) override;
    void ReceivedError(std::exception_ptr error) override;
};

}  // namespace VokCenterTool
