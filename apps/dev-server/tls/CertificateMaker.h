#pragma once

#include <filesystem>

namespace DevServer {

// Makes a throw-away certificate authority and a server certificate for loopback that it signs,
// so tests and local runs get real certificate checks without any outside authority.
class CertificateMaker {
public:
    struct Files {
        std::filesystem::path CaCertificate;      // ca.pem
        std::filesystem::path ServerCertificate;  // server.pem
        std::filesystem::path ServerKey;          // server-key.pem, readable by the owner only
    };

    // Writes the three files into `directory` (created when missing). The CA's own key is never
    // written: nothing else can be signed with it once this returns. Throws std::runtime_error.
    static Files Make(const std::filesystem::path& directory, int validDays = 30);
};

}  // namespace DevServer
