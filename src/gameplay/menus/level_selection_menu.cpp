/*
 * Fills a reusable grid of level buttons from the unlock and pass flags in the preferences. Init
 * creates the buttons and must run before PrepareLevelList, which shows the menu and has Make set
 * up each button for the chosen mode. A press travels from LevelButton::Select through SelectLevel
 * to MenuController::StartLevel. Grid positions count from 0 and levels from 1, so the order of
 * listBtn_ decides which level a button stands for.
 */
#include "gameplay/menus/level_selection_menu.h"

#include <cstdlib>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/menus/menu_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(LevelButton);
QB_COMPONENT(LevelSelectionMenu);

namespace {

// "#rrggbb" or "#rrggbbaa"; white for anything else.
engine::Color ParseColor(const std::string& text) {
  engine::Color white{1, 1, 1, 1};
  if (text.size() != 7 && text.size() != 9) return white;
  if (text[0] != '#') return white;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
  // strtoul stops at the first character that is not a hex digit, so anything left over, as in
  // "#ff00zz", makes the colour white.
  if (*end != '\0') return white;
  if (text.size() == 7) return engine::Color::Rgb(static_cast<std::uint32_t>(value));
  // With eight digits the last two are alpha: "#ff000080" gives red from the upper 24 bits and 128
  // / 255, about 0.5, from the low byte.
  return engine::Color::Rgb(static_cast<std::uint32_t>(value >> 8),
                            static_cast<float>(value & 0xff) / 255.0f);
}

const engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void LevelButton::Configure(engine::Fields& fields) {
  fields.Get("lockSprite", lockSprite_);
  fields.Get("btnSprite", btnSprite_);
  fields.Ref("btnImage", btnImage_);
  fields.Ref("levelText", levelText_);
  std::vector<std::string> colors;
  if (fields.Get("colors", colors)) {
    colors_.clear();
    for (auto& c : colors) {
      // ParseColor needs '#' in first place, so leading spaces are cut. An entry that cannot be
      // read still adds white, which keeps the later modes at their own index.
      const size_t start = c.find_first_not_of(' ');
      colors_.push_back(ParseColor(start == std::string::npos ? c : c.substr(start)));
    }
  }
}

void LevelButton::Awake() {
  if (auto* button = node().GetComponent<engine::Button>()) button->onClick.Add(this, [this] { Select(); });
}

const std::string& LevelButton::GetSprite(Mode mode) const {
  // Static because the method returns a reference, which must stay valid after the call.
  static const std::string kNone;
  const auto i = static_cast<size_t>(mode);
  return i < btnSprite_.size() ? btnSprite_[i] : kNone;
}

// Sets up the button for one level and shows it. A locked level leaves the image, text and colours
// untouched, so the caller must call Clear first, as Make does; otherwise a reused button would
// keep the look of its former level.
void LevelButton::SetUp(Mode mode, int level, LevelSelectionMenu* levelMenu, bool isUnlocked, bool isPassed) {
  levelIndex_ = level;
  mode_ = mode;
  levelMenu_ = levelMenu;
  if (isUnlocked) {
    if (btnImage_) btnImage_->SetSprite(GetSprite(mode));
    if (levelText_) levelText_->SetText(std::to_string(level));
    const auto i = static_cast<size_t>(mode);
    // A passed level takes its mode's colour. An unpassed one, or a mode without an entry in
    // colors_, takes kUnpassedColor.
    const engine::Color color = isPassed && i < colors_.size() ? colors_[i] : kUnpassedColor;
    if (btnImage_) btnImage_->SetColor(color);
    if (levelText_) levelText_->SetColor(color);
  }
  isUnlocked_ = isUnlocked;
  node().SetActive(true);
}

// Returns the button to the locked look and hides it. White replaces the tint that SetUp may have
// left on the image and text.
void LevelButton::Clear() {
  if (btnImage_) {
    btnImage_->SetSprite(lockSprite_);
    btnImage_->SetColor(kWhite);
  }
  if (levelText_) {
    levelText_->SetText("");
    levelText_->SetColor(kWhite);
  }
  isUnlocked_ = false;
  node().SetActive(false);
}

void LevelButton::Select() {
  // A button that was not set up, or whose menu is gone, answers like a locked one.
  if (isUnlocked_ && levelMenu_)
    levelMenu_->SelectLevel(mode_, levelIndex_);
  else
    SoundManager::Play(SFX::notUnlocked);
}

void LevelSelectionMenu::Configure(engine::Fields& fields) {
  fields.Get("levelButton", levelButton_);
  fields.Ref("levelHolder", levelHolder_);
  fields.Ref("layoutSize", layoutSize_);
  fields.Refs("modeText", modeText_);
  ReadTotals(fields, modeTotalLevel);
}

void LevelSelectionMenu::ReadTotals(engine::Fields& fields, std::vector<int>& modeTotalLevel) {
  std::vector<float> totals;
  if (!fields.Get("modeTotalLevel", totals)) return;
  modeTotalLevel.clear();
  for (float n : totals) modeTotalLevel.push_back(static_cast<int>(n));
}

void LevelSelectionMenu::OnEnable() {
  SoundManager::Play(SFX::swipe);
}

int LevelSelectionMenu::TotalOf(const std::vector<int>& modeTotalLevel, Mode mode) {
  const auto i = static_cast<size_t>(mode);
  return i < modeTotalLevel.size() ? modeTotalLevel[i] : 0;
}

std::string LevelSelectionMenu::SelectableKey(Mode mode, int level) {
  // This text is the key under which progress is stored. Changing the separator or a mode's name
  // would leave flags already saved unread.
  return ModeName(mode) + " - " + std::to_string(level);
}

std::string LevelSelectionMenu::PassedKey(Mode mode, int level) {
  return SelectableKey(mode, level) + "Passed";
}

float LevelSelectionMenu::CellSizeFor(float ratio) {
  // The limits are tested in rising order, so each covers the range from the one before: 9:16
  // (0.5625) gives 120, 10:16 (0.625) gives 130, and 3:4 (0.75) falls through to 100.
  if (ratio < 0.55f) return 100.0f;
  if (ratio < 0.57f) return 120.0f;
  if (ratio < 0.63f) return 130.0f;
  return 100.0f;
}

void LevelSelectionMenu::SetLayoutSize() {
  const float cell = CellSizeFor(engine::kCanvasSize.x / engine::kCanvasSize.y);
  if (layoutSize_) layoutSize_->cellSize = glm::vec2(cell);
}

void LevelSelectionMenu::Init() {
  SetLayoutSize();
  listBtn_.clear();
  for (int i = 0; i < kButtons; ++i)
    if (LevelButton* button = GetButton()) {
      // Each new button stays hidden and locked until Make assigns it a level. A template that
      // yields no LevelButton is left out, so the list can be shorter than kButtons.
      button->Clear();
      listBtn_.emplace_back(button);
    }
}

LevelButton* LevelSelectionMenu::GetButton() {
  if (!levelHolder_) return nullptr;
  engine::Object* made = engine::Eng().resources().Instantiate(levelButton_, levelHolder_.get());
  return made ? made->GetComponent<LevelButton>() : nullptr;
}

void LevelSelectionMenu::PrepareLevelList(Mode mode) {
  node().SetActive(true);
  Make(mode);
  // The titles are all hidden first, so that the one of the mode shown before does not stay beside
  // the new one.
  for (auto& title : modeText_)
    if (title) title->SetActive(false);
  const auto i = static_cast<size_t>(mode);
  if (i < modeText_.size() && modeText_[i]) modeText_[i]->SetActive(true);
}

void LevelSelectionMenu::Make(Mode mode) {
  // The holder is shared by all modes, so any offset left from earlier use is dropped.
  if (levelHolder_) levelHolder_->transform().localPosition = glm::vec3(0.0f);
  const int total = TotalOf(modeTotalLevel, mode);
  for (int k = 0; k < static_cast<int>(listBtn_.size()); ++k) {
    LevelButton* button = listBtn_[static_cast<size_t>(k)].get();
    if (!button) continue;
    // For a total of 45, positions 0 to 44 become levels 1 to 45 and the remaining buttons are
    // hidden.
    if (k >= total) {
      button->Clear();
      continue;
    }
    const int level = k + 1;
    // Level 1 needs no stored flag, which gives every mode a level to begin with.
    const bool selectable = level == 1 || Prefs::GetInt(SelectableKey(mode, level), 0) == 1;
    const bool passed = Prefs::GetInt(PassedKey(mode, level), 0) == 1;
    // A level that cannot be chosen keeps the cleared look, but shows.
    if (!selectable) button->Clear();
    button->SetUp(mode, level, this, selectable, passed);
  }
}

void LevelSelectionMenu::SelectLevel(Mode mode, int level) {
  // Without a MenuController in the scenes the press has no effect.
  if (auto* root = engine::Eng().scenes().FindObjectOfType<MenuController>(true))
    root->StartLevel(mode, level);
}

void LevelSelectionMenu::Close() {
  node().SetActive(false);
}
