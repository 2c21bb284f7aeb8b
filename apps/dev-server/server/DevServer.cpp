#include "apps/dev-server/server/DevServer.h"

#include <stdexcept>
#include <thread>
#include <utility>

#include <httplib.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <spdlog/spdlog.h>

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/helpcentre/HelpCentreRoutes.h"
#include "apps/dev-server/protocol/ProtocolCodec.h"
#include "apps/dev-server/server/ProtocolStack.h"
#include "apps/dev-server/server/RequestStats.h"

namespace DevServer {
namespace {

constexpr const char* kLoopbackHost = "127.0.0.1";
// Workers: more than the connections the guard lets in, so one is always free to refuse more.
constexpr std::size_t kWorkerThreads = 128;

// Refusing the handshake of a counted connection is what a dropped connection looks like to
// the client: a transport failure before any HTTP.
int DropConnectionHello(SSL*, int* alert, void* faults) {
    // The cast must match the pointer registered in the constructor, which is the address of
    // faults_.
    if (static_cast<FaultInjector*>(faults)->ShouldDropConnection()) {
        *alert = SSL_AD_HANDSHAKE_FAILURE;
        // This result makes OpenSSL end the handshake and send the alert set above.
        return SSL_CLIENT_HELLO_ERROR;
    }
    return SSL_CLIENT_HELLO_SUCCESS;
}

}  // namespace

DevServer::DevServer(Options options)
    : options_(std::move(options)), faults_(options_.Faults), connections_(options_.Connections) {
    // Now is left unset here, so the stack falls back to the system clock.
    ProtocolStack::Settings settings;
    settings.DatabaseFile = options_.DatabaseFile;
    settings.Config = options_.Config;
    settings.ForceUpgradeVersions = options_.ForceUpgradeVersions;
    settings.Privacy = options_.Privacy;
    settings.MaxClockSkewMs = options_.MaxClockSkewMs;
    settings.Catalogue = options_.Catalogue;
    stack_ = std::make_unique<ProtocolStack>(std::move(settings));
    stats_ = std::make_unique<RequestStats>();

    const std::string cert = options_.CertificateFile.string();
    const std::string key = options_.KeyFile.string();
    // The callback runs inside the SSLServer constructor, so the members it uses must exist by
    // then. Returning false leaves the server invalid, which the is_valid() test below turns into
    // an exception.
    http_ = std::make_unique<httplib::SSLServer>([this, cert, key](SSL_CTX& ctx) {
        // The key check comes last because it compares the key with the certificate loaded before
        // it.
        if (SSL_CTX_use_certificate_chain_file(&ctx, cert.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(&ctx, key.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(&ctx) != 1) {
            return false;
        }
        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
        // The context keeps this raw pointer. faults_ is declared before http_, so it is destroyed
        // after the server that uses it.
        SSL_CTX_set_client_hello_cb(&ctx, DropConnectionHello, &faults_);
        connections_.Install(ctx);
        return true;
    });
    if (!http_->is_valid()) {
        throw std::runtime_error("cannot load the certificate " + cert + " with the key " + key);
    }
    // The library calls this when it starts listening and takes ownership of the pool it gets.
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    http_->set_payload_max_length(kMaxBodyBytes);
    // Every wait on a client is short; the guard bounds a whole request.
    http_->set_read_timeout(std::chrono::seconds(2));
    http_->set_write_timeout(std::chrono::seconds(2));
    http_->set_keep_alive_timeout(2);
    http_->set_keep_alive_max_count(100);
    InstallRoutes();
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the complete types.
DevServer::~DevServer() = default;

void DevServer::InstallRoutes() {
    http_->Get("/dev/stats", [this](const httplib::Request&, httplib::Response& res) {
        auto stats = stats_->ToJson(faults_.DroppedConnections());
        stats["push"] = stack_->Catalogue().PushStats();
        res.set_content(stats.dump(), "application/json");
    });
    stack_->Catalogue().Install(*http_);
    HelpCentreRoutes::Install(*http_, *stats_, options_.HelpCentre);

    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        if (req.path == "/dev/push/poll") {
            connections_.Hold(req.remote_addr, req.remote_port);  // held on purpose, up to 25 s
        } else {
            connections_.Progress(req.remote_addr, req.remote_port);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        connections_.Progress(req.remote_addr, req.remote_port);
    });
    // Whatever escapes is answered as the protocol's error, never with the exception's text.
    http_->set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        const ProtocolPipeline::Answer answer = stack_->InternalError(req.get_header_value("payload-session"));
        res.headers.clear();
        res.status = answer.Status;
        res.set_content(answer.Body, answer.Encrypted ? "application/octet-stream" : "application/json");
    });

    // The body is read through a receiver so its size limit holds for chunked bodies as well
    // (the library checks only a declared Content-Length).
    http_->Post(
        ".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
            std::string body;
            bool tooLarge = false;
            const bool read = reader([&](const char* data, std::size_t length) {
                if (length > kMaxBodyBytes - body.size()) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            if (tooLarge || !read) {
                res.status = tooLarge ? 413 : 400;
                res.set_header("Connection", "close");
                return;
            }
            // The deadline is for receiving a request: the request is in, and it is answered
            // however long its handler takes (post-routing gives the next request its deadline).
            connections_.Hold(req.remote_addr, req.remote_port);
            const std::string uri = req.path.empty() ? req.path : req.path.substr(1);
            stats_->Received(uri);

            ProtocolPipeline::Answer answer;
            try {
                if (auto status = faults_.FixedStatusFor(uri)) {
                    answer = FixedStatusAnswer(*status, req.get_header_value("payload-session"));
                } else if (faults_.GarbageBodyFor(uri)) {
                    std::string garbage(37, '\0');  // not a whole number of cipher blocks: never decrypts
                    RAND_bytes(reinterpret_cast<unsigned char*>(garbage.data()), static_cast<int>(garbage.size()));
                    answer = {200, garbage, "garbage body (fault)", true};
                } else {
                    answer = stack_->Handle(req.path, req.get_header_value("payload-session"), body);
                }
            } catch (...) {
                answer = stack_->InternalError(req.get_header_value("payload-session"));
            }
            if (faults_.AnswerDelay().count() > 0) std::this_thread::sleep_for(faults_.AnswerDelay());

            stats_->Answered(uri, answer.Status);
            spdlog::info("POST /{} -> {} {}", uri, answer.Status, answer.Outcome);
            res.status = answer.Status;
            res.set_content(answer.Body, answer.Encrypted ? "application/octet-stream" : "application/json");
        });
}

// Any status but 500, or a header without a usable vector, gives an empty body marked as not
// encrypted.
ProtocolPipeline::Answer DevServer::FixedStatusAnswer(int status, const std::string& vectorHeader) const {
    ProtocolPipeline::Answer answer{status, std::string(), "fixed status (fault)", false};
    // A 500 still carries a server error the client can read, as a real failing backend's would.
    if (auto vector = ProtocolCodec::ParseVector(vectorHeader); vector && status == 500) {
        answer.Body = stack_->Codec().Encrypt(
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
        // The URL needs the real port, which is known only after binding; setting it here puts it
        // in place before Run serves anything.
        stack_->Catalogue().SetPublicBaseUrl("https://127.0.0.1:" + std::to_string(bound) + "/");
        return bound;
    }
    if (!http_->bind_to_port(kLoopbackHost, port)) {
        throw std::runtime_error("cannot bind to 127.0.0.1:" + std::to_string(port));
    }
    stack_->Catalogue().SetPublicBaseUrl("https://127.0.0.1:" + std::to_string(port) + "/");
    return port;
}

// Blocks the calling thread while the server is running.
bool DevServer::Run() {
    return http_->listen_after_bind();
}

void DevServer::Stop() {
    // The catalogue goes first: Run returns only after the workers finish, so a request still
    // being handled delays it.
    stack_->Catalogue().Shutdown();
    http_->stop();
}

}  // namespace DevServer
