#pragma once

namespace Net {

// libcurl's process-wide set-up (and with it the TLS library's), done once. Every transfer makes
// sure of it, so pool threads never race to do it. Calling it on the main thread before any
// worker starts also orders the TLS library's clean-up at exit after the workers' own: a worker
// that is joined at exit then still frees its per-thread TLS state.
struct CurlGlobal {
    // Throws std::runtime_error when libcurl cannot be set up.
    static void Ensure();
};

}  // namespace Net
