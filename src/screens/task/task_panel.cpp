/*
 * Shows the tasks on two pages behind two tabs and rebuilds the rows of both when the list
 * arrives. InitPanel reveals the frame and sends the request; the answer leads through OnTaskInfo
 * and InitViews to InitListItems, which clears the old rows, makes the new ones hidden and selects
 * the daily page. Switching a tab changes which group is active and reveals that page's rows anew.
 * OnDisable clears the rows, so they last no longer than the panel is enabled.
 */
#include "screens/task/task_panel.h"

#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "screens/common/list_rows.h"
#include "screens/common/reveal.h"
#include "screens/task/task_item.h"

QB_COMPONENT(TaskPanel);

namespace {

constexpr int kDailyPage = 1;
constexpr int kAchievementPage = 2;
constexpr float kFirstRowAt = 0.7f;
// A switch of pages starts its rows sooner than the opening does, as no tab buttons have to appear
// first.
constexpr float kPageFirstRowAt = 0.2f;
constexpr float kRowStep = 0.1f;

}  // namespace

void TaskPanel::Configure(engine::Fields& fields) {
  fields.Ref("Panel", Panel);
  fields.Ref("btnClose", btnClose);
  fields.Ref("btnDaily", btnDaily);
  fields.Ref("btnAchi", btnAchi);
  fields.Ref("DailyTaskGroup", DailyTaskGroup);
  fields.Ref("AchiTaskGroup", AchiTaskGroup);
  fields.Get("ImgTopOn", ImgTopOn);
  fields.Get("ImgTopOff", ImgTopOff);
  fields.Ref("txtDaily", txtDaily);
  fields.Ref("txtAchi", txtAchi);
  fields.Ref("txtTitle", txtTitle);
  fields.Ref("posDailyCont", posDailyCont);
  fields.Ref("posAchieCont", posAchieCont);
}

void TaskPanel::OnEnable() {
  auto& strings = I18N::Instance();
  if (txtDaily) txtDaily->SetText(strings.GetString(TextKey::kTasksDaily));
  if (txtAchi) txtAchi->SetText(strings.GetString(TextKey::kTasksAchievements));
  if (txtTitle) txtTitle->SetText(strings.GetString(TextKey::kTasksTitle));
}

void TaskPanel::OnDisable() {
  ClearList();
}

void TaskPanel::ShowMe() {
  LogManager::Log("进入task初始化");
  InitPanel();
}

void TaskPanel::InitPanel() {
  node().SetActive(true);
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Task, false);
  // The frame and its close button come at once; the pages fill in when the list arrives.
  engine::Handle<engine::Object> body = Panel;
  Reveal(*this, {{0.01f, Panel, [body] { SettleScrolls(body.get()); }}, {0.4f, btnClose}});
  // The tabs stay out of sight until InitViews reveals them, so no page can be chosen before its
  // rows exist.
  HideParts({btnDaily ? btnDaily->object() : nullptr, btnAchi ? btnAchi->object() : nullptr});
  if (!NetManager::Active()) return;
  auto onSuccess = Bind([this](const std::shared_ptr<AllTask>&) { OnTaskInfo(); });
  NetManager::GetTaskInfo(onSuccess);
}

void TaskPanel::OnTaskInfo() {
  UserManager* user = UserManager::instance();
  // The shared pointer keeps these records alive for the panel even if the player state takes new
  // ones. Without a player state it is null and both pages stay empty.
  allTask_ = user ? user->allTask : nullptr;
  InitViews();
}

void TaskPanel::InitViews() {
  InitListItems();
  engine::Object* daily = btnDaily ? btnDaily->object() : nullptr;
  engine::Object* achi = btnAchi ? btnAchi->object() : nullptr;
  Reveal(*this, {{0.2f, daily}, {0.3f, achi}});
  // Only the daily page plays here, after the tabs at 0.2 s and 0.3 s. The achievement rows stay
  // inactive until TouchAchi reveals them.
  RevealRows(*this, ChildrenOf(posDailyCont.get()), kFirstRowAt, kRowStep);
}

void TaskPanel::ClearList() {
  // Before the first fill there is nothing of the panel's own to destroy, so a panel disabled
  // early leaves both containers alone.
  if (!filled_) return;
  dailyTaskItems_.clear();
  achiTaskItems_.clear();
  DestroyChildren(posAchieCont.get());
  DestroyChildren(posDailyCont.get());
}

void TaskPanel::InitListItems() {
  ClearList();
  filled_ = true;
  auto build = [](const OrderedMap<int, TaskItemData>& tasks, engine::Object* container, auto& rows) {
    if (!container) return;
    for (const auto& [id, task] : tasks) {
      engine::Object* row = engine::Eng().resources().Instantiate(kTaskItem, container);
      auto* item = row ? row->GetComponent<TaskItem>() : nullptr;
      if (!item) continue;
      // Hidden until RevealRows reaches it; otherwise the whole list would flash up before the
      // first pop-in.
      row->SetActive(false);
      item->init(task);
      rows.push_back(item);
    }
  };
  if (allTask_) {
    build(allTask_->achiTasks, posAchieCont.get(), achiTaskItems_);
    build(allTask_->dayTasks, posDailyCont.get(), dailyTaskItems_);
  }
  SelectPage(kDailyPage);
}

void TaskPanel::SelectPage(int page) {
  page_ = page;
  const bool daily = page == kDailyPage;
  auto look = [this](engine::Button* button, bool chosen) {
    if (!button) return;
    SetButtonFace(button, chosen ? ImgTopOn : ImgTopOff);
    // The chosen tab takes no taps, so its rows cannot be replayed by tapping it again.
    button->SetInteractable(!chosen);
  };
  look(btnDaily.get(), daily);
  look(btnAchi.get(), !daily);
  if (DailyTaskGroup) DailyTaskGroup->SetActive(daily);
  if (AchiTaskGroup) AchiTaskGroup->SetActive(!daily);
}

void TaskPanel::ShowPageRows(engine::Object* container, float first) {
  RevealRows(*this, ChildrenOf(container), first, kRowStep);
}

void TaskPanel::TouchDaily() {
  SelectPage(kDailyPage);
  ShowPageRows(posDailyCont.get(), kPageFirstRowAt);
}

void TaskPanel::TouchAchi() {
  SelectPage(kAchievementPage);
  ShowPageRows(posAchieCont.get(), kPageFirstRowAt);
}

void TaskPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnClose")
    TouchClose();
  else if (btnName == "btnDaily")
    TouchDaily();
  else if (btnName == "btnAchi")
    TouchAchi();
}

// The body starts its pop-out and the panel goes in the same frame.
void TaskPanel::TouchClose() {
  // A second tap on close would start the pop-out and the hiding again.
  if (closing_) return;
  closing_ = true;
  if (Panel) ZyTween::HideView(Panel.get());
  UIMgr::GetInstance().HidePanel("TaskPanel");
}
