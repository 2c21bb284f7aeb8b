/*
 * Lets callers create, fill and queue requests by class name, with JSON in and JSON out. Make
 * turns each request class into a type-erased Entry, and a table built on first use holds the
 * entries; the lookups go through that table. Queue finds the entry, creates the request, checks
 * and reads its fields, then hands it to the entry's own queue function, which restores the
 * concrete type. The decoded answer or the error reaches the receiver as a CatalogueAnswer, whose
 * error naming is also defined here.
 */
#include "connector/request/RequestCatalogue.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "connector/json/RecordDefinition.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/request/catalogue/AcceptTermsRequest.h"
#include "connector/request/catalogue/CancelDataRemovalRequest.h"
#include "connector/request/catalogue/ChatRequests.h"
#include "connector/request/catalogue/CreateShareLinkRequest.h"
#include "connector/request/catalogue/FriendRequests.h"
#include "connector/request/catalogue/GetPrivacyRequestStatusRequest.h"
#include "connector/request/catalogue/ImageUploadRequests.h"
#include "connector/request/catalogue/InstallCountRequest.h"
#include "connector/request/catalogue/RequestAutoRegister.h"
#include "connector/request/catalogue/RequestDataDumpRequest.h"
#include "connector/request/catalogue/RequestDataRemovalRequest.h"
#include "connector/request/catalogue/RequestDeviceLogin.h"
#include "connector/request/catalogue/RequestGenerateAccountToken.h"
#include "connector/request/catalogue/RequestLogin.h"
#include "connector/request/catalogue/RequestReadUser.h"
#include "connector/request/catalogue/RequestReadUserState2.h"
#include "connector/request/catalogue/RequestReadUserWithAccountToken.h"
#include "connector/request/catalogue/RequestReadUsers.h"
#include "connector/request/catalogue/RequestRegister.h"
#include "connector/request/catalogue/RequestRegisterCustomEvent.h"
#include "connector/request/catalogue/RequestRegisterEvents.h"
#include "connector/request/catalogue/RequestRegisterPushId.h"
#include "connector/request/catalogue/RequestResetPassword.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "connector/request/catalogue/RequestUpdateOnlinePresence.h"
#include "connector/request/catalogue/RequestUpdateUser.h"
#include "connector/request/catalogue/RequestUpdateUsername.h"
#include "connector/request/catalogue/RequestUserImageUpload.h"
#include "connector/request/catalogue/RequestUserImageUploadComplete.h"
#include "connector/request/catalogue/RequestWriteUserState2.h"
#include "connector/request/catalogue/commerce/RequestCommerceDetails.h"
#include "connector/request/catalogue/commerce/RequestConsumeBundleProduct.h"
#include "connector/request/catalogue/commerce/RequestConsumeProduct.h"
#include "connector/request/catalogue/commerce/RequestConsumeProductBatch.h"
#include "connector/request/catalogue/commerce/RequestExchangeRate.h"
#include "connector/request/catalogue/commerce/RequestGetBalance.h"
#include "connector/request/catalogue/commerce/RequestGetMultipleBalances.h"
#include "connector/request/catalogue/commerce/RequestPurchase.h"
#include "connector/request/catalogue/commerce/RequestPurchase2.h"
#include "connector/request/catalogue/commerce/RequestPurchaseAndConsumeBundleProduct.h"
#include "connector/request/catalogue/commerce/RequestPurchaseHistory.h"
#include "connector/request/catalogue/commerce/SyncWalletsRequest.h"
#include "connector/response/ConnectorError.h"
#include "connector/response/ServerError.h"

