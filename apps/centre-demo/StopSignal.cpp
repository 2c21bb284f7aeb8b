#include "apps/centre-demo/StopSignal.h"

#include <csignal>

#include <signal.h>

namespace CentreDemo {
namespace {

volatile std::sig_atomic_t raised = 0;
int installed = 0;  // main thread only
struct sigaction previousInt {};
struct sigaction previousTerm {};

void OnSignal(int number) {
    raised = number;
}

}  // namespace

StopSignal::StopSignal() {
    if (installed++ > 0) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in poll() returns with EINTR and sees the flag at once.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignal::~StopSignal() {
    if (--installed > 0) return;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool StopSignal::Raised() {
    return raised != 0;
}

int StopSignal::Number() {
    return raised;
}

}  // namespace CentreDemo
