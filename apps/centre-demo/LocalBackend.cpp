/*
 * Runs a private dev-server on loopback for the length of one demo run. Start clears folders left
 * by dead runs, makes its own, has the server binary create certificates there, writes a config
 * with fresh secrets, launches the server and reads its port from the first line of output. The
 * client config is then the server's own with the real port put in. Errors leave Start as
 * exceptions and the constructor cleans up; folder_ being empty means there is nothing left to
 * remove, which is how a failed start keeps its log.
 */
#include "apps/centre-demo/LocalBackend.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "connector/json/JsonValue.h"
#include "platform/crypto/SecureRandom.h"

namespace CentreDemo {
namespace {

using Clock = std::chrono::steady_clock;

// Two digits per byte, high half first: 0xA7 gives "A7", and 32 bytes give 64 digits.
std::string RandomHex(std::size_t bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const auto byte : Crypto::SecureRandom::Generate(bytes)) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

// Letters and digits only, drawn without bias (bytes at or above 248 are drawn again).
std::string RandomWord(std::size_t length) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string word;
    while (word.size() < length) {
        for (const auto byte : Crypto::SecureRandom::Generate(length)) {
            // There are 62 characters and 248 is 4 * 62, so each one comes from exactly four byte
            // values; 247 % 62 is 61, the final '9'. The size check drops surplus bytes from the
            // last draw.
            if (byte < 248 && word.size() < length) word += kAlphabet[byte % 62];
        }
    }
    return word;
}

// The config holds the run's secrets: created for the owner only, never over an existing file.
void WritePrivateFile(const std::filesystem::path& path, const std::string& text) {
    // O_EXCL makes the call fail when the name exists, and O_CLOEXEC keeps the descriptor out of
    // programs started later.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path.string());
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            close(fd);
            throw std::runtime_error("cannot write " + path.string());
        }
        written += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (close(fd) != 0) throw std::runtime_error("cannot write " + path.string());
}

// The last few lines of a log, for an error message.
std::string Tail(const std::filesystem::path& path) {
    // A log that cannot be opened gives an empty text, and the caller then leaves the tail out.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (text.size() > 1500) text = "..." + text.substr(text.size() - 1500);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

constexpr std::string_view kFolderPrefix = "centre-demo-";
constexpr const char* kOwnerFile = "owner.pid";

// A demo that was killed (SIGKILL, a crash) could not remove its folder, and the folder holds
// that run's key and secrets: the next run removes folders of this user whose owner is gone.
// A folder without an owner file may be a run that is just starting, and is left alone.
void RemoveAbandonedFolders(const std::filesystem::path& temp) {
    std::error_code ec;
    // With the error code, an unreadable temp folder gives an empty loop instead of an exception;
    // the cleanup is best effort.
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        // mkdtemp fills in six characters, so a match is exactly 12 + 6 = 18 long.
        if (name.rfind(kFolderPrefix, 0) != 0 || name.size() != kFolderPrefix.size() + 6) continue;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a matching name is not taken for a
        // folder.
        if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) continue;
        std::ifstream owner(entry.path() / kOwnerFile);
        long pid = 0;
        if (!(owner >> pid) || pid <= 0) continue;
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it
        // exists but may not be signalled.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;  // still running
        std::filesystem::remove_all(entry.path(), ec);
    }
}

std::string Seconds(std::chrono::milliseconds ms) {
    std::ostringstream out;
    out << static_cast<double>(ms.count()) / 1000.0 << " s";
    return out.str();
}

}  // namespace

std::filesystem::path LocalBackend::DevServerNextToSelf() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("cannot find this program's folder (/proc/self/exe)");
    return self.parent_path() / "dev-server";
}

LocalBackend::LocalBackend(const Options& options) : stopGrace_(options.StopGrace) {
    try {
        Start(options);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the server and
        // the folder are cleaned up here.
        Stop();
        throw;
    }
}

LocalBackend::~LocalBackend() {
    Stop();
}

std::string LocalBackend::HelpDeskBase() const {
    // No trailing slash, unlike the client's apiUrl. The port is 0 until Start has read it.
    return "https://127.0.0.1:" + std::to_string(port_);
}