namespace VelmoraConnector {
namespace {
// One row of the table. The functions hide the concrete request and answer types, so code outside
// Make needs only RequestBase and JSON.
struct Entry {
    std::string name;
    std::function<std::unique_ptr<RequestBase>()> create;
    // Points at the static object inside the class's Attribute function, so it stays valid once
    // the row exists.
    const APIAttribute* attribute;
    const char* answer;
    // The RequestBase passed in must be the entry's own class, as made by its create.
    std::function<void(QueueExecutor&, RequestBase&, CatalogueReceiver, const CatalogueQueueOptions&)> queue;
};

// Builds the row for one class. R needs a default constructor, a static Attribute and the
// ResponseType that Request supplies.
template <class R>
Entry Make(const char* name) {
    // Makes the class known to GetAttributeFromRequestType even if no instance has been serialised
    // yet.
    APIAttribute::Register(typeid(R), R::Attribute());
    Entry entry;
    entry.name = name;
    entry.create = [] { return std::make_unique<R>(); };
    entry.attribute = &R::Attribute();
    entry.answer = R::ResponseType::StaticRecordName;
    entry.queue = [](QueueExecutor& queue, RequestBase& base, CatalogueReceiver receiver,
                     const CatalogueQueueOptions& options) {
        using T = typename R::ResponseType;
        // An unchecked downcast: it holds only because Queue passes a request made by the same
        // entry.
        auto& request = static_cast<R&>(base);
        queue.QueueRequest(
            request,
            [receiver = std::move(receiver)](std::shared_ptr<T> response, std::shared_ptr<Error> error) {
                CatalogueAnswer answer;
                // The error decides the outcome, so a response delivered along with one is
                // ignored.
                if (error) {
                    answer.Failure = std::move(error);
                } else {
                    // Relies on a response being present whenever the error is null. The JSON is a
                    // separate const object that the receiver may keep after the callback.
                    answer.Answer = std::make_shared<const JsonValue>(response->ToJson());
                }
                // An empty receiver is allowed; the outcome is then dropped.
                if (receiver) receiver(answer);
            },
            options.addFirstInQueue, options.limitedRetries, options.retryLimit);
    };
    return entry;
}

const std::vector<Entry>& Table() {
    // Built once, on the first call, and that is also when the classes get registered. The given
    // string is the lookup key, so nested classes are found without their outer name:
    // "BeginUpload", not "ImageUploadRequests::BeginUpload".
    static const std::vector<Entry> table = {
        Make<RequestAutoRegister>("RequestAutoRegister"),
        Make<RequestDeviceLogin>("RequestDeviceLogin"),
        Make<RequestLogin>("RequestLogin"),
        Make<RequestRegister>("RequestRegister"),
        Make<RequestResetPassword>("RequestResetPassword"),
        Make<RequestReadUserWithAccountToken>("RequestReadUserWithAccountToken"),
        Make<RequestGenerateAccountToken>("RequestGenerateAccountToken"),
        Make<RequestRegisterPushId>("RequestRegisterPushId"),
        Make<RequestUpdateUser>("RequestUpdateUser"),
        Make<RequestUpdateUsername>("RequestUpdateUsername"),
        Make<RequestUpdateOnlinePresence>("RequestUpdateOnlinePresence"),
        Make<RequestReadUser>("RequestReadUser"),
        Make<RequestReadUsers>("RequestReadUsers"),
        Make<RequestReadUserState2>("RequestReadUserState2"),
        Make<RequestWriteUserState2>("RequestWriteUserState2"),
        Make<RequestUserImageUpload>("RequestUserImageUpload"),
        Make<RequestUserImageUploadComplete>("RequestUserImageUploadComplete"),
        Make<RequestRegisterCustomEvent>("RequestRegisterCustomEvent"),
        Make<RequestRegisterEvents>("RequestRegisterEvents"),
        Make<CreateShareLinkRequest>("CreateShareLinkRequest"),
        Make<InstallCountRequest>("InstallCountRequest"),
        Make<RequestSettings>("RequestSettings"),
        Make<AcceptTermsRequest>("AcceptTermsRequest"),
        Make<CancelDataRemovalRequest>("CancelDataRemovalRequest"),
        Make<GetPrivacyRequestStatusRequest>("GetPrivacyRequestStatusRequest"),
        Make<RequestDataDumpRequest>("RequestDataDumpRequest"),
        Make<RequestDataRemovalRequest>("RequestDataRemovalRequest"),
        Make<RequestCommerceDetails>("RequestCommerceDetails"),
        Make<RequestConsumeBundleProduct>("RequestConsumeBundleProduct"),
        Make<RequestConsumeProduct>("RequestConsumeProduct"),
        Make<RequestConsumeProductBatch>("RequestConsumeProductBatch"),
        Make<RequestExchangeRate>("RequestExchangeRate"),
        Make<RequestGetBalance>("RequestGetBalance"),
        Make<RequestGetMultipleBalances>("RequestGetMultipleBalances"),
        Make<RequestPurchase>("RequestPurchase"),
        Make<RequestPurchase2>("RequestPurchase2"),
        Make<RequestPurchaseAndConsumeBundleProduct>("RequestPurchaseAndConsumeBundleProduct"),
        Make<SyncWalletsRequest>("SyncWalletsRequest"),
        Make<RequestPurchaseHistory>("RequestPurchaseHistory"),
        Make<ChatRequests::RequestAllMyChatThreads>("RequestAllMyChatThreads"),
        Make<ChatRequests::RequestGetChatThread>("RequestGetChatThread"),
        Make<ChatRequests::RequestStartNewChatThread>("RequestStartNewChatThread"),
        Make<ChatRequests::RequestSendMessageToThread>("RequestSendMessageToThread"),
        Make<FriendRequests::RequestInviteToFriendship>("RequestInviteToFriendship"),
        Make<FriendRequests::RequestAcceptFriendshipInvite>("RequestAcceptFriendshipInvite"),
        Make<FriendRequests::RequestDeclineFriendshipInvite>("RequestDeclineFriendshipInvite"),
        Make<FriendRequests::RequestTerminateFriendship>("RequestTerminateFriendship"),
        Make<FriendRequests::RequestListFriends>("RequestListFriends"),
        Make<FriendRequests::RequestCheckOnlineStatusForUsers>("RequestCheckOnlineStatusForUsers"),
        Make<ImageUploadRequests::BeginUpload>("BeginUpload"),
        Make<ImageUploadRequests::CompleteUpload>("CompleteUpload"),
        Make<ImageUploadRequests::ListUploadedImages>("ListUploadedImages"),
    };
    return table;
}

// Linear, case-sensitive search. The returned reference stays valid because the table is static
// and const; an unknown name throws std::invalid_argument, which Create, Attribute, AnswerClass,
// FieldKeys and Queue pass on to their callers.
const Entry& Find(const std::string& className) {
    for (const auto& entry : Table()) {
        if (entry.name == className) return entry;
    }
    throw std::invalid_argument("unknown request class \"" + className + "\"");
}
}  // namespace

std::string CatalogueAnswer::ErrorReason() const {
    // A dynamic_cast of a null pointer gives null, so an answer without a failure falls through
    // both tests and also yields "Error". Check Ok first.
    if (auto* connector = dynamic_cast<const ConnectorError*>(Failure.get())) return ToString(connector->Reason);
    if (dynamic_cast<const ServerError*>(Failure.get()) != nullptr) return "ServerError";
    return "Error";
}

// Names come back in table order, not sorted.
std::vector<std::string> RequestCatalogue::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.name);
    return names;
}

