/*
 * Turns a privacy response into JSON with a fixed key order. Both status keys are present even
 * without data, as null, so a reader can tell absence from an empty text.
 */
#include "apps/centre-demo/ModelJson.h"

namespace CentreDemo {
namespace {

nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json ModelJson(const VokCenterTool::PrivacyResponseModel& model, bool showCredentials) {
    nlohmann::ordered_json out;
    out["success"] = model.Success();
    out["errorMessage"] = TextOrNull(model.ErrorMessage());
    out["dataDump"] = nullptr;
    if (auto dump = model.DataDumpStatus()) {
        nlohmann::ordered_json password = nullptr;
        // A missing password stays null even when masking, so "***" shows that one was sent.
        if (dump->password) password = showCredentials ? *dump->password : std::string("***");
        out["dataDump"] = {
            {"state", TextOrNull(dump->state)}, {"email", TextOrNull(dump->email)}, {"password", password}};
    }
    out["dataRemoval"] = nullptr;
    if (auto removal = model.DataRemovalStatus()) out["dataRemoval"] = {{"state", TextOrNull(removal->state)}};
    return out;
}

}  // namespace CentreDemo
