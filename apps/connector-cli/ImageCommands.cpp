#include "apps/connector-cli/ImageCommands.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/connector-cli/FrameLoop.h"
#include "connector/image/ImageUploadUtils.h"
#include "connector/request/RequestCatalogue.h"

namespace ConnectorCli {
namespace {
using namespace VelmoraConnector;

// Polls a transfer once a frame until it ends or the time is up.
bool AwaitTransfer(ClientSetup& client, ImageWebRequest& request, std::chrono::milliseconds timeout) {
    return FrameLoop().RunUntil(
        *client.Queue, [&] { return request.Done(); }, timeout);
}

nlohmann::json Nullable(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

constexpr const char* kBeginUpload = "ImageUploadRequests::BeginUpload";
constexpr const char* kCompleteUpload = "ImageUploadRequests::CompleteUpload";

// Queues a catalogue request and runs frames until it is answered; none on a time-out.
std::optional<CatalogueAnswer> Ask(ClientSetup& client, const std::string& className, const JsonValue& fields,
                                   std::chrono::milliseconds timeout) {
    auto answer = std::make_shared<std::optional<CatalogueAnswer>>();
    RequestCatalogue::Queue(*client.Queue, className, fields,
                            [answer](const CatalogueAnswer& received) { *answer = received; });
    FrameLoop().RunUntil(
        *client.Queue, [&] { return answer->has_value(); }, timeout);
    return *answer;
}

// The upload parameters of a begin-upload answer, as a list of pairs or as one object.
List<KeyValue> PostParameters(const JsonValue& answer) {
    List<KeyValue> parameters(std::in_place);
    auto found = answer.find("postParameters");
    if (found == answer.end() || found->is_null()) return parameters;
    auto text = [](const JsonValue& value) -> std::optional<std::string> {
        if (value.is_null()) return std::nullopt;
        return value.is_string() ? value.get<std::string>() : value.dump();
    };
    if (found->is_object()) {
        for (const auto& [key, value] : found->items())
            parameters->push_back(std::make_shared<KeyValue>(key, text(value)));
    } else if (found->is_array()) {
        for (const auto& pair : *found) {
            if (!pair.is_object() || !pair.contains("key")) continue;
            parameters->push_back(std::make_shared<KeyValue>(
                text(pair["key"]), pair.contains("value") ? text(pair["value"]) : std::nullopt));
        }
    }
    return parameters;
}
}  // namespace

int ImageCommands::Get(ClientSetup& client, const GetOptions& options, std::ostream& out, std::ostream& err) {
    std::shared_ptr<ImageWebRequest> request;
    try {
        request = ImageUploadUtils::CreateImageGet(*client.Queue->Executor(), options.Url, options.ETag);
    } catch (const std::exception& e) {
        err << "error: " << e.what() << " (InvalidFields)\n";
        return 2;
    }
    if (!AwaitTransfer(client, *request, options.Timeout)) {
        err << "error: no answer within " << options.Timeout.count() / 1000.0 << " seconds (Timeout)\n";
        return 1;
    }
    UserImageGetResult result = ImageUploadUtils::ParseDoneImageGet(*request);
    nlohmann::json shown = {{"status", UserImageGetResult::StatusText(result.Status)},
                            {"cacheKey", Nullable(result.CacheKey)},
                            {"width", nullptr},
                            {"height", nullptr},
                            {"error", Nullable(result.ErrorMessage)}};
    if (result.ProfileImage) {
        shown["width"] = result.ProfileImage->Width;
        shown["height"] = result.ProfileImage->Height;
    }
    if (result.Status == UserImageGetResult::ResultStatus::FOUND && options.OutFile) {
        const Bytes& body = request->Response().Body();
        std::ofstream file(*options.OutFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        if (!file) {
            err << "error: cannot write " << *options.OutFile << " (Output)\n";
            return 1;
        }
    }
    out << shown.dump() << "\n";
    return result.Status == UserImageGetResult::ResultStatus::ERROR ? 1 : 0;
}

int ImageCommands::Upload(ClientSetup& client, const UploadOptions& options, std::ostream& out, std::ostream& err) {
    if (!RequestCatalogue::Contains(kBeginUpload) || !RequestCatalogue::Contains(kCompleteUpload)) {
        err << "error: this build has no image upload requests (Unsupported)\n";
        return 1;
    }
    std::ifstream file(options.File, std::ios::binary);
    const Bytes picture((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        err << "error: cannot read " << options.File << " (Input)\n";
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + options.Timeout;
    auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    auto failed = [&](const std::optional<CatalogueAnswer>& answer, const char* step) {
        if (!answer) {
            err << "error: no answer to " << step << " within " << options.Timeout.count() / 1000.0
                << " seconds (Timeout)\n";
        } else {
            err << "error: " << step << ": " << answer->ErrorMessage() << " (" << answer->ErrorReason() << ")\n";
        }
        return 1;
    };

    auto begun = Ask(client, kBeginUpload, JsonValue::object(), left());
    if (!begun || !begun->Ok()) return failed(begun, "begin upload");
    const JsonValue& upload = *begun->Answer;
    const std::string url = upload.value("url", std::string());
    if (url.empty()) {
        err << "error: the begin-upload answer has no upload address (InvalidResponse)\n";
        return 1;
    }

    std::shared_ptr<ImageWebRequest> sent;
    try {
        sent =
            ImageUploadUtils::CreateProfileImageUpload(*client.Queue->Executor(), url, PostParameters(upload), picture);
    } catch (const std::exception& e) {
        err << "error: cannot start the upload: " << e.what() << " (InvalidResponse)\n";
        return 1;
    }
    if (!AwaitTransfer(client, *sent, left())) {
        err << "error: the upload did not finish within " << options.Timeout.count() / 1000.0 << " seconds (Timeout)\n";
        return 1;
    }
    HttpResponse& posted = sent->Response();
    if (posted.Error()) {
        err << "error: upload failed: " << posted.ErrorMessage() << " (ConnectionLost)\n";
        return 1;
    }
    if (posted.Status() < 200 || posted.Status() > 299) {
        err << "error: the storage answered the upload with status " << posted.Status() << " (UploadRefused)\n";
        return 1;
    }

    auto completed = Ask(client, kCompleteUpload, JsonValue{{"imageUpload", upload}}, left());
    if (!completed || !completed->Ok()) return failed(completed, "complete upload");
    out << completed->Answer->dump(2) << "\n";
    return 0;
}

}  // namespace ConnectorCli
