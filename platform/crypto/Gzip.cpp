/*
 * Packs and unpacks whole buffers with zlib, each call running its own z_stream from init to end.
 * Packing takes a single call into a buffer sized for the worst case. Unpacking cannot know its
 * size beforehand, so it loops over a fixed chunk and appends. A refusal by zlib becomes a
 * CryptoError.
 */
#include "platform/crypto/Gzip.h"

#include <string>

#include <zlib.h>

#include "platform/crypto/CryptoError.h"

namespace Crypto {
namespace {
constexpr int kGzipWindow = 15 + 16;        // 16: gzip wrapper instead of zlib's
constexpr int kAutoDetectWindow = 15 + 32;  // 32: accept gzip or zlib headers
constexpr std::size_t kChunk = 16384;

std::string ZlibText(const char* what, int code, const z_stream& stream) {
    std::string text = what;
    text += " (";
    text += stream.msg != nullptr ? stream.msg : std::to_string(code);
    text += ")";
    return text;
}
}  // namespace

Bytes Gzip::Compress(ByteView data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw CryptoError("gzip: cannot initialise the compressor");
    }
    // The bound covers the worst case for these settings, so one deflate with Z_FINISH can take
    // all the input and must report Z_STREAM_END; any other code is a failure.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int code = deflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    deflateEnd(&stream);
    if (code != Z_STREAM_END) throw CryptoError(ZlibText("gzip: compression failed", code, stream));
    out.resize(produced);
    return out;
}

Bytes Gzip::Decompress(ByteView data) {
    z_stream stream{};
    if (inflateInit2(&stream, kAutoDetectWindow) != Z_OK) {
        throw CryptoError("gzip: cannot initialise the decompressor");
    }
    Bytes out;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int code = Z_OK;
    std::uint8_t buffer[kChunk];
    while (true) {
        stream.next_out = buffer;
        stream.avail_out = kChunk;
        code = inflate(&stream, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END) break;
        out.insert(out.end(), buffer, buffer + (kChunk - stream.avail_out));
        if (code == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // Another gzip member follows, as `gzip -d` would also read it.
            if (inflateReset(&stream) != Z_OK) break;
            // Trailing bytes that do not form a valid header fail the next inflate, so the call
            // throws instead of returning what was already unpacked.
            continue;
        }
        // A full chunk may mean zlib still holds output, so used-up input alone does not prove
        // truncation; unused room in the chunk as well does.
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            code = Z_BUF_ERROR;  // input ended before the stream did
            break;
        }
    }
    std::string failure =
        (code == Z_STREAM_END) ? std::string() : ZlibText("gzip: corrupt or truncated stream", code, stream);
    inflateEnd(&stream);
    if (!failure.empty()) throw CryptoError(failure);
    return out;
}

}  // namespace Crypto
