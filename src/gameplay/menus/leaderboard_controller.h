#pragma once

#include <string>

#include "engine/component.h"

// The games service's leaderboard of the star level: probes the network, signs the player in when
// needed, reports the score and shows the service's leaderboard screen.
class LeaderboardController : public engine::Component {
 public:
  static LeaderboardController* instance() { return instance_.get(); }

  void Awake() override;

  void Init();
  void Connect();
  void SubmitScoreClassic();
  void showLeaderBoardsUI();

  // The leaderboard's identifier, a setting.
  static std::string LEADERBOARD_SCORE_CLASSIC();

 private:
  void SubmitAndShow();

  static inline engine::Handle<LeaderboardController> instance_;
};
