/*
 * Opens the sign-in calendar, fetches its days and pops them in on a timetable. InitPanel empties
 * the list, sends the request and starts the reveal of the frame without waiting for the answer.
 * OnCalendar later makes the rows from the player state, and RevealDay times each against
 * openedAt_, the moment the frame began to show.
 */
#include "screens/sign/sign_panel.h"

#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "screens/common/list_rows.h"
#include "screens/common/meta_links.h"
#include "screens/common/reveal.h"
#include "screens/sign/sign_item.h"

QB_COMPONENT(SignPanel);

void SignPanel::Configure(engine::Fields& fields) {
  fields.Ref("title", title);
  fields.Ref("ListParent", ListParent);
  fields.Ref("panel", panel);
  fields.Ref("img", img);
  fields.Ref("btnClose", btnClose);
}

void SignPanel::ShowMe() {
  InitPanel();
}

void SignPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnClose") UIMgr::GetInstance().HidePanel("SignPanel");
}

void SignPanel::InitPanel() {
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Sign, false);
  if (title) title->SetText(I18N::Instance().GetString(TextKey::kCheckInTitle));
  DestroyChildren(ListParent.get());
  // RevealDay reads a day's turn from its position here, so the list must restart at 0 with each
  // opening.
  items_.clear();
  if (NetManager* net = NetManager::Active()) {
    MetaLinks::RequestLock(true);
    // The lock goes off when the calendar comes; a refusal shows the tips box, whose close frees it.
    auto onSuccess = [self = engine::Handle<SignPanel>(this)] {
      // If the panel has gone, OnCalendar cannot release the lock, so the callback does.
      if (self)
        self->OnCalendar();
      else
        MetaLinks::RequestLock(false);
    };
    net->GetSignInInfo(onSuccess, {});
  }
  InitViews();
}

void SignPanel::InitViews() {
  openedAt_ = static_cast<float>(engine::Eng().time().time());
  Reveal(*this, {{0.01f, panel}, {0.1f, title}, {0.2f, img}, {0.3f, btnClose}});
}

// A day pops in at its turn; one made after its turn (a late reply, or an eighth day) pops in at once.
void SignPanel::RevealDay(size_t index) {
  // Day index 2 is due at 0.6 s: a calendar that comes at 0.25 s leaves it 0.35 s to wait, one
  // that comes at 1 s leaves none.
  const float turn = kFirstDayAt + kDayStep * static_cast<float>(index);
  const float now = static_cast<float>(engine::Eng().time().time()) - openedAt_;
  engine::Handle<engine::Object> day = items_[index];
  engine::Sequence(this).InsertCallback(std::max(0.0f, turn - now), [day] {
    if (day) ZyTween::ShowView(day.get());
  });
}

void SignPanel::OnCalendar() {
  UserManager* user = UserManager::instance();
  if (user && user->signData && ListParent) {
    SignData& calendar = *user->signData;
    calendar.GetStatus();
    for (const SignInConfigVOS& day : calendar.signInConfigVOS) {
      engine::Object* row = engine::Eng().resources().Instantiate(kSignItem, ListParent.get());
      if (!row) continue;
      items_.emplace_back(row);
      if (auto* item = row->GetComponent<SignItem>()) item->Init(day);
      row->transform().localScale = glm::vec3(1.0f);
      row->SetActive(false);
      RevealDay(items_.size() - 1);
    }
  }
  // Outside the test above, so that a missing player state or list parent cannot leave requests
  // locked.
  MetaLinks::RequestLock(false);
}
