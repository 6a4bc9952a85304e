/*
 * Draws one good with its buy button and runs its purchase when the button is pressed. Init keeps
 * the good and hands over to UpdateBtn, which picks caption, colour and pay icon from the good's
 * use type; a change of the diamond balance runs UpdateBtn again. A press on a sellable good takes
 * the request lock, and the replies to the purchase free it. Those replies may come after the row
 * has gone, so they reach it through a handle. ClickBtnBuy asks Sellable again before it buys,
 * whatever the button shows.
 */
#include "screens/shop/recharge_item.h"

#include <fmt/format.h>

#include "backend/user_manager.h"
#include "engine/fields.h"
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

QB_COMPONENT(RechargeItem);

namespace {

// The three balances read as 0 while there is no user manager, so a good priced at 5 then shows as
// unaffordable instead of crashing the row.
int Gold() {
  return UserManager::instance() ? UserManager::instance()->goldNum() : 0;
}
int Diamonds() {
  return UserManager::instance() ? UserManager::instance()->diamondNum() : 0;
}
int Stamina() {
  return UserManager::instance() ? UserManager::instance()->phyNum() : 0;
}

}  // namespace

void RechargeItem::Configure(engine::Fields& fields) {
  GoodsRow::Configure(fields);
  fields.Ref("imgRecharge", imgRecharge);
  fields.Ref("imgBuy", imgBuy);
  fields.Get("btnBlue", btnBlue);
  fields.Get("btnGreen", btnGreen);
  fields.Get("btnPurple", btnPurple);
  fields.Get("btnGrey", btnGrey);
  fields.Get("coinSprite", coinSprite);
  fields.Get("diamondSprite", diamondSprite);
  fields.Get("lifeSprite", lifeSprite);
  fields.Get("ADOn", ADOn);
  fields.Get("ADOff", ADOff);
  fields.Get("returnPropSprite", returnPropSprite);
  fields.Get("suggestPropSprite", suggestPropSprite);
  fields.Get("sufflePropSprite", sufflePropSprite);
  fields.Get("centredPriceAnchor", centredPriceAnchor);
  fields.Get("centredPricePos", centredPricePos);
  fields.Get("diamondIconSize", diamondIconSize);
}

void RechargeItem::Init(GoodsRef goodsItemData) {
  // When Keep returns false the row stops here, and its name, amount and button stay as they were.
  if (!Keep(std::move(goodsItemData))) return;
  // Named after its good, so that each row of the list can be told apart (and tapped by the driver).
  node().SetName(goodsItemData_->goodsId);
  if (txtNum) txtNum->SetText("+" + std::to_string(goodsItemData_->goodsNum));
  UpdateBtn();
}

void RechargeItem::FitTxtSize() {
  if (!goodsItemData_ || !txtNum) return;
  // An amount of 999 is drawn at 60 and 1000 at 50.
  txtNum->fontSize = goodsItemData_->goodsNum < 1000 ? kAmountFontSize : kLongAmountFontSize;
  // A text that fits itself is drawn at most at its largest size.
  if (txtNum->bestFit) txtNum->maxSize = txtNum->fontSize;
}

void RechargeItem::DecideADDiamondMoney() {
  if (!goodsItemData_) return;
  // With 2 adverts watched and a price of "5" the button reads 2/5 and stays green; at 5/5 it
  // turns grey and disabled. A price that is no whole number counts as 0 here.
  const bool more = goodsItemData_->currentVodNum < WholeNumber(goodsItemData_->goodsPrice).value_or(0);
  if (txtBuy)
    txtBuy->SetText(fmt::format("{0}/{1}", goodsItemData_->currentVodNum, goodsItemData_->goodsPrice));
  SetButton(more ? btnGreen : btnGrey, more);
}

void RechargeItem::OnDiamondChanged() {
  LogManager::Log_Detail("钻石改变,状态也变");
  UpdateBtn();
}

// The result points into this row's own strings, so it must not outlive the row. Null means that
// there is no picture for this kind or prop id. The prop branch reads goodsItemData_, so the
// caller must have checked it first.
const std::string* RechargeItem::GoodsPicture() const {
  switch (goodsType_) {
    case MoneyGoodsType::gold:
      return &coinSprite;
    case MoneyGoodsType::diamond:
      return &diamondSprite;
    case MoneyGoodsType::physical:
      return &lifeSprite;
    case MoneyGoodsType::prop:
      switch (WholeNumber(goodsItemData_->goodsId).value_or(0)) {
        case 10001:
          return &returnPropSprite;
        case 10002:
          return &suggestPropSprite;
        case 10003:
          return &sufflePropSprite;
        default:
          return nullptr;
      }
    default:
      return nullptr;
  }
}

