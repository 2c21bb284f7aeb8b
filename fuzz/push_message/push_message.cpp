// A push poll answer as the backend might send it, through the whole client path: the
// answer's messages, each data map to OnFirebaseMessage, its payload decoded and dispatched to
// observable handlers watching several paths.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "connector/log/ConnectorLog.h"
#include "connector/push/DevPushPoller.h"
#include "connector/push/FirebaseClientPushReceiver.h"
#include "connector/push/ObservableHandler.h"

namespace {
using namespace VelmoraConnector;

// Every log line is made, none written.
class DroppedLines : public LogSink {
public:
    bool Writes(LogLevel) const override { return true; }
    void Write(LogLevel, std::string_view) override {}
};

struct Fixture {
    std::shared_ptr<ClientPushHandler> pushes = std::make_shared<ClientPushHandler>();
    FirebaseClientPushReceiver receiver{pushes};
    std::vector<std::unique_ptr<ObservableHandler>> handlers;
    Fixture() {
        ConnectorLog::SetSink(std::make_shared<DroppedLines>());
        for (const ObservablePath& prefix :
             {ObservablePath(ChatThreadObservablePath()), ObservablePath(ChatThreadObservablePath(77)),
              ObservablePath(FriendOnlineStatusObservablePath()), ObservablePath()}) {
            handlers.push_back(std::make_unique<ObservableHandler>(pushes, prefix));
            handlers.back()->NotfiyListeners.Add([](const ObservablePath& path) {
                if (path.Path.empty()) __builtin_trap();  // a push path always has an element
            });
        }
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::vector<std::map<std::string, std::string>> messages;
    try {
        messages = DevPushPoller::ParseMessages(body);
    } catch (const std::exception&) {
        return 0;  // the poller logs such an answer and polls again later
    }
    for (const auto& message : messages) fixture.receiver.OnFirebaseMessage(message);
    return 0;
}
