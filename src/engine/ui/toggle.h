#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it, `graphic` (the check mark) shows while it is on, and onValueChanged
// tells each change. In a group, turning one on turns the others off.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  void Configure(Fields& fields) override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  Handle<Graphic> graphic;
  Signal<bool> onValueChanged;

 private:
  void Apply(bool on, bool notify);
  void ShowState();

  bool isOn_ = false;
  Handle<ToggleGroup> group_;
  Handle<ToggleGroup> pendingGroup_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
 public:
  void Configure(Fields& fields) override;
  bool allowSwitchOff = false;

  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // Turns every other toggle of the group off.
  void NotifyOn(Toggle* toggle);
  bool AnyOn() const;

 private:
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
