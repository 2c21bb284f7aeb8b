// Form posts and GETs over the libcurl transport, checked on the wire of a loopback server.
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "connector/transport/WebRequestHttpExecutor.h"
#include "tests/connector/support/LoopbackHttpServer.h"

namespace {
using namespace VelmoraConnector;
using ConnectorTests::LoopbackHttpServer;
using ConnectorTests::PollUntilDone;

// Filled by the handler on a server thread and read by the test on its own, hence the lock.
struct Seen {
    std::mutex lock;
    std::string method;
    std::string contentType;
    std::string body;
    std::string ifNoneMatch;
    bool hadIfNoneMatch = false;
};

// Takes one request on a raw socket and keeps its bytes as they came (a form's parts are
// checked byte for byte, which a parsing server would hide).
class RawCapture {
public:
    // Binding with port 0 lets the system pick a free port, which getsockname then reads back. The
    // socket is already listening before the thread starts, so a client that connects before
    // accept runs is queued rather than refused.
    RawCapture() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread is joined before the listener is closed, because Serve still uses that
    // descriptor.
    ~RawCapture() {
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload"; }
    // Waits for the request to have been read.
    std::string Request() {
        // Joining also makes the thread's write to request_ visible here; a second call finds
        // nothing to join and returns the same bytes.
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void Serve() {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::string data;
        char buffer[4096];
        // npos means the end of the headers has not been seen, so the total size is still unknown
        // and reading goes on.
        std::size_t expected = std::string::npos;
        while (expected == std::string::npos || data.size() < expected) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            // A closed connection or an error ends the reading, and whatever arrived so far is
            // kept.
            if (got <= 0) break;
            data.append(buffer, static_cast<std::size_t>(got));
            // The search covers everything gathered so far, since the blank line may be split over
            // two reads.
            const std::size_t end = data.find("\r\n\r\n");
            if (expected == std::string::npos && end != std::string::npos) {
                const std::size_t at = data.find("Content-Length: ");
                // The header name with its colon and space is 16 characters long, so the number
                // starts there. Without the header the body counts as empty.
                const std::size_t length = at == std::string::npos ? 0 : std::stoul(data.substr(at + 16));
                // The total is the headers, the four bytes of the blank line and the body: headers
                // ending at 150 with a length of 300 give 454.
                expected = end + 4 + length;
            }
        }
        const std::string answer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a client that has already gone into a failed send instead of a
        // SIGPIPE that would end the test process.
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(connection);
        request_ = data;
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string request_;
};

// Compares the whole multipart body with a hand-built one, so part order, part headers and line
// breaks all count. The boundary is chosen by the transport, so it is first read from the
// request's own header.
TEST(FormTransport, SendsTextFieldsInOrderThenTheFileFieldWithItsNameAndType) {
    RawCapture capture;
    WebRequestHttpExecutor executor;
    // The file content holds a line break followed by two dashes, which is how a delimiter begins,
    // and must still arrive unchanged.
    const std::string picture("\xff\xd8\x00binary\r\n--not-a-boundary\xff\xd9", 29);
    FormParts parts = {FormPart::Text("key", "uploads/7/a.jpg"), FormPart::Text("policy", "eyJ4Ijoi"),
                       FormPart::File("file", Bytes(picture.begin(), picture.end()), "", "image/jpeg")};
    auto response = executor.PostForm(capture.Url(), parts, {});
    ASSERT_TRUE(PollUntilDone(*response));
    ASSERT_FALSE(response->Error()) << response->ErrorMessage();
    EXPECT_EQ(response->Status(), 204);

    const std::string request = capture.Request();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(request.rfind("POST /upload HTTP/1.1\r\n", 0), 0u) << request;
    const std::string marker = "Content-Type: multipart/form-data; boundary=";
    const std::size_t at = request.find(marker);
    ASSERT_NE(at, std::string::npos) << request;
    // Takes the text from the end of the marker to the end of that line: with the marker at 100,
    // its 44 characters and the line ending at 190, the boundary is 46 characters long. Delimiters
    // in the body carry two more dashes in front.
    const std::string boundary =
        "--" + request.substr(at + marker.size(), request.find("\r\n", at) - at - marker.size());
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    // The file part has an empty file name, yet the filename attribute must still be written. The
    // last delimiter also ends in two dashes, which closes the form.
    const std::string expected =
        boundary + "\r\nContent-Disposition: form-data; name=\"key\"\r\n\r\nuploads/7/a.jpg\r\n" + boundary +
        "\r\nContent-Disposition: form-data; name=\"policy\"\r\n\r\neyJ4Ijoi\r\n" + boundary +
        "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"\"\r\n"
        "Content-Type: image/jpeg\r\n\r\n" +
        picture + "\r\n" + boundary + "--\r\n";
    EXPECT_EQ(body, expected);
    // libcurl can announce a body with an Expect header and wait for a go-ahead, which the raw
    // socket never sends.
    EXPECT_EQ(request.find("Expect:"), std::string::npos);
}

// Fetches the same picture twice, first plainly and then with the tag from the first answer, as a
// caching client does.
TEST(GetTransport, SendsTheGivenHeadersAndKeepsABinaryAnswerAndItsHeaders) {
    Seen seen;
    LoopbackHttpServer server;
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    const std::string png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16);
    server.Server().Get("/images/1", [&](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard guard(seen.lock);
            seen.method = request.method;
            seen.hadIfNoneMatch = request.has_header("If-None-Match");
            seen.ifNoneMatch = request.get_header_value("If-None-Match");
        }
        // A matching tag is answered with 304 and no body; any other request gets the full
        // picture.
        if (seen.ifNoneMatch == "\"v2\"") {
            response.status = 304;
            response.set_header("ETag", "\"v2\"");
            return;
        }
        response.set_header("ETag", "\"v2\"");
        response.set_content(png, "image/png");
    });
    server.Start();