// A price in adverts, gold or diamonds must be a whole number because it is compared with a count
// or a balance. A money price is not tested, since that purchase goes by goodsId alone. A prop
// also needs a numeric id, however it is paid for.
bool RechargeItem::Sellable() const {
  if (!goodsItemData_) return false;
  const auto use = static_cast<GoodsUseType>(goodsItemData_->goodsUseType);
  if (goodsType_ == MoneyGoodsType::prop && !WholeNumber(goodsItemData_->goodsId)) return false;
  if (use == GoodsUseType::Ad || use == GoodsUseType::Gold || use == GoodsUseType::Diamond)
    return WholeNumber(goodsItemData_->goodsPrice).has_value();
  return true;
}

void RechargeItem::SetButton(const std::string& sprite, bool enabled) {
  if (!btnBuy) return;
  btnBuy->SetEnabled(enabled);
  SetButtonFace(btnBuy.get(), sprite);
}

void RechargeItem::SetPayIcon(const std::string& sprite, bool affordable) {
  if (!imgBuy) return;
  // The money branch of UpdateBtn switches this node off, so it has to be switched on again here.
  imgBuy->node().SetActive(true);
  imgBuy->SetSprite(sprite);
  imgBuy->SetColor(affordable ? kWhite : kUnaffordableIcon);
}

void RechargeItem::SetCaption(const std::string& text, bool grey) {
  if (!txtBuy) return;
  txtBuy->SetText(text);
  txtBuy->SetColor(grey ? kSoldOutText : kWhite);
}

// Reads goodsItemData_ unchecked, so callers test it first. The caption shows the price text just
// as it came, which for such a good may be any text.
void RechargeItem::ShowUnsellable() {
  LogManager::LogWarning("[Shop] good " + goodsItemData_->goodsId + " has no readable price; not for sale");
  SetButton(btnGrey, false);
  SetCaption(goodsItemData_->goodsPrice, true);
}

void RechargeItem::UpdateBtn() {
  if (!goodsItemData_) return;
  const GoodsItemData& goods = *goodsItemData_;
  const auto use = static_cast<GoodsUseType>(goods.goodsUseType);
  const bool pricedInGame =
      use == GoodsUseType::Ad || use == GoodsUseType::Gold || use == GoodsUseType::Diamond;
  if (pricedInGame) {
    const std::string* picture = GoodsPicture();
    // Without a picture the button is left alone unless the good is unsellable: prop id "abc"
    // greys it, while prop id "10009" with price "5" keeps the look it had.
    if (!picture) {
      if (!Sellable()) ShowUnsellable();
      return;
    }
    if (imgRecharge) imgRecharge->SetSprite(*picture);
    // The picture is set before this test, so an unsellable good still shows what it is.
    if (!Sellable()) return ShowUnsellable();
  }
  const int price = WholeNumber(goods.goodsPrice).value_or(0);
  switch (use) {
    case GoodsUseType::Ad:
      // At 3 of 5 the caption is 3/5 and the button works; at 5 of 5 the sold-out text replaces
      // the count. The icon keeps its white tint in both cases, because ADOn and ADOff already
      // tell them apart.
      if (goods.currentVodNum < price) {
        SetCaption(fmt::format("{0}/{1}", goods.currentVodNum, goods.goodsPrice), false);
        SetButton(btnGreen, true);
        SetPayIcon(ADOn, true);
      } else {
        LogManager::Log_Detail("222");
        SetCaption(Text(TextKey::kSoldOut), true);
        SetButton(btnGrey, false);
        SetPayIcon(ADOff, true);
      }
      break;
    case GoodsUseType::Gold: {
      const bool affordable = Gold() >= price;
      SetCaption(goods.goodsPrice, false);
      SetButton(btnGreen, affordable);
      SetPayIcon(coinSprite, affordable);
      break;
    }
    case GoodsUseType::Money:
      // Only diamonds are drawn as a money good; other kinds priced in money keep the look they
      // had.
      if (goodsType_ != MoneyGoodsType::diamond) return;
      if (imgRecharge) imgRecharge->SetSprite(diamondSprite);
      UpdateInterface();
      SetButton(btnBlue, true);
      if (imgBuy) {
        imgBuy->SetSprite(std::string());
        imgBuy->node().SetActive(false);
      }
      // Without a pay icon the price takes the middle of the button.
      if (txtBuy) {
        auto& placement = txtBuy->transform();
        placement.anchorMin = placement.anchorMax = centredPriceAnchor;
        placement.localPosition = glm::vec3(centredPricePos, 0.0f);
        txtBuy->alignment = engine::TextAnchor::MiddleCenter;
      }
      break;
    case GoodsUseType::Diamond: {
      const bool affordable = Diamonds() >= price;
      SetCaption(goods.goodsPrice, false);
      SetButton(btnPurple, affordable);
      SetPayIcon(diamondSprite, affordable);
      // Only the diamond icon is resized; the gold and advert icons keep the size that the image
      // already has.
      if (imgBuy) imgBuy->transform().sizeDelta = diamondIconSize;
      break;
    }
  }
}

