#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/SingleOrArrayConverter.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

class User : public CachedResponse {
public:
    std::int64_t userId = 0;
    std::optional<std::string> username;
    std::optional<std::string> userNameForTag;
    std::optional<std::string> userNameDigitTag;
    std::optional<std::string> publicClientReadState;  // JSON text, carried unread
    std::int32_t avatarId = 0;
    std::optional<std::string> facebookId;
    bool useFacebookImage = false;
    std::int32_t avatarId2 = 0;
    std::optional<std::string> applicationAvatarUrl;

    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("username", username);
        v("userNameForTag", userNameForTag);
        v("userNameDigitTag", userNameDigitTag);
        v("publicClientReadState", publicClientReadState);
        v("avatarId", avatarId);
        v("facebookId", facebookId);
        v("useFacebookImage", useFacebookImage);
        v("avatarId2", avatarId2);
        v("applicationAvatarUrl", applicationAvatarUrl);
        v.ReadOnly("usernameStripped", [this] { return usernameStripped(); });
    }
    VELMORA_RECORD(User, CachedResponse)

    // `username` without line breaks (CR LF, CR, LF); null when there is no name.
    std::optional<std::string> usernameStripped() const;
    // "#" + digit tag, or "#0000" without one.
    std::string GetTag() const;
    // `publicClientReadState` decoded as T, or a new T when it is null; DeserializationException
    // when the text is not JSON or not a T.
    template <class T>
    std::shared_ptr<T> GetPublicClientReadState() const {
        if (!publicClientReadState) return std::make_shared<T>();
        return std::static_pointer_cast<T>(
            RecordReading::ReadParsed(*publicClientReadState, RecordReading::TargetOf<T>(), ReadOptions::Plain()));
    }
    std::string CacheIdentifier() const override { return std::to_string(userId); }
};

class UserSingleOrArrayConverter : public SingleOrArrayConverter<User> {};

}  // namespace VelmoraConnector
