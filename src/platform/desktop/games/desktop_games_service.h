#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/share/plain_sheet.h"
#include "platform/games/games_service.h"
#include "platform/settings.h"

namespace platform::desktop {

// The games service on the desktop: a test player who is signed in on the first request, the best score
// reported to each leaderboard, and a plain sheet that shows it.
//
// Settings: "standIns": {"gamesService": {"mode": ..., "seconds": ...}}: "fail" makes sign-in and score
// reports fail, "stall" never answer them, "late" answer after "seconds" of game time.
class DesktopGamesService : public GamesService {
 public:
  explicit DesktopGamesService(const Settings& settings);
  ~DesktopGamesService() override;

  void Activate() override { active_ = true; }
  bool IsAuthenticated() const override { return signedIn_; }
  void Authenticate(std::function<void(bool)> done) override;
  void ReportScore(long long score, const std::string& leaderboardId,
                   std::function<void(bool)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;

  bool active() const { return active_; }
  // The best score taken for a leaderboard, or -1.
  long long Best(const std::string& leaderboardId) const;
  PlainSheet& sheet() { return sheet_; }

 private:
  void Answer(std::function<void(bool)> done, const std::function<bool()>& outcome);

  StandInBehaviour behaviour_;
  bool active_ = false;
  bool signedIn_ = false;
  std::map<std::string, long long> best_;
  PlainSheet sheet_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::desktop
