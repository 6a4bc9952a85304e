#pragma once

#include <string>

#include <gtest/gtest.h>

#include "backend/user_manager.h"
#include "backend/wire_records.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/mono_mgr.h"
#include "foundation/ui_mgr.h"
#include "screens/common/screen_links.h"

// An object by "name/child/...": the first segment at any depth of any scene, the rest as a path below it.
inline engine::Object* Part(const std::string& path) {
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (engine::Scene* scene : engine::Eng().scenes().AllScenes())
    for (const auto& root : scene->roots()) {
      engine::Object* found = root->BaseName() == first ? root.get() : root->FindDeep(first);
      if (!found) continue;
      return slash == std::string::npos ? found : found->Find(path.substr(slash + 1));
    }
  return nullptr;
}

// A shop good of the given kind, use, amount and price, with `watched` adverts seen.
inline GoodsRef Good(std::string id, int kind, int use, int num, std::string price, int watched = 0) {
  auto g = std::make_shared<GoodsItemData>();
  g->goodsId = std::move(id);
  g->goodsType = kind;
  g->goodsUseType = use;
  g->goodsNum = num;
  g->goodsPrice = std::move(price);
  g->currentVodNum = watched;
  return g;
}

// A game on the real assets with the layer canvases, the popup host, the request lock, the string table
// and a player state: what every screen needs before it can be shown.
class ScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    Boot(QB_ASSETS_DIR, drawing);
    EvtSvc::Reset();
    ScreenLinks::Reset();
    UIMgr::Reset();
    MonoMgr::Reset();
    I18N::ResetForTests();
    LanguageMgr::curLanguage = Language::English;
    I18N::Instance().Init();
    UIMgr::GetInstance();
    auto player = std::make_unique<engine::Object>("UserManager");
    user = player->AddComponent<UserManager>();
    engine::Eng().scenes().AddRoot(std::move(player));
    Frames(1);
  }
  void TearDown() override {
    UIMgr::Reset();
    MonoMgr::Reset();
    EngineTest::TearDown();
  }

  GlobalUI& popups() { return *GlobalUI::instance(); }
  ReqLoading& lock() { return *ReqLoading::instance(); }
  engine::Object* Find(const std::string& name) { return engine::Eng().scenes().Find(name); }
  // Presses a button as a tap would end: its click, if it takes presses.
  void Tap(engine::Object* button) {
    ASSERT_NE(button, nullptr);
    auto* b = button->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << button->name();
    engine::PointerEventData data;
    b->OnPointerClick(data);
  }
  std::string TextOf(engine::Object* o) {
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  std::string SpriteOf(engine::Object* o) {
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() && image->enabled() ? image->sprite()->name() : "";
  }

  UserManager* user = nullptr;
  // Set before SetUp by a test that takes pictures: the engine then draws, offscreen.
  bool drawing = false;
};
