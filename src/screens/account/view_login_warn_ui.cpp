/*
 * Fills in and stages the two account deletion warnings. Enabling the first broadcasts the
 * countdown event, after which every frame copies the seconds held by TimeManager into the caption
 * of the Next button. The second builds its text around the player's user id each time it is
 * enabled.
 */
#include "screens/account/view_login_warn_ui.h"

#include <fmt/format.h>

#include "backend/time_manager.h"
#include "backend/user_manager.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/reveal.h"

QB_COMPONENT(View_Login_Warn1UI);
QB_COMPONENT(View_Login_Warn2UI);

void View_Login_Warn1UI::Configure(engine::Fields& fields) {
  fields.Ref("txtWarnCont", txtWarnCont);
  fields.Ref("txtNext", txtNext);
  fields.Ref("btnNext", btnNext);
}

void View_Login_Warn1UI::OnEnable() {
  // The view keeps no clock of its own: this event announces the start, and ShowTime reads the
  // remaining seconds back from TimeManager.
  EvtSvc::Broadcast(EvtID::StartLogiWarnCountdownn);
  if (txtWarnCont) txtWarnCont->SetText(I18N::Instance().GetString(TextKey::kDeleteWarning));
  if (txtNext) txtNext->node().SetActive(true);
  ShowTime();
}

void View_Login_Warn1UI::Update() {
  ShowTime();
}

void View_Login_Warn1UI::ShowTime() {
  if (!txtNext) return;
  const std::string next = I18N::Instance().GetString(TextKey::kDeleteNext);
  TimeManager* timer = TimeManager::Instance();
  // With the caption "Next" and 7 seconds left the label reads "Next(7)s". At zero, with no
  // countdown running or without a time manager, it is the bare caption. Only the text changes
  // here, not whether the button can be pressed.
  if (timer && timer->cd_StartLogiWarnCountdownn && timer->logiWarnCountdownn > 0)
    txtNext->SetText(fmt::format("{0}({1})s", next, timer->logiWarnCountdownn));
  else
    txtNext->SetText(next);
}

void View_Login_Warn1UI::OpenPopup() {
  node().SetActive(true);
  Reveal(*this, {{0.01f, txtWarnCont}, {0.2f, btnNext}});
}

void View_Login_Warn2UI::Configure(engine::Fields& fields) {
  fields.Ref("txtConten", txtConten);
  fields.Ref("txtSureSignOut", txtSureSignOut);
  fields.Ref("ImgLogo", ImgLogo);
  fields.Ref("btnSureSignOut", btnSureSignOut);
}

void View_Login_Warn2UI::OnEnable() {
  auto& strings = I18N::Instance();
  UserManager* user = UserManager::instance();
  // Without a user manager the id is empty and the brackets below enclose nothing.
  const std::string uid = user ? user->uid() : std::string();
  if (txtConten)
    txtConten->SetText(strings.GetString(TextKey::kDeleteConfirmBefore) + "【" + uid + "】" +
                       strings.GetString(TextKey::kDeleteConfirmAfter));
  if (txtSureSignOut) txtSureSignOut->SetText(strings.GetString(TextKey::kDeleteConfirmButton));
}

void View_Login_Warn2UI::OpenPopup() {
  node().SetActive(true);
  Reveal(*this, {{0.01f, txtConten}, {0.1f, ImgLogo}, {0.2f, btnSureSignOut}});
}
