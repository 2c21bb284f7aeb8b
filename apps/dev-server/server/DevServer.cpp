#include "apps/dev-server/server/DevServer.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include <httplib.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <spdlog/spdlog.h>

#include "apps/dev-server/handlers/AccountHandlers.h"
#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/GameHandlers.h"
#include "apps/dev-server/handlers/PrivacyHandlers.h"
#include "apps/dev-server/handlers/UserStateHandlers.h"
#include "apps/dev-server/protocol/ProtocolCodec.h"
#include "apps/dev-server/protocol/TicketValidator.h"
#include "apps/dev-server/protocol/UpgradePolicy.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/server/ProtocolPipeline.h"
#include "apps/dev-server/server/RequestStats.h"
#include "apps/dev-server/state/SecretHasher.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {
namespace {

constexpr const char* kLoopbackHost = "127.0.0.1";
constexpr std::size_t kMaxBodyBytes = 1 << 20;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Refusing the handshake of a counted connection is what a dropped connection looks like to
// the client: a transport failure before any HTTP.
int DropConnectionHello(SSL*, int* alert, void* faults) {
    if (static_cast<FaultInjector*>(faults)->ShouldDropConnection()) {
        *alert = SSL_AD_HANDSHAKE_FAILURE;
        return SSL_CLIENT_HELLO_ERROR;
    }
    return SSL_CLIENT_HELLO_SUCCESS;
}

std::vector<std::uint8_t> PasswordKey(const std::vector<std::uint8_t>& sharedKey) {
    // A key of its own for export passwords, derived so the config needs no extra secret.
    const std::string hex = SecretHasher::HmacSha256Hex(sharedKey, "dev-server data export passwords");
    return {hex.begin(), hex.end()};
}

}  // namespace

DevServer::DevServer(Options options) : options_(std::move(options)), faults_(options_.Faults) {
    store_ = std::make_unique<StateStore>(options_.DatabaseFile);
    codec_ = std::make_unique<ProtocolCodec>(options_.Config.SharedKey);
    tickets_ = std::make_unique<TicketValidator>(options_.Config.SigningSalt, options_.Config.SessionFallback,
                                                 options_.MaxClockSkewMs, NowMs);
    upgrades_ = std::make_unique<UpgradePolicy>(options_.ForceUpgradeVersions);
    privacy_ =
        std::make_unique<PrivacyLifecycle>(*store_, options_.Privacy, PasswordKey(options_.Config.SharedKey), NowMs);
    router_ = std::make_unique<Router>();
    account_ = std::make_unique<AccountHandlers>(*store_);
    userState_ = std::make_unique<UserStateHandlers>(*store_);
    game_ = std::make_unique<GameHandlers>(*store_);
    privacyHandlers_ = std::make_unique<PrivacyHandlers>(*store_, *privacy_);
    account_->Register(*router_);
    userState_->Register(*router_);
    game_->Register(*router_);
    privacyHandlers_->Register(*router_);
    pipeline_ =
        std::make_unique<ProtocolPipeline>(options_.Config, *codec_, *tickets_, *upgrades_, *router_, *store_, NowMs);
    stats_ = std::make_unique<RequestStats>();

    const std::string cert = options_.CertificateFile.string();
    const std::string key = options_.KeyFile.string();
    http_ = std::make_unique<httplib::SSLServer>([this, cert, key](SSL_CTX& ctx) {
        if (SSL_CTX_use_certificate_chain_file(&ctx, cert.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(&ctx, key.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(&ctx) != 1) {
            return false;
        }
        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
        SSL_CTX_set_client_hello_cb(&ctx, DropConnectionHello, &faults_);
        return true;
    });
    if (!http_->is_valid()) {
        throw std::runtime_error("cannot load the certificate " + cert + " with the key " + key);
    }
    http_->set_payload_max_length(kMaxBodyBytes);
    InstallRoutes();
}

DevServer::~DevServer() = default;

void DevServer::InstallRoutes() {
    http_->Get("/dev/stats", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(stats_->ToJson(faults_.DroppedConnections()).dump(), "application/json");
    });

    http_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string uri = req.path.empty() ? req.path : req.path.substr(1);
        stats_->Received(uri);

        ProtocolPipeline::Answer answer;
        if (auto status = faults_.FixedStatusFor(uri)) {
            answer = FixedStatusAnswer(*status, req.get_header_value("payload-session"));
        } else if (faults_.GarbageBodyFor(uri)) {
            std::string garbage(37, '\0');  // not a whole number of cipher blocks: never decrypts
            RAND_bytes(reinterpret_cast<unsigned char*>(garbage.data()), static_cast<int>(garbage.size()));
            answer = {200, garbage, "garbage body (fault)", true};
        } else {
            answer = pipeline_->Handle(req.path, req.get_header_value("payload-session"), req.body);
        }
        if (faults_.AnswerDelay().count() > 0) std::this_thread::sleep_for(faults_.AnswerDelay());

        stats_->Answered(uri, answer.Status);
        spdlog::info("POST /{} -> {} {}", uri, answer.Status, answer.Outcome);
        res.status = answer.Status;
        res.set_content(answer.Body, answer.Encrypted ? "application/octet-stream" : "application/json");
    });
}

ProtocolPipeline::Answer DevServer::FixedStatusAnswer(int status, const std::string& vectorHeader) const {
    ProtocolPipeline::Answer answer{status, std::string(), "fixed status (fault)", false};
    // A 500 still carries a server error the client can read, as a real failing backend's would.
    if (auto vector = ProtocolCodec::ParseVector(vectorHeader); vector && status == 500) {
        answer.Body = codec_->Encrypt(
            AnswerRecords::ServerError("internal error", "status 500 set for this URI by a fault option").dump(),
            *vector);
        answer.Encrypted = true;
    }
    return answer;
}

int DevServer::Bind(int port) {
    if (port == 0) {
        const int bound = http_->bind_to_any_port(kLoopbackHost);
        if (bound <= 0) throw std::runtime_error("cannot bind to a free port on 127.0.0.1");
        return bound;
    }
    if (!http_->bind_to_port(kLoopbackHost, port)) {
        throw std::runtime_error("cannot bind to 127.0.0.1:" + std::to_string(port));
    }
    return port;
}

bool DevServer::Run() {
    return http_->listen_after_bind();
}

void DevServer::Stop() {
    http_->stop();
}

}  // namespace DevServer
