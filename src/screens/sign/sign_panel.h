#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "foundation/ui_mgr.h"

namespace engine {
class Text;
}  // namespace engine

// The daily sign-in calendar that the backend keeps: a row per day, popping in one after another as the
// panel opens; a day that arrives after its turn pops in as soon as it is made.
class SignPanel : public BasePanel {
 public:
  static constexpr const char* kSignItem = "UI/Sign/SignItem";
  static constexpr float kFirstDayAt = 0.4f;
  static constexpr float kDayStep = 0.1f;

  void Configure(engine::Fields& fields) override;
  void ShowMe() override;
  void HideMe() override {}
  void OnClick(const std::string& btnName) override;

  void InitPanel();
  // The calendar has arrived in the player state: a row per day.
  void OnCalendar();
  const std::vector<engine::Handle<engine::Object>>& items() const { return items_; }

 private:
  void InitViews();
  void RevealDay(size_t index);

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Object> ListParent, panel, img, btnClose;
  std::vector<engine::Handle<engine::Object>> items_;
  float openedAt_ = 0.0f;
};
