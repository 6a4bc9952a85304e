/*
 * Drives the game's interface: texts, popups, and the counting and flying animations. Popups share
 * Open and Close, which are steered by the kPopups table, and closing ends in a delayed call that
 * hides the object after its fade. The longer animations are routines that advance a step a frame,
 * among them the star progress, the hint token and the coin count. Coins live in Prefs under
 * "Coin", and the routines update both that value and the texts. Unset references are skipped, so
 * a scene may lack some of the widgets.
 */
#include "gameplay/hud/ui_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/board/init_map.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/menus/ads_manager.h"
#include "gameplay/menus/rewarded.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(UIManager);

namespace {
// One popup's binding: the field name its object is read from, the name of the delayed call that
// hides it, and the seconds to wait for its fade.
struct PopupInfo {
  const char* field;
  const char* closer;
  float delay;
};
// Indexed by the Popup value, so the rows must keep the enum's order. The closer names must differ
// from one another, or opening one popup would cancel the hiding of another.
constexpr std::array<PopupInfo, static_cast<size_t>(UIManager::Popup::kCount)> kPopups = {{
    {"pauseMenu", "DisablePauseMenu", 0.45f},
    {"endMenu", "DisableEndMenu", 0.65f},
    {"timeUpMenu", "DisableTimeUpMenu", 1.1f},
    {"confirmReplay", "DisablePopupConfirmReplay", 0.4f},
    {"confirmHint", "DisablePopupConfirmHint", 0.4f},
    {"ratePopup", "DisablePopupRate", 0.4f},
    {"shopMenu", "DisableShop", 0.4f},
    {"freeHintMenu", "DisablePopupFreeHint", 0.4f},
}};

constexpr int kProgressSteps = 50;
constexpr int kLevelUpCoins = 30;
constexpr float kProgressDelay = 0.5f;
constexpr float kLevelUpPause = 2.0f;
constexpr float kTokenDelay = 0.3f;
constexpr float kTokenFlight = 0.3f;
constexpr float kTokenFade = 0.7f;
constexpr int kPulseFrames = 20;

// Grows the transform by `step` on each axis for `frames` frames, rests a frame, then shrinks it back.
engine::Routine Pulse(engine::Handle<engine::Object> target, float step, int frames) {
  // The scale is changed by adding and subtracting, so it returns to where it was: 20 frames of
  // 0.01 add 0.2 and then take it away. The target is checked every frame, since it may be
  // destroyed midway.
  for (int sign : {1, -1}) {
    for (int i = 0; i < frames; ++i) {
      if (!target) co_return;
      target->transform().localScale += glm::vec3(step * static_cast<float>(sign));
      co_await engine::NextFrame();
    }
    if (sign > 0) co_await engine::NextFrame();
  }
}
}  // namespace

void UIManager::Configure(engine::Fields& fields) {
  fields.Ref("levelModeText", levelModeText_);
  fields.Ref("coinText", coinText_);
  fields.Ref("timeText", timeText_);
  fields.Ref("hintText", hintText_);
  fields.Ref("hintTitleText", hintTitleText_);
  fields.Ref("hintUseText", hintUseText_);
  fields.Ref("iconCoin", iconCoin_);
  fields.Ref("starText", starText_);
  fields.Ref("coinEndGameText", coinEndGameText_);
  fields.Ref("coinInLevelText", coinInLevelText_);
  fields.Ref("progressStarText", progressStarText_);
  // The four price texts sit in the array in the order of the price list; ShowShop relies on it.
  fields.Ref("hints_5_Text", hintPriceTexts_[0]);
  fields.Ref("hints_25_Text", hintPriceTexts_[1]);
  fields.Ref("hints_100_Text", hintPriceTexts_[2]);
  fields.Ref("hints_250_Text", hintPriceTexts_[3]);
  fields.Ref("progressStarImage", progressStarImage_);
  fields.Ref("hintAnim", hintAnim_);
  fields.Ref("buttonHint", buttonHint_);
  fields.Ref("buttonNoads", buttonNoads_);
  fields.Ref("x2Reward", x2Reward_);
  fields.Ref("buttonFreeHintInShop", buttonFreeHintInShop_);
  fields.Ref("buttonFreeHintInShop1", buttonFreeHintInShop1_);
  fields.Ref("gifLevelUp", gifLevelUp_);
  fields.Ref("starEffect", starEffect_);
  fields.Refs("listTypo", listTypo_);
  fields.Ref("typoImage", typoImage);
  // Popups are bound through the table, so a new row needs no extra line here.
  for (size_t i = 0; i < kPopups.size(); ++i) fields.Ref(kPopups[i].field, popups_[i]);
}

