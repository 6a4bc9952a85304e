#pragma once

#include <functional>
#include <string>

namespace platform {

// The phone's games service: the local player's sign-in, scores on leaderboards, and the service's own
// leaderboard screen. Completions run later, on the frame loop.
class GamesService {
 public:
  virtual ~GamesService() = default;

  // Starts the service on its default client configuration and makes it the game's social service.
  virtual void Activate() = 0;
  virtual bool IsAuthenticated() const = 0;
  // Signs the local player in; `done` gets whether it worked.
  virtual void Authenticate(std::function<void(bool signedIn)> done) = 0;
  // Reports `score` on the leaderboard `leaderboardId`; `done` gets whether the service took it.
  virtual void ReportScore(long long score, const std::string& leaderboardId,
                           std::function<void(bool)> done) = 0;
  // Shows the service's leaderboard screen over the game.
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace platform
