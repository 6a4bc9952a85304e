/*
 * Shows how far the player is in each listed mode and opens a mode's level grid. Init resets each
 * entry and starts one routine per entry, which counts up to the passed levels read from the
 * preferences. The mode, text and image lists are matched by position, and a missing text or image
 * is skipped.
 */
#include "gameplay/menus/mode_selection_menu.h"

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/menus/ads_manager.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(ModeSelectionMenu);

namespace {
constexpr float kProgressDelay = 0.1f;
}

void ModeSelectionMenu::Configure(engine::Fields& fields) {
  LevelSelectionMenu::ReadTotals(fields, modeTotalLevel);
  std::vector<float> modes;
  // The modes are read as numbers and cut to whole ones; without the field the present list stays.
  if (fields.Get("modes", modes)) {
    modes_.clear();
    for (float m : modes) modes_.push_back(static_cast<Mode>(static_cast<int>(m)));
  }
  fields.Refs("modeProgressText", modeProgressText_);
  fields.Refs("progressImage", progressImage_);
  fields.Ref("levelMenu", levelMenu_);
}

void ModeSelectionMenu::OnEnable() {
  // The flag is false only until the first enabling, so that one is silent and each later one
  // plays the swipe.
  if (isFirst_) SoundManager::Play(SFX::swipe);
  isFirst_ = true;
}

int ModeSelectionMenu::TotalLevels(Mode mode) const {
  return LevelSelectionMenu::TotalOf(modeTotalLevel, mode);
}

int ModeSelectionMenu::PassedLevels(Mode mode, int total) {
  int passed = 0;
  for (int n = 1; n <= total; ++n) passed += Prefs::GetInt(LevelSelectionMenu::PassedKey(mode, n), 0) == 1;
  return passed;
}

void ModeSelectionMenu::Init() {
  // Ends the counts of an earlier Init, which would otherwise write to the same texts and bars as
  // the new ones.
  StopAllRoutines();
  for (size_t i = 0; i < modes_.size(); ++i) {
    if (i < modeProgressText_.size() && modeProgressText_[i]) modeProgressText_[i]->SetText("0%");
    if (i < progressImage_.size() && progressImage_[i]) progressImage_[i]->SetFillAmount(0.0f);
    StartRoutine(Progress(i, PassedLevels(modes_[i], TotalLevels(modes_[i]))));
  }
}

engine::Routine ModeSelectionMenu::Progress(size_t entry, int count) {
  co_await engine::Seconds(kProgressDelay);
  const int total = TotalLevels(modes_[entry]);
  // One level is added per frame, so 40 passed levels take 40 frames. A total of 0 gives a count
  // of 0, so the loop never divides by zero.
  for (int k = 1; k <= count; ++k) {
    // The percentage in whole numbers: a float share would read 53 of 100 as 52%.
    if (entry < modeProgressText_.size() && modeProgressText_[entry])
      modeProgressText_[entry]->SetText(std::to_string(k * 100 / total) + "%");
    if (entry < progressImage_.size() && progressImage_[entry])
      progressImage_[entry]->SetFillAmount(static_cast<float>(k) / static_cast<float>(total));
    co_await engine::NextFrame();
  }
}

void ModeSelectionMenu::SelectMode(int mode) {
  // The grid is filled for the mode before the view that shows it opens.
  if (levelMenu_) levelMenu_->PrepareLevelList(static_cast<Mode>(mode));
  AdsManager::HideBanner();
  if (auto* views = engine::Eng().scenes().FindObjectOfType<UIMainDirect>(true)) views->ShowLevelSelect();
}

void ModeSelectionMenu::Close() {
  node().SetActive(false);
}

void ModeSelectionMenu::ShowBanner() {
  AdsManager::ShowBanner();
}
