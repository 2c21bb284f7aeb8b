#pragma once

namespace VokCenterTool {

class DataManagementWrapper;
class PrivacyManager;
class TermsWrapper;

// The scene content of the terms notice and the data-management panel with its three
// sub-views: full pages of themed elements stacked from the top.
class PrivacyPanelsBuilder {
public:
    static void BuildTerms(TermsWrapper& wrapper, PrivacyManager& privacy);
    static void BuildDataManagement(DataManagementWrapper& wrapper, PrivacyManager& privacy);
};

}  // namespace VokCenterTool
