/*
 * Runs on/off switches and the groups that keep them exclusive. Clicks and both setters meet in
 * Apply, which stores the state, has the group turn the others off, shows or hides the graphic and
 * then signals. A group read from the fields is joined on enabling, and a destroyed toggle leaves
 * its group.
 */
#include "engine/ui/toggle.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/graphic.h"

namespace engine {

QB_COMPONENT(Toggle);
QB_COMPONENT(ToggleGroup);

void Toggle::Configure(Fields& fields) {
  ConfigureSelectable(fields);
  fields.Get("isOn", isOn_);
  fields.Ref("graphic", graphic);
  fields.Ref("group", pendingGroup_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Used once and cleared, so enabling again does not undo a group set later through SetGroup.
  if (pendingGroup_) {
    SetGroup(pendingGroup_.get());
    pendingGroup_.reset();
  }
  ShowState();
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) group_->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  // In a group that must keep one on, the one that is on stays on.
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on) {
  Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  // isOn_ is already set here, and the others have gone off and signalled before this toggle
  // signals.
  if (on && group_) group_->NotifyOn(this);
  ShowState();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void ToggleGroup::Configure(Fields& fields) {
  fields.Get("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Register(Toggle* toggle) {
  for (auto& t : toggles_)
    if (t == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::NotifyOn(Toggle* toggle) {
  // Loops over a copy, because a listener run by SetIsOn may register or unregister toggles and
  // change toggles_.
  auto toggles = toggles_;
  for (auto& t : toggles)
    if (t && t.get() != toggle && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const {
  for (auto& t : toggles_)
    if (t && t->isOn()) return true;
  return false;
}

}  // namespace engine
