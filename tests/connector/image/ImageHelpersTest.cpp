// The image helpers against a scripted transport: what they send, and how a finished
// download becomes a UserImageGetResult.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/image/ImageDecoder.h"
#include "connector/image/ImageUploadUtils.h"
#include "connector/image/UserImageUtils.h"
#include "tests/connector/support/TestImages.h"

namespace {
using namespace VelmoraConnector;
using Status = UserImageGetResult::ResultStatus;

// A response whose state is plain public data. Left alone, it is a finished transfer with status
// 200, no headers and an empty body, so a test sets only what differs.
class ScriptedResponse : public HttpResponse {
public:
    bool done = true;
    bool error = false;
    std::string errorMessage;
    std::int32_t status = 200;
    Bytes body;
    std::vector<std::pair<std::string, std::string>> headers;

    bool Done() override { return done; }
    bool Error() override { return error; }
    std::string ErrorMessage() override { return errorMessage; }
    std::int32_t Status() override { return status; }
    const Bytes& Body() override { return body; }
    // Header names match without regard to case, as in HTTP, and the first match wins when a name
    // occurs twice.
    std::optional<std::string> GetHeader(const std::string& name) override {
        for (const auto& [key, value] : headers) {
            if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
        }
        return std::nullopt;
    }
};

// Records what the helpers ask for and answers with `next`.
class ScriptedTransport : public HttpExecutor {
public:
    // Handed out by pointer and not copied, so a test may fill it in before the call and the
    // request sees those values. Repeated calls return the same object.
    std::shared_ptr<ScriptedResponse> next = std::make_shared<ScriptedResponse>();
    std::string method;
    std::string url;
    FormParts parts;
    HttpHeaders headers;

    // A helper that took this route would end its test with an unexpected exception.
    std::shared_ptr<HttpResponse> Request(const std::string&, const Bytes&, const HttpHeaders&) override {
        throw std::logic_error("the image helpers never post raw bodies");
    }
    // Keeps copies, so the form can be inspected after the helper's own data is gone. Each call
    // overwrites the last one, and only the latest request can be checked.
    std::shared_ptr<HttpResponse> PostForm(const std::string& to, const FormParts& form,
                                           const HttpHeaders& sent) override {
        method = "POST";
        url = to;
        parts = form;
        headers = sent;
        return next;
    }
    // Does not touch parts, which keep the fields of any earlier form.
    std::shared_ptr<HttpResponse> Get(const std::string& to, const HttpHeaders& sent) override {
        method = "GET";
        url = to;
        headers = sent;
        return next;
    }
};

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(ImageUpload, PostsTheParametersInListOrderThenTheFileAsAnUnnamedJpeg) {
    ScriptedTransport transport;
    // std::in_place makes the list present and empty, ready for push_back; std::nullopt would mean
    // that there is no list.
    List<KeyValue> parameters(std::in_place);
    parameters->push_back(std::make_shared<KeyValue>("key", "user/42/image.jpg"));
    parameters->push_back(std::make_shared<KeyValue>("acl", "private"));
    parameters->push_back(std::make_shared<KeyValue>("policy", std::nullopt));
    const Bytes picture = ConnectorTests::EncodedPicture(4, 3, true);

    auto request = ImageUploadUtils::CreateProfileImageUpload(transport, "https://store.test/up", parameters, picture);

    EXPECT_EQ(transport.method, "POST");
    EXPECT_EQ(request->ToString(), "POST https://store.test/up");
    // Three parameters and the file. The test must end here on a mismatch, since the parts are
    // then read by index.
    ASSERT_EQ(transport.parts.size(), 4u);
    EXPECT_EQ(transport.parts[0].name, "key");
    EXPECT_EQ(Text(transport.parts[0].data), "user/42/image.jpg");
    EXPECT_EQ(transport.parts[1].name, "acl");
    EXPECT_EQ(transport.parts[2].name, "policy");
    EXPECT_EQ(Text(transport.parts[2].data), "");  // a null value goes as an empty field
    // Plain fields carry neither a file name nor a content type; only the file part has them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(transport.parts[i].fileName) << i;
        EXPECT_FALSE(transport.parts[i].contentType) << i;
    }
    EXPECT_EQ(transport.parts[3].name, "file");
    // The file name is present but empty, which is not the same as absent: a field without one
    // would have no value here at all.
    EXPECT_EQ(transport.parts[3].fileName, std::optional<std::string>(""));
    EXPECT_EQ(transport.parts[3].contentType, std::optional<std::string>("image/jpeg"));
    // The picture goes out byte for byte, without being encoded again.
    EXPECT_EQ(transport.parts[3].data, picture);
}