// Tests a name without the exception that Find would throw.
bool RequestCatalogue::Contains(const std::string& className) {
    const auto& table = Table();
    return std::any_of(table.begin(), table.end(), [&](const Entry& entry) { return entry.name == className; });
}

// Each call gives a new request, owned by the caller and holding its default values.
std::unique_ptr<RequestBase> RequestCatalogue::Create(const std::string& className) {
    return Find(className).create();
}

const APIAttribute& RequestCatalogue::Attribute(const std::string& className) {
    return *Find(className).attribute;
}

// Gives the record name of the class the answer is decoded as, not the name of the request.
std::string RequestCatalogue::AnswerClass(const std::string& className) {
    return Find(className).answer;
}

std::vector<std::string> RequestCatalogue::FieldKeys(const std::string& className) {
    // The keys are collected from an instance, so a temporary request is created and discarded.
    auto request = Create(className);
    KeyCollector keys;
    request->OwnFieldKeys(keys);
    return keys.Keys();
}

void RequestCatalogue::SetFields(RequestBase& request, const JsonValue& fields) {
    // JSON null means no fields were given, and the request keeps its defaults.
    if (fields.is_null()) return;
    if (!fields.is_object()) throw std::invalid_argument("the fields of a request must be a JSON object");
    KeyCollector keys;
    request.OwnFieldKeys(keys);
    const auto& own = keys.Keys();
    // All keys are checked before anything is read, so an unknown key throws with the request
    // unchanged.
    for (const auto& [key, value] : fields.items()) {
        if (std::find(own.begin(), own.end(), key) == own.end()) {
            std::string known;
            // Lists the accepted keys in the message: for keys "a" and "b", an unknown "c" ends
            // with "(fields: a, b)".
            for (const auto& name : own) known += (known.empty() ? "" : ", ") + name;
            throw std::invalid_argument(
                std::string(request.RecordName()) + " has no field \"" + key + "\"" +
                (known.empty() ? " (it has no fields of its own)" : " (fields: " + known + ")"));
        }
    }
    // Runs only once every key is known; keys missing from the JSON were not an error above.
    request.ReadJson(fields, ReadOptions::Plain());
}

// A wrong name or a bad field throws here, in the caller, before anything is queued; the receiver
// hears only of outcomes the queue reports.
void RequestCatalogue::Queue(QueueExecutor& queue, const std::string& className, const JsonValue& fields,
                             CatalogueReceiver receiver, const CatalogueQueueOptions& options) {
    const Entry& entry = Find(className);
    std::unique_ptr<RequestBase> request = entry.create();
    SetFields(*request, fields);
    // Uses the same entry that created the request, as its downcast requires. The request is
    // destroyed when this function returns, while the receiver has moved into the callback given
    // to the queue.
    entry.queue(queue, *request, std::move(receiver), options);
}

}  // namespace VelmoraConnector
