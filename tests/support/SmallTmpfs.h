#pragma once
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/mount.h>

#include "tests/support/TempDir.h"

namespace TestSupport {

// A small tmpfs of its own (mounting needs root; where it is not allowed, Mounted() is false
// and Why() says so, so a test can skip), unmounted at the end. Fill() takes every free byte,
// Free() gives them back: a disk that is full for real.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::string& size = "64k") : dir_("small-tmpfs") {
        const std::string options = "size=" + size + ",mode=0700";
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        }
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& Path() const { return dir_.path(); }

    void Fill() {
        std::ofstream filler(Filler(), std::ios::binary | std::ios::app);
        const std::vector<char> block(512, 'f');
        // Small blocks, so the last one fills the last free bytes.
        for (int i = 0; i < 1 << 16 && filler.write(block.data(), block.size()); ++i) filler.flush();
    }
    void Free() {
        std::error_code ignored;
        std::filesystem::remove(Filler(), ignored);
    }

private:
    std::filesystem::path Filler() const { return dir_.path() / ".filler"; }

    TempDir dir_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace TestSupport
