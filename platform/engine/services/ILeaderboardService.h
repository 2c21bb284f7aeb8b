#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine {

// The platform's game service: signing the player in, reporting scores to a board, showing it.
// Callbacks may run at once or later, always on the main thread.
class ILeaderboardService {
public:
    using ResultCallback = std::function<void(bool success)>;

    virtual ~ILeaderboardService() = default;
    virtual void Authenticate(ResultCallback onDone) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void ReportScore(std::int64_t score, std::string_view boardId, ResultCallback onDone) = 0;
    virtual void ShowLeaderboard(std::string_view boardId) = 0;
};

}  // namespace Engine
