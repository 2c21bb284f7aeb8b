/*
 * Checks that a connector configuration loads from a JSON object or a file, refuses bad members
 * with a message that names them, and builds a queue that signs requests with the loaded secrets.
 * Tests that vary members begin with one complete JSON form and set or erase what they are about.
 * The file tests write text into a temporary directory and load it back. The queue test sends one
 * request through a fake HTTP executor and compares what was sent with the configuration.
 */
#include <algorithm>
#include <cctype>
#include <fstream>

#include <gtest/gtest.h>

#include "connector/ConnectorConfig.h"
#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "tests/connector/support/FakeHttpExecutor.h"
#include "tests/connector/support/TempDir.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using namespace VelmoraConnector;

// Returns a new object on each call, so a test can set or erase members without affecting another
// case.
JsonValue Complete() {
    return ConnectorTests::TestConfig("https://127.0.0.1:8443/api/").ToJson();
}

// The stream closes, and so flushes, when the function returns, before the caller loads the path.
// The file name is fixed, so a second call on the same directory replaces the first file.
std::string Write(const ConnectorTests::TempDir& dir, const std::string& text) {
    const std::string path = dir / "connector.json";
    std::ofstream file(path);
    file << text;
    return path;
}

TEST(Config, LoadsEveryMemberFromAFile) {
    ConnectorTests::TempDir dir;
    JsonValue json = Complete();
    json["applicationId"] = 12;
    json["userId"] = 99;
    json["session"] = "s-1";
    json["version"] = "2.0";
    json["platform"] = "desktop";
    json["locale"] = "de_DE";
    json["deviceModel"] = "rig";
    json["osVersion"] = "6.1";
    json["premium"] = true;
    json["userAgent"] = "Host/1";
    json["caFile"] = "certs/ca.pem";
    // A member the connector has no field for must not stop the load.
    json["somethingForTheServer"] = 5;
    const auto config = ConnectorConfig::LoadFile(Write(dir, json.dump()));
    EXPECT_EQ(config.apiUrl, "https://127.0.0.1:8443/api/");
    EXPECT_EQ(config.applicationId, 12);
    // The application is given by id or by key, not both: the id is set here, so the key stays
    // absent.
    EXPECT_EQ(config.applicationKey, std::nullopt);
    EXPECT_EQ(config.SharedKey(), ConnectorTests::SharedKey());
    EXPECT_EQ(config.FileStoreSalt(), Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex));
    EXPECT_EQ(config.userId, 99);
    EXPECT_EQ(config.session, "s-1");
    EXPECT_EQ(config.locale, "de_DE");
    EXPECT_TRUE(config.premium);
    EXPECT_EQ(config.userAgent, "Host/1");
    EXPECT_EQ(config.caFile, (dir.Path() / "certs/ca.pem").string());  // relative to the file
}

TEST(Config, MissingOrMalformedMembersAreNamed) {
    struct Case {
        const char* member;
        JsonValue value;  // null removes the member
        const char* fragment;
    };
    // The hexadecimal values fail for different reasons: "abcd" is too short, 32 times 'g' has a
    // valid length but no valid digit, and 30 times 'a' is two digits short.
    const std::vector<Case> cases = {
        {"apiUrl", nullptr, "\"apiUrl\" is missing"},
        {"apiUrl", "ftp://x/", "\"apiUrl\" must start with"},
        {"sharedKeyHex", nullptr, "\"sharedKeyHex\" is missing"},
        {"sharedKeyHex", "abcd", "\"sharedKeyHex\" must be 32, 48 or 64 hexadecimal digits"},
        {"sharedKeyHex", std::string(32, 'g'), "\"sharedKeyHex\" must be"},
        {"fileStoreSaltHex", std::string(30, 'a'), "\"fileStoreSaltHex\" must be 32"},
        {"signingSalt", 5, "\"signingSalt\" must be a string"},
        {"sessionFallback", "", "\"sessionFallback\" must not be empty"},
        {"encodePrefix", nullptr, "\"encodePrefix\" is missing"},
        {"applicationId", nullptr, "exactly one of"},
        {"applicationId", "7", "\"applicationId\" must be a 32-bit integer"},
        {"userId", "1", "\"userId\" must be an integer"},
        {"premium", "yes", "\"premium\" must be true or false"},
        {"session", 3, "\"session\" must be a string or null"},
    };
    for (const auto& c : cases) {
        // Starting over from the complete form leaves the member under test as the only reason for
        // a refusal.
        JsonValue json = Complete();
        if (c.value.is_null()) {
            json.erase(c.member);
        } else {
            json[c.member] = c.value;
        }
        try {
            ConnectorConfig::FromJson(json);
            // ADD_FAILURE records the failure and goes on, so later cases still run; FAIL would
            // end the test here.
            ADD_FAILURE() << "accepted " << json.dump();
        } catch (const ConnectorConfigError& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.fragment), std::string::npos) << failure.what();
        }
    }
    // The complete form already holds an applicationId, so a key beside it makes two where exactly
    // one is allowed.
    JsonValue both = Complete();
    both["applicationKey"] = "key";
    EXPECT_THROW(ConnectorConfig::FromJson(both), ConnectorConfigError);
}

