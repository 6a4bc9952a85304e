/*
 * Shows a short notice, waits one second and removes itself through a routine.
 */
#include "screens/popups/no_ad_panel.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "foundation/zy_tween.h"

QB_COMPONENT(NoADPanel);

void NoADPanel::Configure(engine::Fields& fields) {
  fields.Ref("NoAD", NoAD);
}

void NoADPanel::InitPanel() {
  node().SetActive(true);
  if (NoAD) NoAD->SetActive(false);
  StartRoutine(Flash());
}

engine::Routine NoADPanel::Flash() {
  ZyTween::ShowView(NoAD.get());
  co_await engine::Seconds(kTimeOnScreen);
  // Destroying the node is left to the callback, so the hiding can play first.
  ZyTween::HideView(NoAD.get(), Bind([this] { node().Destroy(); }));
}
