/*
 * Takes image uploads as multipart forms and serves the stored images with conditional GETs. An
 * upload is gathered in memory under a running size limit, checked for its three fields, then
 * passed to the image table with a hash of the token and a tag derived from the bytes. A later GET
 * reads the stored record and compares that tag with the client's to choose between 304 and the
 * full image. The routes capture this object, so it must outlive the server's use of them.
 */
#include "apps/dev-server/images/ImageEndpoints.h"

#include <map>
#include <utility>

#include <httplib.h>
#include <spdlog/spdlog.h>

#include "apps/dev-server/state/SecretHasher.h"

namespace DevServer {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Only picture types are served as what they claim; anything else goes out as plain bytes, and
// no browser may guess otherwise, so an upload cannot become a page of this server's origin.
std::string ServedType(const std::string& declared) {
    // The comparison is exact, so "image/PNG" or a type with parameters falls through to plain
    // bytes.
    for (const char* type : {"image/jpeg", "image/png", "image/gif", "image/webp"}) {
        if (declared == type) return declared;
    }
    return "application/octet-stream";
}

// Room for the form's text fields and part headers beside the image.
constexpr std::size_t kFieldBytes = 16 * 1024;
// Counts distinct field names, since the parts are kept in a map by name.
constexpr std::size_t kMaxParts = 8;

void Plain(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain");
}

}  // namespace

ImageEndpoints::ImageEndpoints(StateStore& store, std::size_t maxImageBytes, Clock clock)
    : images_(store), maxImageBytes_(maxImageBytes), clock_(std::move(clock)) {}

// Walks the comma-separated list and compares each trimmed entry. For the tag "abc" in quotes, the
// value "x", W/"abc" fails on its first entry and matches on the second once W/ is removed. An
// empty entry, as after a trailing comma, matches nothing.
bool ImageEndpoints::Matches(const std::string& ifNoneMatch, const std::string& etag) {
    std::size_t start = 0;
    while (start <= ifNoneMatch.size()) {
        const auto comma = ifNoneMatch.find(',', start);
        std::string candidate =
            Trim(ifNoneMatch.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (candidate.rfind("W/", 0) == 0) candidate.erase(0, 2);
        if (candidate == "*" || (!candidate.empty() && candidate == etag)) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

void ImageEndpoints::Install(httplib::Server& server) {
    // Read through a receiver, as the protocol route is (which would otherwise take this path
    // first): the size cap holds while the form arrives, whatever its transfer encoding.
    server.Post("/dev/images/upload", [this](const httplib::Request& req, httplib::Response& res,
                                             const httplib::ContentReader& reader) {
        if (!req.is_multipart_form_data()) return Plain(res, 400, "a multipart form is needed");
        std::map<std::string, httplib::MultipartFormData> parts;
        std::string current;
        std::size_t total = 0;
        bool tooLarge = false;
        const bool read = reader(
            [&](const httplib::MultipartFormData& header) {
                current = header.name;
                // A repeated name replaces the earlier part, so the last one counts, though the
                // bytes of both stay in total.
                parts[current] = httplib::MultipartFormData{header.name, {}, header.filename, header.content_type};
                return parts.size() <= kMaxParts;
            },
            [&](const char* data, std::size_t length) {
                total += length;
                // A coarse limit over all parts together, tested before appending so that memory
                // stays bounded. With 524288 image bytes allowed it stops past 540672.
                if (total > maxImageBytes_ + kFieldBytes) {
                    tooLarge = true;
                    return false;
                }
                parts[current].content.append(data, length);
                return true;
            });
        // The second test is the exact one: a file of 530000 bytes passes the coarse limit above
        // but exceeds 524288. The flag also separates an oversized form from other read failures,
        // which get 400.
        if (tooLarge || (parts.count("file") && parts["file"].content.size() > maxImageBytes_)) {
            // The reader may have stopped midway, leaving body bytes that must not be taken for
            // the next request on this connection.
            res.set_header("Connection", "close");
            return Plain(res, 413, "an image holds at most " + std::to_string(maxImageBytes_) + " bytes");
        }
        if (!read || !parts.count("imageId") || !parts.count("uploadToken") || !parts.count("file")) {
            return Plain(res, 400, "a multipart form with imageId, uploadToken and file is needed");
        }
        const auto& file = parts["file"];
        if (file.content.empty()) return Plain(res, 400, "the file is empty");
        const std::string& imageId = parts["imageId"].content;
        const std::string& token = parts["uploadToken"].content;
        // Derived from the content alone, so identical bytes get the same tag. The quotes are part
        // of the stored tag, as Matches compares them too.
        const std::string etag = "\"" + SecretHasher::Sha256Hex(file.content).substr(0, 32) + "\"";
        // Only the hash of the token is passed on, never the token itself.
        if (!images_.Fill(imageId, SecretHasher::Sha256Hex(token), file.content, ServedType(file.content_type), etag,
                          clock_())) {
            return Plain(res, 403, "no open upload for this image and token");
        }
        spdlog::info("image {} uploaded, {} bytes", imageId, file.content.size());
        Plain(res, 200, "uploaded");
    });

    server.Get("/dev/images/([0-9a-f]{1,64})", [this](const httplib::Request& req, httplib::Response& res) {
        const auto stored = images_.Read(req.matches[1]);
        if (!stored) return Plain(res, 404, "no such image");
        res.set_header("ETag", stored->ETag);
        res.set_header("X-Content-Type-Options", "nosniff");
        // The tag header is already set here, so the 304 carries it as well, without a body.
        if (req.has_header("If-None-Match") && Matches(req.get_header_value("If-None-Match"), stored->ETag)) {
            res.status = 304;
            return;
        }
        res.status = 200;
        res.set_content(stored->Bytes, stored->ContentType.c_str());
    });
}

}  // namespace DevServer
