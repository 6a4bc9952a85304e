#include "gameplay/menus/leaderboard_controller.h"

#include "engine/log.h"
#include "engine/templates.h"
#include "foundation/prefs.h"
#include "gameplay/menus/menu_services.h"
#include "platform/games/games_service.h"
#include "platform/http_client.h"
#include "platform/settings.h"

QB_COMPONENT(LeaderboardController);

std::string LeaderboardController::LEADERBOARD_SCORE_CLASSIC() {
  return MenuServices::settings ? MenuServices::settings->leaderboardId : std::string();
}

void LeaderboardController::Awake() {
  instance_ = this;
  if (MenuServices::games) MenuServices::games->Activate();
}

void LeaderboardController::Init() {
  const std::string probe = MenuServices::settings ? MenuServices::settings->probeUrl : std::string();
  // The games service is asked only once a page has come from the network; without an address to
  // fetch, the network counts as out of reach.
  if (probe.empty() || !MenuServices::http) {
    engine::Log::Info("leaderboard: no probe address, the network is not tried");
    return;
  }
  platform::HttpRequest request;
  request.url = probe;
  MenuServices::http->Send(std::move(request), this, Bind([this](const platform::HttpResponse& reply) {
                             if (reply.ok) Connect();
                           }));
}

void LeaderboardController::Connect() {
  platform::GamesService* games = MenuServices::games;
  if (!games) {
    engine::Log::Warning("leaderboard: no games service");
    return;
  }
  if (games->IsAuthenticated()) {
    SubmitAndShow();
    return;
  }
  // The sign-in's outcome is not looked at: the service's own screen deals with a player who is out.
  games->Authenticate(Bind([this](bool) { SubmitAndShow(); }));
}

void LeaderboardController::SubmitAndShow() {
  SubmitScoreClassic();
  showLeaderBoardsUI();
}

void LeaderboardController::SubmitScoreClassic() {
  if (MenuServices::games)
    MenuServices::games->ReportScore(Prefs::GetInt("LevelStar", 0), LEADERBOARD_SCORE_CLASSIC(), [](bool) {});
}

void LeaderboardController::showLeaderBoardsUI() {
  if (MenuServices::games) MenuServices::games->ShowLeaderboardUI(LEADERBOARD_SCORE_CLASSIC());
}
