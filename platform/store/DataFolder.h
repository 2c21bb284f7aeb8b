#pragma once
#include <filesystem>
#include <string_view>

namespace Store {

// The folder that holds the user's saved data: an explicit folder when given (e.g. from
// --data-dir), else $XDG_DATA_HOME/ringtower, else ~/.local/share/ringtower.
class DataFolder {
public:
    static constexpr std::string_view kAppName = "ringtower";

    explicit DataFolder(std::filesystem::path explicitFolder = {});

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path File(std::string_view name) const { return path_ / name; }

    // Creates the folder (and its parents) if needed; false, with a logged error, on failure.
    bool Create() const;

    // The folder from the environment alone.
    static std::filesystem::path Default();

private:
    std::filesystem::path path_;
};

}  // namespace Store
