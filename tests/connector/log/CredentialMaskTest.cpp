#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/json/JsonValue.h"
#include "connector/log/CredentialMask.h"

namespace {
using VelmoraConnector::CredentialMask;
using VelmoraConnector::JsonValue;

struct MaskCase {
    const char* name;
    std::string body;
    // May be just a fragment of the result, so a case need not spell out the text around it.
    std::string shown;  // the masked text holds this
};

// Every case holds the secret "S3cr3t"; no masked text may.
TEST(CredentialMask, HidesCredentialValuesInAnyText) {
    const std::vector<MaskCase> cases = {
        {"plain", R"({"userId":11,"session":"S3cr3t","name":"a"})", R"({"userId":11,"session":"***","name":"a"})"},
        {"spaces and key case", "{ \"Password\" :\n \"S3cr3t\" }", "{ \"Password\" :\n \"***\" }"},
        {"token and secret in longer keys", R"({"facebookAccessToken":"S3cr3t","clientSecretX":"S3cr3t"})",
         R"({"facebookAccessToken":"***","clientSecretX":"***"})"},
        {"numbers and booleans", R"({"ticket":12345,"token":true,"secret":-1.5e3S3cr3t})",
         R"({"ticket":"***","token":"***","secret":"***"})"},
        {"escaped quotes inside the value", R"({"password":"a\"S3cr3t\"b","x":1})", R"({"password":"***","x":1})"},
        {"escaped key", R"({"pass\u0077ord":"S3cr3t"})", R"({"password":"***"})"},
        {"deep", R"({"a":[{"b":{"user":{"password":"S3cr3t"}}}]})", R"("password":"***")"},
        {"inside a credential's array", R"({"tokens":["S3cr3t",{"x":"S3cr3t"}],"after":"shown"})",
         R"({"tokens":["***",{"x":"***"}],"after":"shown"})"},
        {"Latin-1 byte makes it invalid JSON", "{\"username\":\"caf\xe9\",\"password\":\"S3cr3t\"}",
         "{\"username\":\"caf\xEF\xBF\xBD\",\"password\":\"***\"}"},
        {"unterminated value", R"({"session":"S3cr3t)", R"({"session":"***")"},
        {"truncated after the colon", R"({"session": S3cr3t)", R"({"session": "***")"},
        {"no JSON at all", "garbage \"session\":\"S3cr3t\" garbage", "garbage \"session\":\"***\" garbage"},
        {"unbalanced closers", R"(]]]}}}{"session":"S3cr3t"})", R"({"session":"***"})"},
        {"an upload's parameters",
         R"({"url":"u","postParameters":[{"key":"imageId","value":"img1"},{"key":"uploadToken","value":"S3cr3t"}]})",
         R"([{"key":"imageId","value":"img1"},{"key":"uploadToken","value":"***"}])"},
        {"a pair's value before its key", R"({"value":"S3cr3t","key":"uploadToken"})",
         R"({"value":"***","key":"uploadToken"})"},
        {"a pair with an object between", R"({"value":-77S3cr3t,"x":{"key":"a","value":"b"},"key":"sessionToken"})",
         R"({"value":"***","x":{"key":"a","value":"b"},"key":"sessionToken"})"},
        {"a pair's value before its key with a changed text between",
         R"({"value":"S3cr3t","name":"caf\u00e9","key":"uploadToken"})",
         "{\"value\":\"***\",\"name\":\"caf\u00e9\",\"key\":\"uploadToken\"}"},
        {"pairs inside pairs, both values before their keys",
         R"({"value":"S3cr3t","in":{"value":"S3cr3t","key":"password"},"key":"token"})",
         R"({"value":"***","in":{"value":"***","key":"password"},"key":"token"})"},
        {"an inner pair's credential leaves the outer value",
         R"({"value":"keep","in":{"value":"S3cr3t","key":"token"},"key":"id"})",
         R"({"value":"keep","in":{"value":"***","key":"token"},"key":"id"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string masked = CredentialMask::MaskedBodyText(c.body);
        EXPECT_EQ(masked.find("S3cr3t"), std::string::npos) << masked;
        EXPECT_NE(masked.find(c.shown), std::string::npos) << masked;
        // After the start of a log line, the same text.
        EXPECT_EQ(CredentialMask::MaskedBodyText(c.body, "Received Response(u): "), "Received Response(u): " + masked);
    }
}

TEST(CredentialMask, KeepsNullAndEmptyValuesAndResolvesEscapes) {
    // Null and the empty string hold nothing to hide and stay. Escapes come out as the characters
    // they stand for, so the \n turns into a real line break and the result is for reading, not
    // for parsing again.
    EXPECT_EQ(CredentialMask::MaskedBodyText(R"({"session":null,"ticket":"","name":"caf\u00e9 \ud83d\ude00\n"})"),
              "{\"session\":null,\"ticket\":\"\",\"name\":\"caf\u00e9 \U0001F600\n\"}");
    // A lone surrogate is not UTF-8 either.
    EXPECT_EQ(CredentialMask::MaskedBodyText(R"(["\ud800x"])"), "[\"\xEF\xBF\xBDx\"]");
    // MaskedText, unlike MaskedBodyText above, leaves the escape \n as written.
    EXPECT_EQ(CredentialMask::MaskedText(R"({"a":"\n","token":"x"})"), R"({"a":"\n","token":"***"})");
}

// Nesting costs no stack: 200 000 levels around a credential.
TEST(CredentialMask, DeepNestingIsMaskedWithoutRecursion) {
    const std::size_t depth = 200000;
    std::string body = std::string(depth, '[') + R"({"password":"S3cr3t"})" + std::string(depth, ']');
    const std::string masked = CredentialMask::MaskedBodyText(body);
    // The six characters of the secret become three, and nothing else changes.
    EXPECT_EQ(masked.size(), body.size() - 3);
    EXPECT_EQ(masked.find("S3cr3t"), std::string::npos);
    std::string objects;
    // The same depth with objects. The innermost brace has no closer, 200001 opened against 200000
    // closed, so the text is also cut short.
    for (std::size_t i = 0; i < depth; ++i) objects += "{\"a\":";
    const std::string maskedObjects =
        CredentialMask::MaskedBodyText(objects + "{\"token\":1" + std::string(depth, '}'));
    EXPECT_NE(maskedObjects.find("\"token\":\"***\""), std::string::npos);
}

TEST(CredentialMask, MaskJsonWalksATreeAndMasksWithinCredentialContainers) {
    JsonValue tree = JsonValue::parse(R"({"user":{"password":"pw","name":"n","tokens":["a",null]},
                                         "ticket":"","list":[{"Token":7}],
                                         "post":[{"value":"t","key":"uploadToken"},{"key":"id","value":"i"}]})");
    CredentialMask::MaskJson(tree);
    EXPECT_EQ(tree.dump(),
              R"({"user":{"password":"***","name":"n","tokens":["***",null]},"ticket":"","list":[{"Token":"***"}],)"
              R"("post":[{"value":"***","key":"uploadToken"},{"key":"id","value":"i"}]})");
}

}  // namespace