engine::Button* UIManager::buttonNoads() const {
  return buttonNoads_.get();
}
engine::Button* UIManager::buttonFreeHintInShop() const {
  return buttonFreeHintInShop_.get();
}
engine::Button* UIManager::buttonFreeHintInShop1() const {
  return buttonFreeHintInShop1_.get();
}

void UIManager::Start() {
  // Disables the button when the stored flag is already set as the scene starts.
  if (Prefs::GetInt("Noads", 0) == 1 && buttonNoads_) buttonNoads_->SetInteractable(false);
}

void UIManager::SetLevelText(Mode mode, int level) {
  std::string name = ModeName(mode);
  // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
  // char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
  if (levelModeText_) levelModeText_->SetText(name + " - " + std::to_string(level));
}

void UIManager::SetModeColor(const engine::Color& c) {
  if (levelModeText_) levelModeText_->SetColor(c);
}

void UIManager::SetCoinText(int coin) {
  if (coinText_) coinText_->SetText(std::to_string(coin));
}

void UIManager::SetTimeText(int time) {
  if (!timeText_) return;
  // Brings the text back after HideTimeText.
  timeText_->node().SetActive(true);
  timeText_->SetText(std::to_string(time));
}

void UIManager::TimeTextBonus(int time) {
  // Comes first because it also activates the text's object, which the animator's trigger then
  // plays on.
  SetTimeText(time);
  if (timeText_)
    if (auto* animator = timeText_->node().GetComponent<engine::Animator>()) animator->SetTrigger("bonus");
}

void UIManager::HideTimeText() {
  if (timeText_) timeText_->node().SetActive(false);
}

void UIManager::SetHintText(int hints) {
  if (hintText_) hintText_->SetText(std::to_string(hints));
}

void UIManager::ShowPopupConfirmHint(int hint) {
  if (hintUseText_) hintUseText_->SetText(std::to_string(hint));
  // With no hints left the same popup opens under another title.
  if (hintTitleText_) hintTitleText_->SetText(hint != 0 ? "USE A HINT?" : "NO HINTS LEFT!");
  Open(Popup::ConfirmHint, true);
}

void UIManager::ShowShop(const std::vector<std::string>& prices) {
  if (buttonFreeHintInShop_)
    buttonFreeHintInShop_->SetInteractable(AdsManager::IsAdsAvailable() &&
                                           Prefs::GetInt("ActiveShopAds", 0) != 1);
  // Entry 0 of the list is not shown; the texts take entries 1 to 4. A shorter list leaves the
  // remaining texts as they are.
  for (size_t i = 0; i < hintPriceTexts_.size(); ++i)
    if (hintPriceTexts_[i] && i + 1 < prices.size()) hintPriceTexts_[i]->SetText(prices[i + 1]);
  Open(Popup::Shop, true);
}

void UIManager::ShowEndGame(int levelStar, float levelStarProgress, float levelStarExp, float levelExp,
                            bool isLevelPassed, int coin, int coinInLevel) {
  Open(Popup::End, false);
  // All are hidden first, since the one picked last time may still be active.
  for (auto& typo : listTypo_)
    if (typo) typo->SetActive(false);
  if (!listTypo_.empty()) {
    // Range excludes the upper bound, so the pick is a valid index; the list must not be empty, as
    // checked above.
    const int pick = engine::Eng().random().Range(0, static_cast<int>(listTypo_.size()));
    if (auto& typo = listTypo_[static_cast<size_t>(pick)]) typo->SetActive(true);
  }
  ShowStarProgress(levelStarProgress);
  SetLevelStarText(levelStar);
  SetCoinEndGameText(coin);
  SetCoinInLevelText(coinInLevel);
  // With this flag set the popup shows the given values as they stand: no progress runs, nothing
  // is saved and no double reward is offered.
  if (isLevelPassed) {
    if (x2Reward_) x2Reward_->node().SetActive(false);
    return;
  }
  // The level's share of a star: 30 points where a star takes 120 give 0.25, which moves the bar a
  // quarter of its length.
  StartRoutine(UpdateProgress(levelStar, levelStarProgress, levelExp / levelStarExp));
}

void UIManager::HideEndGame() {
  Close(Popup::End, true);
  // Reset here so that the next level can offer the double reward again.
  isX2Reward = false;
}

void UIManager::DoubleReward(int levelStar, float levelStarProgress, float levelStarExp, float levelExp,
                             bool /*isLevelPassed*/) {
  if (x2Reward_) x2Reward_->node().SetActive(false);
  // Set before the second progress run, whose last line would otherwise offer the reward once
  // more.
  isX2Reward = true;
  StartRoutine(UpdateProgress(levelStar, levelStarProgress, levelExp / levelStarExp));
}

