#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "centre/localisation/Localisation.h"
#include "centre/localisation/StringTableResources.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace VokCenterTool::Tests {

// The keys every table carries.
inline const std::vector<std::string> kCentreKeys = {
    "vok_help_center",
    "loading",
    "loading_error",
    "contact_us",
    "contact_us_description",
    "send_email",
    "support_email_subject",
    "support_email_body",
    "data_management_title",
    "data_management_description",
    "request_data_title",
    "remove_data_title",
    "important_notice",
    "terms_description",
    "terms_of_service",
    "ok",
    "remove_data_confirmation_title",
    "remove_data_confirmation_description",
    "confirm",
    "cancel",
    "remove_data_description",
    "cancel_data_removal",
    "remove_data_cannot_be_undone_status",
    "data_removal_pending_status",
    "request_data_description",
    "enter_your_email",
    "press_ok",
    "invalid_email",
    "request_data_pending_description",
    "your_request_is_pending_status",
    "request_data_ready_description",
    "data_ready_description_status",
    // The centre's own, beyond those: requests on their way or failed, help that is missing.
    "request_sending_status",
    "request_failed_status",
    "help_unavailable",
    "help_in_english_note",
    "retry",
    // A body cut for its length, with the address to read it whole.
    "long_article_on_web",
};

// Localisation is process-wide: every test starts from no language set, the built-in tables and
// an English-speaking device, and leaves it so.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        Localisation::Dispose();
        // Clearing comes before registering, so tables replaced through SetTable are gone and the
        // built-in ones take their place.
        Engine::Services::resources().Clear();
        // Registering returns how many tables it added; a number other than one per language stops
        // the reset here.
        ASSERT_EQ(StringTableResources::Register(Engine::Services::resources()), kLanguageCount);
        Engine::Services::device().systemLanguage = "English";
    }

    // Replaces a culture's table with the given XML text.
    static void SetTable(const std::string& culture, std::string xml) {
        // The text goes in under the culture's own table path, so a lookup by that path finds it
        // in place of the built-in table.
        Engine::Services::resources().AddText(Localisation::GetTablePath(culture), std::move(xml));
    }
};

}  // namespace VokCenterTool::Tests