    WebRequestHttpExecutor executor;
    auto first = executor.Get(server.Url("/images/1"), {});
    ASSERT_TRUE(PollUntilDone(*first));
    ASSERT_FALSE(first->Error()) << first->ErrorMessage();
    EXPECT_EQ(first->Status(), 200);
    EXPECT_EQ(std::string(first->Body().begin(), first->Body().end()), png);
    // The server wrote "ETag", so finding it in lower case shows that the lookup ignores case.
    EXPECT_EQ(first->GetHeader("etag"), "\"v2\"");
    {
        std::lock_guard guard(seen.lock);
        EXPECT_EQ(seen.method, "GET");
        EXPECT_FALSE(seen.hadIfNoneMatch);
    }

    auto second = executor.Get(server.Url("/images/1"), {{"If-None-Match", "\"v2\""}});
    ASSERT_TRUE(PollUntilDone(*second));
    EXPECT_EQ(second->Status(), 304);
    // The body must be empty, not the picture left over from the first request.
    EXPECT_TRUE(second->Body().empty());
    EXPECT_EQ(second->GetHeader("ETag"), "\"v2\"");
}

TEST(GetTransport, AnAnswerCutShortIsATransportError) {
    LoopbackHttpServer server;
    // Promises 1000 bytes and sends 10, then closes: the transfer never finished.
    server.Server().Get("/short", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Length", "1000");
        response.set_content_provider(
            1000, "image/png",
            [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The first call writes ten bytes and returns false, which gives up the transfer
                // with 990 bytes still owed; a call at a later offset would write nothing.
                if (offset > 0) return false;
                sink.write("0123456789", 10);
                return false;
            },
            nullptr);
    });
    server.Start();

    WebRequestHttpExecutor executor;
    auto response = executor.Get(server.Url("/short"), {});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_TRUE(response->Error());
    EXPECT_FALSE(response->ErrorMessage().empty());
}

// The 5000-byte answer is five times the limit set here, and the error text has to name that
// limit.
TEST(GetTransport, TheAnswerCapHoldsForImageDownloadsToo) {
    LoopbackHttpServer server;
    server.Server().Get("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(5000, 'x'), "image/png");
    });
    server.Start();
    HttpTransportOptions options;
    options.maxAnswerBytes = 1000;
    WebRequestHttpExecutor executor(options);
    auto response = executor.Get(server.Url("/big"), {});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_TRUE(response->Error());
    EXPECT_NE(response->ErrorMessage().find("1000"), std::string::npos) << response->ErrorMessage();
}

TEST(GetTransport, TransportsWithoutFormsOrGetsSayIt) {
    // Overrides Request alone, so the two calls below reach the base class versions of Get and
    // PostForm.
    struct PostOnly : HttpExecutor {
        std::shared_ptr<HttpResponse> Request(const std::string&, const Bytes&, const HttpHeaders&) override {
            return nullptr;
        }
    } postOnly;
    // The refusal is an exception thrown at the call, unlike a failed transfer, which is reported
    // through the response.
    EXPECT_THROW(postOnly.Get("http://127.0.0.1/", {}), std::logic_error);
    EXPECT_THROW(postOnly.PostForm("http://127.0.0.1/", {}, {}), std::logic_error);
}

}  // namespace
