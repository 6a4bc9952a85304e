#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/wire_records.h"
#include "engine/handle.h"
#include "foundation/ui_mgr.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class TaskItem;

// The player's tasks on two pages, daily tasks and achievements, a row per task. The close button is
// there from the first frame, so the panel can be left also when the task list does not come.
class TaskPanel : public BasePanel {
 public:
  static constexpr const char* kTaskItem = "UI/Task/TaskItem";

  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowMe() override;
  void HideMe() override {}
  void OnClick(const std::string& btnName) override;

  void InitPanel();
  // The task lists have arrived in the player state: the rows of both pages.
  void OnTaskInfo();
  void TouchDaily();
  void TouchAchi();
  void TouchClose();

  int page() const { return page_; }
  engine::Object* dailyContainer() const { return posDailyCont.get(); }
  engine::Object* achievementContainer() const { return posAchieCont.get(); }

 private:
  void InitViews();
  void InitListItems();
  void ClearList();
  void SelectPage(int page);
  void ShowPageRows(engine::Object* container, float first);

  engine::Handle<engine::Object> Panel, DailyTaskGroup, AchiTaskGroup, posDailyCont, posAchieCont;
  engine::Handle<engine::Button> btnClose, btnDaily, btnAchi;
  engine::Handle<engine::Text> txtDaily, txtAchi, txtTitle;
  std::string ImgTopOn, ImgTopOff;
  int page_ = 1;
  std::shared_ptr<AllTask> allTask_;
  std::vector<engine::Handle<TaskItem>> dailyTaskItems_, achiTaskItems_;
  bool filled_ = false;
  bool closing_ = false;
};
