/*
 * Shows an update text with two buttons that end differently: OK leaves the popup unanswered,
 * while close answers it and removes it.
 */
#include "screens/popups/game_update_panel.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "screens/common/reveal.h"

QB_COMPONENT(GameUpdatePanel);

void GameUpdatePanel::Configure(engine::Fields& fields) {
  fields.Ref("txtCont", txtCont);
  fields.Ref("btnOK", btnOK);
  fields.Ref("btnClose", btnClose);
}

void GameUpdatePanel::InitPanel(const std::string& Cont, CallBack okCall, CallBack closeCall) {
  CB_OK = std::move(okCall);
  CB_Close = std::move(closeCall);
  node().SetActive(true);
  if (txtCont) txtCont->SetText(Cont);
  Reveal(*this, {RevealStep::Appear(0.01f, txtCont), RevealStep::GrowIn(0.1f, btnOK)});
}

void GameUpdatePanel::OnClick(const std::string& btnName) {
  if (answered()) return;
  // Does not call Answer, so the close button still works after OK has been pressed.
  if (btnName == "btnOK") {
    // The notice stays: the update itself takes the player away.
    Run(CB_OK);
  } else if (btnName == "btnClose") {
    // The result needs no test, since answered() was checked on entry.
    Answer();
    Run(CB_Close);
    CloseNow();
  }
}
