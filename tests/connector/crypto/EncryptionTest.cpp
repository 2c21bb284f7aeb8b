/*
 * Checks the connector's ciphers, hashes, hex, gzip, stream and clock helpers, mostly against
 * published vectors, values computed elsewhere or the system's gzip, because a round trip alone
 * would miss a mistake made the same way in both directions. AES is tested at two levels:
 * Crypto::AesCbc directly, with padding switched by its last argument, and Encryption on top of
 * it, which pads and reports failures as CryptographicError. Some state outlives a single call:
 * the cipher each thread keeps, the prefix used by Encode, and the TZ variable, which its fixture
 * puts back.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "connector/Utils.h"
#include "connector/Velmora.h"
#include "connector/crypto/CryptographicError.h"
#include "connector/crypto/Encryption.h"
#include "connector/request/internal/RawRequest.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Pbkdf2.h"
#include "tests/connector/support/TempDir.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using VelmoraConnector::Bytes;
using VelmoraConnector::CryptographicError;
using VelmoraConnector::Encryption;

// Uses the connector's own parser, which the Hex tests check against literal bytes. That parser
// drops an odd last digit without an error, so a constant that lost one digit would come out a
// byte short.
Bytes Hex(const std::string& hex) {
    return Encryption::StringToByteArray(hex);
}
// Copies by length and not up to a terminator, so zero bytes inside the text are kept; one of the
// PBKDF2 vectors needs that.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// NIST SP 800-38A, F.2: the four-block CBC example under each key size.
struct NistCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of letters
    // and digits.
    const char* name;
    // Its length picks the AES variant: 32, 48 or 64 hex digits are 16, 24 or 32 bytes.
    const char* key;
    const char* cipher;
};
const char* NistIv = "000102030405060708090a0b0c0d0e0f";
// 128 hex digits are 64 bytes, exactly four blocks, so the text can be encrypted without padding.
const char* NistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

class NistCbc : public testing::TestWithParam<NistCase> {};

TEST_P(NistCbc, RawCipherMatchesTheVectorBothWays) {
    const auto& c = GetParam();
    // The final false turns padding off; with it on, the result would be 80 bytes and not match
    // the 64-byte vector.
    const Bytes cipher = Crypto::AesCbc::Encrypt(Hex(c.key), Hex(NistIv), Hex(NistPlain), false);
    // Both sides go through the same formatter, because it writes capitals while the vectors are
    // in small letters. A mismatch then prints as readable hex.
    EXPECT_EQ(Encryption::ByteArrayToHexString(cipher), Encryption::ByteArrayToHexString(Hex(c.cipher)));
    const Bytes plain = Crypto::AesCbc::Decrypt(Hex(c.key), Hex(NistIv), Hex(c.cipher), false);
    EXPECT_EQ(plain, Hex(NistPlain));
}

TEST_P(NistCbc, PaddedEncryptionAddsOneFullBlockAfterTheVector) {
    const auto& c = GetParam();
    // A whole-block plain text gains one block of padding (16 bytes of 0x10); the first
    // four blocks stay the vector's.
    const Bytes cipher = Encryption::Encrypt(Hex(NistPlain), Hex(c.key), Hex(NistIv));
    ASSERT_EQ(cipher.size(), 80u);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), Hex(c.cipher));
    // Decrypting takes the padding block off again: 80 bytes go in and the original 64 come out.
    EXPECT_EQ(Encryption::Decrypt(cipher, Hex(c.key), Hex(NistIv)), Hex(NistPlain));
}

INSTANTIATE_TEST_SUITE_P(Sp80038a, NistCbc,
                         testing::Values(NistCase{"Aes128", "2b7e151628aed2a6abf7158809cf4f3c",
                                                  "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                                  "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
                                         NistCase{"Aes192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
                                                  "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
                                                  "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
                                         NistCase{"Aes256",
                                                  "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                                                  "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                                  "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"}),
                         [](const testing::TestParamInfo<NistCase>& info) { return info.param.name; });

// Each thread keeps its cipher set up with the last key: a change of key, direction or
// padding between calls, and a failed call, must all be honoured.
TEST(Encryption, KeyDirectionAndPaddingChangesBetweenCallsAreHonoured) {
    const Bytes nistKey = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes nistCipher =
        Hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
            "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    const Bytes otherKey = Hex("000102030405060708090a0b0c0d0e0f");  // same length, other key
    const Bytes longKey = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = Hex(NistIv);
    const Bytes plain = Hex(NistPlain);
    namespace pc = Crypto;

    // The second round starts with the cipher as the failed calls and key changes of the first one
    // left it.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(pc::AesCbc::Encrypt(nistKey, iv, plain, false), nistCipher);
        // Same key length, direction and padding as the call before, so only a comparison of the
        // key bytes themselves can notice the change.
        const Bytes other = pc::AesCbc::Encrypt(otherKey, iv, plain, false);
        EXPECT_NE(other, nistCipher);
        // Now only the direction changes, under the key just used.
        EXPECT_EQ(pc::AesCbc::Decrypt(otherKey, iv, other, false), plain);
        EXPECT_EQ(pc::AesCbc::Encrypt(nistKey, iv, plain, false), nistCipher);
        // Padding on under the same key adds a block; off again, it is gone.
        const Bytes padded = Encryption::Encrypt(plain, nistKey, iv);
        ASSERT_EQ(padded.size(), 80u);
        EXPECT_EQ(Bytes(padded.begin(), padded.begin() + 64), nistCipher);
        // Padding was on in the calls just before; if it stayed on, this result would be 80 bytes
        // long.
        EXPECT_EQ(pc::AesCbc::Encrypt(nistKey, iv, plain, false), nistCipher);
        EXPECT_EQ(pc::AesCbc::Decrypt(nistKey, iv, nistCipher, false), plain);
        EXPECT_EQ(Encryption::Decrypt(padded, nistKey, iv), plain);
        // A vector change under the same key changes the text.
        EXPECT_NE(pc::AesCbc::Encrypt(nistKey, Bytes(16, 0), plain, false), nistCipher);
        // Goes from a 16-byte key to a 32-byte one, so the kept cipher has to change its variant
        // and not only its key.
        EXPECT_EQ(Encryption::Decrypt(Encryption::Encrypt(plain, longKey, iv), longKey, iv), plain);
        // A failure (the wrong key leaves bad padding) does not spoil the next call.
        EXPECT_THROW(Encryption::Decrypt(padded, otherKey, iv), CryptographicError);
        EXPECT_EQ(Encryption::Decrypt(padded, nistKey, iv), plain);
        // Fails on the key's size, 15 bytes, where the failure above came from the padding at the
        // end of a decryption.
        EXPECT_THROW(Encryption::Encrypt(plain, Bytes(15, 1), iv), CryptographicError);
        EXPECT_EQ(pc::AesCbc::Encrypt(nistKey, iv, plain, false), nistCipher);
    }
}

// The text has 33 bytes, so the cipher text has 48: two full blocks and a third with one byte of
// text and 15 of padding. A buffer of 48 + 16 = 64 bytes is accepted, while one of 48 is refused
// although the plain text would fit. Callers must size the buffer by the cipher text plus a block,
// not by the text they expect.
TEST(Encryption, DecryptIntoFillsTheCallersBufferOrRefusesASmallOne) {
    const Bytes key = ConnectorTests::SharedKey();
    const Bytes iv(16, 7);
    const Bytes plain = Text("a body of some thirty-three bytes");
    const Bytes cipher = Encryption::Encrypt(plain, key, iv);
    Bytes out(cipher.size() + 16, 0xee);
    // The buffer keeps its size, so only the returned length tells where the plain text ends.
    const std::size_t length = Encryption::DecryptInto(cipher, key, iv, out);
    ASSERT_EQ(length, plain.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length)), plain);
    Bytes small(cipher.size());
    EXPECT_THROW(Encryption::DecryptInto(cipher, key, iv, small), CryptographicError);
    // The argument order differs here: key, vector, cipher text, where Decrypt takes the cipher
    // text first. All are byte arrays, so the compiler does not catch a swap.
    EXPECT_EQ(VelmoraConnector::Velmora::DeserializeResponseToString(key, iv, cipher),
              std::string(plain.begin(), plain.end()));
}

TEST(Encryption, RoundTripsBodiesOfEveryLengthAroundABlock) {
    const Bytes key = ConnectorTests::SharedKey();
    const Bytes iv = Encryption::SecuredRandom(16);
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        Bytes plain(length);
        // Neighbouring blocks get different bytes: the first starts with 3, the second with 16 * 7
        // + 3 = 115. Swapped or repeated blocks would therefore show.
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const Bytes cipher = Encryption::Encrypt(plain, key, iv);
        // Padding adds 1 to 16 bytes, never none: 15 bytes become 16, 16 become 32, and 1000
        // become (62 + 1) * 16 = 1008.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Encryption::Decrypt(cipher, key, iv), plain) << length;
    }
}

// With no text, the one block is all padding, so an empty body is never sent as zero bytes.
TEST(Encryption, EmptyBodyIsOneBlockAndDecryptsToEmpty) {
    const Bytes key = ConnectorTests::SharedKey();
    const Bytes iv(16, 0x42);
    const Bytes cipher = Encryption::Encrypt({}, key, iv);
    EXPECT_EQ(cipher.size(), 16u);
    EXPECT_TRUE(Encryption::Decrypt(cipher, key, iv).empty());
}

TEST(Encryption, CipherErrorsReachTheCaller) {
    const Bytes key = ConnectorTests::SharedKey();
    const Bytes iv(16, 1);
    // One wrong size per line: a key of 15 bytes, a vector of 8, and a cipher text of 20, which is
    // not a multiple of 16.
    EXPECT_THROW(Encryption::Encrypt(Text("x"), Bytes(15, 1), iv), CryptographicError);
    EXPECT_THROW(Encryption::Encrypt(Text("x"), key, Bytes(8, 1)), CryptographicError);
    EXPECT_THROW(Encryption::Decrypt(Bytes(20, 1), key, iv), CryptographicError);
    // A block whose plain text ends in 0x00 is never valid PKCS#7 padding.
    const Bytes zeros = Crypto::AesCbc::Encrypt(key, iv, Bytes(16, 0), false);
    // Key, vector and length are all right here, so only the padding check can refuse this block.
    // It had to be encrypted without padding, as Encrypt would have added a valid block after the
    // zeros.
    EXPECT_THROW(Encryption::Decrypt(zeros, key, iv), CryptographicError);
}

// Each call to SerializeRequest draws a new 16-byte vector, so equal requests do not give equal
// cipher texts. The vector travels in the field named EncryptionSalt, and the receiver needs it to
// decrypt, as the call to DeserializeResponseToString shows.
TEST(Encryption, TwoSendsOfOneRequestDifferInVectorAndCipherText) {
    VelmoraConnector::RawRequest raw;
    raw.URI = "game/common/settings";
    raw.requestData["userId"] = 5;
    const Bytes key = ConnectorTests::SharedKey();
    const auto first = VelmoraConnector::Velmora::SerializeRequest(raw, key);
    const auto second = VelmoraConnector::Velmora::SerializeRequest(raw, key);
    EXPECT_EQ(first.EncryptionSalt.size(), 16u);
    EXPECT_NE(first.EncryptionSalt, second.EncryptionSalt);
    EXPECT_NE(first.EncryptedBody, second.EncryptedBody);
    EXPECT_EQ(first.Body, second.Body);
    EXPECT_EQ(VelmoraConnector::Velmora::DeserializeResponseToString(key, first.EncryptionSalt, first.EncryptedBody),
              raw.Json());
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check. What follows "body->" is left open.
    EXPECT_EQ(first.ToString().rfind("command->game/common/settings, salt->" +
                                         Encryption::ByteArrayToHexString(first.EncryptionSalt) + ", body->",
                                     0),
              0u);
}

TEST(Hashing, Sha1KnownAnswersInUpperCase) {
    EXPECT_EQ(Encryption::sha1(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(Encryption::sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

// Password and salt are std::string and not plain pointers because one vector has a zero byte in
// each. Such a case must pass its length, as in std::string("pass\0word", 9), or the text would
// end at the zero.
struct Pbkdf2Case {
    std::string password;
    std::string salt;
    int iterations;
    std::size_t length;
    const char* derived;
};

class Rfc6070 : public testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Rfc6070, DerivesTheVector) {
    const auto& c = GetParam();
    // SHA-1 gives 20 bytes at a time, so the lengths try three paths: 20 is one whole block, 25
    // needs a second block of which 5 bytes are used, and 16 cuts the first one short.
    const Bytes derived = Crypto::Pbkdf2::HmacSha1(Text(c.password), Text(c.salt), c.iterations, c.length);
    EXPECT_EQ(Encryption::ByteArrayToHexString(derived), Encryption::ByteArrayToHexString(Hex(c.derived)));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Rfc6070,
    testing::Values(Pbkdf2Case{"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
                    Pbkdf2Case{"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
                    Pbkdf2Case{"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
                    Pbkdf2Case{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
                               "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
                    Pbkdf2Case{std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
                               "56fa6aa75548099dcc37d7f03425e0c3"}),
    [](const testing::TestParamInfo<Pbkdf2Case>& info) {
        // Gives names such as Iterations4096Length25. They are unique only while no two vectors
        // share both numbers, so a new vector with a pair already in use needs another naming
        // rule.
        return "Iterations" + std::to_string(info.param.iterations) + "Length" + std::to_string(info.param.length);
    });

// The iteration count and the output length are fixed inside sha1WithSalt; the 32 hex digits
// expected are its 16 bytes. Changing either number changes every derived value.
TEST(Hashing, Sha1WithSaltIs65536IterationsSixteenBytes) {
    // Reference values from Python's hashlib.pbkdf2_hmac and `openssl kdf ... PBKDF2`.
    EXPECT_EQ(Encryption::sha1WithSalt("password", Text("salt")), "1B5CE618FB51582A1027044C7D679B27");
    EXPECT_EQ(Encryption::sha1WithSalt("correct horse", Hex(ConnectorTests::FileStoreSaltHex)),
              "244DF97A44BD258C104B8BC5AC096BE8");
}

TEST(Hashing, EncodeHashesThePrefixedTextInLowerCase) {
    // The prefix is set through a static call and stays set after this test, so it has to be in
    // place before Encode is called.
    Encryption::SetEncodePrefix(ConnectorTests::EncodePrefix);
    // sha1("TESTPRFX" + "player@example.com"), computed outside.
    EXPECT_EQ(Encryption::Encode("player@example.com"), "d5562347314fe3e08856505f3908123906749350");
}

// Digits of either case are accepted, and of an odd count the last digit is dropped: "abc" gives
// the single byte 0xab. A character that is no hex digit throws std::invalid_argument, not
// CryptographicError, so callers that catch only the latter will miss it.
TEST(Hex, StringToByteArrayCases) {
    EXPECT_EQ(Encryption::StringToByteArray("0aFf"), (Bytes{0x0a, 0xff}));
    EXPECT_EQ(Encryption::StringToByteArray("0AfF"), (Bytes{0x0a, 0xff}));
    EXPECT_EQ(Encryption::StringToByteArray("abc"), (Bytes{0xab}));
    EXPECT_TRUE(Encryption::StringToByteArray("").empty());
    EXPECT_THROW(Encryption::StringToByteArray("0g"), std::invalid_argument);
    EXPECT_EQ(Encryption::ByteArrayToHexString(Bytes{}), "");
    EXPECT_EQ(Encryption::ByteArrayToHexString(Bytes{0x00, 0x9a, 0xff}), "009AFF");
}

// Runs a shell command and returns its standard output byte for byte, zeros included, so it can
// carry a gzip stream. It throws if the command cannot be started or ends with a failure.
std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    // Closing waits for the command to end and gives its wait status, which is not the plain exit
    // code: on Linux, exit code 1 is reported as 256.
    const int status = pclose(pipe);
    if (status != 0) throw std::runtime_error(command + " failed with " + std::to_string(status));
    return output;
}

TEST(Gzip, SystemGzipReadsOurStreamAndWeReadItsStream) {
    ConnectorTests::TempDir dir;
    std::string text;
    // Repetitive on purpose, so that the compressed form is sure to be smaller than the text.
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + " of the gzip check\n";

    const Bytes compressed = Encryption::CompressWithGzip(Text(text));
    EXPECT_LT(compressed.size(), text.size());
    {
        // The inner scope closes the file, and so writes out what is still buffered, before gzip
        // opens it.
        std::ofstream file(dir / "ours.gz", std::ios::binary);
        file.write(reinterpret_cast<const char*>(compressed.data()), static_cast<std::streamsize>(compressed.size()));
    }
    EXPECT_EQ(RunCommand("gzip -d -c '" + (dir / "ours.gz") + "'"), text);

    {
        std::ofstream file(dir / "theirs.txt", std::ios::binary);
        file << text;
    }
    const std::string theirs = RunCommand("gzip -c '" + (dir / "theirs.txt") + "'");
    EXPECT_EQ(Encryption::ReadCompressedDataWithGzip(Text(theirs)), Text(text));

    // Cut after 20 bytes, the stream has lost its end; that must be an error and not a shorter
    // text.
    EXPECT_THROW(Encryption::ReadCompressedDataWithGzip(Bytes(compressed.begin(), compressed.begin() + 20)),
                 CryptographicError);
    EXPECT_TRUE(Encryption::ReadCompressedDataWithGzip(Encryption::CompressWithGzip({})).empty());
}

TEST(Streams, ReadFullyReadsPastOneChunk) {
    // Two stretches of 16384 bytes and a rest of 5, so the last read is a partial one. The 'y' is
    // the first byte of the second stretch and would be missing or out of place if a stretch were
    // lost or repeated.
    std::string data(16384 * 2 + 5, 'x');
    data[16384] = 'y';
    std::istringstream stream(data);
    EXPECT_EQ(Encryption::ReadFully(stream), Text(data));
}

// Changes the time zone of the whole process for one test and puts it back afterwards, so later
// tests see the zone they started with.
class TimeZone : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied at once, because the pointer from getenv may no longer be valid after setenv.
        if (tz != nullptr) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps the zone it has read, so a change to TZ is followed by tzset here
        // and in Use.
        tzset();
    }
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Empty means TZ was not set at all, which is not the same as set to an empty text, so
    // TearDown then removes the variable.
    std::optional<std::string> saved_;
};

TEST_F(TimeZone, LocalTimestampDiffersFromUtcByTheOffset) {
    using VelmoraConnector::Utils;
    Use("UTC0");
    // The two clocks are read one after the other, in an order C++ does not fix, so the difference
    // may be slightly off either way; 50 ms covers that.
    EXPECT_NEAR(static_cast<double>(Utils::GetLocalEpochTimestamp() - Utils::GetEpochTimestamp()), 0.0, 50.0);
    // The sign in TZ is the reverse of the usual one, as it says what to add to local time to get
    // UTC. "XYZ-9" is therefore UTC+9, a difference of 9 * 3600e3 = 32,400,000 ms, and "XYZ+3"
    // below is UTC-3.
    Use("XYZ-9");  // nine hours east of UTC, no daylight saving
    EXPECT_NEAR(static_cast<double>(Utils::GetLocalEpochTimestamp() - Utils::GetEpochTimestamp()), 9 * 3600e3, 50.0);
    EXPECT_EQ(Utils::GetUtcOffset(std::chrono::system_clock::now()), std::chrono::hours(9));
    Use("XYZ+3");
    EXPECT_EQ(Utils::GetUtcOffset(std::chrono::system_clock::now()), std::chrono::hours(-3));
}

TEST(Time, EpochTimestampIsWholeMillisecondsOfUtc) {
    using namespace std::chrono;
    // The stamp must lie between two readings of the system clock cut to whole milliseconds, which
    // fixes its unit and its epoch without assuming how long the call takes.
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const auto stamp = VelmoraConnector::Utils::GetEpochTimestamp();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // This function is marked deprecated, so the warning is switched off around this one call. It
    // still has to agree with the Utils version to within a second.
    EXPECT_NEAR(static_cast<double>(Encryption::GetEpochTimestamp()), static_cast<double>(stamp), 1000.0);
#pragma GCC diagnostic pop
}

}  // namespace
