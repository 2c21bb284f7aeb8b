#include "apps/connector-cli/Interruption.h"

#include <atomic>
#include <csignal>

namespace ConnectorCli {
namespace {
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void Stop(int signal) {
    received.store(signal);
}
}  // namespace

void Interruption::Install() {
    struct sigaction action {};
    action.sa_handler = Stop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Interruption::Signal() {
    return received.load();
}

}  // namespace ConnectorCli
