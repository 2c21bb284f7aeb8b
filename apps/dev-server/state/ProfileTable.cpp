/*
 * Stores one profile row per user and merges client-sent JSON into it. Changes to a profile read
 * it whole, alter some members and write it back whole. Update and SetAvatarUrl therefore wrap
 * both steps in one outer WithDatabase call, while Read and Write enter WithDatabase again inside
 * it, which needs a store that the same thread can re-enter.
 */
#include "apps/dev-server/state/ProfileTable.h"

#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS user_profiles(
  user_id INTEGER PRIMARY KEY, public_state TEXT, avatar_id INTEGER NOT NULL DEFAULT 0,
  avatar_id2 INTEGER NOT NULL DEFAULT 0, avatar_url TEXT, use_facebook_image INTEGER NOT NULL DEFAULT 0,
  device_token TEXT, firebase_token TEXT);
)sql";

// Gives the new value for a text member, or the current one when the key is absent or holds
// anything but a string, null included. An empty string is a value and replaces the old text. The
// limit counts bytes, not characters: 65,536 pass and 65,537 throw.
std::optional<std::string> TextMember(const nlohmann::json& user, const char* key,
                                      const std::optional<std::string>& current) {
    auto it = user.find(key);
    if (it == user.end() || !it->is_string()) return current;
    if (it->get_ref<const std::string&>().size() > ProfileTable::kMaxTextBytes) {
        throw ServerFailure("invalid user", std::string("the member \"") + key + "\" is too long");
    }
    return it->get<std::string>();
}

}  // namespace

ProfileTable::ProfileTable(StateStore& store) : store_(store) {
    store_.WithDatabase([](sqlite3* db) { SqlStatement::Execute(db, kSchema); });
}

UserProfile ProfileTable::Read(std::int64_t userId) {
    UserProfile profile;
    store_.WithDatabase([&](sqlite3* db) {
        SqlStatement query(db,
                           "SELECT public_state, avatar_id, avatar_id2, avatar_url, use_facebook_image, device_token, "
                           "firebase_token FROM user_profiles WHERE user_id = ?1");
        query.Bind(1, userId);
        // A user without a row gets the defaults: no texts, avatar ids 0 and no Facebook image.
        if (!query.Step()) return;
        profile.PublicClientReadState = query.OptionalText(0);
        profile.AvatarId = static_cast<std::int32_t>(query.Int(1));
        profile.AvatarId2 = static_cast<std::int32_t>(query.Int(2));
        profile.ApplicationAvatarUrl = query.OptionalText(3);
        profile.UseFacebookImage = query.Int(4) != 0;
        profile.DeviceToken = query.OptionalText(5);
        profile.FirebaseToken = query.OptionalText(6);
    });
    return profile;
}

// Replaces every column, so a profile not started from Read would wipe the members it leaves
// unset.
void ProfileTable::Write(std::int64_t userId, const UserProfile& profile) {
    store_.WithDatabase([&](sqlite3* db) {
        SqlStatement upsert(db,
                            "INSERT INTO user_profiles(user_id, public_state, avatar_id, avatar_id2, avatar_url, "
                            "use_facebook_image, device_token, firebase_token) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
                            "ON CONFLICT(user_id) DO UPDATE SET public_state = excluded.public_state, "
                            "avatar_id = excluded.avatar_id, avatar_id2 = excluded.avatar_id2, "
                            "avatar_url = excluded.avatar_url, use_facebook_image = excluded.use_facebook_image, "
                            "device_token = excluded.device_token, firebase_token = excluded.firebase_token");
        upsert.Bind(1, userId).Bind(2, profile.PublicClientReadState).Bind(3, std::int64_t{profile.AvatarId});
        upsert.Bind(4, std::int64_t{profile.AvatarId2}).Bind(5, profile.ApplicationAvatarUrl);
        upsert.Bind(6, std::int64_t{profile.UseFacebookImage ? 1 : 0}).Bind(7, profile.DeviceToken);
        upsert.Bind(8, profile.FirebaseToken).Run();
    });
}

UserProfile ProfileTable::Update(std::int64_t userId, const nlohmann::json& user) {
    UserProfile profile;
    // Holding the database from the read to the write keeps another thread's change from being
    // overwritten with old values.
    store_.WithDatabase([&](sqlite3*) { profile = UpdateLocked(userId, user); });
    return profile;
}

// Must run inside WithDatabase, as Update does. The text limits are checked before Write, so a
// refused text leaves the stored row unchanged. The avatar URL isn't taken from the JSON;
// SetAvatarUrl is the way to change it.
UserProfile ProfileTable::UpdateLocked(std::int64_t userId, const nlohmann::json& user) {
    UserProfile profile = Read(userId);
    // Anything but an object changes nothing and creates no row.
    if (!user.is_object()) return profile;
    profile.PublicClientReadState = TextMember(user, "publicClientReadState", profile.PublicClientReadState);
    profile.DeviceToken = TextMember(user, "deviceToken", profile.DeviceToken);
    profile.FirebaseToken = TextMember(user, "firebaseToken", profile.FirebaseToken);
    // A number written as 3.0 is a float to the JSON library and is ignored like a missing member.
    if (auto it = user.find("avatarId"); it != user.end() && it->is_number_integer()) {
        profile.AvatarId = it->get<std::int32_t>();
    }
    if (auto it = user.find("avatarId2"); it != user.end() && it->is_number_integer()) {
        profile.AvatarId2 = it->get<std::int32_t>();
    }
    if (auto it = user.find("useFacebookImage"); it != user.end() && it->is_boolean()) {
        profile.UseFacebookImage = it->get<bool>();
    }
    Write(userId, profile);
    return profile;
}

void ProfileTable::SetAvatarUrl(std::int64_t userId, const std::string& url) {
    store_.WithDatabase([&](sqlite3*) {
        UserProfile profile = Read(userId);
        profile.ApplicationAvatarUrl = url;
        Write(userId, profile);
    });
}

// Deletes the whole row, push tokens included; later reads give the default profile.
void ProfileTable::Forget(std::int64_t userId) {
    store_.WithDatabase(
        [&](sqlite3* db) { SqlStatement(db, "DELETE FROM user_profiles WHERE user_id = ?1").Bind(1, userId).Run(); });
}

}  // namespace DevServer
