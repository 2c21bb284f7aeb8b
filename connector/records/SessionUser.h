/*
 * Extends User with sign-in data, tokens, tags and account lists. Fields hands each member added
 * here to a visitor under a fixed key; User's own fields are not repeated, since VELMORA_RECORD
 * names User as the base. The cache identifier is inherited as well, so it is userId in decimal
 * text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/records/ABTest.h"
#include "connector/records/Item.h"
#include "connector/records/User.h"
#include "connector/response/SingleOrArrayConverters.h"

namespace VelmoraConnector {

// The logged-in user with its credentials and account data.
class SessionUser : public User {
public:
    // Null and empty are different states here and in the other optional texts.
    std::optional<std::string> password;
    std::optional<std::string> email;
    std::optional<std::string> session;
    std::optional<std::string> deviceId;
    std::optional<std::string> facebookAccessToken;
    std::optional<std::string> facebookTokenForBusiness;
    std::optional<std::string> facebookName;
    std::optional<std::string> sex;
    std::optional<std::string> locale;
    std::optional<std::string> deviceToken;
    std::optional<std::string> firebaseToken;
    List<std::string> velmoraTags;
    // A plain bool has no null state, so false also stands before any value is set.
    bool payer = false;
    List<std::int32_t> applications;
    List<ABTest> abTests;
    List<Item> inventory;

    template <class V>
    void Fields(V& v) {
        v("password", password);
        v("email", email);
        v("session", session);
        v("deviceId", deviceId);
        v("facebookAccessToken", facebookAccessToken);
        v("facebookTokenForBusiness", facebookTokenForBusiness);
        v("facebookName", facebookName);
        v("sex", sex);
        v("locale", locale);
        v("deviceToken", deviceToken);
        v("firebaseToken", firebaseToken);
        // The list fields pass a converter as third argument, and its element type has to match
        // that of the List.
        v("velmoraTags", velmoraTags, StringSingleOrArrayConverter{});
        v("payer", payer);
        v("applications", applications, SingleOrArrayConverter<std::int32_t>{});
        v("abTests", abTests, SingleOrArrayConverter<ABTest>{});
        v("inventory", inventory, SingleOrArrayConverter<Item>{});
    }
    VELMORA_RECORD(SessionUser, User)
};

}  // namespace VelmoraConnector
