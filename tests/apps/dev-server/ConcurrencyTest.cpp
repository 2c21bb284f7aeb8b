/*
 * Several threads call one shared object at once, first a replay guard and then a whole protocol
 * stack, and the results are checked after the threads are joined. The guard test counts how many
 * calls were told they were first. The stack test signs and encrypts registrations as a client
 * would, decrypts the answers and compares the user ids. The client's signing settings are static,
 * so they are set before any thread starts.
 */
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "apps/dev-server/protocol/ProtocolCodec.h"
#include "apps/dev-server/protocol/ReplayGuard.h"
#include "apps/dev-server/server/ProtocolStack.h"
#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"
#include "connector/request/internal/RawRequest.h"

namespace {

// The same signed bytes arriving on many connections at once: exactly one is served.
TEST(ReplayGuardThreads, OneOfManySimultaneousCopiesWins) {
    // The times passed below run from 1000 to 1506, a spread far smaller than this 60000, so no
    // key should age out while the threads still compete for it.
    DevServer::ReplayGuard guard(60000);
    constexpr int Threads = 8;
    constexpr int Keys = 500;
    std::atomic<int> wins{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int k = 0; k < Keys; ++k) {
                // The threads walk the same keys in the same order to make them collide. Of 8 *
                // 500 = 4000 calls, 500 may return true.
                if (guard.FirstSight("ticket-" + std::to_string(k), 1000 + k + t)) ++wins;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wins.load(), Keys);
    EXPECT_EQ(guard.Remembered(), static_cast<std::size_t>(Keys));
}

// Whole protocol calls from several threads against one stack: every one is answered, and the
// users they register are distinct.
TEST(ProtocolStackThreads, ConcurrentRegistrationsAreEachAnswered) {
    constexpr const char* Salt = "thrsl";
    DevServer::ProtocolStack::Settings settings;
    settings.Config.SharedKey = VelmoraConnector::Encryption::StringToByteArray("8f3a61c2d04e9b7a15c6e2f0a9d3b84c");
    settings.Config.SigningSalt = Salt;
    settings.Config.SessionFallback = "nosess";
    settings.Config.ApplicationId = 7;
    DevServer::ProtocolStack stack(std::move(settings));
    // Client and stack must hold the same salt and session fallback, or the tickets would not
    // match.
    VelmoraConnector::Velmora::SetSigningSalt(Salt);
    VelmoraConnector::Velmora::SetSessionFallback("nosess");

    constexpr int Threads = 6;
    constexpr int Each = 4;
    // Each thread appends only to its own inner list and the outer one never grows meanwhile, so
    // no lock is needed.
    std::vector<std::vector<std::int64_t>> users(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < Each; ++i) {
                VelmoraConnector::RawRequest raw;
                raw.URI = "user/autoRegister";
                raw.requestData = {{"applicationId", 7}, {"version", "1.0.0"}, {"userId", 0}, {"session", nullptr}};
                VelmoraConnector::Velmora::SignRequest(raw);
                // A fresh vector per call keeps two registrations signed in the same millisecond
                // from being taken for a replay.
                const auto vectorBytes = VelmoraConnector::Encryption::SecuredRandom(16);
                const std::string vector = DevServer::ProtocolCodec::VectorText(vectorBytes);
                const auto answer = stack.Handle("/user/autoRegister", vector,
                                                 stack.Codec().Encrypt(raw.requestData.dump(), vectorBytes));
                // A refused call adds no id, which shows up below as fewer than 6 * 4 = 24 users.
                if (answer.Status != 200) continue;
                const auto body = nlohmann::json::parse(stack.Codec().Decrypt(answer.Body, vectorBytes));
                users[t].push_back(body.value("userId", std::int64_t{0}));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<std::int64_t> all;
    for (const auto& list : users) all.insert(all.end(), list.begin(), list.end());
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Threads * Each));
    // std::unique only compares neighbours, so the ids must be sorted first. Two answers without a
    // userId would both count as 0 and fail here too.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
}

}  // namespace
