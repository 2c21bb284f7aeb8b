// connector-cli image get against a storage stand-in on loopback (plain HTTP, in this process).
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>

#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

// Encodes a single-colour RGB picture as PNG in memory. The same bytes are served by the store and
// later compared with the file the command wrote.
std::string Png(int width, int height) {
    // The cast makes the whole product std::size_t. A 6 by 4 picture takes 6 * 4 * 3 = 72 bytes,
    // in rows of 18 without padding, which is the stride passed below.
    std::string pixels(static_cast<std::size_t>(width) * height * 3, '\x40');
    std::string out;
    // The encoder hands its output to a plain function pointer, so the lambda captures nothing and
    // reaches the string through the context pointer.
    stbi_write_png_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &out, width, height, 3, pixels.data(), width * 3);
    return out;
}

// An HTTP server on its own thread. The handlers are registered before listening starts, and they
// read picture_ through this from the server's thread, so picture_ must not change after
// construction.
class ImageStore {
public:
    explicit ImageStore(std::string picture) : picture_(std::move(picture)) {
        server_.Get("/images/7", [this](const httplib::Request& request, httplib::Response& response) {
            response.set_header("ETag", "\"v7\"");
            // The key is compared with its quotes, as one string. The ETag header is set before
            // this check, so the 304 carries it too.
            if (request.get_header_value("If-None-Match") == "\"v7\"") {
                response.status = 304;
                return;
            }
            response.set_content(picture_, "image/png");
        });
        // A success status and an ETag around a body that is no image: the client can only notice
        // by decoding it.
        server_.Get("/images/broken", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("ETag", "\"b\"");
            response.set_content("<html>gateway</html>", "text/html");
        });
        // The system picks a free port, so parallel runs do not collide. The port must be known
        // before Url is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The loop below holds the constructor until the server runs, so a test cannot ask too
        // early.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ImageStore() {
        // Stopping makes the listen call return. Without it the join would wait for ever, and
        // destroying a thread that is still joinable ends the process.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    std::string picture_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Runs the command to its end with the arguments placed after "image get". Its own limit of 20
// seconds is below the 30 given to the process, so a slow answer shows up as the command's error.
ChildProcess::Result ImageGet(const std::filesystem::path& config, std::vector<std::string> arguments) {
    std::vector<std::string> argv = {(std::filesystem::path(BIN_DIR) / "connector-cli").string(),
                                     "--config",
                                     config.string(),
                                     "--timeout",
                                     "20",
                                     "image",
                                     "get"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::Run(argv, std::chrono::seconds(30));
}

TEST(ConnectorCliImageGet, PrintsOneResultObjectPerOutcomeAndWritesTheImage) {
    TestBackend backend;  // only for its config and folder: no server is started
    const auto config = backend.WriteClientConfig();
    const std::string picture = Png(6, 4);
    ImageStore store(picture);
    const auto out = backend.Dir() / "got.png";

    const auto found = ImageGet(config, {store.Url("/images/7"), "--out", out.string()});
    ASSERT_EQ(found.ExitCode, 0) << found.Err;
    // The whole object is compared, so an extra or missing member fails as well; "error" has to be
    // present as null.
    EXPECT_EQ(
        nlohmann::json::parse(found.Out),
        (nlohmann::json{{"status", "FOUND"}, {"cacheKey", "\"v7\""}, {"width", 6}, {"height", 4}, {"error", nullptr}}));
    std::ifstream written(out, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>()), picture);

    const auto same = ImageGet(config, {store.Url("/images/7"), "--etag", "\"v7\""});
    ASSERT_EQ(same.ExitCode, 0) << same.Err;
    EXPECT_EQ(nlohmann::json::parse(same.Out), (nlohmann::json{{"status", "NOT_MODIFIED"},
                                                               {"cacheKey", "\"v7\""},
                                                               {"width", nullptr},
                                                               {"height", nullptr},
                                                               {"error", nullptr}}));

    // No handler is registered for this path, so the server answers 404. That counts as an
    // outcome, not a failure: the exit code stays 0.
    const auto missing = ImageGet(config, {store.Url("/images/8")});
    ASSERT_EQ(missing.ExitCode, 0) << missing.Err;
    EXPECT_EQ(nlohmann::json::parse(missing.Out)["status"], "NOT_FOUND");
    EXPECT_EQ(nlohmann::json::parse(missing.Out)["error"], "status code 404 returned");

    const auto broken = ImageGet(config, {store.Url("/images/broken")});
    EXPECT_EQ(broken.ExitCode, 1);
    EXPECT_EQ(nlohmann::json::parse(broken.Out)["status"], "ERROR");
    // The server did send an ETag. Reporting it would let a caller ask with the key of a picture
    // it never got.
    EXPECT_TRUE(nlohmann::json::parse(broken.Out)["cacheKey"].is_null());

    // Nothing is expected to listen on port 1, so the request fails before there is an HTTP
    // status. Only the start of the message is compared, because the rest comes from the
    // transport.
    const auto refused = ImageGet(config, {"http://127.0.0.1:1/images/7"});
    EXPECT_EQ(refused.ExitCode, 1);
    const auto error = nlohmann::json::parse(refused.Out)["error"].get<std::string>();
    EXPECT_EQ(error.rfind("request object had an error: ", 0), 0u) << error;
}

}  // namespace
}  // namespace IntegrationTests
