/*
 * Drives two kinds of shop rows: stamina paid for with diamonds or adverts, and ad removal paid
 * for with money. Init keeps the good and picks the look, and a press disables the button, raises
 * the request lock and starts the purchase. From then on each path has to lower the lock and free
 * the button again, which the callbacks do when the answer comes later. Callbacks reach the row
 * through a handle that they check, since it may be destroyed while an advert or a purchase is
 * running.
 */
#include "screens/shop/phy_long_item.h"

#include <fmt/format.h>

#include "backend/user_manager.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/text_keys.h"
#include "screens/common/list_rows.h"
#include "screens/common/meta_links.h"
#include "startup/iap_manager.h"

QB_COMPONENT(PhyLongItem);
QB_COMPONENT(ADItem);

namespace {

UserManager* User() {
  return UserManager::instance();
}

}  // namespace

// ---- PhyLongItem ----

void PhyLongItem::Configure(engine::Fields& fields) {
  GoodsRow::Configure(fields);
  fields.Ref("ImgBuy", ImgBuy);
  fields.Get("on", on);
  fields.Get("off", off);
  fields.Get("ADOn", ADOn);
  fields.Get("ADOff", ADOff);
}

void PhyLongItem::Init(GoodsRef goodsItemData) {
  if (!Keep(std::move(goodsItemData))) return;
  engine::Log::Info(fmt::format("[Shop] long row of goods kind {0}", goodsItemData_->goodsType));
  const auto use = static_cast<GoodsUseType>(goodsItemData_->goodsUseType);
  // Goods that aren't stamina or whose price isn't a whole number keep the template's look. The
  // price has to be a number because it is compared with the diamonds owned or the adverts
  // watched.
  if (goodsType_ != MoneyGoodsType::physical || !WholeNumber(goodsItemData_->goodsPrice)) return;
  if (use == GoodsUseType::Diamond)
    SetData_diamond();
  else if (use == GoodsUseType::Ad)
    SetData_AD();
}

void PhyLongItem::SetButton(bool onLook) {
  if (!btnBuy) return;
  SetButtonFace(btnBuy.get(), onLook ? on : off);
}

void PhyLongItem::SetData_diamond() {
  // Remembered so that a change of the diamond balance redraws only rows that are priced in
  // diamonds.
  look_ = Look::Diamond;
  const int price = WholeNumber(goodsItemData_->goodsPrice).value_or(0);
  if (txtBuy) txtBuy->SetText(goodsItemData_->goodsPrice);
  if (txtNum) txtNum->SetText("+" + std::to_string(goodsItemData_->goodsNum));
  // Owning exactly the price is enough: 50 diamonds buy a good for 50. Without a user manager
  // nothing counts as affordable.
  const bool affordable = User() && User()->diamondNum() >= price;
  if (btnBuy) btnBuy->SetInteractable(affordable);
  SetButton(affordable);
  if (ImgBuy) ImgBuy->SetColor(affordable ? kWhite : kUnaffordableIcon);
}

void PhyLongItem::SetData_AD() {
  look_ = Look::Advert;
  // For an advert good the price is the number of adverts that may be watched, not an amount to
  // pay.
  const int price = WholeNumber(goodsItemData_->goodsPrice).value_or(0);
  if (txtNum) txtNum->SetText("+" + std::to_string(goodsItemData_->goodsNum));
  if (txtBuy)
    txtBuy->SetText(fmt::format("{0}/{1}", goodsItemData_->currentVodNum, goodsItemData_->goodsPrice));
  // With a price of 5 and 3 adverts watched the text is "3/5" and the button stays on; at "5/5"
  // the row turns to its sold-out look.
  const bool more = goodsItemData_->currentVodNum < price;
  if (!more) LogManager::Log_Detail("222");
  // Sold out is set through SetEnabled, while the release step in ClickBtnBuy only calls
  // SetInteractable, so finishing the last purchase doesn't undo it.
  if (btnBuy) btnBuy->SetEnabled(more);
  SetButton(more);
  if (ImgBuy) ImgBuy->SetSprite(more ? ADOn : ADOff);
  if (txtBuy) txtBuy->SetColor(more ? kWhite : kSoldOutText);
}

void PhyLongItem::OnDiamondChanged() {
  LogManager::Log_Detail("长条 钻石改变,状态也变");
  // An advert row doesn't depend on the balance, and redrawing it here would give it the diamond
  // look.
  if (look_ == Look::Diamond) SetData_diamond();
}

