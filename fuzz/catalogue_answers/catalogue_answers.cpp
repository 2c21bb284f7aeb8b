// Answers of the catalogue's classes from the network: the first byte picks the class, the second
// whether the global single-or-array converter is on, the rest is the answer text. Decoding in
// place must give exactly what the tree reader gives: the same record, or a decoding error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connector/VelmoraConnector.h"
#include "connector/json/RecordDefinition.h"

namespace {
using namespace VelmoraConnector;

// The record's text, or none for a decoding error.
using Outcome = std::optional<std::string>;

template <class T>
void Compare(const std::string& text) {
    const ReadOptions options = Velmora::ResponseReadOptions();
    Outcome tree;
    try {
        tree = RecordReading::Read<T>(Velmora::ParseBody(text), options)->ToJsonText();
    } catch (const DeserializationException&) {}
    std::shared_ptr<T> inPlace;
    try {
        inPlace = RecordReading::ReadText<T>(text, options);
    } catch (const DeserializationException&) {
        std::abort();  // the in-place reader declines, it never fails
    }
    if (inPlace && inPlace->ToJsonText() != tree) std::abort();
    // What a host gets: the same outcome again.
    Outcome facade;
    try {
        facade = Velmora::DeserializeResponse<T>(text)->ToJsonText();
    } catch (const DeserializationException&) {}
    if (facade != tree) std::abort();
}

const std::vector<std::function<void(const std::string&)>>& Classes() {
    static const std::vector<std::function<void(const std::string&)>> classes = {
        Compare<SessionUser>,
        Compare<User>,
        Compare<UserList>,
        Compare<UserStateResponse>,
        Compare<AccountTokenResponse>,
        Compare<ShareTheLoveResponse>,
        Compare<InstallCountResponse>,
        Compare<ExchangeRate>,
        Compare<CommerceDetails>,
        Compare<CommerceWallet>,
        Compare<CommerceWalletsResponse>,
        Compare<GetMultipleBalancesResponse>,
        Compare<WalletAndInventoryUpdateResponse>,
        Compare<CommerceConsumeBundleResponse>,
        Compare<CommerceConsumeProductBatchResponse>,
        Compare<Purchase2Response>,
        Compare<PurchaseHistory>,
        Compare<CacheableChatThread>,
        Compare<CacheableChatThreadOverviewList>,
        Compare<CacheableFriendshipList>,
        Compare<OnlineStatusResponse>,
        Compare<ImageUpload>,
        Compare<ImageLocation>,
        Compare<ImageList>,
        Compare<UserImageUpload>,
        Compare<Settings>,
        Compare<PrivacyResponse>,
    };
    return classes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto& classes = Classes();
    Velmora::SetAutoSingleOrArrayConverter((data[1] & 1) != 0);
    classes[data[0] % classes.size()](std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    return 0;
}
