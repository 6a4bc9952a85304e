#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

class RechargeItem;
class PhyLongItem;
class ADItem;

// The recharge tab: the backend's catalogue as rows in three sections (stamina for adverts at the top,
// goods bought in the game in the middle, diamonds for money at the bottom), each section popping in row
// by row. Refreshes the money prices when the store becomes ready.
class RechargeShop : public engine::Component {
 public:
  static constexpr const char* kPhyLongItem = "UI/ShopItem/PhyLongItem";
  static constexpr const char* kRechargeItem = "UI/ShopItem/RechargeItem_box";

  static RechargeShop* instance() { return instance_.get(); }
  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void InitShop();
  void QuitShop();
  void UpdateIapItemsInterface();
  // The rows' staged entrance again, as the tab runs it after each rebuild.
  void ShowViews() { ShowViews1(); }

  engine::Object* topContainer() const { return topContent.get(); }
  engine::Object* midContainer() const { return midContent.get(); }
  engine::Object* botContainer() const { return botContent.get(); }

 private:
  void UpdateShopitemUI();
  void ClearList();
  void SetGoodsInfo();
  void ShowViews1();
  void Listen(bool on);
  engine::Object* AddRow(const char* path, engine::Object* container);

  static inline engine::Handle<RechargeShop> instance_;
  engine::Handle<engine::ScrollRect> scrollView;
  engine::Handle<engine::Object> topContent, midContent, botContent, DiamondTitle;
  engine::Handle<engine::Text> diamondTitleTxt;
  std::vector<engine::Handle<PhyLongItem>> adPhyItems_;
  // Ad-removal rows: the catalogue places none, so this stays empty.
  std::vector<engine::Handle<ADItem>> adItems_;
  std::vector<engine::Handle<RechargeItem>> goldItems_, diamondItems_, diamondPhyItems_, propItems_;
  std::vector<engine::Handle<engine::Component>> Item_iap;
  bool listening_ = false;
};
