/*
 * Grants a coin bonus once for a new calendar day and plays the popup that presents it.
 * RewardController::Start compares today with the stored day, moves the cycle on and hands the day
 * number to DailyReward::Active. Active pays at once, then times the effect, today's mark and the
 * cancel buttons with Invoke. Day numbers start at 1, while the vectors they select from start at
 * 0.
 */
#include "gameplay/menus/daily_reward.h"

#include "engine/animator.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/menus/leaderboard_controller.h"
#include "gameplay/menus/menu_dates.h"
#include "gameplay/menus/rewarded.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(DailyReward);
QB_COMPONENT(RewardController);

namespace {
constexpr int kClaimedChild = 2;
}

void DailyReward::Configure(engine::Fields& fields) {
  fields.Refs("fireworks", fireworks_);
  std::vector<float> coins;
  // The field is read as floats and cut to whole coins. When the scene gives no list, dayCoins_
  // keeps its contents.
  if (fields.Get("dayCoins", coins)) {
    dayCoins_.clear();
    for (float c : coins) dayCoins_.push_back(static_cast<int>(c));
  }
  fields.Refs("daysBox", daysBox_);
  fields.Get("totalRewardedHint", totalRewardedHint);
  fields.Ref("openGifEffect", openGifEffect_);
  fields.Ref("buttonCancel1", buttonCancel1_);
  fields.Ref("buttonCancel2", buttonCancel2_);
}

int DailyReward::DayCoins(int d) const {
  // Day 1 reads entry 0. A day without an entry is worth 0 coins, so a short list is harmless to
  // the callers.
  return d >= 1 && d <= static_cast<int>(dayCoins_.size()) ? dayCoins_[static_cast<size_t>(d - 1)] : 0;
}

engine::Object* DailyReward::ClaimedMark(int d) const {
  if (d < 1 || d > static_cast<int>(daysBox_.size())) return nullptr;
  engine::Object* box = daysBox_[static_cast<size_t>(d - 1)].get();
  // A box with two children or fewer has no mark; ShowMark then does nothing for that day.
  if (!box || box->children().size() <= kClaimedChild) return nullptr;
  return box->children()[kClaimedChild].get();
}

void DailyReward::ShowMark(int d, bool shown) {
  engine::Object* mark = ClaimedMark(d);
  if (!mark) return;
  mark->SetActive(shown);
  // The coin amount goes into the mark's first child, and just when the mark is being shown.
  if (shown && !mark->children().empty())
    if (auto* text = mark->children()[0]->GetComponent<engine::Text>())
      text->SetText(std::to_string(DayCoins(d)));
}

void DailyReward::Active(const std::string&, int d) {
  node().SetActive(true);
  day_ = d;
  // day_ has to be set first, because ClearDaily marks the days before it.
  ClearDaily();
  if (d >= 1 && d <= static_cast<int>(daysBox_.size()))
    if (auto& box = daysBox_[static_cast<size_t>(d - 1)])
      if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("Active");
  if (buttonCancel1_) buttonCancel1_->SetActive(false);
  if (buttonCancel2_) buttonCancel2_->SetActive(false);
  Invoke("ShowCancelButton", kCancelDelay, [this] { ShowCancelButton(); });
  Invoke("ActiveParticeOpenGif", kOpenGifDelay, [this] { ActiveParticeOpenGif(); });
  // The payment does not wait for the effects or the cancel buttons. Without a stored "Coin" the
  // balance starts from 200, so a bonus of 20 stores 220; MainMenu::SetCoinText uses the same
  // default.
  Prefs::SetInt("Coin", Prefs::GetInt("Coin", 200) + DayCoins(day_));
}

void DailyReward::ClearDaily() {
  for (int d = 1; d <= static_cast<int>(daysBox_.size()); ++d) ShowMark(d, false);
  // On day 3 this marks days 1 and 2. Today's mark follows from ShowUnlockGif, 1.4 + 1.0 = 2.4
  // seconds after opening and ahead of the cancel buttons at 3.2.
  for (int d = 1; d < day_; ++d) ShowMark(d, true);
}

void DailyReward::ShowCancelButton() {
  if (buttonCancel1_) buttonCancel1_->SetActive(true);
  if (buttonCancel2_) buttonCancel2_->SetActive(true);
}

void DailyReward::ActiveParticeOpenGif() {
  // The effect is moved onto today's box before it plays. For a day without a box it plays where
  // it already stands.
  if (openGifEffect_ && day_ >= 1 && day_ <= static_cast<int>(daysBox_.size()))
    if (auto& box = daysBox_[static_cast<size_t>(day_ - 1)])
      openGifEffect_->SetWorldPosition(box->WorldPosition());
  PlayEffect(openGifEffect_.get());
  Invoke("ShowUnlockGif", kUnlockGifDelay, [this] { ShowUnlockGif(); });
}

void DailyReward::ShowUnlockGif() {
  ShowMark(day_, true);
}

void DailyReward::FireWork() {
  for (auto& f : fireworks_) PlayEffect(f.get());
  SoundManager::Play(SFX::getNewHint);
}

void DailyReward::Deactive() {
  node().SetActive(false);
}

void DailyReward::LoginLeaderboard() {
  if (auto* board = LeaderboardController::instance()) board->Init();
}

void RewardController::Configure(engine::Fields& fields) {
  fields.Ref("dailyReward", dailyReward_);
}

void RewardController::Start() {
  if (Prefs::GetInt("FirstGif", 0) == 0) {
    Prefs::SetInt("FirstGif", 1);
    return;
  }
  now = MenuDates::Today();
  // A stored day that does not parse counts as yesterday, which makes the bonus due.
  last = MenuDates::ParseDay(Prefs::GetString("LastReward", "")).value_or(now - 1);
  day = Prefs::GetInt("DayOfDailyReward", 0);
  if (!CheckForNewDay()) return;
  // Stored before the popup opens, so another start on the same day stops at the check above.
  Prefs::SetString("LastReward", MenuDates::DayText(now));
  // A stored day outside the cycle starts it again.
  day = day >= 1 && day < DailyReward::kDays ? day + 1 : 1;
  // A stored 6 becomes 7, and a stored 7 or 0 becomes 1.
  Prefs::SetInt("DayOfDailyReward", day);
  if (dailyReward_) dailyReward_->Active("Daily Bonus", day);
}
