/*
 * Keeps a label's caption in step with the string-table text for its key, listening for language
 * changes only while enabled.
 */
#include "screens/common/local_text.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"

QB_COMPONENT(LocalText);

void LocalText::Configure(engine::Fields& fields) {
  if (!fields.Get("key", key_)) fields.Fail("needs a key");
}

void LocalText::OnEnable() {
  EvtSvc::AddListener(EvtID::ChangeLanguage, this, &LocalText::Refresh);
  // The language may have changed while the component was disabled and not listening.
  Refresh();
}

void LocalText::OnDisable() {
  EvtSvc::RemoveListener(EvtID::ChangeLanguage, this, &LocalText::Refresh);
}

void LocalText::Refresh() {
  if (auto* label = node().GetComponent<engine::Text>()) label->SetText(I18N::Instance().GetString(key_));
}