// The end-of-level star progress: the level's share of a star flows into the bar in 50 steps, one a
// frame; each full star plays the level-up, pays 30 coins and counts them up on the popup.
engine::Routine UIManager::UpdateProgress(int levelStar, float levelStarProgress, float levelProgress) {
  co_await engine::Seconds(kProgressDelay);
  // For a share of 0.25 each step is 0.005. A share of zero gives a zero step, so the loop is
  // skipped and only the save below runs.
  const float step = levelProgress / kProgressSteps;
  // Half a step of slack, so that rounding does not add a 51st step.
  while (levelProgress > step * 0.5f) {
    levelProgress -= step;
    levelStarProgress += step;
    if (levelStarProgress >= 1.0f) {
      SoundManager::Play(SFX::levelup);
      if (starEffect_ && starText_) {
        starEffect_->SetWorldPosition(starText_->node().WorldPosition());
        starEffect_->SetActive(false);  // from its start, if the last star's burst still shows
        PlayEffect(starEffect_.get());
      }
      levelStar += 1;
      SetLevelStarText(levelStar);
      // The surplus carries over into the next star: starting at 0.9 with a share of 0.25, the bar
      // fills after about 20 steps, wraps to 0 and ends near 0.15.
      levelStarProgress -= 1.0f;
      if (gifLevelUp_) gifLevelUp_->SetTrigger("Active");
      const int coins = Prefs::GetInt("Coin", 200);
      // The coins are stored before the pause and the count-up, which only change the text, so
      // they are kept even if the routine is stopped there.
      Prefs::SetInt("Coin", coins + kLevelUpCoins);
      co_await engine::Seconds(kLevelUpPause);
      for (int i = 1; i <= kLevelUpCoins; ++i) {
        SetCoinEndGameText(coins + i);
        co_await engine::NextFrame();
      }
    }
    ShowStarProgress(levelStarProgress);
    co_await engine::NextFrame();
  }
  // Star and progress are saved once, after the last step, with the values the loop arrived at.
  if (auto* game = GameDataController::Instance()) game->SaveData(levelStar, levelStarProgress);
  if (!isX2Reward && AdsManager::IsAdsAvailable() && x2Reward_) x2Reward_->node().SetActive(true);
}

void UIManager::ShowStarProgress(float progress) {
  SetProgress(progress);
  // The bar takes a fraction from 0 to 1, the text a percentage.
  SetLevelStarProgressText(progress * 100.0f);
}

void UIManager::SetProgress(float amount) {
  if (progressStarImage_) progressStarImage_->SetFillAmount(amount);
}

void UIManager::SetCoinEndGameText(int coin) {
  if (coinEndGameText_) coinEndGameText_->SetText(std::to_string(coin));
}

void UIManager::SetCoinInLevelText(int coin) {
  if (coinInLevelText_) coinInLevelText_->SetText(std::to_string(coin));
}

void UIManager::SetLevelStarText(int star) {
  if (starText_) starText_->SetText(std::to_string(star));
}

void UIManager::SetLevelStarProgressText(float p) {
  if (progressStarText_) progressStarText_->SetText(LevelStarProgressText(p));
}

void UIManager::HintCompletedAnim() {
  Invoke("StartAnim", kTokenDelay, [this] { StartRoutine(StartAnim()); });
}

