/*
 * Builds and owns the objects that answer a protocol call, in the order they depend on each other:
 * store, codec and checks, then privacy, router and handlers, and the pipeline last. Handle passes
 * each call to the pipeline and replaces anything it throws with the answer of InternalError. The
 * parts refer to one another, so the order of the members in the class matters too: they are
 * destroyed in reverse, the users before what they use.
 */
#include "apps/dev-server/server/ProtocolStack.h"

#include <chrono>
#include <utility>

#include <spdlog/spdlog.h>

#include "apps/dev-server/handlers/AccountHandlers.h"
#include "apps/dev-server/handlers/GameHandlers.h"
#include "apps/dev-server/handlers/PrivacyHandlers.h"
#include "apps/dev-server/handlers/UserStateHandlers.h"
#include "apps/dev-server/protocol/ProtocolCodec.h"
#include "apps/dev-server/protocol/ReplayGuard.h"
#include "apps/dev-server/protocol/TicketValidator.h"
#include "apps/dev-server/protocol/UpgradePolicy.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {
namespace {

std::int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Tickets are remembered for as long as their timestamps could be accepted; without a clock
// check, for as long as a default window would accept them.
std::int64_t ReplayWindowMs(std::int64_t maxSkewMs) {
    constexpr std::int64_t DefaultWindowMs = 20 * 60 * 1000;
    // A ticket may be stamped up to the skew ahead and stays acceptable until the skew has passed
    // behind, which makes twice the skew. With 600000 ms that is 1200000 ms, the same 20 minutes
    // as the default.
    return maxSkewMs > 0 ? 2 * maxSkewMs : DefaultWindowMs;
}

}  // namespace

ProtocolStack::ProtocolStack(Settings settings) : settings_(std::move(settings)) {
    // Must come before anything below receives the clock, since an empty std::function throws when
    // called.
    if (!settings_.Now) settings_.Now = SystemNowMs;
    // Refers to the member, because the parameter has already been moved from.
    const Clock& now = settings_.Now;
    store_ = std::make_unique<StateStore>(settings_.DatabaseFile);
    codec_ = std::make_unique<ProtocolCodec>(settings_.Config.SharedKey);
    tickets_ = std::make_unique<TicketValidator>(settings_.Config.SigningSalt, settings_.Config.SessionFallback,
                                                 settings_.MaxClockSkewMs, now);
    replays_ = std::make_unique<ReplayGuard>(ReplayWindowMs(settings_.MaxClockSkewMs));
    upgrades_ = std::make_unique<UpgradePolicy>(settings_.ForceUpgradeVersions);
    // Export passwords come from a random key of the server's own, never from the shared key
    // that every client config holds.
    const std::string passwordKey = store_->ServerSecret("export passwords");
    privacy_ = std::make_unique<PrivacyLifecycle>(
        *store_, settings_.Privacy, std::vector<std::uint8_t>(passwordKey.begin(), passwordKey.end()), now);
    router_ = std::make_unique<Router>();
    account_ = std::make_unique<AccountHandlers>(*store_);
    userState_ = std::make_unique<UserStateHandlers>(*store_);
    game_ = std::make_unique<GameHandlers>(*store_);
    privacyHandlers_ = std::make_unique<PrivacyHandlers>(*store_, *privacy_);
    // Each handler group adds its routes to the one router, which is complete before the pipeline
    // that searches it exists.
    account_->Register(*router_);
    userState_->Register(*router_);
    game_->Register(*router_);
    privacyHandlers_->Register(*router_);
    catalogue_ = std::make_unique<CatalogueHandlers>(*store_, settings_.Config.Commerce, settings_.Config.ApplicationId,
                                                     settings_.Catalogue, now);
    catalogue_->Register(*router_);
    // Connects the account handlers to the catalogue without either holding the other. Capturing
    // `this` works because the stack cannot be copied, and catalogue_ is already built.
    account_->OnPresenceUpdated(
        [this](const UserRecord& before, std::int64_t nowMs) { catalogue_->PresenceUpdated(before, nowMs); });
    // Config is taken by reference from settings_, which is declared first and so outlives the
    // pipeline.
    pipeline_ = std::make_unique<ProtocolPipeline>(settings_.Config, *codec_, *tickets_, *replays_, *upgrades_,
                                                   *router_, *store_, now);
}

// Defined where the forward-declared member types are complete, as unique_ptr requires.
ProtocolStack::~ProtocolStack() = default;

ProtocolPipeline::Answer ProtocolStack::Handle(const std::string& path, const std::string& vectorHeader,
                                               const std::string& body) const {
    try {
        // The pipeline answers most failures itself. What arrives here is, for example, an
        // exception of a foreign type or an encryption error raised while it was building an error
        // answer.
        return pipeline_->Handle(path, vectorHeader, body);
    } catch (const std::exception& e) {
        spdlog::error("the pipeline failed: {}", e.what());
    } catch (...) {
        spdlog::error("the pipeline failed");
    }
    return InternalError(vectorHeader);
}

ProtocolPipeline::Answer ProtocolStack::InternalError(const std::string& vectorHeader) const {
    // A ready-made literal, so no JSON has to be built while another failure is being handled.
    static const std::string record =
        R"({"message":"internal error","description":"the server could not handle the request"})";
    try {
        // An unusable vector and a failing encryption both end in the same record sent in the
        // clear.
        if (auto vector = ProtocolCodec::ParseVector(vectorHeader)) {
            return {500, codec_->Encrypt(record, *vector), "internal error", true};
        }
    } catch (...) {
        // Falls through to the plain answer.
    }
    return {500, record, "internal error", false};
}

}  // namespace DevServer