TEST(ImageUpload, WithoutParametersOnlyTheFileIsSentAndAKeylessParameterIsRefused) {
    ScriptedTransport transport;
    // The returned request is not needed, because the transport has recorded the form by the time
    // the call returns.
    ImageUploadUtils::CreateProfileImageUpload(transport, "https://store.test/up", std::nullopt, Bytes{1, 2});
    ASSERT_EQ(transport.parts.size(), 1u);
    EXPECT_EQ(transport.parts[0].name, "file");

    List<KeyValue> broken(std::in_place);
    // A missing value is sent as an empty field, but a missing key leaves the field without a
    // name, so the whole upload is refused.
    broken->push_back(std::make_shared<KeyValue>(std::nullopt, "value"));
    EXPECT_THROW(ImageUploadUtils::CreateProfileImageUpload(transport, "https://store.test/up", broken, Bytes{1}),
                 std::invalid_argument);
}

TEST(ImageUpload, TakesAddressAndFieldsFromTheBeginUploadAnswers) {
    ScriptedTransport transport;
    ImageUpload upload;
    upload.url = "https://store.test/a";
    // The list has to be created before anything can be added to it.
    upload.postParameters.emplace();
    upload.postParameters->push_back(std::make_shared<KeyValue>("uploadToken", "t1"));
    ImageUploadUtils::CreateImageUploadRequest(transport, upload, Bytes{9});
    EXPECT_EQ(transport.url, "https://store.test/a");
    ASSERT_EQ(transport.parts.size(), 2u);
    EXPECT_EQ(transport.parts[0].name, "uploadToken");

    // No parameters are set here, so the form holds the file alone. The count of 1 also shows that
    // nothing remains from the upload above.
    UserImageUpload profile;
    profile.url = "https://store.test/p";
    UserImageUtils::CreateProfileImageUploadRequest(transport, profile, Bytes{9});
    EXPECT_EQ(transport.url, "https://store.test/p");
    ASSERT_EQ(transport.parts.size(), 1u);
    EXPECT_EQ(transport.parts[0].name, "file");
}

TEST(ImageGet, AsksIfNoneMatchOnlyWithACacheKey) {
    ScriptedTransport transport;
    ImageUploadUtils::CreateImageGet(transport, "https://store.test/i/1", std::nullopt);
    EXPECT_EQ(transport.method, "GET");
    EXPECT_TRUE(transport.headers.empty());

    // The quotes are part of the cache key and go into the header unchanged.
    UserImageUtils::CreateProfileImageGet(transport, "https://store.test/i/1", "\"abc\"");
    ASSERT_EQ(transport.headers.size(), 1u);
    EXPECT_EQ(transport.headers[0], (std::pair<std::string, std::string>("If-None-Match", "\"abc\"")));
}

// One finished transfer and the result expected from it. The first fields script the response;
// expected, cacheKey and message are what the parser must return, with std::nullopt for a value
// that must be absent.
struct Outcome {
    const char* name;
    bool error;
    std::int32_t status;
    bool pictureBody;
    Status expected;
    std::optional<std::string> cacheKey;
    std::optional<std::string> message;
};

class ParseDoneImageGet : public testing::TestWithParam<Outcome> {};

