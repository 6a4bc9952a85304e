#include "platform/desktop/share/plain_sheet.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace platform::desktop {
namespace {

engine::Routine After(double seconds, std::weak_ptr<bool> alive, std::function<void()> call) {
  if (seconds > 0)
    co_await engine::Seconds(static_cast<float>(seconds));
  else
    co_await engine::NextFrame();
  if (alive.lock()) engine::Guarded("service stand-in", call);
}

void SetText(engine::Object* sheet, const char* name, const std::string& text) {
  if (engine::Object* o = sheet->FindDeep(name))
    if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
}

}  // namespace

void RunLater(std::weak_ptr<bool> alive, double seconds, std::function<void()> call) {
  engine::Eng().routines().Start(nullptr, After(seconds, std::move(alive), std::move(call)));
}

PlainSheet::~PlainSheet() {
  if (engine::Engine::TryGet()) Close();
}

void PlainSheet::Show(const std::string& title, const std::string& body) {
  Close();
  body_ = body;
  auto& eng = engine::Eng();
  engine::Object* sheet = eng.resources().Instantiate(kTemplate);
  if (!sheet) return;
  eng.scenes().DontDestroyOnLoad(sheet);
  sheet_ = sheet;
  SetText(sheet, "txtSheetTitle", title);
  SetText(sheet, "txtSheetBody", body);
  if (engine::Object* close = sheet->FindDeep("btnSheetClose"))
    if (auto* button = close->GetComponent<engine::Button>())
      button->onClick.Add(sheet, [handle = engine::Handle<engine::Object>(sheet)] {
        if (handle) handle->Destroy();
      });
}

void PlainSheet::Close() {
  if (sheet_) sheet_->Destroy();
  sheet_.reset();
}

}  // namespace platform::desktop
