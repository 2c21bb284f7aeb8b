#pragma once
#include "centre/helpcentre/HelpCenterApiViewController.h"
#include "centre/helpcentre/models/GetArticlesResponse.h"

namespace VokCenterTool {

// The articles of one section, each a toggle with its body right after it. Leaving the view
// collapses them.
class HelpCenterArticlesViewController : public HelpCenterApiViewController<GetArticlesResponse> {
public:
    static constexpr const char* kTypeName = "HelpCenterArticlesViewController";

    void Hide() override;

protected:
    std::shared_ptr<Future<GetArticlesResponse>> Request(Language language) override;
    void ReceivedContent(const GetArticlesResponse& content) override;
};

}  // namespace VokCenterTool
