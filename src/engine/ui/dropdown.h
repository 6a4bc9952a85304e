#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

// A choice among texts. A click opens a list of the options above everything (below the control, or above
// it when there is no room); choosing one closes the list, shows it in captionText and tells
// onValueChanged. A press anywhere outside the list closes it without a choice.
class Dropdown : public Selectable, public PointerClickHandler {
 public:
  void Configure(Fields& fields) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;

  const std::vector<std::string>& options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  int value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // Shows the chosen option in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }
  // The open list, if any (its items are named "Item 0", "Item 1", ...).
  Object* list() const { return list_.get(); }

  Handle<Text> captionText;
  Signal<int> onValueChanged;

  // The list's look.
  std::string listSprite;
  float listBorder = 24.0f;
  Color listColor = Color::Rgb(0xf4f1ff);
  Color itemColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  Color selectedColor = Color::Rgb(0xffd34d, 0.55f);
  Color textColor = Color::Rgb(0x2a2350);
  float itemHeight = 96.0f;
  int fontSize = 44;

 private:
  friend class DropdownPart;
  void Choose(int index);

  std::vector<std::string> options_;
  int value_ = 0;
  Handle<Object> list_;
  Handle<Object> blocker_;
};

}  // namespace engine
