#pragma once

// The connector's classes by name only, for a host's headers that pass requests, answers and
// the queue around without using them; a source file that builds or sends them includes
// connector/VelmoraConnector.h or the single headers. Nested classes (ChatRequests::...,
// Settings::SettingProperty) cannot be named ahead and are left out.

#include <cstdint>

namespace VelmoraConnector {

// The queue, its configuration, secrets, stores, transport and log.
class QueueExecutor;
class ConnectorConfig;
struct ConnectorSecrets;
class IPersistence;
class MemoryPersistence;
class FilePersistence;
class VelmoraCache;
class HttpExecutor;
class HttpResponse;
class LogSink;
enum class LogLevel;
class ConnectorLog;
class Velmora;
struct SerializedRequest;

// Requests, answers and errors.
class Record;
class RequestBase;
template <class T>
class Request;
template <class T>
class CacheableRequest;
class Response;
class CachedResponse;
class Error;
class ConnectorError;
class ServerError;
enum class ConnectorErrorReason : std::int32_t;
class KeyValue;
class ApplicationActivityStatus;

// The request catalogue.
class AcceptTermsRequest;
class CancelDataRemovalRequest;
class CreateShareLinkRequest;
class GetPrivacyRequestStatusRequest;
class InstallCountRequest;
class RequestAutoRegister;
class RequestCommerceDetails;
class RequestConsumeBundleProduct;
class RequestConsumeProduct;
class RequestConsumeProductBatch;
class RequestDataDumpRequest;
class RequestDataRemovalRequest;
class RequestDeviceLogin;
class RequestExchangeRate;
class RequestGenerateAccountToken;
class RequestGetBalance;
class RequestGetMultipleBalances;
class RequestLogin;
class RequestPurchase;
class RequestPurchase2;
class RequestPurchaseAndConsumeBundleProduct;
class RequestPurchaseHistory;
class RequestReadUser;
class RequestReadUserState2;
class RequestReadUserWithAccountToken;
class RequestReadUsers;
class RequestRegister;
class RequestRegisterCustomEvent;
class RequestRegisterEvents;
class RequestRegisterPushId;
class RequestResetPassword;
class RequestSettings;
class RequestUpdateOnlinePresence;
class RequestUpdateUser;
class RequestUpdateUsername;
class RequestUserImageUpload;
class RequestUserImageUploadComplete;
class RequestWriteUserState2;
class SyncWalletsRequest;

// The answer records.
class ABTest;
class AccountTokenResponse;
class CacheableChatThread;
class CacheableChatThreadOverviewList;
class CacheableFriendshipList;
class ChatThreadMessage;
class ChatThreadStripped;
class CommerceAward;
class CommerceConsumeBundleResponse;
class CommerceConsumeProductBatchResponse;
class CommerceDetails;
class CommercePrice;
class CommerceProduct;
class CommerceProductOffer;
class CommerceWallet;
class CommerceWalletsResponse;
class DataDumpRequestStatus;
class DataRemovalRequestStatus;
class ExchangeRate;
class GetMultipleBalancesResponse;
class ImageList;
class ImageLocation;
class ImageUpload;
class InstallCountResponse;
class Item;
class ItemWithProduct;
class OnlineStatus;
class OnlineStatusResponse;
class PrivacyResponse;
class Purchase2Response;
class PurchaseData;
class PurchaseHistory;
class SessionUser;
class Settings;
class ShareTheLoveResponse;
class User;
class UserImageUpload;
class UserList;
class UserStateResponse;
class WalletAndInventoryUpdateResponse;

}  // namespace VelmoraConnector
