/*
 * Passes purchase requests to a store and turns finished purchases into rewards. Requests and
 * restores go ahead only once IsInitialized holds, and otherwise just write to the log.
 * OnInitialized supplies the controller and extensions they use, and ProcessPurchase is where
 * coins or the ad removal are granted.
 */
#include "gameplay/menus/purchaser.h"

#include <fmt/format.h>

#include "engine/fields.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "foundation/prefs.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/menus/ads_manager.h"
#include "gameplay/menus/menu_services.h"
#include "platform/billing/billing_service.h"
#include "platform/device.h"

QB_COMPONENT(Purchaser);

namespace {
// Points at the product constant instead of holding a copy of its text.
struct Grant {
  const std::string* product;
  int coins;  // 0: the ad removal
};
}  // namespace

void Purchaser::Configure(engine::Fields& fields) {
  // Fills the public price list from the scene; the purchase code here does not read it.
  fields.Get("prices", prices);
}

void Purchaser::Awake() {
  // The first purchaser to wake stays the shared one; a later one does not replace it.
  if (!instance_) instance_ = this;
}

void Purchaser::Start() {
  InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
  // Once a store is connected, a repeated call leaves the configuration alone.
  if (IsInitialized()) return;
  // The configuration is made and kept, but not handed to the store, so the store never answers.
  configuration_ = {{PRODUCT_REMOVE_ADS, ProductType::NonConsumable},
                    {PRODUCT_5_HINTS, ProductType::Consumable},
                    {PRODUCT_25_HINTS, ProductType::Consumable},
                    {PRODUCT_100_HINTS, ProductType::Consumable},
                    {PRODUCT_250_HINTS, ProductType::Consumable}};
}

void Purchaser::BuyHints(int hints) {
  switch (hints) {
    case 5:
      Buy5Hints();
      break;
    case 25:
      Buy25Hints();
      break;
    case 100:
      Buy100Hints();
      break;
    case 250:
      Buy250Hints();
      break;
    // Only the four pack sizes lead to a purchase; any other number is ignored without a log
    // entry.
    default:
      break;
  }
}

void Purchaser::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    engine::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  // The product may be unknown to the store or known but not on sale; both end in the same log
  // entry and no purchase is begun.
  const std::optional<platform::Product> product = controller_->WithID(productId);
  if (product && product->availableToPurchase) {
    engine::Log::Info("Purchasing product asychronously: '" + productId + "'");
    controller_->InitiatePurchase(productId);
  } else {
    engine::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  }
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const platform::Device* device = MenuServices::device;
  const bool onIPhone = device && device->platform() == platform::DevicePlatform::IPhone;
  // The extensions are used without a check of their own, so this line relies on the IsInitialized
  // test above.
  platform::AppleExtensions* apple = extensions_->apple();
  if (!onIPhone || !apple) {
    engine::Log::Info(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                      (onIPhone ? "IPhone" : "Android"));
    return;
  }
  engine::Log::Info("RestorePurchases started ...");
  // The answer is only logged; this callback grants nothing itself.
  apple->RestoreTransactions(Bind([](bool ok, const std::string&) {
    engine::Log::Info(std::string("RestorePurchases continuing: ") + (ok ? "True" : "False") +
                      ". If no further messages, no purchases available to restore.");
  }));
}

void Purchaser::OnInitialized(platform::StoreController* controller,
                              platform::ExtensionProvider* extensions) {
  engine::Log::Info("OnInitialized: PASS");
  // From here on BuyProductID and RestorePurchases work through these two objects.
  controller_ = controller;
  extensions_ = extensions;
}

void Purchaser::OnInitializeFailed(const std::string& reason) {
  engine::Log::Info("OnInitializeFailed InitializationFailureReason:" + reason);
}

Purchaser::ProcessingResult Purchaser::ProcessPurchase(const std::string& productId) {
  // The coins are the amount given, not the number of hints in the product's name: the 5-hint pack
  // brings 400 coins.
  static const Grant kGrants[] = {{&PRODUCT_5_HINTS, 400},
                                  {&PRODUCT_25_HINTS, 1300},
                                  {&PRODUCT_100_HINTS, 5000},
                                  {&PRODUCT_250_HINTS, 15000},
                                  {&PRODUCT_REMOVE_ADS, 0}};
  for (const Grant& grant : kGrants) {
    if (productId != *grant.product) continue;
    if (grant.coins > 0) {
      if (auto* game = GameDataController::Instance()) game->ShowRewardBox(grant.coins);
    } else {
      // The setting is stored under "Noads"; hiding the banner and disabling the button make the
      // change visible at once, without waiting for a reload.
      Prefs::SetInt("Noads", 1);
      AdsManager::HideBanner();
      if (auto* hud = UIManager::Instance())
        if (auto* button = hud->buttonNoads()) button->SetInteractable(false);
    }
  }
  return ProcessingResult::Complete;
}

void Purchaser::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  // There is nothing to take back, because no reward is given before ProcessPurchase.
  engine::Log::Info(
      fmt::format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", productId, reason));
}
