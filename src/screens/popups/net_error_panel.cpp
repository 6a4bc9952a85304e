/*
 * Reports a failed request and takes one answer, retry or give up, with Answer blocking a second
 * press that would run a callback twice.
 */
#include "screens/popups/net_error_panel.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/reveal.h"

QB_COMPONENT(NetErrorPanel);

void NetErrorPanel::Configure(engine::Fields& fields) {
  fields.Ref("txtCont", txtCont);
  fields.Ref("txtOK", txtOK);
  fields.Ref("txtTitle", txtTitle);
  fields.Ref("btnOK", btnOK);
  fields.Ref("btnClose", btnClose);
}

void NetErrorPanel::InitPanel(const std::string& Cont, CallBack okCall, CallBack closeCall) {
  CB_OK = std::move(okCall);
  CB_Close = std::move(closeCall);
  node().SetActive(true);
  if (txtCont) txtCont->SetText(Cont);
  if (txtOK) txtOK->SetText(I18N::Instance().GetString(TextKey::kOk));
  if (txtTitle) txtTitle->SetText(I18N::Instance().GetString(TextKey::kSomethingWentWrong));
  Reveal(*this, {RevealStep::Appear(0.01f, txtCont), RevealStep::GrowIn(0.1f, btnOK)});
}

void NetErrorPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnOK") {
    if (!Answer()) return;
    // The lock is not touched on this path, so the retry can rely on it still being on.
    Run(CB_OK);
    CloseNow();
  } else if (btnName == "btnClose") {
    if (!Answer()) return;
    Run(CB_Close);
    // Comes after the callback, so the lock is still on while CB_Close runs and is switched off
    // even if that callback had set it.
    if (auto* lock = ReqLoading::instance()) lock->SetIsShow(false);
    CloseNow();
  }
}
