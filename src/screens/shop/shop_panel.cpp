/*
 * Runs the shop window with its two tabs, goods and skins, of which one is open at a time. ShowMe
 * finds both shops, loads the tab pictures and opens the goods tab once both loads have ended.
 * Switching a tab closes the other shop before opening its own. Leaving hides the panel first and
 * then, if the shop is still the current popup, returns to the game or the main menu.
 */
#include "screens/shop/shop_panel.h"

#include <string_view>

#include "engine/fields.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/res_mgr.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "screens/common/list_rows.h"
#include "screens/common/meta_links.h"
#include "screens/common/reveal.h"
#include "screens/common/screen_links.h"
#include "screens/shop/recharge_shop.h"
#include "screens/shop/skin_shop.h"
#include "startup/game_root.h"
#include "startup/iap_manager.h"

QB_COMPONENT(ShopPanel);

namespace {

constexpr const char* kPanelName = "ShopPanel";
// The name of the stand-in picture that marks a tab picture as missing.
constexpr std::string_view kNullSprite = "Null";

// Where the two tab pictures are, and their names.
constexpr const char* kTabPictures = "UI/Img/Shop/";
constexpr const char* kTabOn = "ShopBtnBG_ON";
constexpr const char* kTabOff = "ShopBtnBG_OFF";

}  // namespace

void ShopPanel::Configure(engine::Fields& fields) {
  fields.Ref("shopTitle", shopTitle);
  fields.Ref("DiamentTitle", DiamentTitle);
  fields.Ref("panel", panel);
  fields.Ref("title", title);
  fields.Ref("recover", recover);
  fields.Ref("img", img);
  fields.Ref("btnExit", btnExit);
}

void ShopPanel::ShowMe() {
  // AfterExit compares this state on the way out, so it has to be set while the shop is open.
  if (GameRoot* root = GameRoot::Instance()) root->uiPopupState = GameRoot::UIPopupState::Store;
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Sign, false);
  // Both shops are looked up before the pictures load, because the end of loading opens the goods
  // tab through RechargeShop_.
  RechargeShop_ = node().GetComponentInChildren<RechargeShop>(true);
  SkinShop_ = node().GetComponentInChildren<SkinShop>(true);
  LoadTabPictures();
  auto& strings = I18N::Instance();
  if (shopTitle) shopTitle->SetText(strings.GetString(TextKey::kShopTitle));
  if (DiamentTitle) DiamentTitle->SetText(strings.GetString(TextKey::kShopDiamondTitle));
  // The restore button is not offered.
  HideParts({recover ? recover->object() : nullptr});
  // The callback takes its own handle to the body and so needs nothing from this panel when it
  // runs.
  engine::Handle<engine::Object> body = panel;
  Reveal(*this, {{0.01f, panel, [body] { SettleScrolls(body.get()); }},
                 {0.1f, title},
                 {0.2f, img},
                 {0.3f, btnExit ? btnExit->object() : nullptr}});
}

void ShopPanel::LoadTabPictures() {
  // Without one of its pictures a tab keeps the look of its template. Once both loads have ended, found
  // or not, the shop opens on the goods.
  auto pending = std::make_shared<int>(2);
  // Both callbacks share one counter, which outlives this call. It goes from 2 to 1 to 0, so only
  // the later reply opens the shop, whichever picture that is.
  for (const char* name : {kTabOn, kTabOff})
    ResMgr::GetInstance().LoadAsync<engine::Sprite>(
        std::string(kTabPictures) + name, Bind([this, pending](std::shared_ptr<engine::Sprite> sprite) {
          if (sprite) StoreTabPicture(std::move(sprite));
          if (--*pending == 0) ShowRechargeShop();
        }));
}