TEST(Config, FileErrorsNameTheFile) {
    ConnectorTests::TempDir dir;
    const std::string path = Write(dir, "{ not json");
    try {
        ConnectorConfig::LoadFile(path);
        FAIL();
    } catch (const ConnectorConfigError& failure) {
        EXPECT_NE(std::string(failure.what()).find(path), std::string::npos);
    }
    EXPECT_THROW(ConnectorConfig::LoadFile(dir / "absent.json"), ConnectorConfigError);
    JsonValue json = Complete();
    json.erase("signingSalt");
    try {
        ConnectorConfig::LoadFile(Write(dir, json.dump()));
        FAIL();
    } catch (const ConnectorConfigError& failure) {
        EXPECT_NE(std::string(failure.what()).find("\"signingSalt\" is missing"), std::string::npos);
    }
}

TEST(Config, ApiUrlGainsItsTrailingSlash) {
    JsonValue json = Complete();
    // The slash lets a request path be appended directly, as in "/api/" followed by
    // "game/common/settings".
    json["apiUrl"] = "https://host/api";
    EXPECT_EQ(ConnectorConfig::FromJson(json).apiUrl, "https://host/api/");
}

TEST(Config, BuildsAReadyQueueThatSignsWithTheConfiguredSecrets) {
    JsonValue json = Complete();
    json["applicationKey"] = "app-key";
    // The id has to go once a key is set, or FromJson refuses the object.
    json.erase("applicationId");
    json["userId"] = 5;
    json["session"] = "cfg-session";
    json["version"] = "3.1";
    json["userAgent"] = "Host/2";
    const auto config = ConnectorConfig::FromJson(json);
    auto fake = std::make_shared<ConnectorTests::FakeHttpExecutor>(config.SharedKey());
    auto queue = config.CreateQueueExecutor(nullptr, fake);
    queue->SetReachability([] { return true; });
    EXPECT_EQ(queue->ApplicationKey(), "app-key");
    EXPECT_EQ(queue->UserId(), 5);
    EXPECT_TRUE(queue->LoggedIn());

    RequestSettings request;
    fake->Ok(JsonValue::object());
    queue->QueueRequest(request);
    queue->Update();
    // An assertion that ends the test, because sent[0] is read next.
    ASSERT_EQ(fake->sent.size(), 1u);
    const auto& sent = fake->sent[0];
    EXPECT_EQ(sent.url, "https://127.0.0.1:8443/api/game/common/settings");
    EXPECT_EQ(sent.Header("User-Agent"), "Host/2");
    EXPECT_EQ(sent.json["applicationKey"], "app-key");
    EXPECT_EQ(sent.json["version"], "3.1");
    // The signed text is the signing salt, the version "3.1", "settings", the session
    // "cfg-session" and the timestamp, joined without separators. The timestamp is taken from the
    // sent body, since the test cannot know it beforehand.
    std::string ticket =
        Encryption::sha1(config.signingSalt + "3.1settingscfg-session" + sent.json["timestamp"].get<std::string>());
    // sha1 returns upper-case digits while the ticket is sent in lower case. The unsigned char
    // parameter keeps a negative value from reaching tolower.
    std::transform(ticket.begin(), ticket.end(), ticket.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(sent.json["ticket"], ticket);
}

TEST(Config, RoundTripsThroughItsJsonForm) {
    const auto config = ConnectorTests::TestConfig();
    const auto back = ConnectorConfig::FromJson(config.ToJson());
    // Comparing the JSON forms covers whatever ToJson writes, without needing an equality operator
    // on the configuration.
    EXPECT_EQ(back.ToJson(), config.ToJson());
}

}  // namespace
