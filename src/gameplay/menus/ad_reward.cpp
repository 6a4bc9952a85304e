/*
 * Keeps a reward box closed until a wall-clock moment stored in "NextRewardTime", so the wait also
 * passes while the menu is hidden. OnEnable chooses between counting and ready from that moment,
 * Update refreshes the countdown through Count, and ShowReady ends it. A claim goes through
 * OpenReward and OnOpenReward to a routine that pays, stores the next moment and starts counting
 * again. isCounting is the gate that Update, OpenReward and Claim all test.
 */
#include "gameplay/menus/ad_reward.h"

#include <fmt/format.h>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/menus/ads_manager.h"
#include "gameplay/menus/menu_dates.h"
#include "gameplay/menus/rewarded.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(AdReward);

void AdReward::Configure(engine::Fields& fields) {
  fields.Ref("timerText", timerText_);
  fields.Get("hour", hour);
  fields.Get("totalSecond", totalSecond);
  fields.Ref("ani", ani_);
  fields.Get("available", available_);
  fields.Get("unavailable", unavailable_);
  fields.Ref("box", box_);
  fields.Ref("rewarded", rewarded_);
  fields.Ref("boxGif", boxGif_);
}

std::string AdReward::SpanText(long long seconds) {
  // Hours do not wrap into days: 90061 seconds gives "25:01:01".
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void AdReward::OnEnable() {
  current = MenuDates::NowSeconds();
  // A stored moment that does not parse counts as now, so the test below fails and the box is
  // ready at once.
  next = MenuDates::ParseMoment(Prefs::GetString("NextRewardTime", "")).value_or(current);
  if (!ani_) ani_ = node().GetComponent<engine::Animator>();
  if (next > current) {
    isCounting = true;
    // Zero makes the next Update count immediately instead of after kRefreshSeconds.
    timer = 0.0f;
    if (box_) box_->SetSprite(unavailable_);
  } else {
    ShowReady();
    if (timerText_) timerText_->SetText("");
  }
  if (boxGif_) boxGif_->SetActive(true);
}

void AdReward::ShowReady() {
  isCounting = false;
  if (box_) box_->SetSprite(available_);
  if (ani_) ani_->SetTrigger("Ready");
}

void AdReward::Update() {
  if (!isCounting) return;
  timer -= engine::Eng().time().deltaTime();
  if (timer > 0.0f) return;
  timer = kRefreshSeconds;
  Count();
}

void AdReward::Count() {
  current = MenuDates::NowSeconds();
  const long long span = next - current;
  // With next equal to current the span is 0, so the box opens. The text then stays at "00:00:00",
  // since Update stops once isCounting is false.
  if (span < 1) ShowReady();
  if (timerText_) timerText_->SetText(SpanText(span));
}

void AdReward::OpenReward() {
  if (isCounting) {
    SoundManager::Play(SFX::notUnlocked);
    return;
  }
  // AdsManager::SaveMe reads this value and, for kHourlyBox, calls OnOpenReward.
  Prefs::SetInt("TypeVideoAds", AdsManager::kHourlyBox);
}

void AdReward::OnOpenReward() {
  StartRoutine(OpenRewardCo());
}

void AdReward::Claim() {
  const bool ready = !isCounting;
  OpenReward();
  if (ready) OnOpenReward();
}

engine::Routine AdReward::OpenRewardCo() {
  for (int i = 0; i < kOpenDelayFrames; ++i) co_await engine::NextFrame();
  if (box_) box_->SetSprite(unavailable_);
  Prefs::SetInt("ShopHome", 1);
  if (rewarded_) rewarded_->Active("Congratulation!", kCoins);
  // The cast drops any fraction of a second: an hour value of 0.5 adds 1800.
  const long long when = MenuDates::NowSeconds() + static_cast<long long>(hour * 3600.0f);
  Prefs::SetString("NextRewardTime", MenuDates::MomentText(when));
  // Reading the text back makes this countdown aim at the same moment that a later OnEnable will
  // parse.
  next = MenuDates::ParseMoment(Prefs::GetString("NextRewardTime", "")).value_or(when);
  if (ani_) ani_->Play("ad_reward_idle");
  isCounting = true;
  timer = 0.0f;
}
