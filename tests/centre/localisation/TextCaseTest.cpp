// Capitals by each language's own rules.
#include <gtest/gtest.h>

#include "centre/localisation/TextCase.h"

namespace VokCenterTool::Tests {
namespace {

TEST(TextCase, UpperCaseFollowsTheLanguagesRules) {
    struct Case {
        Language language;
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {Language::TR, "iptal ısı", "İPTAL ISI"},
        {Language::EN_US, "iptal ısı", "IPTAL ISI"},  // only Turkish dots the capital i
        {Language::DE, "Straße schließen", "STRASSE SCHLIESSEN"},
        {Language::EL, "Ακύρωση Εντάξει", "ΑΚΥΡΩΣΗ ΕΝΤΑΞΕΙ"},  // Greek capitals carry no accents
        {Language::RU, "Отмена ёлка", "ОТМЕНА ЁЛКА"},
        {Language::FR, "données à côté", "DONNÉES À CÔTÉ"},
        {Language::EN_US, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToUpper(c.in, c.language), c.out) << c.in;
}

TEST(TextCase, IllFormedBytesPassThroughAndTheRestIsStillMapped) {
    EXPECT_EQ(TextCase::ToUpper("ab\xFF\xC3zi", Language::TR), "AB\xFF\xC3Z\xC4\xB0");
}

}  // namespace
}  // namespace VokCenterTool::Tests
