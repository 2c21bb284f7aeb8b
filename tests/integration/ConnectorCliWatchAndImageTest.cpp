// connector-cli's watch and image verbs against dev-server on loopback: two clients chatting
// with a watch that refreshes on the push, and an image round trip with a 304 on the second
// fetch.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>

#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/CliRun.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

// A registered user's client config.
std::filesystem::path Register(TestBackend& backend, const std::string& name, std::int64_t* userId = nullptr) {
    // Without --show-credentials the session would be printed as "***", and the config built from
    // it could not log in.
    const auto registered = RunCli(backend.WriteClientConfig(), {"send", "RequestAutoRegister", "--set",
                                                                 "acceptedTerms=true", "--show-credentials"});
    // ASSERT macros return without a value, so they cannot be used in a function that returns one.
    // A failed registration is recorded here and the code runs on.
    EXPECT_EQ(registered.ExitCode, 0) << registered.Err;
    const auto user = CliJson(registered);
    if (userId) *userId = user["userId"].get<std::int64_t>();
    // The name becomes the file name, so the configs of several users can lie side by side in one
    // backend's folder.
    return backend.WriteClientConfig({{"userId", user["userId"]}, {"session", user["session"]}}, name + ".json");
}

// True when dev-server has no handler for the class's URI: this build's server predates the
// endpoints the test needs (the test is then skipped, and says so).
bool Unserved(const std::filesystem::path& config, const std::string& className) {
    // The class is sent without fields, since only the server's knowledge of the URI matters.
    // Success or a different error, such as a complaint about a missing field, returns false and
    // lets the test go on.
    const auto sent = RunCli(config, {"send", className});
    return sent.ExitCode == 1 && sent.Err.find("\"unknown request\"") != std::string::npos;
}

// Collects the message texts in the order of the answer. A thread without "messages" gives an
// empty list, and an entry without "message" gives an empty string, so a gap shows up in the
// comparison. The argument must be a JSON object, otherwise value() throws.
std::vector<std::string> Messages(const nlohmann::json& thread) {
    std::vector<std::string> texts;
    for (const auto& message : thread.value("messages", nlohmann::json::array())) {
        texts.push_back(message.value("message", std::string()));
    }
    return texts;
}

// A cached observable drops a missing answer; the watch still says that its request failed,
// and a counted watch ends on it rather than at its time-out.
TEST(ConnectorCliWatch, AFailedRequestOfACachedPathEndsACountedWatch) {
    TestBackend backend;
    backend.Start({"--status-for", "chatthread/getAllMyChatThreads=503"});
    const auto config = Register(backend, "alice");
    const auto started = std::chrono::steady_clock::now();
    const auto watched = RunCli(config, {"watch", "chats", "--count", "1"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15)) << "waited out --timeout";
    EXPECT_EQ(watched.ExitCode, 1);
    EXPECT_TRUE(watched.Out.empty()) << watched.Out;
    EXPECT_NE(watched.Err.find("error: the request for chats failed."), std::string::npos) << watched.Err;
    EXPECT_NE(watched.Err.find("status 503"), std::string::npos) << watched.Err;
    EXPECT_NE(watched.Err.find("(RequestFailed)\n"), std::string::npos) << watched.Err;
}

