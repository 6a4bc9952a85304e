/*
 * Holds what the goods rows have in common and leaves the press and the refresh to the subclass.
 * Start binds the button to Pressed and one event, chosen by LooksAgainOn, to LookAgain; OnDestroy
 * takes the event listener off again.
 */
#include "screens/shop/goods_row.h"

#include "engine/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/i18n.h"
#include "startup/iap_manager.h"

void GoodsRow::Configure(engine::Fields& fields) {
  fields.Ref("btnBuy", btnBuy);
  fields.Ref("txtBuy", txtBuy);
  fields.Ref("txtNum", txtNum);
}

void GoodsRow::Start() {
  if (btnBuy) btnBuy->onClick.Add(this, [this] { Pressed(); });
  // The id is remembered so that OnDestroy removes the listener from the very event it was added
  // to, without asking the virtual method again.
  listened_ = LooksAgainOn();
  EvtSvc::AddListener(listened_, this, &GoodsRow::OnLookAgain);
  listening_ = true;
}

void GoodsRow::OnDestroy() {
  // A row destroyed before its Start has nothing to remove.
  if (listening_) EvtSvc::RemoveListener(listened_, this, &GoodsRow::OnLookAgain);
  listening_ = false;
}

bool GoodsRow::Keep(GoodsRef goodsItemData) {
  goodsItemData_ = std::move(goodsItemData);
  if (!goodsItemData_) return false;
  // Read only after the null check; with no good the previous kind stays, so callers must stop on
  // false.
  goodsType_ = static_cast<MoneyGoodsType>(goodsItemData_->goodsType);
  return true;
}

void GoodsRow::UpdateInterface() {
  if (!goodsItemData_ || !txtBuy) return;
  // A catalogue price of 4.99 reads "$4.99" until the store is initialized; afterwards the text is
  // shown unchanged.
  txtBuy->SetText(IAPManager::IsInitialized() ? goodsItemData_->goodsPrice
                                              : "$" + goodsItemData_->goodsPrice);
}

void GoodsRow::ShowReward(const GoodsRef& goods, GlobalUI::CallBack onOK) {
  if (GlobalUI* ui = GlobalUI::instance(); ui && goods)
    ui->ShowSpinReward(RewardKindOf(goods->goodsType), goods->goodsNum, std::move(onOK));
}

std::string GoodsRow::Text(int key) {
  return I18N::Instance().GetString(key);
}

void GoodsRow::Tips(TipsType type, const std::string& text) {
  if (GlobalUI* ui = GlobalUI::instance()) ui->ShowTips(type, text);
}
