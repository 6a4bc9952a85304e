/*
 * Plays a games service within the process: requests change a few fields here, and the result
 * reaches the caller's callback through Answer, which bends it to the configured mode. Activate
 * has to come before Authenticate, and a successful Authenticate before ReportScore, or the answer
 * is false. Scores live in memory only, and the sheet shows them whatever the mode.
 */
#include "platform/desktop/games/desktop_games_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace platform::desktop {
namespace {
constexpr const char* kStandInName = "gamesService";
const bool kRegistered = RegisterStandIn(
    kStandInName, [](const nlohmann::ordered_json& entry) { ReadStandInBehaviour(entry, kStandInName); });
}  // namespace

DesktopGamesService::DesktopGamesService(const Settings& settings)
    : behaviour_(ReadStandInBehaviour(settings.standIn(kStandInName), kStandInName)) {
  (void)kRegistered;
}

DesktopGamesService::~DesktopGamesService() {
  *alive_ = false;
}

void DesktopGamesService::Answer(std::function<void(bool)> done, const std::function<bool()>& outcome) {
  // The service takes the request at once and answers on a later frame.
  double delay = 0;
  bool ok = false;
  switch (behaviour_.mode) {
    case StandInMode::Stall:
      // Neither the outcome nor the callback runs, so a stalled sign-in or score leaves the state
      // as it was.
      return;
    case StandInMode::Fail:
      break;
    case StandInMode::Late:
      delay = behaviour_.seconds;
      // Worked out now, with only the callback delayed, so IsAuthenticated can already be true
      // while the answer is pending.
      ok = outcome();
      break;
    case StandInMode::Normal:
      ok = outcome();
      break;
  }
  RunLater(alive_, delay, [done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void DesktopGamesService::Authenticate(std::function<void(bool)> done) {
  Answer(std::move(done), [this] { return signedIn_ = active_; });
}

void DesktopGamesService::ReportScore(long long score, const std::string& leaderboardId,
                                      std::function<void(bool)> done) {
  Answer(std::move(done), [this, score, leaderboardId] {
    if (!signedIn_ || leaderboardId.empty()) return false;
    auto [at, added] = best_.emplace(leaderboardId, score);
    // After a score of 50, a report of 30 keeps 50 and still answers true.
    if (!added) at->second = std::max(at->second, score);
    return true;
  });
}

void DesktopGamesService::ShowLeaderboardUI(const std::string& leaderboardId) {
  if (!active_) {
    engine::Log::Warning("games service: the leaderboard was asked for before the service started");
    return;
  }
  const long long best = Best(leaderboardId);
  std::string body = "Leaderboard \"" + leaderboardId + "\"\n";
  body += best < 0 ? std::string("No score yet") : "Your best: " + std::to_string(best);
  sheet_.Show("Test games service", body);
}

long long DesktopGamesService::Best(const std::string& leaderboardId) const {
  auto at = best_.find(leaderboardId);
  return at == best_.end() ? -1 : at->second;
}

}  // namespace platform::desktop