void RechargeItem::RefreshPageAsync() {
  if (!goodsItemData_) return;
  GlobalUI::CallBack onOK;
  if (static_cast<GoodsUseType>(goodsItemData_->goodsUseType) == GoodsUseType::Ad) {
    // The callback holds the good weakly, so an open popup does not keep it alive. The advert
    // count is read when the callback runs, not when the popup opens, and nothing happens if the
    // good has gone by then.
    std::weak_ptr<GoodsItemData> goods = goodsItemData_;
    onOK = [goods] {
      if (auto g = goods.lock()) MetaLinks::InterstitialOnEvenUse(g->currentVodNum);
    };
  }
  ShowReward(goodsItemData_, std::move(onOK));
}

void RechargeItem::ClickBtnBuy() {
  if (!goodsItemData_ || !btnBuy) return;
  if (!Sellable()) return ShowUnsellable();
  // The button is blocked before any request starts, so that a second tap cannot start another
  // purchase. From the lock below on, each branch must free it once, either at once or in its
  // replies.
  btnBuy->SetInteractable(false);
  LogManager::Log_Detail("点击了购买按钮");
  MetaLinks::RequestLock(true);
  // The replies get a handle to the row, to test whether it still exists, and their own reference
  // to the good, so that the advert callback can still buy it after the row has gone.
  engine::Handle<RechargeItem> self = this;
  GoodsRef goods = goodsItemData_;
  const int price = WholeNumber(goods->goodsPrice).value_or(0);
  // Each reply frees the lock even when the row has gone meanwhile; the rest needs the row.
  auto onSuccess = [self](bool relook) {
    // relook also redraws the button after the reward popup is started; advert and diamond
    // purchases ask for it, gold purchases do not.
    return [self, relook](const GoodsRef&) {
      if (self) {
        self->RefreshPageAsync();
        if (relook) self->UpdateBtn();
      }
      MetaLinks::RequestLock(false);
    };
  };
  auto onFail = [] { MetaLinks::RequestLock(false); };

  switch (static_cast<GoodsUseType>(goods->goodsUseType)) {
    case GoodsUseType::Ad:
      // Tested before the advert starts, so that the player does not watch one for stamina that
      // would be refused. This branch returns before the timed release at the end, so it must free
      // both the button and the lock itself.
      if (goodsType_ == MoneyGoodsType::physical && Stamina() == kFullStamina) {
        Tips(TipsType::FullLife, Text(TextKey::kStaminaFull));
        btnBuy->SetInteractable(true);
        MetaLinks::RequestLock(false);
        return;
      }
      // The good is bought only from the advert's success callback, and the lock stays taken from
      // the advert through to the reply of BuyGoods. A failed advert frees it without buying.
      MetaLinks::ShowRewardAd(
          [goods, onSuccess, onFail] { MetaLinks::BuyGoods(goods, onSuccess(true), onFail); },
          [](KvAdError) {
            MetaLinks::RequestLock(false);
            Tips(TipsType::NoAD, Text(TextKey::kNoVideo));
          });
      break;
    case GoodsUseType::Gold:
      MetaLinks::BuyGoods(goods, onSuccess(false), onFail);
      break;
    case GoodsUseType::Money:
      LogManager::Log_Detail("[IAP] 点击了购买钻石的按钮,下一步进入BuyProductByID函数 物品是::" +
                             goods->goodsId);
      // A pending payment also arrives through the success callback, marked by kIAPDelayTag. It
      // shows a tip and no reward.
      BuyForMoney(
          goods->goodsId,
          [self](const std::string& info) {
            MetaLinks::RequestLock(false);
            if (info == kIAPDelayTag)
              Tips(TipsType::NoAD, Text(TextKey::kPaymentPending));
            else if (self)
              self->RefreshPageAsync();
          },
          [](const std::string& info) {
            MetaLinks::RequestLock(false);
            Tips(TipsType::NoAD, info);
          });
      break;
    case GoodsUseType::Diamond:
      // The balance is read again at the press, as it may differ from when the button was drawn.
      // Leaving with break, not return, keeps the timed release below.
      if (Diamonds() < price) {
        Tips(TipsType::MissDiamond, Text(TextKey::kNotEnoughDiamonds));
        MetaLinks::RequestLock(false);
        break;
      }
      MetaLinks::BuyGoods(goods, onSuccess(true), onFail);
      break;
    default:
      MetaLinks::RequestLock(false);
      break;
  }
  // The two seconds count from the press, not from the reply, so the button may be released while
  // the purchase is still running.
  Invoke("ReleaseBuy", kButtonHoldSeconds, [this] {
    if (btnBuy) btnBuy->SetInteractable(true);
    LogManager::Log_Detail("点击了购买按钮结束");
  });
}