void ShopPanel::StoreTabPicture(std::shared_ptr<engine::Sprite> sprite) {
  const std::string& path = sprite->name();
  // "UI/Img/Shop/ShopBtnBG_ON" gives "ShopBtnBG_ON". Without a slash rfind returns npos, and npos
  // + 1 wraps to 0, so the whole name is used. The view points into the sprite's name and is not
  // read after the move.
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  if (name == kNullSprite)
    engine::Log::Info("未找到商店切换按钮背景图");
  else if (name == kTabOn)
    ShopBtnBG_ON = std::move(sprite);
  else if (name == kTabOff)
    ShopBtnBG_OFF = std::move(sprite);
}

void ShopPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnRecover")
    ShopRecover();
  else if (btnName == "btnExit")
    ExitShop();
  else if (btnName == "btnRechargeShop")
    ShowRechargeShop();
  else if (btnName == "btnSkinShop")
    ShowSkinShop();
}

void ShopPanel::SetTabLooks(bool rechargeSelected) {
  auto look = [this](const char* name, bool selected) {
    auto* tab = GetControl<engine::Image>(name);
    // Only a picture that was loaded is applied; a null one would otherwise replace the template's
    // look.
    const std::shared_ptr<engine::Sprite>& sprite = selected ? ShopBtnBG_ON : ShopBtnBG_OFF;
    if (tab && sprite) tab->SetSprite(sprite);
  };
  look("btnRechargeShop", rechargeSelected);
  look("btnSkinShop", !rechargeSelected);
}

void ShopPanel::ShowRechargeShop() {
  // The other shop is closed first so that the two are not shown together. Pressing the tab that
  // is already open runs InitShop again and rebuilds its rows.
  if (SkinShop_) SkinShop_->QuitShop();
  SetTabLooks(true);
  if (RechargeShop_) RechargeShop_->InitShop();
}

void ShopPanel::ShowSkinShop() {
  if (RechargeShop_) RechargeShop_->QuitShop();
  SetTabLooks(false);
  if (SkinShop_) SkinShop_->InitShop();
}

void ShopPanel::ExitShop() {
  // Further presses during the hide animation are ignored, so AfterExit does not run twice.
  if (leaving_) return;
  leaving_ = true;
  if (!panel) return AfterExit();
  ZyTween::HideView(panel.get(), [] { AfterExit(); });
}

// Uses no member of the panel, so it can run from the animation's callback without holding on to
// the panel.
void ShopPanel::AfterExit() {
  UIMgr::GetInstance().HidePanel(kPanelName);
  GameRoot* root = GameRoot::Instance();
  // If another popup has taken over the state, neither the game nor the main menu is brought back
  // under it.
  if (!root || root->uiPopupState != GameRoot::UIPopupState::Store) return;
  switch (ScreenLinks::CurrentUiState()) {
    case ScreenLinks::UiState::Play:
      ScreenLinks::Call(ScreenLinks::resumeAfterShop);
      break;
    case ScreenLinks::UiState::Home:
      UIMgr::GetInstance().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
      break;
    case ScreenLinks::UiState::Loading:
      break;
  }
}

void ShopPanel::ShopRecover() {
  // Neither callback captures the panel, so a reply after the shop has closed still shows its
  // message and frees the lock. Only a successful restore broadcasts ADChange.
  auto onSuccess = [](const std::string& msg) {
    if (GlobalUI* ui = GlobalUI::instance()) ui->ShowTips(TipsType::NetError, msg);
    MetaLinks::RequestLock(false);
    EvtSvc::Broadcast(EvtID::ADChange);
  };
  auto onFail = [](const std::string& msg) {
    if (GlobalUI* ui = GlobalUI::instance()) ui->ShowTips(TipsType::NetError, msg);
    MetaLinks::RequestLock(false);
  };
  IAPManager* store = IAPManager::Instance();
  if (!store) return onFail(I18N::Instance().GetString(TextKey::kStoreNotReady));
  // The lock is taken before the request, so that even an immediate reply finds it held and can
  // free it.
  MetaLinks::RequestLock(true);
  store->RestorePurchases(onSuccess, onFail);
}
