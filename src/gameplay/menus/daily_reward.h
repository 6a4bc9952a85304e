#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

// The daily bonus popup: the seven days' boxes with the days already claimed marked, today's box opened
// with an effect, and its coins added to "Coin" at once.
class DailyReward : public engine::Component {
 public:
  static constexpr int kDays = 7;
  static constexpr float kCancelDelay = 3.2f;
  static constexpr float kOpenGifDelay = 1.4f;
  static constexpr float kUnlockGifDelay = 1.0f;

  void Configure(engine::Fields& fields) override;

  void Active(const std::string& title, int d);
  void ClearDaily();
  void ShowCancelButton();
  void ActiveParticeOpenGif();
  void ShowUnlockGif();
  void FireWork();
  void Deactive();
  void LoginLeaderboard();

  int day() const { return day_; }
  int totalRewardedHint = 0;  // set in the scene; no rule reads it
  int DayCoins(int d) const;
  // The "claimed" mark of a day's box (its third child), or nullptr.
  engine::Object* ClaimedMark(int d) const;

 private:
  void ShowMark(int d, bool shown);

  std::vector<engine::Handle<engine::Object>> fireworks_;
  std::vector<int> dayCoins_;
  std::vector<engine::Handle<engine::Object>> daysBox_;
  engine::Handle<engine::Object> openGifEffect_;
  engine::Handle<engine::Object> buttonCancel1_, buttonCancel2_;
  int day_ = 1;
};

// Decides once per start of its scene whether today's daily bonus is due, and opens the popup for it.
// The first start ever gives none; each later calendar day of play moves the seven-day cycle on by one.
class RewardController : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;

  bool CheckForNewDay() const { return now != last; }

  long now = 0;   // today, as days since 1970
  long last = 0;  // the day of the last bonus
  int day = 0;

 private:
  engine::Handle<DailyReward> dailyReward_;
};
