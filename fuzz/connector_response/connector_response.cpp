// The connector's answer decoding: both readers (in place and through a tree) on any bytes. The
// in-place reader must give exactly what the tree reader gives whenever it gives anything, and
// a body that cannot be decoded must end as DeserializationException, never another exception.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "connector/Velmora.h"
#include "connector/records/PrivacyResponse.h"
#include "connector/records/SessionUser.h"
#include "connector/records/Settings.h"
#include "connector/records/UserList.h"
#include "connector/records/UserStateResponse.h"
#include "connector/records/chat/CacheableChatThread.h"
#include "connector/records/chat/OnlineStatusResponse.h"
#include "connector/records/commerce/CommerceWalletsResponse.h"
#include "connector/records/commerce/Purchase2Response.h"
#include "connector/records/commerce/WalletAndInventoryUpdateResponse.h"
#include "connector/records/images/ImageList.h"

namespace {
using namespace VelmoraConnector;

// Aborting is how a fuzz target reports a failing input; the text names the rule that was broken.
[[noreturn]] void Disagree(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// Runs both readers over the same text with the same options. A null from the in-place reader
// means it declined, which is allowed whether or not the tree reader succeeds. Once it gives a
// record, the tree reader must give one too, and both must write the same JSON.
template <class T>
void Decode(const std::string& text, const ReadOptions& options) {
    const RecordReading::Target target = RecordReading::TargetOf<T>();
    // Stands outside the try block on purpose of the check: an exception from this reader is not
    // accepted as a refusal and ends the run.
    std::shared_ptr<Record> fast = RecordReading::ReadTextInPlace(text, target, options);
    std::shared_ptr<Record> tree;
    std::string treeError;
    try {
        tree = Velmora::ReadBody(text, target, options);
    } catch (const DeserializationException& failure) {
        // The tree record stays null here, and the message is kept for the report in case the
        // in-place reader accepted the text.
        treeError = failure.what();
    } catch (const std::exception& failure) {
        Disagree("the tree reader threw something other than DeserializationException", failure.what());
    }
    if (fast) {
        if (!tree) Disagree("the in-place reader accepted what the tree reader refused", treeError);
        // The records are separate objects, so they are compared by the JSON they write.
        if (fast->ToJsonText() != tree->ToJsonText()) {
            Disagree("the readers decoded different records", fast->ToJsonText() + " vs " + tree->ToJsonText());
        }
    }
    // Writing the record must work even when the in-place reader declined and the comparison was
    // skipped.
    if (tree) (void)tree->ToJsonText();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the options; the rest is the answer body.
    ReadOptions options;
    // Bits 0 and 1 are independent and the higher bits are ignored: a first byte of 2 turns on
    // just singleOrArrayGlobal, 3 turns on both, and 4 neither.
    options.typeTransitions = (data[0] & 1) != 0;
    options.singleOrArrayGlobal = (data[0] & 2) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Every class reads the same text, so most inputs fit few of them and also exercise the
    // refusals of the rest.
    Decode<Settings>(text, options);
    Decode<SessionUser>(text, options);
    Decode<UserStateResponse>(text, options);
    Decode<PrivacyResponse>(text, options);
    Decode<UserList>(text, options);
    Decode<CacheableChatThread>(text, options);
    Decode<OnlineStatusResponse>(text, options);
    Decode<CommerceWalletsResponse>(text, options);
    Decode<Purchase2Response>(text, options);
    Decode<WalletAndInventoryUpdateResponse>(text, options);
    Decode<ImageList>(text, options);
    // These calls take no options, so the first byte does not steer them. The result is
    // dereferenced unchecked: a body that cannot be read has to throw, not give null.
    try {
        auto error = Velmora::DeserializeErrorResponse(text);
        (void)error->Message;
    } catch (const DeserializationException&) {
    } catch (const std::exception& failure) {
        Disagree("the server error reader threw something other than DeserializationException", failure.what());
    }
    try {
        // Two steps can refuse here, the outer record and then the state taken from it; both may
        // do so only with DeserializationException.
        auto state = Velmora::DeserializeResponse<UserStateResponse>(text);
        (void)state->GetUserState<Settings>();
    } catch (const DeserializationException&) {
    } catch (const std::exception& failure) {
        Disagree("reading the user state threw something other than DeserializationException", failure.what());
    }
    return 0;
}
