#include "apps/centre-demo/DemoConnector.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "connector/records/SessionUser.h"
#include "connector/request/catalogue/RequestAutoRegister.h"

namespace CentreDemo {
namespace {
// The demo's own login, kept in the connector's encrypted file store.
constexpr const char* kLoginKey = "centre_demo_login";
}  // namespace

DemoConnector::DemoConnector(const VelmoraConnector::ConnectorConfig& config,
                             const std::optional<std::string>& storeDir)
    : config_(config) {
    // The store comes first because the queue is built with it; without a folder the queue gets a
    // null store.
    if (storeDir) store_ = config_.CreateFilePersistence(*storeDir);
    queue_ = config_.CreateQueueExecutor(store_);
}

void DemoConnector::BeginLogIn(std::function<void(std::optional<std::string>, bool)> done) {
    if (config_.userId != 0 && config_.session && !config_.session->empty()) {
        done(std::nullopt, false);
        return;
    }
    // Only a login that was never kept registers: a new user for a damaged file would take the
    // privacy requests (a removal above all) away from the user whose data they are about.
    if (store_) {
        if (auto damaged = UnreadableLogin()) {
            done("the kept login " + *damaged +
                     " cannot be read; restore it from a backup, or delete it to register a new user",
                 false);
            return;
        }
        if (auto kept = KeptLogin()) {
            queue_->SetUserId(kept->userId);
            queue_->SetSession(kept->session);
            done(std::nullopt, false);
            return;
        }
    }
    VelmoraConnector::RequestAutoRegister hello;
    // The receiver holds the queue weakly: the queue owns the receiver.
    std::weak_ptr<VelmoraConnector::QueueExecutor> weakQueue = queue_;
    auto store = store_;
    queue_->QueueRequest(
        hello, [weakQueue, store, done = std::move(done)](std::shared_ptr<VelmoraConnector::SessionUser> user,
                                                          std::shared_ptr<VelmoraConnector::Error> error) {
            if (!user) {
                done("registration failed: " + (error ? error->Message : std::string("no answer")), false);
                return;
            }
            if (auto queue = weakQueue.lock()) {
                queue->SetUserId(user->userId);
                queue->SetSession(user->session);
            }
            if (store) store->Put(kLoginKey, user);
            done(std::nullopt, true);
        });
}

std::shared_ptr<VelmoraConnector::SessionUser> DemoConnector::KeptLogin() const {
    if (!store_->Contains(kLoginKey)) return nullptr;
    std::shared_ptr<VelmoraConnector::SessionUser> kept;
    try {
        kept = store_->Get<VelmoraConnector::SessionUser>(kLoginKey);
    } catch (const std::exception&) {}  // a record of another kind: as unreadable
    if (!kept || kept->userId == 0 || !kept->session || kept->session->empty()) return nullptr;
    return kept;
}

std::optional<std::string> DemoConnector::UnreadableLogin() const {
    if (store_->Contains(kLoginKey)) {
        if (KeptLogin()) return std::nullopt;
        // Still in place after reading: a record, but not a login. Otherwise the store set it aside.
        if (store_->Contains(kLoginKey)) return store_->GetPath(kLoginKey);
    }
    // Set aside by the store, in this run or an earlier one: it stays the user's until removed.
    const std::filesystem::path aside =
        std::filesystem::path(store_->BasePath()) / VelmoraConnector::FilePersistence::UnreadableFolder;
    const std::string prefix = std::string(kLoginKey) + "-";
    std::error_code error;
    for (std::filesystem::directory_iterator it(aside, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind(prefix, 0) == 0) return it->path().string();
    return std::nullopt;
}

}  // namespace CentreDemo
