/*
 * Builds a two-level certificate chain in memory with OpenSSL and then writes it out as PEM. Make
 * creates a self-signed CA, uses its key to sign a server certificate for loopback, and passes
 * both certificates and the server key to WritePem. NewCertificate fills the parts the two have in
 * common and leaves issuer, extensions and signature to Make, in that order, because the signature
 * covers all that was set before it. OpenSSL objects sit in owning pointers, so an exception from
 * Fail frees them.
 */
#include "apps/dev-server/tls/CertificateMaker.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DevServer {
namespace {

// The free function is part of the type, so these pointers need no stored deleter and cannot be
// paired with the wrong one at run time.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

// Takes the oldest entry from OpenSSL's error queue, which is usually the root cause; a long text
// is cut to fit the buffer.
[[noreturn]] void Fail(const std::string& what) {
    char reason[256] = {0};
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error("certificate: " + what + " (" + reason + ")");
}

KeyPtr MakeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) Fail("cannot generate a P-256 key");
    return key;
}

void SetName(X509_NAME* name, const char* commonName) {
    const auto* text = reinterpret_cast<const unsigned char*>(commonName);
    if (X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("dev-server"), -1,
                                   -1, 0) != 1 ||
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, text, -1, -1, 0) != 1) {
        Fail("cannot set a certificate name");
    }
}

// Values use OpenSSL's configuration syntax, where a leading "critical," makes clients reject the
// certificate if they cannot process the extension. The context supplies the keys: "hash" is
// computed from the subject's public key, and "keyid" is copied from the issuer's certificate.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (!ext || X509_add_ext(cert, ext.get(), -1) != 1) {
        Fail(std::string("cannot add extension ") + OBJ_nid2sn(nid));
    }
}

CertPtr NewCertificate(EVP_PKEY* subjectKey, const char* commonName, int validDays) {
    CertPtr cert(X509_new());
    if (!cert) Fail("cannot allocate a certificate");
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);

    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) Fail("no random serial number");
    serial[0] &= 0x7F;  // keep the serial positive
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> bn(BN_bin2bn(serial, sizeof serial, nullptr));
    if (!bn || !BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()))) Fail("cannot set the serial");

    // Back-dated an hour so a client whose clock runs a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    // Counted from now, not from the back-dated start: 30 days are 2,592,000 seconds, so the whole
    // span is 30 days and one hour.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * validDays);
    if (X509_set_pubkey(cert.get(), subjectKey) != 1) Fail("cannot set the public key");
    SetName(X509_get_subject_name(cert.get()), commonName);
    return cert;
}

// Opens without following a link: a link planted where a file goes (to make us write the
// private key somewhere else) is refused, and a private file is created 0600 from the start.
void WritePem(const std::filesystem::path& path, bool privateFile, const std::function<int(FILE*)>& write) {
    const mode_t mode = privateFile ? 0600 : 0644;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const std::string reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        throw std::runtime_error("certificate: refusing to write " + path.string() + ": " + reason);
    }
    // The mode passed to open applies only to a new file. An existing key file with wider
    // permissions is narrowed here, before any of the key is written.
    if (privateFile && ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        throw std::runtime_error("certificate: cannot make " + path.string() + " private");
    }
    // From here the stream owns the descriptor, and fclose closes both; until then each error path
    // closes it by hand.
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        throw std::runtime_error("certificate: cannot write " + path.string());
    }
    const int ok = write(file);
    // The close flushes buffered data, so a full disk may show up only here. It runs even when
    // `write` failed, so the stream is not leaked.
    const bool closed = std::fclose(file) == 0;
    if (ok != 1 || !closed) throw std::runtime_error("certificate: cannot write " + path.string());
}

}  // namespace

CertificateMaker::Files CertificateMaker::Make(const std::filesystem::path& directory, int validDays) {
    std::filesystem::create_directories(directory);

    KeyPtr caKey = MakeKey();
    CertPtr ca = NewCertificate(caKey.get(), "dev-server loopback CA", validDays);
    // Issuer and subject are the same name, which together with the signature by its own key makes
    // this a root.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    // pathlen:0 lets this CA sign server certificates but no further CA below it.
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) Fail("cannot sign the CA certificate");

    KeyPtr serverKey = MakeKey();
    CertPtr server = NewCertificate(serverKey.get(), "127.0.0.1", validDays);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash");
    // Copies the CA's subject key identifier, so the CA must have received that extension first;
    // "always" makes a missing one an error.
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    if (X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) Fail("cannot sign the server certificate");

    Files files{directory / "ca.pem", directory / "server.pem", directory / "server-key.pem"};
    // Writing starts only once both certificates are signed, so an earlier failure leaves files
    // from a previous run untouched.
    WritePem(files.CaCertificate, false, [&](FILE* f) { return PEM_write_X509(f, ca.get()); });
    WritePem(files.ServerCertificate, false, [&](FILE* f) { return PEM_write_X509(f, server.get()); });
    WritePem(files.ServerKey, true,
             [&](FILE* f) { return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return files;
}

}  // namespace DevServer