TEST(ConnectorCliWatch, AThreadWatchRefreshesWhenTheOtherClientWrites) {
    TestBackend backend;
    backend.Start();
    std::int64_t bob = 0;
    const auto aliceConfig = Register(backend, "alice");
    const auto bobConfig = Register(backend, "bob", &bob);
    if (Unserved(aliceConfig, "RequestAllMyChatThreads")) GTEST_SKIP() << "this dev-server serves no chat threads";

    const auto started = RunCli(aliceConfig, {"send", "RequestStartNewChatThread", "--set", "message=hi bob", "--set",
                                              "recipientUserIds=[" + std::to_string(bob) + "]"});
    ASSERT_EQ(started.ExitCode, 0) << started.Err;
    const std::int64_t thread = CliJson(started)["chatThreadId"].get<std::int64_t>();
    ASSERT_GT(thread, 0);
    const std::string path = "chats/chatThread/" + std::to_string(thread);

    ChildProcess watch({CliBinary(), "--config", aliceConfig.string(), "--timeout", "40", "watch", path},
                       backend.Dir() / "watch.log");
    // The first line is the thread as it stands.
    const auto first = watch.ReadLine(std::chrono::seconds(20));
    ASSERT_TRUE(first) << "no first answer";
    const auto current = nlohmann::json::parse(*first);
    EXPECT_EQ(current["path"], path);
    EXPECT_EQ(Messages(current["answer"]), std::vector<std::string>{"hi bob"});
    EXPECT_TRUE(current["answer"]["cacheKey"].is_string());

    const auto reply = RunCli(bobConfig, {"send", "RequestSendMessageToThread", "--set",
                                          "chatThreadId=" + std::to_string(thread), "--set", "message=hello alice"});
    ASSERT_EQ(reply.ExitCode, 0) << reply.Err;

    // The push for the thread reaches Alice's watch, which asks again and gets the new copy. The
    // push of the thread's own start may come first: a refresh then shows the thread as it stood.
    nlohmann::json refreshed = {{"answer", nlohmann::json::object()}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Messages(refreshed["answer"]).size() < 2) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const auto line = watch.ReadLine(std::max(left, std::chrono::milliseconds(1)));
        ASSERT_TRUE(line) << "the watch did not refresh on the push";
        refreshed = nlohmann::json::parse(*line);
        EXPECT_EQ(refreshed["path"], path);
        if (Messages(refreshed["answer"]).size() < 2) {
            EXPECT_EQ(Messages(refreshed["answer"]), Messages(current["answer"]));
        }
    }
    EXPECT_EQ(Messages(refreshed["answer"]), (std::vector<std::string>{"hi bob", "hello alice"}));
    EXPECT_NE(refreshed["answer"]["cacheKey"], current["answer"]["cacheKey"]);
    watch.Signal(SIGINT);
    EXPECT_EQ(watch.Wait(std::chrono::seconds(10)), 128 + SIGINT);
}

// The same course as the thread watch, with an invitation as the change. Alice watches and Bob
// invites, so both ids are needed: hers for the request, his for the check.
TEST(ConnectorCliWatch, AFriendListWatchRefreshesOnAnInvitation) {
    TestBackend backend;
    backend.Start();
    std::int64_t alice = 0;
    std::int64_t bob = 0;
    const auto aliceConfig = Register(backend, "alice", &alice);
    const auto bobConfig = Register(backend, "bob", &bob);
    if (Unserved(aliceConfig, "RequestListFriends")) GTEST_SKIP() << "this dev-server serves no friend lists";

    ChildProcess watch({CliBinary(), "--config", aliceConfig.string(), "--timeout", "40", "watch", "friends/friendList",
                        "--count", "2"},
                       backend.Dir() / "watch.log");
    // Reading the first answer before the invitation is sent makes sure that the second line is
    // caused by the invitation.
    const auto first = watch.ReadLine(std::chrono::seconds(20));
    ASSERT_TRUE(first) << "no first answer";
    EXPECT_EQ(nlohmann::json::parse(*first)["path"], "friends/friendList");

    const auto invited =
        RunCli(bobConfig, {"send", "RequestInviteToFriendship", "--set", "friendUserId=" + std::to_string(alice)});
    ASSERT_EQ(invited.ExitCode, 0) << invited.Err;
    const auto second = watch.ReadLine(std::chrono::seconds(20));
    ASSERT_TRUE(second) << "the watch did not refresh on the push";
    const auto received = nlohmann::json::parse(*second)["answer"]["pendingFriendshipRequestsReceived"];
    ASSERT_EQ(received.size(), 1u) << *second;
    // The entry in Alice's list of received requests names the sender, not Alice herself.
    EXPECT_EQ(received[0]["userId"], bob);
    EXPECT_EQ(watch.Wait(std::chrono::seconds(10)), 0);
}