void PhyLongItem::ClickBtnBuy() {
  if (!goodsItemData_ || !btnBuy) return;
  const auto price = WholeNumber(goodsItemData_->goodsPrice);
  // This test stands before the button is disabled and the lock raised, so returning here leaves
  // nothing to undo.
  if (!price) return;  // an unreadable price is never sold
  btnBuy->SetInteractable(false);
  MetaLinks::RequestLock(true);
  LogManager::Log_Detail("点击了购买体力按钮");
  engine::Handle<PhyLongItem> self = this;
  // A copy of its own keeps the purchase tied to the good that was pressed, even if the row is
  // later given another one or destroyed.
  GoodsRef goods = goodsItemData_;
  const bool full = User() && User()->phyNum() == kFullStamina;
  // Shared by the paths below. It captures the handle and not the raw pointer, so a late answer
  // for a destroyed row does nothing here.
  auto release = [self] {
    if (self && self->btnBuy) self->btnBuy->SetInteractable(true);
  };

  switch (static_cast<GoodsUseType>(goods->goodsUseType)) {
    case GoodsUseType::Diamond:
      // Full stamina is tested before the balance, so a player who is full and also short of
      // diamonds is told about the stamina.
      if (full) {
        Tips(TipsType::FullLife, Text(TextKey::kStaminaFull));
      } else if (!User() || User()->diamondNum() < *price) {
        Tips(TipsType::MissDiamond, Text(TextKey::kNotEnoughDiamonds));
      } else {
        // Captures only the good, so the reward popup appears and the lock is lowered even when
        // the row is gone.
        auto onSuccess = [goods](const GoodsRef&) {
          ShowReward(goods);
          MetaLinks::RequestLock(false);
        };
        auto onFail = [] { MetaLinks::RequestLock(false); };
        MetaLinks::BuyGoods(goods, onSuccess, onFail);
        release();
        return;
      }
      MetaLinks::RequestLock(false);
      release();
      return;
    case GoodsUseType::Ad:
      // Checked before the advert starts, so that nobody watches one for stamina that can't be
      // added.
      if (goodsType_ == MoneyGoodsType::physical && full) {
        Tips(TipsType::FullLife, Text(TextKey::kStaminaFull));
        MetaLinks::RequestLock(false);
        release();
        return;
      }
      // The good is claimed only in the advert's success callback. The lock and the disabled
      // button therefore last through both steps, the advert and then the purchase.
      MetaLinks::ShowRewardAd(
          [self, goods, release] {
            auto onSuccess = [self, goods, release](const GoodsRef&) {
              ShowReward(goods);
              // Redraws the counter and the sold-out look from the good the row holds; only this
              // step needs the row itself to be alive.
              if (self) self->SetData_AD();
              MetaLinks::RequestLock(false);
              release();
            };
            auto onFail = [release] {
              MetaLinks::RequestLock(false);
              release();
            };
            MetaLinks::BuyGoods(goods, onSuccess, onFail);
          },
          [release](KvAdError) {
            MetaLinks::RequestLock(false);
            Tips(TipsType::NoAD, Text(TextKey::kNoVideo));
            release();
          });
      return;
    default:
      // A use type that is neither diamonds nor adverts sells nothing, but the press has already
      // locked the screen, so it still has to be undone.
      MetaLinks::RequestLock(false);
      release();
      return;
  }
}

// ---- ADItem ----

void ADItem::Configure(engine::Fields& fields) {
  GoodsRow::Configure(fields);
  fields.Get("on", on);
  fields.Get("off", off);
}

void ADItem::Init(GoodsRef goodsItemData) {
  if (!Keep(std::move(goodsItemData))) return;
  // Only ad removal sold for money gets its price and button state; the caption below is set for
  // whatever good was kept.
  if (goodsType_ == MoneyGoodsType::removeAd &&
      goodsItemData_->goodsUseType == static_cast<int>(GoodsUseType::Money))
    UpdateBtnState();
  if (txtNum) txtNum->SetText(Text(TextKey::kRemoveAds));
}

void ADItem::UpdateBtnState() {
  if (!btnBuy) return;
  UpdateInterface();
  // Ad removal is bought once, so owning it gives the button its off face and blocks further
  // presses.
  const bool owned = User() && User()->isNoAds();
  SetButtonFace(btnBuy.get(), owned ? off : on);
  btnBuy->SetInteractable(!owned);
}

void ADItem::ClickBtnOK() {
  if (!goodsItemData_ || !btnBuy) return;
  btnBuy->SetInteractable(false);
  MetaLinks::RequestLock(true);
  LogManager::Log_Detail("点击了移除广告的按钮");
  engine::Handle<ADItem> self = this;
  auto release = [self] {
    if (self && self->btnBuy) self->btnBuy->SetInteractable(true);
  };
  // A good not sold for money ends here, after undoing the two steps above.
  if (goodsItemData_->goodsUseType != static_cast<int>(GoodsUseType::Money)) {
    MetaLinks::RequestLock(false);
    release();
    return;
  }
  auto onSuccess = [goods = goodsItemData_, release](const std::string& info) {
    MetaLinks::RequestLock(false);
    release();
    // The delay tag means the payment isn't settled yet: the player gets a notice, but neither the
    // reward popup nor the ad change event follows.
    if (info == kIAPDelayTag) return Tips(TipsType::NoAD, Text(TextKey::kPaymentPending));
    ShowReward(goods);
    // Sent after the button was freed, so a listener that works out the button state again has the
    // last word.
    EvtSvc::Broadcast(EvtID::ADChange);
  };
  auto onFail = [release](const std::string& info) {
    // The text comes from the purchase call and is shown as it is.
    Tips(TipsType::NoAD, info);
    EvtSvc::Broadcast(EvtID::ADChange);
    release();
    MetaLinks::RequestLock(false);
  };
  BuyForMoney(goodsItemData_->goodsId, onSuccess, onFail);
}
