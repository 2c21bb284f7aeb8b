#include "connector/store/internal/PrivateFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VelmoraConnector {
namespace fs = std::filesystem;
namespace {
constexpr const char* WorkingTail = ".part";

std::runtime_error SystemError(const std::string& what, int error) {
    return std::runtime_error(what + ": " + std::strerror(error));
}

// Closes on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; close() is where some file systems report a failed write.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

void WriteAll(int fd, const Bytes& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t step = ::write(fd, data.data() + written, data.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) throw SystemError("the write failed", step < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(step);
    }
}

// A new file of our own next to `path`: never an existing file or a planted link.
int CreateWorkingFile(const fs::path& path, std::string& created) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned number = counter.fetch_add(1) ^ (static_cast<unsigned>(::getpid()) << 12);
        char tail[16];
        std::snprintf(tail, sizeof tail, ".%08x", number);
        created = (path.parent_path() / ("." + path.filename().string() + tail + WorkingTail)).string();
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) throw SystemError("cannot create a file beside " + path.string(), errno);
    }
    throw std::runtime_error("cannot find a free name beside " + path.string());
}

// Makes a rename in `folder` survive a power cut; file systems that cannot flush a folder
// say EINVAL, which is no failure of ours.
void FlushFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) throw SystemError("cannot open the folder " + folder.string(), errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) throw SystemError("cannot flush the folder", errno);
}
}  // namespace

void PrivateFiles::Replace(const std::string& path, const Bytes& data) {
    const fs::path target(path);
    std::string working;
    Descriptor fd(CreateWorkingFile(target, working));
    try {
        // The mode asked for at creation is narrowed by the umask, never widened: set it exactly.
        if (::fchmod(fd.Get(), 0600) != 0) throw SystemError("cannot make the file private", errno);
        WriteAll(fd.Get(), data);
        if (::fsync(fd.Get()) != 0) throw SystemError("cannot flush the file", errno);
        if (fd.Close() != 0) throw SystemError("the write failed", errno);
        if (::rename(working.c_str(), path.c_str()) != 0) throw SystemError("cannot replace the file", errno);
    } catch (...) {
        ::unlink(working.c_str());
        throw;
    }
    FlushFolder(target.parent_path());
}

Bytes PrivateFiles::Read(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0) throw SystemError("cannot open the file", errno);
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) throw SystemError("cannot read the file", errno);
    if (!S_ISREG(status.st_mode)) throw std::runtime_error("not a plain file");
    Bytes data;
    data.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[65536];
    while (true) {
        const ssize_t step = ::read(fd.Get(), buffer, sizeof buffer);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) throw SystemError("cannot read the file", errno);
        if (step == 0) break;
        data.insert(data.end(), buffer, buffer + step);
    }
    return data;
}

std::string PrivateFiles::MoveAside(const std::string& path, const std::string& folder, const std::string& name) {
    CreateDirectories(folder);
    for (int number = 1; number < 1000; ++number) {
        const std::string candidate = folder + "/" + name + (number > 1 ? "-" + std::to_string(number) : "");
        // A hard link is made only where nothing is, so nothing is overwritten even by a race.
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) throw SystemError("cannot move " + path + " aside", errno);
            FlushFolder(folder);
            return candidate;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
            throw SystemError("cannot move " + path + " aside", errno);
        }
        // A file system without hard links: look first, then rename.
        std::error_code error;
        if (fs::symlink_status(candidate, error).type() != fs::file_type::not_found) continue;
        if (::rename(path.c_str(), candidate.c_str()) != 0) throw SystemError("cannot move " + path + " aside", errno);
        FlushFolder(folder);
        return candidate;
    }
    throw std::runtime_error("cannot find a free name in " + folder);
}

void PrivateFiles::CreateDirectories(const std::string& path) {
    fs::path built;
    for (const auto& part : fs::path(path)) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            throw SystemError("cannot create the folder " + built.string(), errno);
        }
    }
}

bool PrivateFiles::IsWorkingFile(const std::string& name) {
    const std::size_t tail = std::strlen(WorkingTail);
    return name.size() > tail + 1 && name.front() == '.' && name.compare(name.size() - tail, tail, WorkingTail) == 0;
}

}  // namespace VelmoraConnector
