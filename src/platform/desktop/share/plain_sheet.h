#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/object.h"

namespace platform::desktop {

// The plain sheet of the games-service and share stand-ins: a title, a body and the button
// btnSheetClose, on its own canvas above everything, kept across scenes. It says that it is a test.
class PlainSheet {
 public:
  static constexpr const char* kTemplate = "Menus/Sheets/PlainSheet";

  ~PlainSheet();
  // Shows the sheet with these texts, replacing one already shown.
  void Show(const std::string& title, const std::string& body);
  void Close();
  bool shown() const { return static_cast<bool>(sheet_); }
  const std::string& body() const { return body_; }

 private:
  engine::Handle<engine::Object> sheet_;
  std::string body_;
};

// Runs `call` after `seconds` of game time (the next frame for 0), unless `alive` has expired by then.
void RunLater(std::weak_ptr<bool> alive, double seconds, std::function<void()> call);

}  // namespace platform::desktop
