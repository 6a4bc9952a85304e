#pragma once

#include "engine/handle.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The level-fail offer: a countdown in whole seconds, after which Continue (a video, then the level
// again) can be pressed; No Thanks goes home, after an interstitial unless adverts are removed.
class FailPanel : public PopupPanel {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  void Update() override;
  void InitPanel(CallBack okCall = {});
  void OnClick(const std::string& btnName) override;

  float CurrentValue() const { return currentValue; }
  void SetCurrentValue(float value);

 private:
  void GoHome();

  engine::Handle<engine::Text> txt1, txt2, txtCont, txtContinue, txtNoThanks;
  engine::Handle<engine::Object> Skull, panel_;
  engine::Handle<engine::Button> btnContinue, btnNoThanks;
  float initialValue = 6.0f;
  float decreaseRate = 1.0f;
  float currentValue = -1.0f;
  CallBack OK_CB;
};
