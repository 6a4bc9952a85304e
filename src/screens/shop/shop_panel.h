#pragma once

#include <memory>
#include <string>

#include "engine/handle.h"
#include "foundation/ui_mgr.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class RechargeShop;
class SkinShop;

// The shop: the recharge tab and the skin tab behind two tab buttons, and the way back to where it was
// opened from (the home screen, or the level it paused).
class ShopPanel : public BasePanel {
 public:
  void Configure(engine::Fields& fields) override;
  void ShowMe() override;
  void HideMe() override {}
  void OnClick(const std::string& btnName) override;

  void ShowRechargeShop();
  void ShowSkinShop();
  void ExitShop();
  void ShopRecover();

 private:
  void LoadTabPictures();
  // A loaded tab picture goes where its name says; the stand-in picture "Null" goes nowhere.
  void StoreTabPicture(std::shared_ptr<engine::Sprite> sprite);
  void SetTabLooks(bool rechargeSelected);
  static void AfterExit();

  engine::Handle<RechargeShop> RechargeShop_;
  engine::Handle<SkinShop> SkinShop_;
  // The tab pictures as loaded (none when a load found nothing).
  std::shared_ptr<engine::Sprite> ShopBtnBG_ON, ShopBtnBG_OFF;
  engine::Handle<engine::Text> shopTitle, DiamentTitle, title;
  engine::Handle<engine::Object> panel, img;
  engine::Handle<engine::Button> recover, btnExit;
  bool leaving_ = false;
};
