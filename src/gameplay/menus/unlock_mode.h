#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class MainMenu;

// Unlocks the extra modes for coins: the unlock popup's texts, the price check, and the lock shown over
// each lockable mode until its flag "ModeUnlocked<name>" is set.
class UnlockMode : public engine::Component {
 public:
  static constexpr float kCloseSeconds = 0.7f;

  static UnlockMode* Instance() { return instance_.get(); }

  void Configure(engine::Fields& fields) override;
  void Awake() override { instance_ = this; }
  void Start() override { CheckUnlock(); }

  void CheckUnlock();
  void SetInfor(int index);
  void DoUnlock();
  void CancelUnlock() { HidePopupUnlock(); }
  void HidePopupUnlock();
  void ResetInf() { SetInfor(modeIndex); }

  static std::string UnlockedKey(const std::string& displayName) { return "ModeUnlocked" + displayName; }
  bool IsUnlocked(int index) const;

  int modeIndex = 0;
  std::vector<std::string> mode{"ICE FLOOR", "DARKNESS", "TRAP", "TIME ATTACK"};
  std::vector<int> pricesMode;

 private:
  engine::Handle<engine::Text> coinText_, modeText_, priceText_;
  engine::Handle<engine::Object> unlockBtn_;
  engine::Handle<engine::Image> lockPreview_;
  std::vector<engine::Handle<engine::Object>> lockBG_, progressText_;
  std::vector<std::string> lockImg_;
  engine::Handle<engine::Object> lockModeMenu_;
  engine::Handle<MainMenu> mainMenu_;

  static inline engine::Handle<UnlockMode> instance_;
};