TEST_P(ParseDoneImageGet, GivesTheResultOfTheFinishedTransfer) {
    const Outcome& outcome = GetParam();
    ScriptedTransport transport;
    transport.next->error = outcome.error;
    // Set in every case, though it may appear in the result only when error is true.
    transport.next->errorMessage = "Connection reset by peer";
    transport.next->status = outcome.status;
    // Every answer carries an ETag, so the cases that expect no cache key prove that it is held
    // back, not merely missing.
    transport.next->headers = {{"ETag", "\"e1\""}};
    if (outcome.pictureBody) transport.next->body = ConnectorTests::EncodedPicture(5, 2, false);
    // The request asks with "e0" while the answer says "e1", so the key in the result can be
    // traced to the answer.
    auto request = ImageUploadUtils::CreateImageGet(transport, "https://store.test/i/1", "\"e0\"");

    UserImageGetResult result = UserImageUtils::ParseDoneProfileImageGet(*request);

    EXPECT_EQ(result.Status, outcome.expected);
    EXPECT_EQ(result.CacheKey, outcome.cacheKey);
    EXPECT_EQ(result.ErrorMessage, outcome.message);
    if (outcome.expected == Status::FOUND) {
        ASSERT_TRUE(result.ProfileImage);
        EXPECT_EQ(result.ProfileImage->Width, 5);
        EXPECT_EQ(result.ProfileImage->Height, 2);
        // Four bytes for each pixel: 5 x 2 x 4 = 40.
        EXPECT_EQ(result.ProfileImage->Pixels.size(), 5u * 2u * 4u);
    } else {
        EXPECT_FALSE(result.ProfileImage);
    }
}

// The transport failure comes with status 200 and a good picture, so it passes only if the error
// flag is looked at before the status and body. A 304 gives a cache key but no picture, since
// there is no new one to hand out.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ParseDoneImageGet,
    testing::Values(Outcome{"Found", false, 200, true, Status::FOUND, "\"e1\"", std::nullopt},
                    Outcome{"NotModified", false, 304, false, Status::NOT_MODIFIED, "\"e1\"", std::nullopt},
                    Outcome{"NotFound", false, 404, false, Status::NOT_FOUND, std::nullopt, "status code 404 returned"},
                    Outcome{"OtherStatus", false, 503, false, Status::ERROR, std::nullopt, "status code 503 returned"},
                    Outcome{"TransportFailure", true, 200, true, Status::ERROR, std::nullopt,
                            "request object had an error: Connection reset by peer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageGet, AnUnfinishedTransferIsAnArgumentErrorNamingTheRequest) {
    ScriptedTransport transport;
    transport.next->done = false;
    auto request = ImageUploadUtils::CreateImageGet(transport, "https://store.test/i/9", std::nullopt);
    // Caught by hand because the message is checked as well; it must end with the method and
    // address of the request.
    try {
        ImageUploadUtils::ParseDoneImageGet(*request);
        FAIL() << "an unfinished transfer was parsed";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "the supplied www is not done: GET https://store.test/i/9");
    }
}

// A 200 whose body is no whole picture (cut short, or an error page) must not be reported
// as a found image, nor hand out the ETag of an image the host does not have.
TEST(ImageGet, AnAnswerThatIsNoWholePictureIsAnErrorWithoutCacheKey) {
    const Bytes png = ConnectorTests::EncodedPicture(16, 16, false);
    // Half a PNG, nothing at all, and the start of an HTML page. The status stays at its default
    // of 200, so only the body can give these away.
    const std::vector<Bytes> bodies = {
        Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
        Bytes{},
        Bytes{'<', 'h', 't', 'm', 'l', '>'},
    };
    for (const auto& body : bodies) {
        ScriptedTransport transport;
        transport.next->body = body;
        transport.next->headers = {{"ETag", "\"e1\""}};
        auto request = ImageUploadUtils::CreateImageGet(transport, "https://store.test/i/1", std::nullopt);
        UserImageGetResult result = ImageUploadUtils::ParseDoneImageGet(*request);
        EXPECT_EQ(result.Status, Status::ERROR) << body.size();
        EXPECT_FALSE(result.ProfileImage);
        EXPECT_FALSE(result.CacheKey);
        ASSERT_TRUE(result.ErrorMessage);
        // Only the beginning is fixed. The decoder's own reason follows it and differs between the
        // bodies.
        EXPECT_EQ(result.ErrorMessage->rfind("the downloaded image could not be read: ", 0), 0u)
            << *result.ErrorMessage;
    }
}

