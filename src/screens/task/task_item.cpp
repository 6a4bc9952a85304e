/*
 * Draws one task and lets the player claim its gold. init copies the record and sets title, reward
 * and button faces from it. ClickBtnOK holds the button, plays the advert and then sends the
 * claim; on success the gold is shown and Claimed empties the row, asks for the task records again
 * and destroys the row. The callbacks may outlive the row, so they carry a handle to it and a copy
 * of the task.
 */
#include "screens/task/task_item.h"

#include <fmt/format.h>

#include "backend/net_manager.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/list_rows.h"
#include "screens/common/meta_links.h"

QB_COMPONENT(TaskItem);

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The two texts around the condition in a task's title, by task type; nothing for another type.
std::optional<std::pair<int, int>> TitleKeys(int taskType) {
  switch (taskType) {
    case 1:
      return std::pair{TextKey::kTaskLevelsTodayBefore, TextKey::kTaskLevelsTodayAfter};
    case 2:
      return std::pair{TextKey::kTaskLevelsTotalBefore, TextKey::kTaskLevelsTotalAfter};
    case 3:
      return std::pair{TextKey::kTaskSpinsBefore, TextKey::kTaskSpinsAfter};
    default:
      return std::nullopt;
  }
}

}  // namespace

void TaskItem::Configure(engine::Fields& fields) {
  fields.Ref("txtTaskTilte", txtTaskTilte);
  fields.Ref("rewardTxt", rewardTxt);
  fields.Ref("txtGet", txtGet);
  fields.Ref("okBtn", okBtn);
  fields.Ref("taskItem", taskItem);
  fields.Ref("img_Camera", img_Camera);
  fields.Get("on", on);
  fields.Get("off", off);
  fields.Get("spr_Carmera_on", spr_Carmera_on);
  fields.Get("spr_Carmera_off", spr_Carmera_off);
}

void TaskItem::Start() {
  if (okBtn) okBtn->onClick.Add(this, [this] { ClickBtnOK(); });
}

void TaskItem::init(const TaskItemData& task) {
  taskItemData_ = task;
  // Named after its task, so that the rows can be told apart (and tapped by the driver).
  node().SetName("Task" + std::to_string(task.taskId));
  auto& strings = I18N::Instance();
  // Type 1 with 3 of 5 done reads the two texts around 5 and then "3/5". For a type without texts
  // the title stays as it is.
  if (auto keys = TitleKeys(task.taskType); keys && txtTaskTilte)
    txtTaskTilte->SetText(fmt::format("{0}{1}{2}", strings.GetString(keys->first), task.taskCondition,
                                      strings.GetString(keys->second)) +
                          "  " + fmt::format("{0}/{1}", task.currentNum, task.taskCondition));
  if (rewardTxt) rewardTxt->SetText("+" + std::to_string(task.taskRewardGold));
  // Reaching the condition is enough: 5 of 5 and 6 of 5 both take the on faces, 4 of 5 the off
  // ones.
  const bool finished = task.currentNum >= task.taskCondition;
  SetButtonFace(okBtn.get(), finished ? on : off);
  if (img_Camera) img_Camera->SetSprite(finished ? spr_Carmera_on : spr_Carmera_off);
  if (txtGet) {
    txtGet->SetText(strings.GetString(TextKey::kTaskClaim));
    txtGet->SetColor(kWhite);
  }
}

void TaskItem::ClickBtnOK() {
  if (!okBtn || !okBtn->interactable()) return;
  okBtn->SetInteractable(false);
  // The button comes back after two seconds whatever became of the advert, so none of the
  // callbacks below has to restore it after a failure.
  Invoke("ReleaseClaim", kButtonHoldSeconds, [this] {
    if (okBtn) okBtn->SetInteractable(true);
  });
  engine::Handle<TaskItem> self = this;
  const TaskItemData task = taskItemData_;
  MetaLinks::ShowRewardAd(
      [self, task] {
        MetaLinks::RequestLock(true);
        auto onSuccess = [self, task] {
          // Lock and reward need no row, so they come before the test of the handle.
          MetaLinks::RequestLock(false);
          if (GlobalUI* ui = GlobalUI::instance()) ui->ShowSpinReward(SHOPITEM::COIN, task.taskRewardGold);
          if (self) self->Claimed();
        };
        auto onFail = [] { MetaLinks::RequestLock(false); };
        MetaLinks::ClaimTask(task, onSuccess, onFail);
      },
      [](KvAdError) {
        if (GlobalUI* ui = GlobalUI::instance()) ui->ShowNoAD();
      });
}

void TaskItem::Claimed() {
  if (okBtn) {
    okBtn->SetInteractable(true);
    SetButtonFace(okBtn.get(), off);
  }
  if (txtGet) txtGet->SetText(I18N::Instance().GetString(TextKey::kTaskClaimed));
  if (taskItem) taskItem->SetActive(false);
  // The empty callback means that this request does not make the panel rebuild its rows.
  if (NetManager::Active()) NetManager::GetTaskInfo({});
  Invoke("RemoveRow", kRemoveAfterSeconds, [this] { node().Destroy(); });
}
