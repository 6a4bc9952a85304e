#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

class SkinItem;

// The skin tab: one row per skin record of the player state, built anew at each opening and popping in
// one after another.
class SkinShop : public engine::Component {
 public:
  static constexpr const char* kSkinItem = "UI/ShopItem/SkinItem";
  static constexpr float kRowStep = 0.1f;

  void Configure(engine::Fields& fields) override;
  void InitShop();
  void QuitShop();

  const std::vector<engine::Handle<SkinItem>>& shopItemLst() const { return shopItemLst_; }

 private:
  void ClearRows();

  engine::Handle<engine::Object> ShopItemParent;
  std::vector<engine::Handle<SkinItem>> shopItemLst_;
};