// The interval asks again with the copy's cache key; the server answers "CACHE_OK" while
// nothing changed, which the cached watch drops: no line without a change.
TEST(ConnectorCliWatch, AnIntervalAskPrintsNothingWhileTheCopyIsCurrent) {
    TestBackend backend;
    backend.Start();
    const auto alice = Register(backend, "alice");
    if (Unserved(alice, "RequestListFriends")) GTEST_SKIP() << "this dev-server serves no friend lists";
    // Run returns when the process has ended. The command gives up after 4 seconds, well before
    // the 20 allowed here, so the exit code is its own.
    const auto watched = ChildProcess::Run({CliBinary(), "--config", alice.string(), "--timeout", "4", "watch",
                                            "friends/friendList", "--interval", "0.5", "--count", "2"},
                                           std::chrono::seconds(20));
    // The first answer is printed and counted, but no second one follows. The watch therefore ends
    // in its time-out with 1 of 2, which is the wanted result here.
    EXPECT_EQ(watched.ExitCode, 1) << watched.Out;
    EXPECT_NE(watched.Err.find("1 of 2 answers within 4 seconds (Timeout)"), std::string::npos) << watched.Err;
    // Half-second intervals allow about eight asks in 4 seconds. Requiring only three leaves room
    // for a slow machine, yet proves that the silence is not due to a watch that stopped asking.
    EXPECT_GE(backend.Received("friends/listFriends"), 3) << "the interval did ask again";
}

TEST(ConnectorCliWatch, RefusesPathsNothingWatchesAndClientsWithoutLogin) {
    TestBackend backend;
    backend.Start();
    const auto alice = Register(backend, "alice");
    // A path that nothing watches is wrong input and gives 2. The missing login further down gives
    // 1, although its path is valid.
    const auto unknown = RunCli(alice, {"watch", "shop/items", "--count", "1"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_NE(unknown.Err.find("(InvalidPath)"), std::string::npos) << unknown.Err;
    // The part after chatThread/ has to be a thread id, so the known prefix alone is not enough.
    const auto noThread = RunCli(alice, {"watch", "chats/chatThread/abc", "--count", "1"});
    EXPECT_EQ(noThread.ExitCode, 2);
    const auto loggedOut = RunCli(backend.WriteClientConfig(), {"watch", "chats", "--count", "1"});
    EXPECT_EQ(loggedOut.ExitCode, 1);
    EXPECT_NE(loggedOut.Err.find("(NotLoggedIn)"), std::string::npos) << loggedOut.Err;
}

TEST(ConnectorCliImage, UploadThenGetTwiceAnswersNotModifiedTheSecondTime) {
    TestBackend backend;
    backend.Start();
    const auto alice = Register(backend, "alice");
    if (Unserved(alice, "ListUploadedImages")) GTEST_SKIP() << "this dev-server serves no images";
    std::string jpeg;
    // 8 by 5 pixels with three channels make 120 bytes, all of the same grey. The different sides
    // would reveal a swap of width and height.
    std::vector<unsigned char> pixels(8 * 5 * 3, 0x80);
    stbi_write_jpg_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &jpeg, 8, 5, 3, pixels.data(), 90);
    const auto file = backend.Dir() / "me.jpg";
    // The stream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the file before the upload command opens it.
    std::ofstream(file, std::ios::binary) << jpeg;

    const auto uploaded = RunCli(alice, {"image", "upload", file.string()});
    ASSERT_EQ(uploaded.ExitCode, 0) << uploaded.Err;
    const auto location = CliJson(uploaded);
    // Checked first because the conversion to a string below throws when the value is not one.
    ASSERT_TRUE(location["url"].is_string()) << uploaded.Out;
    ASSERT_TRUE(location["imageId"].is_string()) << uploaded.Out;
    const std::string url = location["url"];

    const auto out = backend.Dir() / "back.jpg";
    const auto fetched = RunCli(alice, {"image", "get", url, "--out", out.string()});
    ASSERT_EQ(fetched.ExitCode, 0) << fetched.Err;
    const auto found = CliJson(fetched);
    EXPECT_EQ(found["status"], "FOUND");
    EXPECT_EQ(found["width"], 8);
    EXPECT_EQ(found["height"], 5);
    ASSERT_TRUE(found["cacheKey"].is_string());
    std::ifstream back(out, std::ios::binary);
    // JPEG loses detail whenever it is encoded again, so equal bytes show that the picture was
    // passed through unchanged on the way up and back.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>()), jpeg);

    // The key is handed back just as the first fetch reported it. The server recognises its own
    // copy and no picture is sent, so width and height are null.
    const auto again = RunCli(alice, {"image", "get", url, "--etag", found["cacheKey"]});
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_EQ(CliJson(again), (nlohmann::json{{"status", "NOT_MODIFIED"},
                                              {"cacheKey", found["cacheKey"]},
                                              {"width", nullptr},
                                              {"height", nullptr},
                                              {"error", nullptr}}));
}

}  // namespace
}  // namespace IntegrationTests
