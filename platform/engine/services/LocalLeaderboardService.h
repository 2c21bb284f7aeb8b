#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/services/ILeaderboardService.h"

namespace Engine {

// A stand-in game service: signs in at once, keeps each board's best score in memory and logs
// what it is asked.
class LocalLeaderboardService : public ILeaderboardService {
public:
    void Authenticate(ResultCallback onDone) override;
    bool isAuthenticated() const override { return authenticated_; }
    void ReportScore(std::int64_t score, std::string_view boardId, ResultCallback onDone) override;
    void ShowLeaderboard(std::string_view boardId) override;

    std::optional<std::int64_t> BestScore(std::string_view boardId) const;
    int reportCount() const { return reportCount_; }

private:
    bool authenticated_ = false;
    int reportCount_ = 0;
    std::vector<std::pair<std::string, std::int64_t>> best_;
};

}  // namespace Engine
