#pragma once

#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace DevServer {

// Application versions that must upgrade: every request they send is refused with
// "force upgrade", which stops the client's queue.
class UpgradePolicy {
public:
    explicit UpgradePolicy(std::set<std::string> versions) : versions_(std::move(versions)) {}
    // Throws ServerFailure("force upgrade", ...) for a listed version.
    void Check(const nlohmann::json& request) const;

private:
    std::set<std::string> versions_;
};

}  // namespace DevServer
