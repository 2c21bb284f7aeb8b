// Builds a request, encrypts it, and decodes an answer into a record of its own.
#include <iostream>

#include "connector/VelmoraConnector.h"
#include "connector/json/RecordDefinition.h"

namespace {
class Progress : public VelmoraConnector::Record {
public:
    // The key is level in both directions; the 0 stays when the state text has no such key.
    std::int32_t level = 0;

    template <class V>
    void Fields(V& v) {
        v("level", level);
    }
    VELMORA_RECORD_INLINE(Progress, VelmoraConnector::Record)
};
}  // namespace

int main() {
    using namespace VelmoraConnector;
    ChatRequests::RequestGetChatThread request;
    request.ChatThreadId = 77;
    const auto raw = Velmora::SerializeRequest(request);
    // Parentheses matter: this is 32 bytes of value 7, where braces would list two bytes, 32 and
    // 7.
    const Bytes key(32, 7);
    const SerializedRequest sealed = Velmora::SerializeRequest(*raw, key);
    UserStateResponse state;
    state.userStateData = R"({"level": 12})";
    // GetUserState decodes the text in userStateData into Progress, giving 12; the last value
    // prints as 1 when the body fills whole 16-byte blocks.
    std::cout << request.GetAttribute().uri << " " << request.ToJson()["chatThreadId"] << " "
              << state.GetUserState<Progress>()->level << " " << (sealed.EncryptedBody.size() % 16 == 0) << "\n";
    return 0;
}