void LocalBackend::Start(const Options& options) {
    const auto started = Clock::now();
    const std::filesystem::path exe = options.DevServer.empty() ? DevServerNextToSelf() : options.DevServer;
    if (access(exe.c_str(), X_OK) != 0)
        throw std::runtime_error("the local backend needs dev-server, not found at " + exe.string() +
                                 " (build the dev-server target)");

    const auto temp = std::filesystem::temp_directory_path();
    RemoveAbandonedFolders(temp);
    // mkdtemp replaces the six X characters in place, so the string holds the real path
    // afterwards.
    std::string pattern = (temp / (std::string(kFolderPrefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a private folder under " + temp.string());
    folder_ = pattern;
    chmod(folder_.c_str(), 0700);  // mkdtemp's mode already; said again so no umask matters
    WritePrivateFile(folder_ / kOwnerFile, std::to_string(getpid()) + "\n");
    const auto log = folder_ / "dev-server.log";

    // Always throws, and the code after each call relies on that, such as reading *code once it is
    // known to be set. The server is stopped before its folder is emptied.
    auto failWithLog = [&](const std::string& what) {
        if (server_) server_->Stop(stopGrace_);
        server_.reset();
        // The log stays for the user to read; the secrets and the key go.
        RemoveFolderKeeping(log);
        const std::string tail = Tail(log);
        const std::string message = what + "; its log: " + log.string() + (tail.empty() ? "" : "\n" + tail);
        // With the path emptied, the constructor's call to Stop removes nothing and the log
        // survives.
        folder_.clear();
        throw std::runtime_error(message);
    };

    {
        SpawnedProcess maker({exe.string(), "--make-cert", folder_.string()}, log, false);
        const auto code = maker.Wait(options.StartTimeout);
        if (!code) failWithLog("dev-server --make-cert did not finish within " + Seconds(options.StartTimeout));
        if (*code != 0) failWithLog("dev-server --make-cert failed (exit status " + std::to_string(*code) + ")");
    }

    // Fresh secrets for every run: nothing built in, nothing kept after it.
    VelmoraConnector::ConnectorConfig server;
    server.apiUrl = "https://127.0.0.1/";  // the server does not read its own address
    server.applicationId = 1;
    server.sharedKeyHex = RandomHex(32);
    server.fileStoreSaltHex = RandomHex(16);
    server.encodePrefix = RandomWord(12);
    server.signingSalt = RandomWord(12);
    server.sessionFallback = "nosess";
    server.userAgent = "centre-demo";
    server.caFile = CaFile().string();
    server.version = "1.0.0";
    server.platform = "desktop";
    server.deviceModel = "desktop";
    server.osVersion = "linux";
    const auto configFile = folder_ / "dev-config.json";
    WritePrivateFile(configFile, server.ToJson().dump(2));

    // Port 0 lets the system choose a free port, which is why the server has to report it.
    std::vector<std::string> argv = {exe.string(),
                                     "--port",
                                     "0",
                                     "--cert",
                                     (folder_ / "server.pem").string(),
                                     "--key",
                                     (folder_ / "server-key.pem").string(),
                                     "--config",
                                     configFile.string(),
                                     "--db",
                                     (folder_ / "dev-server.db").string()};
    argv.insert(argv.end(), options.ExtraArguments.begin(), options.ExtraArguments.end());
    server_ = std::make_unique<SpawnedProcess>(argv, log, true);
    pid_ = server_->Pid();

    const auto line = server_->ReadLine(options.StartTimeout, options.Cancelled);
    if (!line) {
        // Asked to stop: nothing of the run is worth keeping.
        if (options.Cancelled && options.Cancelled())
            throw std::runtime_error("stopped while the local backend started");
        // A short wait tells a server that has exited, whose status can be reported, from one that
        // is running but silent.
        if (auto code = server_->Wait(std::chrono::milliseconds(200)))
            failWithLog("dev-server exited (status " + std::to_string(*code) + ") before it reported its port");
        failWithLog("dev-server did not report its port within " + Seconds(options.StartTimeout));
    }
    const std::string prefix = "listening on https://127.0.0.1:";
    int port = 0;
    if (line->rfind(prefix, 0) == 0 && line->size() > prefix.size() + 1 && line->back() == '/') {
        const std::string digits = line->substr(prefix.size(), line->size() - prefix.size() - 1);
        // At most five digits, so stoi cannot overflow; "99999" gets through here and is refused
        // by the range check below.
        if (digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos) port = std::stoi(digits);
    }
    if (port <= 0 || port > 65535) failWithLog("dev-server's first line is not its address: \"" + *line + "\"");
    port_ = port;

    // Client and server must share the same secrets, so the config is copied and only the address
    // changes.
    client_ = server;
    client_.apiUrl = "https://127.0.0.1:" + std::to_string(port_) + "/";
    startMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
}

void LocalBackend::RemoveFolderKeeping(const std::filesystem::path& keep) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        // Paths are compared as text, so `keep` has to be built from folder_, as the log path is.
        if (entry.path() != keep) std::filesystem::remove_all(entry.path(), ec);
    }
}

void LocalBackend::Stop() {
    // The server ends before its folder is removed. The port, pid and client config keep their
    // last values afterwards.
    if (server_) server_->Stop(stopGrace_);
    server_.reset();
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
}

}  // namespace CentreDemo