// The hint token: it rises above the piece, swells and settles, flies to the hint button and fades
// there while the hint count pulses.
engine::Routine UIManager::StartAnim() {
  if (!hintAnim_) co_return;
  engine::Object& token = hintAnim_->node();
  token.SetActive(true);
  hintAnim_->SetColor({1.0f, 0.8f, 0.0f, 1.0f});
  auto* map = InitMap::Instance();
  auto* camera = engine::Camera::main();
  // Half a unit above the piece, converted from world to screen position. Without a map, piece or
  // camera the token starts where it already is.
  if (map && map->player() && camera)
    token.SetWorldPosition(camera->WorldToScreen(map->player()->WorldPosition() + glm::vec2(0.0f, 0.5f)));
  // Awaited, so the flight begins only after the whole pulse: 20 frames up, one at rest, 20 down.
  co_await Pulse(engine::Handle<engine::Object>(&token), 0.01f, kPulseFrames);

  const glm::vec2 from = token.WorldPosition();
  // Without a hint button the end equals the start, and the token stays in place for the flight
  // time.
  const glm::vec2 to = buttonHint_ ? buttonHint_->WorldPosition() : from;
  for (float elapsed = 0.0f; elapsed < kTokenFlight; elapsed += engine::Eng().time().deltaTime()) {
    token.SetWorldPosition(from + (to - from) * std::clamp(elapsed / kTokenFlight, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
  // The loop stops before the fraction reaches 1, so the end point is set here.
  token.SetWorldPosition(to);

  // Started without waiting, so that the hint count pulses while the token fades.
  StartRoutine(PulseHintText());
  for (float elapsed = 0.0f; elapsed < kTokenFade; elapsed += engine::Eng().time().deltaTime()) {
    const float t = std::clamp(elapsed / kTokenFade, 0.0f, 1.0f);
    const engine::Color c = hintAnim_->color();
    // Each frame scales the colour read back from the token, so the factors multiply and the fade
    // runs faster than linear. Red, green and blue darken along with the alpha.
    hintAnim_->SetColor({c.r - c.r * t, c.g - c.g * t, c.b - c.b * t, c.a - c.a * t});
    co_await engine::NextFrame();
  }
  hintAnim_->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  token.SetActive(false);
}

engine::Routine UIManager::PulseHintText() {
  SoundManager::Play(SFX::buttonPlay);
  if (hintText_) co_await Pulse(engine::Handle<engine::Object>(&hintText_->node()), 0.015f, kPulseFrames);
}

bool UIManager::HasPopup(Popup popup) const {
  return static_cast<bool>(popups_[static_cast<size_t>(popup)]);
}

// A popup that is fading out still counts as shown, since it stays active until its delayed call
// hides it.
bool UIManager::IsShown(Popup popup) const {
  auto& o = popups_[static_cast<size_t>(popup)];
  return o && o->activeSelf();
}

void UIManager::Open(Popup popup, bool sound) {
  auto& o = popups_[static_cast<size_t>(popup)];
  if (!o) return;
  if (sound) SoundManager::Play(SFX::popupShow);
  // A hide left over from a recent Close would otherwise fire on the reopened popup; for the pause
  // menu that could be up to 0.45 s later.
  CancelInvoke(kPopups[static_cast<size_t>(popup)].closer);
  // Opened again while it fades: it pops in anew.
  if (o->activeSelf()) o->SetActive(false);
  // Undoes what Close did; without it a reopened popup would show but take no presses.
  if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
  o->SetActive(true);
}

void UIManager::Close(Popup popup, bool sound) {
  auto& o = popups_[static_cast<size_t>(popup)];
  if (!o) return;
  if (sound) SoundManager::Play(SFX::popupShow);
  // The fade plays where the popup's template animates it; from now on the popup takes no presses, so
  // that what it covered (a restarted level) has them while it fades.
  if (auto* animator = o->GetComponent<engine::Animator>())
    animator->SetTrigger("FadeOut");
  else  // a popup whose parts move each in their own way: a dim that fades and a card that pops out
    for (const auto& part : o->children())
      if (auto* animator = part->GetComponent<engine::Animator>()) animator->SetTrigger("FadeOut");
  if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  const PopupInfo& info = kPopups[static_cast<size_t>(popup)];
  // Only these two popups can lead back to the home view, and the check waits until their fade has
  // ended.
  const bool backHomeCheck = popup == Popup::End || popup == Popup::Pause;
  // The call runs later, so it holds a handle and tests it, in case the popup is destroyed during
  // the fade.
  engine::Handle<engine::Object> target = o;
  Invoke(info.closer, info.delay, [target, backHomeCheck] {
    if (target) target->SetActive(false);
    if (backHomeCheck && Prefs::GetInt("BackHome", 0) == 1) {
      if (auto* views = engine::Eng().scenes().FindObjectOfType<UIMainDirect>()) views->ShowHome();
      // Cleared after use, so one request leads home only once.
      Prefs::SetInt("BackHome", 0);
    }
  });
}

void UIManager::IconCoinAnim() {
  if (iconCoin_) iconCoin_->SetTrigger("Active");
}

void UIManager::AddCoinAnim(int c) {
  // A count is already under way: the new coins join it instead of starting a second routine that
  // would compete for the same totals.
  if (isAddCoinAnim_) {
    coinAdd_ += c;
    return;
  }
  // The count starts from the stored total, with 200 as the value when none is stored yet.
  coin_ = Prefs::GetInt("Coin", 200);
  coinAdd_ = c;
  StartRoutine(CountCoins());
}

engine::Routine UIManager::CountCoins() {
  isAddCoinAnim_ = true;
  // Moves one coin a frame from the pending amount to the total: 200 plus 10 shows 201 to 210 over
  // ten frames, and 5 more arriving meanwhile carry it on to 215.
  while (coinAdd_ > 0) {
    coinAdd_ -= 1;
    coin_ += 1;
    SetCoinText(coin_);
    co_await engine::NextFrame();
  }
  isAddCoinAnim_ = false;
  // The total is stored only when the count has finished, with the coins that joined on the way
  // included.
  Prefs::SetInt("Coin", coin_);
}

std::string UIManager::LevelStarProgressText(float p) {
  // Values from 99 up to 100 show as 99, so 99.7 does not read 100% before the star is full.
  // Others go to the nearest whole number: 42.6 gives 43%.
  int shown = (p >= 99.0f && p < 100.0f) ? 99 : static_cast<int>(std::nearbyint(p));
  return std::to_string(shown) + "%";
}
