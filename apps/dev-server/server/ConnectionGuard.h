#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <openssl/ssl.h>

namespace DevServer {

// Keeps slow and greedy clients from holding the server's workers. Every TLS connection is
// counted from the moment its handshake starts (before a byte of it is read): a peer may hold
// only so many at once, the server only so many in all, and a connection must deliver each
// whole request within a deadline, or a watchdog shuts its socket. So a client sending one
// header line every few seconds ends at the deadline, and one peer's pile of such clients
// cannot take the workers from the others.
class ConnectionGuard {
public:
    struct Limits {
        std::size_t MaxPerPeer = 32;
        std::size_t MaxTotal = 96;  // below the worker pool, so a worker is always free to refuse
        std::chrono::milliseconds RequestDeadline{10000};
    };

    explicit ConnectionGuard(Limits limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Counts the connections of this context from now on.
    void Install(SSL_CTX& context);
    // A request of the connection from `ip`:`port` has been read: the next one has a new deadline.
    void Progress(const std::string& ip, int port);
    // The connection's request is a long poll the server holds on purpose (bounded by the push
    // queue's own limits): no deadline until Progress after its answer.
    void Hold(const std::string& ip, int port);
    std::int64_t Refused() const;
    const Limits& GetLimits() const { return limits_; }

private:
    struct Entry {
        ConnectionGuard* Guard = nullptr;
        int Fd = -1;
        std::string Peer;
        int Port = 0;
        std::chrono::steady_clock::time_point Deadline;
        bool ShutDown = false;
    };

    static void OnInfo(const SSL* ssl, int where, int ret);
    static void OnFree(void* parent, void* pointer, CRYPTO_EX_DATA* data, int index, long argl, void* argp);
    static int ContextIndex();
    static int ConnectionIndex();
    void Start(SSL* ssl);
    void Finish(Entry* entry);
    void Watch();

    Limits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, std::size_t> perPeer_;
    std::map<std::pair<std::string, int>, Entry*> open_;
    std::int64_t refused_ = 0;
    std::thread watchdog_;
};

}  // namespace DevServer