TEST(ImageDecoder, DecodesJpegAndPngToRgbaAndRefusesPicturesTooLargeBeforeDecoding) {
    auto jpeg = ImageDecoder::Decode(ConnectorTests::EncodedPicture(7, 3, true));
    ASSERT_TRUE(jpeg.Image) << jpeg.Error;
    EXPECT_EQ(jpeg.Image->Width, 7);
    EXPECT_EQ(jpeg.Image->Height, 3);
    // The last argument picks the format: true gives a JPEG, false a PNG.
    auto png = ImageDecoder::Decode(ConnectorTests::EncodedPicture(2, 2, false));
    ASSERT_TRUE(png.Image) << png.Error;
    // The top-left pixel of the gradient: red 0, green 0, blue 128, opaque.
    EXPECT_EQ(png.Image->Pixels[0], 0);
    EXPECT_EQ(png.Image->Pixels[2], 128);
    EXPECT_EQ(png.Image->Pixels[3], 255);

    // A PNG header that claims 6000 x 6000 pixels (144 MB of RGBA): refused from the header alone.
    Bytes huge = ConnectorTests::EncodedPicture(1, 1, false);
    // Writes the highest byte first, as PNG stores its numbers: 6000 is 0x1770 and becomes 00 00
    // 17 70.
    auto setBigEndian = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) huge[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type,
    // at 8 + 4 + 4 = 16; the height comes 4 bytes later.
    setBigEndian(16, 6000);  // IHDR width
    setBigEndian(20, 6000);  // IHDR height
    // The header's checksum no longer fits the changed size, yet the message expected is about the
    // size, so that check has to come first.
    auto refused = ImageDecoder::Decode(huge);
    EXPECT_FALSE(refused.Image);
    EXPECT_EQ(refused.Error, "image too large: 6000x6000");
}

// Found by fuzzing: stb_image takes memory for whatever length a PNG chunk claims (2 GB here)
// before it looks for the data. Such a file, and one cut short before its end chunk, are
// refused up front; so is every format but JPEG and PNG.
TEST(ImageDecoder, RefusesPngChunksThatRunPastTheDataAndFormatsOtherThanJpegAndPng) {
    Bytes png = ConnectorTests::EncodedPicture(3, 3, false);
    // Changed as a copy, because the whole picture is needed again below.
    Bytes claiming = png;
    // The IHDR chunk takes 25 bytes: 4 for the length, 4 for the type, 13 of data and 4 for the
    // checksum. This relies on the IDAT chunk coming straight after it.
    const std::size_t idat = 8 + 25;  // after the signature and the IHDR chunk
    // This is the top byte of a 4-byte length, which becomes at least 0x7f000000, or 2130706432.
    claiming[idat] = 0x7f;            // the IDAT chunk now claims about 2 GB
    EXPECT_EQ(ImageDecoder::Decode(claiming).Error, "not a readable image: the PNG data is cut short or corrupt");
    // The end chunk is 12 bytes long, so taking 6 leaves its length and half of its type.
    const Bytes cut(png.begin(), png.end() - 6);  // IEND cut off
    EXPECT_EQ(ImageDecoder::Decode(cut).Error, "not a readable image: the PNG data is cut short or corrupt");
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    EXPECT_EQ(ImageDecoder::Decode(gif).Error, "not a readable image: neither JPEG nor PNG");
    // The untouched picture still decodes, so the refusals above come from the changes and not
    // from the picture itself.
    EXPECT_TRUE(ImageDecoder::Decode(png).Image);
}

// Fixes both the texts and the numbers of the statuses, so that reordering the enumeration, which
// would shift NOT_MODIFIED or ERROR, does not go unnoticed.
TEST(UserImageGetResult, StatusTextsAndNumbers) {
    EXPECT_STREQ(UserImageGetResult::StatusText(Status::FOUND), "FOUND");
    EXPECT_STREQ(UserImageGetResult::StatusText(Status::NOT_FOUND), "NOT_FOUND");
    EXPECT_STREQ(UserImageGetResult::StatusText(Status::NOT_MODIFIED), "NOT_MODIFIED");
    EXPECT_STREQ(UserImageGetResult::StatusText(Status::ERROR), "ERROR");
    EXPECT_EQ(static_cast<int>(Status::NOT_MODIFIED), 2);
    EXPECT_EQ(static_cast<int>(Status::ERROR), 3);
}

}  // namespace
