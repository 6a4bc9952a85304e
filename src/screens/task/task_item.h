#pragma once

#include <string>

#include "backend/wire_records.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One task: its title with the progress, the gold it gives, and the claim button (an advert, then the
// server's gold). A claimed row empties at once and goes a second later.
class TaskItem : public engine::Component {
 public:
  static constexpr float kButtonHoldSeconds = 2.0f;
  static constexpr float kRemoveAfterSeconds = 1.0f;

  void Configure(engine::Fields& fields) override;
  void Start() override;

  void init(const TaskItemData& taskItemData);
  void ClickBtnOK();

  const TaskItemData& taskItemData() const { return taskItemData_; }

 private:
  void Claimed();

  engine::Handle<engine::Text> txtTaskTilte, rewardTxt, txtGet;
  engine::Handle<engine::Button> okBtn;
  engine::Handle<engine::Object> taskItem;
  engine::Handle<engine::Image> img_Camera;
  std::string on, off, spr_Carmera_on, spr_Carmera_off;
  TaskItemData taskItemData_;
};
