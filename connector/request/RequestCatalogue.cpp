#include "connector/request/RequestCatalogue.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "connector/json/RecordDefinition.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/request/catalogue/AcceptTermsRequest.h"
#include "connector/request/catalogue/CancelDataRemovalRequest.h"
#include "connector/request/catalogue/GetPrivacyRequestStatusRequest.h"
#include "connector/request/catalogue/RequestAutoRegister.h"
#include "connector/request/catalogue/RequestDataDumpRequest.h"
#include "connector/request/catalogue/RequestDataRemovalRequest.h"
#include "connector/request/catalogue/RequestLogin.h"
#include "connector/request/catalogue/RequestRegisterCustomEvent.h"
#include "connector/request/catalogue/RequestRegisterEvents.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "connector/request/catalogue/RequestUpdateOnlinePresence.h"
#include "connector/request/catalogue/RequestUpdateUser.h"
#include "connector/response/ConnectorError.h"
#include "connector/response/ServerError.h"

namespace VelmoraConnector {
namespace {
struct Entry {
    std::string name;
    std::function<std::unique_ptr<RequestBase>()> create;
    const APIAttribute* attribute;
    std::function<void(QueueExecutor&, RequestBase&, CatalogueReceiver, const CatalogueQueueOptions&)> queue;
};

template <class R>
Entry Make(const char* name) {
    APIAttribute::Register(typeid(R), R::Attribute());
    Entry entry;
    entry.name = name;
    entry.create = [] { return std::make_unique<R>(); };
    entry.attribute = &R::Attribute();
    entry.queue = [](QueueExecutor& queue, RequestBase& base, CatalogueReceiver receiver,
                     const CatalogueQueueOptions& options) {
        using T = typename R::ResponseType;
        auto& request = static_cast<R&>(base);
        queue.QueueRequest(
            request,
            [receiver = std::move(receiver)](std::shared_ptr<T> response, std::shared_ptr<Error> error) {
                CatalogueAnswer answer;
                if (error) {
                    answer.Failure = std::move(error);
                } else {
                    answer.Answer = std::make_shared<const JsonValue>(response->ToJson());
                }
                if (receiver) receiver(answer);
            },
            options.addFirstInQueue, options.limitedRetries, options.retryLimit);
    };
    return entry;
}

const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        Make<RequestAutoRegister>("RequestAutoRegister"),
        Make<RequestLogin>("RequestLogin"),
        Make<RequestUpdateUser>("RequestUpdateUser"),
        Make<RequestUpdateOnlinePresence>("RequestUpdateOnlinePresence"),
        Make<RequestRegisterCustomEvent>("RequestRegisterCustomEvent"),
        Make<RequestRegisterEvents>("RequestRegisterEvents"),
        Make<RequestSettings>("RequestSettings"),
        Make<AcceptTermsRequest>("AcceptTermsRequest"),
        Make<CancelDataRemovalRequest>("CancelDataRemovalRequest"),
        Make<GetPrivacyRequestStatusRequest>("GetPrivacyRequestStatusRequest"),
        Make<RequestDataDumpRequest>("RequestDataDumpRequest"),
        Make<RequestDataRemovalRequest>("RequestDataRemovalRequest"),
    };
    return table;
}

const Entry& Find(const std::string& className) {
    for (const auto& entry : Table()) {
        if (entry.name == className) return entry;
    }
    throw std::invalid_argument("unknown request class \"" + className + "\"");
}
}  // namespace

std::string CatalogueAnswer::ErrorReason() const {
    if (auto* connector = dynamic_cast<const ConnectorError*>(Failure.get())) return ToString(connector->Reason);
    if (dynamic_cast<const ServerError*>(Failure.get()) != nullptr) return "ServerError";
    return "Error";
}

std::vector<std::string> RequestCatalogue::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.name);
    return names;
}

bool RequestCatalogue::Contains(const std::string& className) {
    const auto& table = Table();
    return std::any_of(table.begin(), table.end(), [&](const Entry& entry) { return entry.name == className; });
}

std::unique_ptr<RequestBase> RequestCatalogue::Create(const std::string& className) {
    return Find(className).create();
}

const APIAttribute& RequestCatalogue::Attribute(const std::string& className) {
    return *Find(className).attribute;
}

std::vector<std::string> RequestCatalogue::FieldKeys(const std::string& className) {
    auto request = Create(className);
    KeyCollector keys;
    request->OwnFieldKeys(keys);
    return keys.Keys();
}

void RequestCatalogue::SetFields(RequestBase& request, const JsonValue& fields) {
    if (fields.is_null()) return;
    if (!fields.is_object()) throw std::invalid_argument("the fields of a request must be a JSON object");
    KeyCollector keys;
    request.OwnFieldKeys(keys);
    const auto& own = keys.Keys();
    for (const auto& [key, value] : fields.items()) {
        if (std::find(own.begin(), own.end(), key) == own.end()) {
            std::string known;
            for (const auto& name : own) known += (known.empty() ? "" : ", ") + name;
            throw std::invalid_argument(
                std::string(request.RecordName()) + " has no field \"" + key + "\"" +
                (known.empty() ? " (it has no fields of its own)" : " (fields: " + known + ")"));
        }
    }
    request.ReadJson(fields, ReadOptions::Plain());
}

void RequestCatalogue::Queue(QueueExecutor& queue, const std::string& className, const JsonValue& fields,
                             CatalogueReceiver receiver, const CatalogueQueueOptions& options) {
    const Entry& entry = Find(className);
    std::unique_ptr<RequestBase> request = entry.create();
    SetFields(*request, fields);
    entry.queue(queue, *request, std::move(receiver), options);
}

}  // namespace VelmoraConnector
