// connector/fwd.h names the classes a host's header passes around: every name there is one
// the interface headers define, and the header itself pulls in nothing heavy.
#include "connector/fwd.h"

#ifdef INCLUDE_NLOHMANN_JSON_FWD_HPP_
#error "connector/fwd.h must not include the JSON library"
#endif

namespace Host {
// What a host's header can do with the names alone.
void Send(VelmoraConnector::QueueExecutor& queue, VelmoraConnector::RequestSettings& request);
}  // namespace Host

#include <gtest/gtest.h>

#include "connector/VelmoraConnector.h"

namespace {
using namespace VelmoraConnector;

template <class... T>
constexpr bool AllDefined = ((sizeof(T) > 0) && ...);

TEST(ForwardHeader, EveryNameItDeclaresIsDefinedByTheInterface) {
    static_assert(
        AllDefined<QueueExecutor, ConnectorConfig, ConnectorSecrets, IPersistence, MemoryPersistence, FilePersistence,
                   VelmoraCache, HttpExecutor, HttpResponse, LogSink, ConnectorLog, Velmora, SerializedRequest, Record,
                   RequestBase, Response, CachedResponse, Error, ConnectorError, ServerError, KeyValue,
                   ApplicationActivityStatus, AcceptTermsRequest, CancelDataRemovalRequest, CreateShareLinkRequest,
                   GetPrivacyRequestStatusRequest, InstallCountRequest, RequestAutoRegister, RequestCommerceDetails,
                   RequestConsumeBundleProduct, RequestConsumeProduct, RequestConsumeProductBatch,
                   RequestDataDumpRequest, RequestDataRemovalRequest, RequestDeviceLogin, RequestExchangeRate,
                   RequestGenerateAccountToken, RequestGetBalance, RequestGetMultipleBalances, RequestLogin,
                   RequestPurchase, RequestPurchase2, RequestPurchaseAndConsumeBundleProduct, RequestPurchaseHistory,
                   RequestReadUser, RequestReadUserState2, RequestReadUserWithAccountToken, RequestReadUsers,
                   RequestRegister, RequestRegisterCustomEvent, RequestRegisterEvents, RequestRegisterPushId,
                   RequestResetPassword, RequestSettings, RequestUpdateOnlinePresence, RequestUpdateUser,
                   RequestUpdateUsername, RequestUserImageUpload, RequestUserImageUploadComplete,
                   RequestWriteUserState2, SyncWalletsRequest, ABTest, AccountTokenResponse, CacheableChatThread,
                   CacheableChatThreadOverviewList, CacheableFriendshipList, ChatThreadMessage, ChatThreadStripped,
                   CommerceAward, CommerceConsumeBundleResponse, CommerceConsumeProductBatchResponse, CommerceDetails,
                   CommercePrice, CommerceProduct, CommerceProductOffer, CommerceWallet, CommerceWalletsResponse,
                   DataDumpRequestStatus, DataRemovalRequestStatus, ExchangeRate, GetMultipleBalancesResponse,
                   ImageList, ImageLocation, ImageUpload, InstallCountResponse, Item, ItemWithProduct, OnlineStatus,
                   OnlineStatusResponse, PrivacyResponse, Purchase2Response, PurchaseData, PurchaseHistory, SessionUser,
                   Settings, ShareTheLoveResponse, User, UserImageUpload, UserList, UserStateResponse,
                   WalletAndInventoryUpdateResponse, Request<Settings>, CacheableRequest<CommerceDetails>>);
    static_assert(sizeof(VelmoraConnector::LogLevel) > 0 && sizeof(VelmoraConnector::ConnectorErrorReason) == 4);
    SUCCEED();
}
}  // namespace
