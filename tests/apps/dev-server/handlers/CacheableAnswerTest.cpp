#include <gtest/gtest.h>

#include "apps/dev-server/handlers/CacheableAnswer.h"
#include "apps/dev-server/protocol/ServerFailure.h"

namespace DevServer {
namespace {

TEST(CacheableAnswer, TheKeyFollowsTheDataAndAMatchingKeyAnswersCacheOkWithoutIt) {
    const nlohmann::json data = {{"products", {1, 2}}, {"status", "ignored"}};
    const auto fresh = CacheableAnswer::Finish(data, nlohmann::json::object(), 42);
    EXPECT_EQ(fresh["status"], "OK");
    EXPECT_EQ(fresh["products"], (nlohmann::json{1, 2}));
    EXPECT_EQ(fresh["cacheTimestamp"], "42");
    const std::string key = fresh["cacheKey"];

    const auto same = CacheableAnswer::Finish(data, {{"cacheKey", key}}, 43);
    EXPECT_EQ(same, (nlohmann::json{{"status", "CACHE_OK"}, {"cacheKey", key}, {"cacheTimestamp", "43"}}));

    // Any change of the data is a new key, and a stale key gets the data.
    const auto changed = CacheableAnswer::Finish({{"products", {1, 3}}}, {{"cacheKey", key}}, 44);
    EXPECT_EQ(changed["status"], "OK");
    EXPECT_NE(changed["cacheKey"], key);
    for (const nlohmann::json& request :
         {nlohmann::json{{"cacheKey", nullptr}}, nlohmann::json{{"cacheKey", ""}}, nlohmann::json("not an object")}) {
        EXPECT_EQ(CacheableAnswer::Finish(data, request, 1)["status"], "OK") << request.dump();
    }
    // A key of another kind is a malformed request, not a missing key.
    EXPECT_THROW(CacheableAnswer::Finish(data, {{"cacheKey", 5}}, 1), ServerFailure);
}

}  // namespace
}  // namespace DevServer
