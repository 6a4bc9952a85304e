/*
 * Fills the skin tab on opening and empties it on closing. InitShop sweeps out the rows of the
 * last opening, makes one per role record of the player state and schedules their pop-ins;
 * QuitShop destroys them and hides the tab. Both go through shopItemLst_, whose handles tell when
 * a row has gone.
 */
#include "screens/shop/skin_shop.h"

#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "foundation/log_manager.h"
#include "foundation/zy_tween.h"
#include "screens/common/list_rows.h"
#include "screens/shop/skin_item.h"

QB_COMPONENT(SkinShop);

void SkinShop::Configure(engine::Fields& fields) {
  fields.Ref("ShopItemParent", ShopItemParent);
}

void SkinShop::ClearRows() {
  for (auto& row : shopItemLst_)
    if (row && !row->node().destroyed()) row->node().Destroy();
  shopItemLst_.clear();
}

void SkinShop::InitShop() {
  node().SetActive(true);
  LogManager::Log_Detail("Skin商店！启动！");
  DestroyChildren(ShopItemParent.get());
  ClearRows();
  UserManager* user = UserManager::instance();
  if (user && ShopItemParent)
    for (const RoleMap& role : user->LevelGameRoleVoRole) {
      engine::Object* row = engine::Eng().resources().Instantiate(kSkinItem, ShopItemParent.get());
      auto* item = row ? row->GetComponent<SkinItem>() : nullptr;
      if (!item) continue;
      row->SetActive(false);
      item->Init(role.propId, role.price, role.isUnlock);
      shopItemLst_.emplace_back(item);
    }
  LogManager::Log("[Qj]准备动画0");
  engine::Sequence sequence(this);
  for (size_t k = 0; k < shopItemLst_.size(); ++k) {
    engine::Handle<SkinItem> row = shopItemLst_[k];
    // Row 0 shows 0.1 s after the opening, row 4 after 0.5 s. The handle is tested at that time,
    // since QuitShop may have destroyed the row meanwhile.
    sequence.InsertCallback(kRowStep * static_cast<float>(k + 1), [row] {
      LogManager::Log("[Qj]准备动画1");
      if (row) ZyTween::ShowView(row.get());
    });
  }
}

void SkinShop::QuitShop() {
  ClearRows();
  node().SetActive(false);
}
