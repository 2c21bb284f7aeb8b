#include "apps/connector-cli/ImageCommands.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/connector-cli/FrameLoop.h"
#include "connector/image/ImageUploadUtils.h"
#include "connector/json/JsonValue.h"
#include "connector/request/CatalogueAnswer.h"
#include "connector/request/catalogue/ImageUploadRequests.h"
#include "connector/response/ConnectorError.h"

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

// Queues a request and runs frames until it is answered or a refused certificate or
// connection makes waiting pointless (then `failure` says so); false on a time-out.
template <class TRequest>
bool Ask(ClientSetup& client, TRequest& request, std::shared_ptr<typename TRequest::ResponseType>& answer,
         std::shared_ptr<Error>& failure, std::chrono::milliseconds timeout) {
    bool answered = false;
    client.Queue->QueueRequest(request, [&](auto response, std::shared_ptr<Error> error) {
        answer = std::move(response);
        failure = std::move(error);
        answered = true;
    });
    const bool ended = FrameLoop().RunUntil(
        *client.Queue, [&] { return answered || client.HopelessFailure(false).has_value(); }, timeout);
    if (ended && !answered) {
        failure =
            std::make_shared<ConnectorError>(*client.HopelessFailure(false), ConnectorErrorReason::ConnectionLost);
    }
    return ended;
}

// Wraps the error in a CatalogueAnswer to reuse its ErrorReason(), so the word in brackets comes
// from the same place as in SendCommand.
std::string Reason(const std::shared_ptr<Error>& failure) {
    CatalogueAnswer answer;
    answer.Failure = failure;
    return answer.ErrorReason();
}
}  // namespace

int ImageCommands::Get(ClientSetup& client, const GetOptions& options, std::ostream& out, std::ostream& err) {
    std::shared_ptr<ImageWebRequest> request;
    try {
        request = ImageUploadUtils::CreateImageGet(*client.Queue->Executor(), options.Url, options.ETag);
    } catch (const std::exception& e) {
        // Nothing has been transferred yet, so a request that cannot be built counts as bad input
        // and exits with 2, not 1.
        err << "error: " << e.what() << " (InvalidFields)\n";
        return 2;
    }
    if (!AwaitTransfer(client, *request, options.Timeout)) {
        err << "error: no answer within " << options.Timeout.count() / 1000.0 << " seconds (Timeout)\n";
        return 1;
    }
    // Parsed only once AwaitTransfer has seen Done(). A finished transfer can still hold an error,
    // which the status then carries.
    UserImageGetResult result = ImageUploadUtils::ParseDoneImageGet(*request);
    nlohmann::json shown = {{"status", UserImageGetResult::StatusText(result.Status)},
                            {"cacheKey", Nullable(result.CacheKey)},
                            {"width", nullptr},
                            {"height", nullptr},
                            {"error", Nullable(result.ErrorMessage)}};
    // Width and height stay null in the output when the result carries no picture, so the printed
    // object has the same keys for every status.
    if (result.ProfileImage) {
        shown["width"] = result.ProfileImage->Width;
        shown["height"] = result.ProfileImage->Height;
    }
    // The file is opened, and an existing one emptied, only for FOUND; any other status leaves it
    // untouched.
    if (result.Status == UserImageGetResult::ResultStatus::FOUND && options.OutFile) {
        const Bytes& body = request->Response().Body();
        std::ofstream file(*options.OutFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        // A failed open makes the write fail too, so one check covers it. Returning here skips the
        // JSON line.
        if (!file) {
            err << "error: cannot write " << *options.OutFile << " (Output)\n";
            return 1;
        }
    }
    out << shown.dump() << "\n";
    return result.Status == UserImageGetResult::ResultStatus::ERROR ? 1 : 0;
}

int ImageCommands::Upload(ClientSetup& client, const UploadOptions& options, std::ostream& out, std::ostream& err) {
    std::ifstream file(options.File, std::ios::binary);
    const Bytes picture((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and do not set its flags, so an empty file
    // still counts as good. A file that could not be opened has failbit set without eofbit and is
    // refused here.
    if (!file.good() && !file.eof()) {
        err << "error: cannot read " << options.File << " (Input)\n";
        return 2;
    }
    // Checked before anything is queued, so a missing login is reported at once, not after a
    // time-out.
    if (client.Queue->IsLoggedOut()) {
        err << "error: image upload needs a login; set userId and session in the config (NotLoggedIn)\n";
        return 1;
    }
    // One deadline covers all three steps: with 60 seconds allowed and 20 spent on begin upload,
    // left() gives the other two 40 together. If it has dropped to zero or below, RunUntil still
    // runs one frame before giving up.
    const auto deadline = std::chrono::steady_clock::now() + options.Timeout;
    auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    auto timedOut = [&](const char* step) {
        err << "error: no answer to " << step << " within " << options.Timeout.count() / 1000.0
            << " seconds (Timeout)\n";
        return 1;
    };
    auto failed = [&](const std::shared_ptr<Error>& failure, const char* step) {
        err << "error: " << step << ": " << failure->Message << " (" << Reason(failure) << ")\n";
        return 1;
    };

    ImageUploadRequests::BeginUpload begin;
    std::shared_ptr<ImageUpload> upload;
    std::shared_ptr<Error> failure;
    if (!Ask(client, begin, upload, failure, left())) return timedOut("begin upload");
    // Must come before upload is read, as the answer is only used when no error came with it.
    if (failure) return failed(failure, "begin upload");
    if (!upload->url || upload->url->empty()) {
        err << "error: the begin-upload answer has no upload address (InvalidResponse)\n";
        return 1;
    }

    std::shared_ptr<ImageWebRequest> sent;
    try {
        sent = ImageUploadUtils::CreateImageUploadRequest(*client.Queue->Executor(), *upload, picture);
    } catch (const std::exception& e) {
        err << "error: cannot start the upload: " << e.what() << " (InvalidResponse)\n";
        return 1;
    }
    if (!AwaitTransfer(client, *sent, left())) return timedOut("the upload");
    HttpResponse& posted = sent->Response();
    // A transport error is handled first, because the status is only judged for a transfer that
    // got through.
    if (posted.Error()) {
        err << "error: upload failed: " << posted.ErrorMessage() << " (ConnectionLost)\n";
        return 1;
    }
    // Any status from 200 to 299 is a success. Otherwise at most the first 200 bytes of the body
    // are quoted, which keeps a long error page out of the message.
    if (posted.Status() < 200 || posted.Status() > 299) {
        const Bytes& body = posted.Body();
        err << "error: the storage refused the upload with status " << posted.Status() << ": "
            << std::string(body.begin(), body.begin() + static_cast<long>(std::min<std::size_t>(body.size(), 200)))
            << " (UploadRefused)\n";
        return 1;
    }

    ImageUploadRequests::CompleteUpload complete;
    // Hands back the same upload record that begin upload returned, tying the completion to that
    // address.
    complete.imageUpload = upload;
    std::shared_ptr<ImageLocation> location;
    // Ask overwrites failure with this answer's error, so the variable can serve both requests.
    if (!Ask(client, complete, location, failure, left())) return timedOut("complete upload");
    if (failure) return failed(failure, "complete upload");
    out << location->ToJson().dump(2) << "\n";
    return 0;
}

}  // namespace ConnectorCli
