/*
 * Limits TLS connections through OpenSSL's callbacks. The info callback creates an Entry when a
 * connection's handshake starts, the free callback removes it with the connection, and Progress
 * and Hold move its deadline in between. A watchdog thread scans the open entries and shuts down
 * the sockets of those past their deadline, but leaves closing the socket and deleting the entry
 * to the connection's own end. One mutex guards the maps, the counters and the entries while they
 * are listed.
 */
#include "apps/dev-server/server/ConnectionGuard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>

namespace DevServer {
namespace {

// Fills both outputs only when it returns true. The numeric address text becomes part of the key
// in open_, so Progress and Hold must be given the same spelling to find the connection.
bool PeerOf(int fd, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    char text[INET6_ADDRSTRLEN] = {0};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    } else {
        return false;
    }
    ip = text;
    return true;
}

}  // namespace

// Process-wide slots: the context's slot holds its guard, the connection's slot its entry
// (freed with the connection, which is when it stops counting).
int ConnectionGuard::ContextIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

int ConnectionGuard::ConnectionIndex() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ConnectionGuard::OnFree);
    return index;
}

ConnectionGuard::ConnectionGuard(Limits limits) : limits_(limits) {
    // Started in the body, when the members the thread uses have been built.
    watchdog_ = std::thread([this] { Watch(); });
}

// Connections must be freed before their guard, since each entry points back to it and OnFree
// calls through that pointer.
ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watchdog_.join();
}

void ConnectionGuard::Install(SSL_CTX& context) {
    SSL_CTX_set_ex_data(&context, ContextIndex(), this);
    SSL_CTX_set_info_callback(&context, &ConnectionGuard::OnInfo);
}

void ConnectionGuard::OnInfo(const SSL* ssl, int where, int) {
    if ((where & SSL_CB_HANDSHAKE_START) == 0) return;
    auto* mutableSsl = const_cast<SSL*>(ssl);  // OpenSSL hands the callback a const pointer
    if (SSL_get_ex_data(mutableSsl, ConnectionIndex()) != nullptr) return;  // a later handshake message
    auto* guard = static_cast<ConnectionGuard*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextIndex()));
    if (guard != nullptr) guard->Start(mutableSsl);
}

void ConnectionGuard::Start(SSL* ssl) {
    const int fd = SSL_get_fd(ssl);
    std::string peer;
    int port = 0;
    if (fd < 0 || !PeerOf(fd, peer, port)) return;

    std::lock_guard lock(mutex_);
    // The counts cover connections already open, so with MaxPerPeer 32 the 33rd from one peer is
    // refused.
    if (stopping_ || perPeer_[peer] >= limits_.MaxPerPeer || open_.size() >= limits_.MaxTotal) {
        ++refused_;
        // The test above creates a zero count for an unknown peer; erasing it keeps refused peers
        // from filling the map.
        if (perPeer_[peer] == 0) perPeer_.erase(peer);
        // The handshake then fails at once and the worker is free again.
        ::shutdown(fd, SHUT_RDWR);
        return;
    }
    auto* entry = new Entry{this, fd, peer, port, std::chrono::steady_clock::now() + limits_.RequestDeadline, false};
    if (SSL_set_ex_data(ssl, ConnectionIndex(), entry) != 1) {
        delete entry;
        ::shutdown(fd, SHUT_RDWR);
        return;
    }
    // Counted only once the entry is attached, because from then on OnFree will run Finish and
    // take the count back.
    ++perPeer_[peer];
    open_[{peer, port}] = entry;
}

void ConnectionGuard::OnFree(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*) {
    auto* entry = static_cast<Entry*>(pointer);
    // OpenSSL also calls this for connections that have nothing in the slot, such as refused ones.
    if (entry == nullptr) return;
    entry->Guard->Finish(entry);
}

void ConnectionGuard::Finish(Entry* entry) {
    {
        std::lock_guard lock(mutex_);
        open_.erase({entry->Peer, entry->Port});
        if (auto found = perPeer_.find(entry->Peer); found != perPeer_.end() && --found->second == 0) {
            perPeer_.erase(found);
        }
    }
    // The watchdog reaches entries through open_ and under the lock, so once erased there the
    // entry can be deleted outside it.
    delete entry;
}

void ConnectionGuard::Progress(const std::string& ip, int port) {
    std::lock_guard lock(mutex_);
    if (auto found = open_.find({ip, port}); found != open_.end()) {
        // Starts a full new period from now, which also ends a Hold.
        found->second->Deadline = std::chrono::steady_clock::now() + limits_.RequestDeadline;
    }
}

void ConnectionGuard::Hold(const std::string& ip, int port) {
    std::lock_guard lock(mutex_);
    if (auto found = open_.find({ip, port}); found != open_.end()) {
        // No clock reading reaches the maximum, so the watchdog passes over this entry.
        found->second->Deadline = std::chrono::steady_clock::time_point::max();
    }
}

std::int64_t ConnectionGuard::Refused() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

void ConnectionGuard::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The scan runs about every 100 ms, so a connection may outlive its deadline by roughly
        // that much. The destructor's notify cuts the wait short.
        wake_.wait_for(lock, std::chrono::milliseconds(100));
        const auto now = std::chrono::steady_clock::now();
        for (auto& [key, entry] : open_) {
            if (entry->ShutDown || now < entry->Deadline) continue;
            // Under the lock: the socket is closed only after its entry is gone, so this fd is
            // still this connection's.
            ::shutdown(entry->Fd, SHUT_RDWR);
            // The entry stays listed until the connection is freed; the flag stops each later scan
            // from shutting it down and logging it again.
            entry->ShutDown = true;
            spdlog::warn("connection from {}:{} timed out before its request was complete", entry->Peer, entry->Port);
        }
    }
}

}  // namespace DevServer
